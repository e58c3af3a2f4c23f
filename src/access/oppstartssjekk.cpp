/*
 * Runs the start-up checks in a fixed order and records each problem both in the Resultat and,
 * when a log line is given, in the log. SjekkDataBase sets the order: files and stop file,
 * connection, maintenance block and stored version. Each of those is skipped once harForsteGrad
 * finds an earlier problem of grade Forste or Stopper. The upgrade and the version write are gated
 * by harStoppendeProblem instead. The connection opened by kobleTil travels in the Resultat and is
 * released when harStoppendeProblem finds something at the end. Each stage is reported to the step
 * callback as it begins.
 */
#include "oppstartssjekk.h"

#include "foundation/nettverksfilsystem.h"
#include "foundation/privatfil.h"
#include "foundation/sqlfeil.h"
#include "database/stoppfil.h"
#include "database/stoppfilvurdering.h"
#include "versjonspost.h"

#include "database/schemaversion.h"
#include "foundation/connectionoptions.h"
#include "foundation/installationsettings.h"
#include "foundation/logfile.h"
#include "foundation/tprog.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace {

using Grad = StartupProblem::Grad;

void problem(OppstartsSjekk::Resultat &r, const QString &tekst, int kode, Grad grad, const QString &loggLinje, int niva)
{
    // An empty log line writes nothing to the log, but the overview entry is still added.
    if (!loggLinje.isEmpty())
        SkrivLogg(loggLinje, niva);
    r.problemer.append({tekst, kode, grad});
}

bool harForsteGrad(const StartupProblems &problemer)
{
    // Grade Ingen entries, such as the two database-file warnings, never make this true, so they
    // never keep later checks from running.
    for (const StartupProblem &p : problemer)
        if (p.grad == Grad::Forste || p.grad == Grad::Stopper)
            return true;
    return false;
}

bool versjonUlik(const OppstartsSjekk::Resultat &r, const TProg &prog)
{
    // Any difference counts, not only an older stored version. After a successful upgrade
    // r.lagretVersjon still holds the old value, which is what makes SjekkDataBase write the new
    // one.
    return r.lagretVersjon != prog.KreverDataVersjon;
}

} // namespace

OppstartsSjekk::OppstartsSjekk(const TProg &prog, const InstallationSettings &installasjon)
    : m_prog(prog), m_installasjon(installasjon)
{
}

void OppstartsSjekk::merk(OppstartsSteg steg) const
{
    if (m_stegMelder)
        m_stegMelder(steg);
}

OppstartsSjekk::Resultat OppstartsSjekk::SjekkDataBase(const QString &dataMappe)
{
    Resultat r;
    // Reported before any check runs, including the file checks.
    merk(OppstartsSteg::SjekkerTilkobling);
    SkrivLogg(QStringLiteral("!MELDING! - Starter sjekkrutiner og oppdatering"), 1);

    // Video guides are files opened with the desktop's player: nothing to
    // check at start-up.
    if (sjekkFiler(dataMappe, r)) {
        // Runs only when sjekkFiler returned true, that is, when there is no stop file. With a
        // stop file, its problem and any file problems go straight to the final check below.
        SkrivLogg(QStringLiteral("!MELDING! - Starter test av tilkobling til databasen"), 3);
        // Each check tests the list again. A failed connection records a Forste problem and leaves
        // r.forbindelse empty, so sjekkSperre and lesVersjon, which use it, never run.
        if (!harForsteGrad(r.problemer))
            kobleTil(dataMappe, r);
        if (!harForsteGrad(r.problemer))
            sjekkSperre(r);
        SkrivLogg(QStringLiteral("!MELDING! - Starter test av tilkobling til verifisasjonstabell"), 3);
        if (!harForsteGrad(r.problemer))
            lesVersjon(r);

        // The upgrade itself takes the stop file (created exclusively, so of
        // two workstations only one upgrades) and removes it when it ends.

        // A start that already failed stays marked at the step that failed.
        if (!harStoppendeProblem(r.problemer))
            merk(OppstartsSteg::SjekkerOppdateringer);
        SkrivLogg(QStringLiteral("!MELDING! - Sjekker for oppdatering"), 3);
        // An equal or newer stored version skips the upgrade. A newer one has already been
        // recorded by lesVersjon as code 1009.
        if (!harStoppendeProblem(r.problemer) && SchemaVersion::lower(r.lagretVersjon, m_prog.KreverDataVersjon))
            oppgrader(r);
        if (!harStoppendeProblem(r.problemer) && versjonUlik(r, m_prog))
            skrivVersjon(r);
    }

    SkrivLogg(QStringLiteral("!MELDING! - Sjekker om det er oppdaget feil under oppstart"), 3);
    // This is the only place the connection is released, so a start that ends with a stopping
    // problem never passes an open connection to the login.
    if (harStoppendeProblem(r.problemer)) {
        SkrivLogg(QStringLiteral("!SYSTEMFEIL! - 1.grads feil(er) oppdaget, viser feiloversikt"), 1);
        r.forbindelse.reset();
        return r;
    }
    SkrivLogg(QStringLiteral("!MELDING! - Sjekkrutiner og oppdatering fullført"), 1);
    // The login step is reported only when this point is reached.
    merk(OppstartsSteg::Innlogging);
    return r;
}

// False when the stop file exists: nothing more is checked then.
bool OppstartsSjekk::sjekkFiler(const QString &dataMappe, Resultat &r) const
{
    // A missing data folder is recorded without returning: the stop-file check below still runs,
    // and kobleTil is then skipped through harForsteGrad.
    SkrivLogg(QStringLiteral("!MELDING! - Sjekker om datamappen til Vekra Tiltak finnes"), 3);
    if (!QFileInfo(dataMappe).isDir())
        problem(r, QStringLiteral("Angitt datamappe for Vekra Tiltak finnes ikke, eller er korrupt!"), 1000, Grad::Forste,
                QStringLiteral("!PROGRAMFEIL! - Finner ikke datamappen for Vekra Tiltak"), 1);

    // On the database server the tables live there; the data folder still
    // holds the stop file, pictures and attachments.
    if (!m_prog.brukerServer()) {
        // The same path is built again in kobleTil for SQLite.
        const QString fil = QDir(dataMappe).filePath(m_prog.DataDictionary);
        SkrivLogg(QStringLiteral("!MELDING! - Sjekker om databasefilen finnes"), 3);
        if (!QFileInfo(fil).isFile()) {
            problem(r, QStringLiteral("Angitt databasefil (%1) finnes ikke, eller er korrupt!").arg(m_prog.DataDictionary),
                    1001, Grad::Forste, QStringLiteral("!PROGRAMFEIL! - Finner ikke databasefilen ") + fil, 1);
        } else {
            // Both warnings use grade Ingen, so they reach the overview and the log but do not
            // gate the later checks.
            if (Privatfil::lesbarForAlle(fil))
                problem(r,
                        QStringLiteral("Databasefilen (%1) kan leses av alle brukere på maskinen. Den bør bare være "
                                       "tilgjengelig for eieren og gruppen (chmod 660).")
                            .arg(m_prog.DataDictionary),
                        6, Grad::Ingen, QStringLiteral("!ADVARSEL! - Databasefilen kan leses av alle: ") + fil, 1);
            // Only a non-empty file-system name gives the warning, and that name is shown in its
            // text.
            if (const QString nett = Nettverksfilsystem::navn(fil); !nett.isEmpty())
                problem(r,
                        QStringLiteral("Databasefilen ligger på en nettverksdisk (%1). Der kan den bli ødelagt når "
                                       "flere arbeidsstasjoner bruker den; bruk databaseserveren (PostgreSQL) for det.")
                            .arg(nett),
                        5, Grad::Ingen,
                        QStringLiteral("!ADVARSEL! - Databasefilen ligger på en nettverksdisk (") + nett
                            + QStringLiteral("): ") + fil,
                        1);
        }
    }

    // Both kinds of stop file give code 999 and make sjekkFiler return false. Stoppfilvurdering
    // only chooses which text is shown: one for a file left behind, one for an upgrade still
    // running.
    if (const Stoppfil stoppfil(dataMappe); stoppfil.finnes()) {
        const Stoppfilvurdering vurdering(stoppfil);
        if (vurdering.foreldet()) {
            // Left by an upgrade that was stopped: said plainly, with the way
            // out; removing it is the administrator's call.
            problem(r,
                    QStringLiteral("Stoppfilen %1 er etterlatt av en oppdatering som ikke kjører lenger (%2). "
                                   "Ingen kan logge på før den er fjernet med: %3")
                        .arg(stoppfil.sti(), vurdering.beskrivelse(), Stoppfilvurdering::ryddekommando()),
                    999, Grad::Forste,
                    QStringLiteral("!OPPDATERING! - Foreldet stoppfil %1 (%2)").arg(stoppfil.sti(), vurdering.beskrivelse()), 1);
            return false;
        }
        problem(r, QStringLiteral("Du kan ikke logge på for øyeblikket fordi en oppdatering av programmet pågår!"), 999,
                Grad::Forste,
                QStringLiteral("!OPPDATERING! - Det kjører en oppdatering av Vekra Tiltak, eller stoppfilen må slettes!"), 1);
        return false;
    }
    return true;
}

void OppstartsSjekk::kobleTil(const QString &dataMappe, Resultat &r) const
{
    // For SQLite the file path always becomes the data-folder file, replacing what fromSettings
    // gave; other engines use the settings as they stand.
    ConnectionOptions valg = ConnectionOptions::fromSettings(m_prog, m_installasjon);
    if (valg.engine == DbEngine::SQLite)
        valg.sqliteFile = QDir(dataMappe).filePath(m_prog.DataDictionary);
    QString feil;
    // The reason from DbConnection::open goes only into the log line; the overview shows the
    // general text.
    r.forbindelse = DbConnection::open(valg, &feil);
    if (!r.forbindelse)
        problem(r, QStringLiteral("Får ikke koblet til databasen!"), 1002, Grad::Forste,
                QStringLiteral("!PROGRAMFEIL! - Får ikke koblet til databasen (%1): %2").arg(valg.description(), feil), 1);
}

void OppstartsSjekk::sjekkSperre(Resultat &r) const
{
    SkrivLogg(QStringLiteral("!MELDING! - Sjekker for systemsperre"), 3);
    // Only active blocks with AvsluttBrukerId 0 count, so an active row with another value there
    // does not stop the start.
    const QString tekst = QStringLiteral(
        "SELECT COUNT(*) FROM d_SystemAvslutt WHERE Aktiv = TRUE AND AvsluttBrukerId = 0");
    QSqlQuery q(r.forbindelse->database());
    // A block that cannot be read does not keep anyone out.
    if (!q.exec(tekst) || !q.next()) {
        loggSqlFeil(tekst, q.lastError());
        return;
    }
    // Any positive count blocks the start, with code 0 and log level 3.
    if (q.value(0).toInt() > 0)
        problem(r, QStringLiteral("Administrator har sperret oppstart av programmet grunnet vedlikehold!"), 0, Grad::Forste,
                QStringLiteral("!PROGRAM SPERRET! - Får ikke startet programmet grunnet administrativ sperrefunksjon!"), 3);
}

void OppstartsSjekk::lesVersjon(Resultat &r) const
{
    const std::optional<QString> lagret = Versjonspost::les(r.forbindelse->database());
    // A version that cannot be read gives 1004, an empty stored version gives 1003, and in both
    // cases the newer-version comparison is skipped.
    if (!lagret) {
        problem(r, QStringLiteral("Får ikke koblet til sjekktabell (d_Verifiser.adt)"), 1004, Grad::Forste,
                QStringLiteral("!DATABASEFEIL! - Får ikke koblet til sjekktabellen (d_Verifiser)"), 1);
        return;
    }
    r.lagretVersjon = *lagret;
    if (r.lagretVersjon.isEmpty()) {
        problem(r, QStringLiteral("Får ikke hentet ut versjonsnummer fra sjekktabell (d_Verifiser.adt)"), 1003, Grad::Forste,
                QStringLiteral("!DATABASEFEIL! - Får ikke hentet ut versjonsnummer fra sjekktabell"), 1);
        return;
    }
    // A database from a newer program may hold what this one cannot read
    // or would undo: refused, and nothing is written to it.
    if (SchemaVersion::lower(m_prog.KreverDataVersjon, r.lagretVersjon))
        problem(r,
                QStringLiteral("Databasen har versjon %1, som er nyere enn versjon %2 som dette programmet bruker. "
                               "Bruk en nyere utgave av Vekra Tiltak.")
                    .arg(r.lagretVersjon, m_prog.KreverDataVersjon),
                KodeNyereVersjon, Grad::Forste,
                QStringLiteral("!OPPDATERINGSFEIL! - Databasen har versjon %1, programmet krever %2")
                    .arg(r.lagretVersjon, m_prog.KreverDataVersjon),
                1);
}

void OppstartsSjekk::oppgrader(Resultat &r) const
{
    SkrivLogg(QStringLiteral("!MELDING! - Starter oppdatering av databasen"), 3);
    // Starts with ok false and kode 1007, so an upgrade that fills in nothing else counts as
    // failed with the general code.
    OppgraderingsUtfall utfall;
    if (m_oppgradering) {
        utfall = m_oppgradering(*r.forbindelse, r.lagretVersjon);
    } else {
        utfall.melding = QStringLiteral("Databasen har versjon %1 og må oppdateres til %2, men oppdateringen av "
                                        "databasen er ikke en del av denne utgaven av programmet.")
                             .arg(r.lagretVersjon, m_prog.KreverDataVersjon);
    }
    SkrivLogg(QStringLiteral("!MELDING! - Avslutter oppdatering av databasen"), 3);
    if (utfall.ok) {
        // Only oppgradert changes; r.lagretVersjon stays old until skrivVersjon stores the
        // required version.
        r.oppgradert = true;
        return;
    }
    // Workstations or tables in use give one 1006 entry each and replace both the general 1007
    // entry and any reason in melding.
    if (!utfall.iBruk.isEmpty()) {
        for (const QString &linje : utfall.iBruk)
            problem(r, linje, 1006, Grad::Andre, QStringLiteral("!LESE-/SKRIVEFEIL! - ") + linje, 2);
        return;
    }
    problem(r, QStringLiteral("Feil under oppdatering av programmet, vennligst prøv igjen senere"), 1007, Grad::Andre,
            QStringLiteral("!OPPDATERINGSFEIL! - Får ikke oppdatert databasen. Ingen tilgang/tilkobling"), 2);
    // A kode of 0 falls back to 1007: kode 0 with a reason gives two entries, both code 1007.
    if (!utfall.melding.isEmpty())
        problem(r, utfall.melding, utfall.kode != 0 ? utfall.kode : 1007, Grad::Andre,
                QStringLiteral("!OPPDATERINGSFEIL! - ") + utfall.melding, 2);
}

void OppstartsSjekk::skrivVersjon(Resultat &r) const
{
    SkrivLogg(QStringLiteral("!MELDING! - Skriver nytt versjonsnummer til sjekktabell"), 3);
    // r.lagretVersjon takes the required version only when the write succeeds; on failure it keeps
    // the old value and code 1008 is recorded.
    if (!Versjonspost::skriv(r.forbindelse->database(), m_prog.KreverDataVersjon))
        problem(r, QStringLiteral("Fikk ikke oppdatert til nytt versjonsnummer"), 1008, Grad::Andre,
                QStringLiteral("!OPPDATERINGSFEIL! - Får ikke skrevet nytt versjonsnummer til sjekktabell"), 2);
    else
        r.lagretVersjon = m_prog.KreverDataVersjon;
}
