#pragma once

#include "loggeier.h"
#include "loggregler.h"

#include "shell/redigerbarmodell.h"

// The journal grid of a participant or a contact, edited in place: "Dato",
// Oppgave, Flagg, Privat, Retning, "Type" (s_LoggType), Tittel, "Person"
// (an organisation's entries: one of its persons), and the time spent
// ("Timer", "Min") and travel ("Timer", "Min", "KM"); Vedlegg and "Bruker"
// are shown only. The rows are those of Loggliste, newest first.
//
// An edit stays pending in the row's dataset like every grid edit and is
// saved when another row is edited, on a re-read or by the screen's save;
// a row changed or deleted on another workstation since it was read is not
// overwritten, and the user is told. Refused with a message, nothing
// stored: a lock or unlock by another than the owner, negative hours,
// minutes or KM and minutes over 59, an empty date. A locked entry of
// another user takes no edit at all.
class Logglistemodell : public RedigerbarModell
{
    Q_OBJECT

public:
    enum Kolonne {
        Dato,
        Oppgave,
        Vedlegg,
        Flagg,
        Privat,
        Retning,
        Type,
        Tittel,
        Person,
        Bruker,
        ForbrukTimer,
        ForbrukMinutt,
        ReiseTimer,
        ReiseMinutt,
        ReiseKM,
        AntallKolonner
    };

    static Datasettbeskrivelse datasettbeskrivelse();

    Logglistemodell(const QString &forbindelse, int brukerId, QObject *parent = nullptr);

    // Reads the journal of `eier`, with the entry types and, for a contact,
    // the persons to choose from. A failure is written to the log and shows
    // no message: the grid is then empty. An edit pending is saved first; a
    // refused save is shown and keeps the rows (false).
    bool friskOpp(const Loggeier &eier);
    const Loggeier &eier() const { return m_eier; }
    // The logged-in user, whom the lock rule weighs against the owner.
    void settBruker(int brukerId) { m_brukerId = brukerId; }
    int antall() const { return rowCount(); }

    // Saves the edit pending; a refusal is shown and the edit stays pending.
    bool lagreEndring();

    // The rule's view of a row, and whether its text is hidden from the user.
    Loggregler::Post post(int rad) const;
    bool sperret(int rad) const;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    bool avvis(const QString &melding);
    // A row no longer there as read (deleted here or on another workstation): told, and false.
    bool finnesFortsatt(int rad);
    void lesTyper();
    void lesPersoner();
    QSqlDatabase db() const;

    QString m_forbindelse;
    int m_brukerId = 0;
    Loggeier m_eier;
    bool m_typerLest = false;
};
