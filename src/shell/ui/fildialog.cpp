/*
 * Wraps the file dialogs behind a process-wide scripted answer: while one is set, lagreSom and
 * velgMappe return it without showing a dialog. MidlertidigSvar installs an answer and restores
 * the previous one when destroyed, so scopes nest.
 */
#include "fildialog.h"

#include <QFileDialog>
#include <QRegularExpression>

namespace {

Fildialog::Svar &skriptet()
{
    static Fildialog::Svar svar;
    return svar;
}

}

namespace Fildialog {

QString lagreSom(QWidget *forelder, const QString &tittel, const QString &forslag, const QString &filter)
{
    if (skriptet())
        return skriptet()(tittel, forslag, filter);
    QFileDialog dialog(forelder, tittel, forslag, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // The first "*.ext" in the filter gives the suffix, so "PDF (*.pdf)" gives "pdf".
    const QRegularExpressionMatch ending = QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(filter);
    if (ending.hasMatch())
        dialog.setDefaultSuffix(ending.captured(1));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

QString velgMappe(QWidget *forelder, const QString &tittel, const QString &forslag)
{
    if (skriptet())
        return skriptet()(tittel, forslag, QString());
    return QFileDialog::getExistingDirectory(forelder, tittel, forslag);
}

MidlertidigSvar::MidlertidigSvar(Svar svar) : m_forrige(skriptet())
{
    skriptet() = std::move(svar);
}

MidlertidigSvar::~MidlertidigSvar()
{
    skriptet() = std::move(m_forrige);
}

}
