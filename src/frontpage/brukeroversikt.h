#pragma once

#include "panelmodell.h"

#include <QDateTime>

#include <functional>

// "Brukeroversikt": the users that are not deleted and not hidden (Synlig
// NULL or true, as in the users list), each linked to a staff member, with
// "Innlogget" ("Ja" while the heartbeat is recent, else "Sperret" for a
// blocked user, else "Nei"), the department, the user's open tasks, the
// agreements active today (AktivAvtale) on which the staff member is
// responsible or work leader, and the logins recorded. The row id is the
// user's. The clock is handed in, so the heartbeat rule can be tried.
class Brukeroversikt : public Panelmodell
{
    Q_OBJECT

public:
    enum Kolonne { Id, Navn, Innlogget, Avdeling, AntallOppgaver, AntallPaTiltak, Palogginger };
    using Klokke = std::function<QDateTime()>;
    static QString tomTekst() { return QStringLiteral("ingen informasjon om innloggede brukere funnet"); }
    // How often the screen reads the panel again by itself.
    static constexpr int IntervallSekunder = 120;
    static QString sql();

    Brukeroversikt(const QString &forbindelse, Klokke klokke, QObject *parent = nullptr);

    void oppdater();
    // The row of a user, -1 when not listed.
    int radFor(int brukerId) const;

private:
    Klokke m_klokke;
};
