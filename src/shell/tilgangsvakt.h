#pragma once

#include <QDateTime>
#include <QSqlDatabase>

#include <functional>
#include <optional>

class TilgangsRegler;
struct TBrukerInfo;

// Keeps the session's rights in step with the database while the program
// runs. On the heartbeat it re-reads the logged-in user's d_Bruker row
// (Sperret, Tilgang, AvdelingId) and the rules of the user's access group:
// a blocked user (or one in the recycle bin, or whose row is gone, as the
// login refuses them) is to be logged out; when the group, the department or the
// group's rules changed, the rules are loaded into the session's rules
// object (the one the screens and lists use) and the user record follows.
// The clock is handed in, so the decision can be tried without waiting.
class Tilgangsvakt
{
public:
    // Heartbeats closer together than this are not read twice; the
    // heartbeat comes every half minute, so a change counts within a minute.
    static constexpr int MinsteIntervallSekunder = 25;

    enum class Utfall {
        Uendret,  // nothing changed (or the row could not be read: logged, tried again)
        Lastet,   // the rules were loaded again: the screens and the menu must follow
        Sperret,  // the user is blocked: log out without saving
    };

    using Klokke = std::function<QDateTime()>;

    Tilgangsvakt(const QSqlDatabase &db, TBrukerInfo &bruker, TilgangsRegler &regler, Klokke klokke);

    Utfall sjekk();

private:
    struct Brukerrad
    {
        bool sperret = false;
        int gruppeId = 0;
        int avdelingId = 0;
    };
    std::optional<Brukerrad> lesBruker() const;

    QSqlDatabase m_db;
    TBrukerInfo &m_bruker;
    TilgangsRegler &m_regler;
    Klokke m_klokke;
    QDateTime m_sistLest;
};
