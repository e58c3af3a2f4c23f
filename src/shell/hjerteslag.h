#pragma once

#include <QDateTime>
#include <QSqlDatabase>

#include <functional>

// The main window's heartbeat, every 30 seconds: keeps the user marked as
// logged in, logs an idle user out when the company asks for it, and obeys
// the administrator's shutdown requests. The clock and the idle time are
// handed in, so the decisions can be tried without waiting.
class Hjerteslag
{
public:
    static constexpr int IntervallSekunder = 30;
    // The two questions answer "Ja" by themselves after this long.
    static constexpr int InaktivSvartidSekunder = 31;
    static constexpr int AvslutningSvartidSekunder = 11;

    struct Oppsett
    {
        int brukerId = 0;
        // TProg: inactivity logout on, and after how many minutes.
        bool inaktiv = false;
        int inaktivMinutt = 0;
    };

    using Klokke = std::function<QDateTime()>;
    // Seconds since the last keyboard or mouse input.
    using Inaktivtid = std::function<qint64()>;

    enum class Utfall {
        Fortsett,
        // The user (or the question by itself) chose to close: run the safe
        // shutdown and close the main window.
        Avslutt,
    };

    Hjerteslag(const QSqlDatabase &db, const Oppsett &oppsett, Klokke klokke, Inaktivtid inaktivtid);

    // One beat. A beat that comes while the previous one still waits for an
    // answer does nothing.
    Utfall slag();

    // The company changed its inactivity logout while the program runs.
    void settInaktivitet(bool inaktiv, int inaktivMinutt)
    {
        m_oppsett.inaktiv = inaktiv;
        m_oppsett.inaktivMinutt = inaktivMinutt;
    }

    // Inactivity logout applies only when switched on with a positive number
    // of minutes; 0 or less switches it off (rather than asking every beat).
    static bool inaktivGrenseNadd(bool inaktiv, int inaktivMinutt, qint64 inaktivSekunder);

private:
    Utfall slagInni();

    QSqlDatabase m_db;
    Oppsett m_oppsett;
    Klokke m_klokke;
    Inaktivtid m_inaktivtid;
    bool m_iGang = false;
};
