#pragma once

#include "database/datasettbeskrivelse.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <functional>

// The writes on tasks for the logged-in user: a new task, the status
// buttons ("Lest", "Viktig", "Utført"), the relations, handing a task over
// to another user and the recycle-bin marking. Each is one transaction;
// a failure is logged and told through the message service, and nothing is
// written.
class Oppgavebehandling
{
public:
    struct Bruker
    {
        int id = 0;
        // The user name history lines carry.
        QString navn;
        // Who deleted a row, as the recycle bin shows it.
        QString fulltNavn;
    };

    enum class Status { Lest, Viktig, Utfort };

    Oppgavebehandling(const QString &forbindelse, const Bruker &bruker);

    // The clock (tests set it).
    void settKlokke(std::function<QDateTime()> klokke) { m_klokke = std::move(klokke); }

    // A task of and for the user: "<Ny>", read, not done, kind "Notat", no
    // direction, the four dates now. Its Id, or 0.
    int nyOppgave();

    // Sets the status and DatoEndret; "Utført" stamps DatoBehandles too.
    bool settStatus(int oppgaveId, Status status, bool verdi);

    // Hands the task over: the new owner gets it unread, and the history a
    // line "La oppgave over til: " + the new owner's full name. Handing it
    // to its owner changes nothing (true).
    bool overlatTil(int oppgaveId, int nyBrukerId);

    // The related organisation; a related person who does not belong to it
    // is let go. 0 clears the organisation alone.
    bool settFirma(int oppgaveId, int firmaId);
    // The related person (0 clears it).
    bool settPerson(int oppgaveId, int kontaktId);

    // Into the recycle bin with the title as its name, from "Oppgaver".
    bool slett(int oppgaveId);

    // The row the recycle-bin marking writes.
    static Datasettbeskrivelse slettedatasett();

    // A user's full name (the staff member's "Fornavn Etternavn", else the
    // short user name).
    static QString fulltNavn(const QSqlDatabase &db, int brukerId);

private:
    QSqlDatabase db() const;
    QDateTime naa() const;
    bool feil(const QString &hva, const QString &grunn) const;

    QString m_forbindelse;
    Bruker m_bruker;
    std::function<QDateTime()> m_klokke;
};
