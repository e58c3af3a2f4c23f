#pragma once

#include "panelmodell.h"

// "Mine oppgaver": the user's open tasks (journal rows marked as tasks, not
// done, not deleted), latest deadline first; columns "Dato" (registered),
// "Tittel", "Frist". The row id is the task's, opened as "SOP:Id=<id>".
class MineOppgaver : public Panelmodell
{
    Q_OBJECT

public:
    enum Kolonne { Dato, Tittel, Frist };
    static QString tomTekst() { return QStringLiteral("ingen oppgaver venter"); }
    static QString sql();

    MineOppgaver(const QString &forbindelse, QObject *parent = nullptr);

    void oppdater(int brukerId);
    // The form code that opens the task on the row.
    QString skjemaKode(int rad) const;
};
