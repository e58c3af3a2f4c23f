#pragma once

#include "oppgradering.h"
#include "oppstartssteg.h"

#include "foundation/dbconnection.h"
#include "foundation/startupproblem.h"

#include <memory>

struct InstallationSettings;
struct TProg;

// The start-up checks between reading the settings and the login: data
// folder, database file, stop file, connection, the administrator's
// maintenance block, the stored schema version and, when it is older than
// the program, the upgrade. Every problem becomes an entry of the error
// overview, with its code, and a log line. Nothing is written to the
// database unless every check before it passed.
//
// Codes: 1000 data folder, 1001 database file (SQLite), 999 stop file,
// 1002 connection, 0 maintenance block, 1004 version table, 1003 empty
// version, 1009 version newer than the program, 1007 upgrade, 1008 version
// write.
class OppstartsSjekk
{
public:
    static constexpr int KodeNyereVersjon = 1009;

    struct Resultat
    {
        StartupProblems problemer;
        // The login connection, open when the login may go on.
        std::unique_ptr<DbConnection> forbindelse;
        QString lagretVersjon;
        bool oppgradert = false;

        bool kanLoggeInn() const { return forbindelse && !harStoppendeProblem(problemer); }
    };

    OppstartsSjekk(const TProg &prog, const InstallationSettings &installasjon);

    // Without an upgrade an older database is refused with code 1007.
    void settOppgradering(Oppgradering oppgradering) { m_oppgradering = std::move(oppgradering); }
    void settStegMelder(StegMelder melder) { m_stegMelder = std::move(melder); }

    Resultat SjekkDataBase(const QString &dataMappe);

private:
    void merk(OppstartsSteg steg) const;
    bool sjekkFiler(const QString &dataMappe, Resultat &r) const;
    void kobleTil(const QString &dataMappe, Resultat &r) const;
    void sjekkSperre(Resultat &r) const;
    void lesVersjon(Resultat &r) const;
    void oppgrader(Resultat &r) const;
    void skrivVersjon(Resultat &r) const;

    const TProg &m_prog;
    const InstallationSettings &m_installasjon;
    Oppgradering m_oppgradering;
    StegMelder m_stegMelder;
};
