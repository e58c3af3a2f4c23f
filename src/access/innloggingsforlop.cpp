/*
 * Leads the login window through its stages. start() reads the settings report, runs the start-up
 * checks, keeps the connection they opened and builds the Innlogging checker on it. loggInn()
 * passes each try to that checker. When the login is accepted, it may first ask for a password
 * change, then hands the connection to StartOpp, which yields the session. Every stage only
 * appends to m_problemer, which begins as the report's problems. The checker is always released
 * before the connection is moved or closed.
 */
#include "innloggingsforlop.h"

#include "oppstartssjekk.h"
#include "startopp.h"

#include "foundation/logfile.h"

Innloggingsforlop::Innloggingsforlop(TProg &prog, TBrukerInfo &bruker, Oppsett oppsett)
    : m_prog(prog), m_bruker(bruker), m_oppsett(std::move(oppsett))
{
    // An empty klokke becomes the wall clock; forsokKlokke is left as given, since
    // InnloggingsForsok fills in its own default.
    if (!m_oppsett.klokke)
        m_oppsett.klokke = [] { return QDateTime::currentDateTime(); };
}

Innloggingsforlop::~Innloggingsforlop()
{
    // The login's checker holds the connection's database handle.
    m_innlogging.reset();
    m_forbindelse.reset();
}

void Innloggingsforlop::merk(OppstartsSteg steg) const
{
    if (m_stegMelder)
        m_stegMelder(steg);
}

bool Innloggingsforlop::start()
{
    merk(OppstartsSteg::StarterOpp);
    m_rapport = StartupReport::les(m_prog, m_oppsett.programFil, m_oppsett.parametre, m_oppsett.registry,
                                   ProgramSettings::Logg::StartesPaNytt);
    m_problemer = m_rapport.problemer();
    // A settings file that was not found ends the start here, even when no problem in the list
    // stops it.
    if (!m_rapport.innstillinger.funnet || harStoppendeProblem(m_problemer))
        return false;

    OppstartsSjekk sjekk(m_prog, m_rapport.installasjon);
    sjekk.settOppgradering(m_oppsett.oppgradering);
    sjekk.settStegMelder(m_stegMelder);
    OppstartsSjekk::Resultat r = sjekk.SjekkDataBase(m_prog.DataMappe);
    m_problemer.append(r.problemer);
    if (!r.kanLoggeInn() || harStoppendeProblem(m_problemer))
        return false;
    m_forbindelse = std::move(r.forbindelse);
    // The checker gets the connection's database while m_forbindelse still owns the connection.
    m_innlogging = std::make_unique<Innlogging>(m_forbindelse->database(), m_rapport.installasjon, m_oppsett.forsokKlokke);
    return true;
}

Innlogging::Svar Innloggingsforlop::loggInn(const QString &brukernavn, const QString &passord)
{
    if (!m_innlogging) {
        // Only reachable when a window asks before start() succeeded.
        Innlogging::Svar svar;
        svar.utfall = Innlogging::Utfall::Feil;
        return svar;
    }
    Innlogging::Svar svar = m_innlogging->loggInn(brukernavn, passord, m_bruker, m_prog);
    // Only a user-table failure goes into the error overview; Feil, MaaVente and the empty-field
    // answers stay with the window.
    if (svar.utfall == Innlogging::Utfall::BrukertabellFeil)
        m_problemer.append(svar.problem);
    if (svar.utfall != Innlogging::Utfall::Godkjent)
        return svar;
    if (svar.maaByttePassord) {
        // The password change uses the login connection before it is handed away. Without a
        // byttPassord callback nothing acts on bytte before byttet() is asked.
        Passordbytte bytte(m_forbindelse->database(), m_bruker.Id, m_bruker.Navn);
        if (m_oppsett.byttPassord)
            m_oppsett.byttPassord(bytte);
        if (!bytte.byttet()) {
            SkrivLogg(QStringLiteral("!MELDING! - Passordet ble ikke byttet, programmet startes ikke"), 1);
            svar.utfall = Innlogging::Utfall::PassordIkkeByttet;
            return svar;
        }
    }

    // The checker is released before the connection moves into StartOpp, because the checker uses
    // that connection's database.
    m_innlogging.reset();
    StartOppResultat start = StartOpp(std::move(m_forbindelse), m_bruker, m_stegMelder, m_oppsett.klokke);
    m_problemer.append(start.problemer);
    m_okt = std::move(start.okt);
    // A failed load keeps the answer Godkjent but drops the session, so harOkt() is false and the
    // caller shows the error overview.
    if (m_okt && m_oppsett.lastVariabler && !m_oppsett.lastVariabler(*m_okt)) {
        SkrivLogg(QStringLiteral("!SYSTEMFEIL! - Får ikke lastet inn alle variabler"), 1);
        m_problemer.append({QStringLiteral("Får ikke satt systemvariabler."), 0, StartupProblem::Grad::Stopper});
        m_okt.reset();
    }
    return svar;
}

void Innloggingsforlop::avslutt()
{
    // Can be called in any state: once loggInn has passed the connection to StartOpp,
    // m_forbindelse is empty and nothing is logged.
    m_innlogging.reset();
    if (m_forbindelse) {
        SkrivLogg(QStringLiteral("!MELDING! - Lukker tilkoblingen til databasen"), 3);
        m_forbindelse.reset();
    }
}
