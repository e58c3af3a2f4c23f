/*
 * Checks a username and password against the user table and, on success, fills the user record and
 * program settings. loggInn keeps a fixed order: empty input is rejected before the attempt
 * counter is asked, the waiting time from earlier failures is checked before any read, and only
 * then are the rows read and judged. A wrong password registers a failure and reports the new
 * wait; a right one resets the counter, fills bruker and prog, and may store the password again as
 * a hash. Last it flags the default admin password or a password breaking the rule as needing a
 * change.
 */
#include "innlogging.h"

#include "innloggingsdata.h"
#include "innloggingsrader.h"
#include "innloggingsvurdering.h"
#include "passordlagring.h"
#include "passordregel.h"

#include "foundation/installationsettings.h"
#include "foundation/logfile.h"
#include "foundation/meldingstjeneste.h"
#include "foundation/passwordhash.h"
#include "foundation/tprog.h"

Innlogging::Innlogging(const QSqlDatabase &db, const InstallationSettings &installasjon, InnloggingsForsok::Klokke klokke)
    : m_db(db), m_installasjon(installasjon), m_forsok(std::move(klokke))
{
}

Innlogging::Svar Innlogging::loggInn(const QString &brukernavn, const QString &passord, TBrukerInfo &bruker, TProg &prog)
{
    SkrivLogg(QStringLiteral("!MELDING! - Starter innlogging"), 1);
    Svar svar;
    // Blank input counts as empty and is not registered as a failed attempt.
    if (brukernavn.trimmed().isEmpty()) {
        svar.utfall = Utfall::TomtBrukernavn;
        return svar;
    }
    if (passord.trimmed().isEmpty()) {
        svar.utfall = Utfall::TomtPassord;
        return svar;
    }
    // Checked before the user table is read, so during a wait the database is not touched and the
    // attempt is not counted.
    svar.ventetid = m_forsok.gjenstaendeVentetid();
    if (svar.ventetid.count() > 0) {
        svar.utfall = Utfall::MaaVente;
        return svar;
    }

    SkrivLogg(QStringLiteral("!MELDING! - Sjekker brukernavn og passord"), 3);
    const auto rader = InnloggingsRader::les(m_db);
    if (!rader) {
        SkrivLogg(QStringLiteral("!DATABASEFEIL! - Får ikke koblet til brukertabell (d_Bruker)"), 1);
        svar.utfall = Utfall::BrukertabellFeil;
        svar.problem = {QStringLiteral("Får ikke koblet til brukertabellen"), 0, StartupProblem::Grad::Stopper};
        return svar;
    }
    const InnloggingsVurdering::Resultat vurdering = InnloggingsVurdering::vurder(*rader, brukernavn, passord);
    if (vurdering.utfall == InnloggingsVurdering::Utfall::Feil) {
        m_forsok.registrerFeil();
        SkrivLogg(QStringLiteral("!MELDING! - Feil brukernavn eller passord"), 2);
        svar.utfall = Utfall::Feil;
        // Read after registrerFeil, so the answer carries any wait this failure started.
        svar.ventetid = m_forsok.gjenstaendeVentetid();
        return svar;
    }
    m_forsok.registrerSuksess();

    SkrivLogg(QStringLiteral("!MELDING! - Laster inn brukerinformasjon"), 3);
    bruker = InnloggingsData::brukerInfo(vurdering.bruker);
    InnloggingsData::fyllProg(prog, vurdering.bruker);
    // Later log lines carry the user's id.
    loggen().settBrukerId(bruker.Id);
    if (vurdering.utfall == InnloggingsVurdering::Utfall::OkMaaHashes) {
        // The password was right; a failed rewrite only means the old form
        // stays until the next login.
        if (PassordLagring::lagre(m_db, bruker.Id, passord))
            SkrivLogg(QStringLiteral("!MELDING! - Passordet er lagret som hash"), 3);
        else
            SkrivLogg(QStringLiteral("!DATABASEFEIL! - Får ikke lagret passordet som hash"), 1);
    }
    SkrivLogg(QStringLiteral("!MELDING! - Ferdig med innlasting av brukerinformasjon"), 3);
    SkrivLogg(QStringLiteral("!MELDING! - Innlogging godkjent, fortsetter oppstart"), 1);

    if (erStandardAdmin(brukernavn, passord)) {
        svar.standardAdminPassord = true;
        VisMelding(QStringLiteral("ADVARSEL: Grunnet datasikkerhet er det ikke anbefalt å ha standard installasjonspassord "
                                  "satt på administratorkontoen. Dette kan endres under brukeroppsett."),
                   QStringLiteral("Standard brukernavn og passord"), 0, QStringLiteral("IDOk"), 10);
    }
    // The default admin password always forces a change; otherwise Passordregel decides.
    svar.maaByttePassord = svar.standardAdminPassord || !Passordregel::oppfylt(passord);
    if (svar.maaByttePassord)
        SkrivLogg(QStringLiteral("!MELDING! - Passordet må byttes før programmet starter"), 1);
    svar.utfall = Utfall::Godkjent;
    return svar;
}

bool Innlogging::erStandardAdmin(const QString &brukernavn, const QString &passord) const
{
    // Compared after trimming and lowercasing, so " Admin " matches.
    if (brukernavn.trimmed().toLower() != QLatin1String("admin"))
        return false;
    const QString hash = m_installasjon.standardAdminPassordHash;
    // Only a stored value that is a real hash can match, so without one no login counts as the
    // default admin.
    return PasswordHash::erHash(hash) && PasswordHash::stemmer(passord, hash);
}
