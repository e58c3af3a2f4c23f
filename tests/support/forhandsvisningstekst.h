#pragma once

#include "documents/ui/sidevisning.h"
#include "documents/ui/tfrmpreview.h"

#include <QApplication>
#include <QTextDocument>
#include <QTimer>

#include <functional>

// The text of the preview that `apne` shows modally, read and closed as soon
// as it is up; empty when no preview came.
inline QString forhandsvisningstekst(const std::function<void()> &apne)
{
    QString vist;
    QTimer::singleShot(0, [&vist] {
        if (auto *forhandsvisning = qobject_cast<TfrmPreview *>(QApplication::activeModalWidget())) {
            vist = forhandsvisning->sidevisning().dokument().tekst().toPlainText();
            forhandsvisning->reject();
        }
    });
    apne();
    return vist;
}
