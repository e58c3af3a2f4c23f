#pragma once

#include "innloggetokt.h"
#include "innlogging.h"
#include "oppgradering.h"
#include "oppstartssteg.h"
#include "passordbytte.h"

#include "foundation/startupreport.h"

#include <QDateTime>
#include <QStringList>

#include <functional>
#include <memory>

class QSettings;

// The road from a started process to a logged-in session, as the login
// window walks it: read the settings, run the start-up checks (with the
// upgrade), take user name and password, start the program. The window only
// shows what this reports; every problem lands in one list, the error overview.
class Innloggingsforlop
{
public:
    struct Oppsett
    {
        QString programFil;     // the executable; its folder is the program folder
        QStringList parametre;  // command line after the program name
        QSettings *registry = nullptr; // receives DataMappe and Mappe when given
        Oppgradering oppgradering;
        std::function<QDateTime()> klokke; // local time for the login record; now when empty
        InnloggingsForsok::Klokke forsokKlokke;
        // Asked when the password of a login must be changed before the
        // program starts (the own-user password dialog). Unless the change
        // is stored, the login ends there without a session.
        std::function<void(Passordbytte &)> byttPassord;
        // Loads what the screens need beside the access rules (the form
        // registry) once the session has started. False ends the login with
        // "Får ikke satt systemvariabler." in the error overview.
        std::function<bool(InnloggetOkt &)> lastVariabler;
    };

    Innloggingsforlop(TProg &prog, TBrukerInfo &bruker, Oppsett oppsett);
    ~Innloggingsforlop();

    void settStegMelder(StegMelder melder) { m_stegMelder = std::move(melder); }

    // Reads the settings file and runs the start-up checks. True when the
    // login may begin; false when the error overview must be shown.
    bool start();

    // The "Ok" of the window. Godkjent with harOkt() means the program has
    // started; Godkjent without it, or BrukertabellFeil, means the start
    // failed and the error overview must be shown. PassordIkkeByttet: the
    // password had to be changed and was not; the program ends.
    Innlogging::Svar loggInn(const QString &brukernavn, const QString &passord);

    const StartupProblems &problemer() const { return m_problemer; }
    const StartupReport &rapport() const { return m_rapport; }
    bool harOkt() const { return m_okt != nullptr; }
    std::unique_ptr<InnloggetOkt> taOkt() { return std::move(m_okt); }

    // Closes the login connection ("Avbryt", "Lukk Vekra Tiltak").
    void avslutt();

private:
    void merk(OppstartsSteg steg) const;

    TProg &m_prog;
    TBrukerInfo &m_bruker;
    Oppsett m_oppsett;
    StegMelder m_stegMelder;
    StartupReport m_rapport;
    StartupProblems m_problemer;
    std::unique_ptr<DbConnection> m_forbindelse;
    std::unique_ptr<Innlogging> m_innlogging;
    std::unique_ptr<InnloggetOkt> m_okt;
};
