#pragma once

#include "participants/loggskjema.h"

#include <QDialog>

class QListWidget;

// A plain choice among the text templates for "Nytt skjema" ("Velg mal").
class Malvelger : public QDialog
{
    Q_OBJECT

public:
    Malvelger(const QList<Loggskjema::Mal> &maler, QWidget *parent = nullptr);

    // The chosen template's Id; 0 when none.
    int valgt() const;
    // Shows the dialog; the chosen Id, or 0 when cancelled.
    static int velg(const QList<Loggskjema::Mal> &maler, QWidget *parent);

private:
    QListWidget *m_liste = nullptr;
};
