#pragma once

#include "loggeier.h"
#include "loggregler.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The journal's writes for one owner and the logged-in user: "Ny logg",
// "Kopi av", "Slett logg" and the lock. Refusals by the rules are told
// through the message service with the journal's own texts; database
// failures too. Each action is one transaction.
class Loggforing
{
public:
    struct Bruker
    {
        int id = 0;
        QString fulltNavn;
        int tilgang = 0;
    };

    Loggforing(const QString &forbindelse, const Loggeier &eier, const Bruker &bruker);

    // The clock (tests set it).
    void settKlokke(std::function<QDateTime()> klokke) { m_klokke = std::move(klokke); }

    // A new entry: participant "< Ny >", Retning 1; contact "<Ny>", Retning 0
    // with KontaktId and FirmaId; TypeId 10. Its Id, or 0.
    int nyLogg();
    // "Kopi av: " + title with the old entry's Notat, Retning, TypeId,
    // Privat and ErSkjema, owned by the user; attachments stay behind.
    // Refused for a locked entry of another user. Its Id, or 0.
    int kopier(int loggId);
    // A new entry with these values and the common ones (owner, the four
    // dates, Lest, Utfort, Oppgave, DeltakerId or KontaktId/FirmaId). Its Id, or 0.
    int leggTil(const QVariantMap &verdier);
    // The recycle-bin marking of every entry, or none when the rule refuses
    // one of them or a write fails.
    bool slett(const QList<int> &loggIder);
    // Locks or unlocks; only the owner. False when refused or failed.
    bool settPrivat(int loggId, bool privat);

    // The rule's view of an entry (id 0 when not found).
    Loggregler::Post post(int loggId) const;
    // "Loggføring på " + Navn.
    QString slettetFra() const;

    // The participant or contact an entry belongs to (the owner of a copy
    // made of it); nullopt when the entry is not found.
    static std::optional<Loggeier> eierAv(const QString &forbindelse, int loggId);

private:
    bool feil(const QString &melding) const;
    QDateTime naa() const;

    QString m_forbindelse;
    Loggeier m_eier;
    Bruker m_bruker;
    std::function<QDateTime()> m_klokke;
};
