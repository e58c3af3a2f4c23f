/*
 * Implements the upgrade command. After reading the settings it prints every startup problem: as
 * "Feil" for codes 1 and 3 or stopping problems, otherwise as "Advarsel". It stops if any problem
 * is fatal. Otherwise it either only clears a stale stop file, or opens the database and runs
 * SchemaUpgrade with line-by-line progress. Before the outcome it prints the backup path, the kept
 * tables and any deviations.
 */
#include "upgradecommand.h"

#include "admincommand.h"
#include "database/schemaupgrade.h"
#include "database/stoppfil.h"
#include "database/stoppfilvurdering.h"
#include "database/textupgradeprogress.h"
#include "foundation/connectionoptions.h"
#include "foundation/dbconnection.h"
#include "foundation/startupreport.h"

#include <QCoreApplication>

namespace {

// "--clear-stale-stop-file": removes the stop file only when the upgrade
// that made it no longer runs (Stoppfilvurdering).
int clearStaleStopFile(const QString &dataFolder, QTextStream &out, QTextStream &err)
{
    Stoppfil stopFile(dataFolder);
    // A missing stop file is not an error: the command reports it and returns 0.
    if (!stopFile.finnes()) {
        out << "Det finnes ingen stoppfil (" << stopFile.sti() << ").\n";
        return 0;
    }
    const Stoppfilvurdering judgement(stopFile);
    if (!judgement.foreldet()) {
        err << "Feil: Stoppfilen " << stopFile.sti() << " hører til en oppdatering som ser ut til å kjøre ("
            << judgement.beskrivelse() << "). Den fjernes ikke.\n";
        return 1;
    }
    if (!stopFile.fjern()) {
        err << "Feil: Kan ikke fjerne stoppfilen " << stopFile.sti() << ".\n";
        return 1;
    }
    out << "Stoppfilen " << stopFile.sti() << " (" << judgement.beskrivelse() << ") er fjernet.\n";
    return 0;
}

} // namespace

int runUpgradeCommand(const QStringList &args, QTextStream &out, QTextStream &err)
{
    TProg &p = prog();
    const StartupReport report = StartupReport::les(p, QCoreApplication::applicationFilePath(),
                                                    {adminSettingsFile(args)}, nullptr);
    bool stop = false;
    for (const StartupProblem &problem : report.problemer()) {
        const bool fatal = problem.kode == 1 || problem.kode == 3 || problem.stopper();
        err << (fatal ? "Feil: " : "Advarsel: ") << problem.tekst << '\n';
        // All problems are printed before stopping, so one run shows every fatal one.
        stop = stop || fatal;
    }
    if (stop) {
        err << "Databasen ble ikke oppdatert.\n";
        return 1;
    }
    // Checked after the fatal-problem check but before any connection is opened, so clearing a
    // stop file needs no reachable database.
    if (args.contains(QLatin1String("--clear-stale-stop-file")))
        return clearStaleStopFile(p.DataMappe, out, err);
    // When p.brukerServer() is true, the installation file must exist and name a database.
    // Otherwise this check is skipped.
    if (p.brukerServer() && (!report.installasjonLest.finnes || report.installasjon.databaseNavn.isEmpty())) {
        err << "Feil: [Server] Type er REMOTE, men installasjonsfilen "
            << InstallationSettings::filFor(report.innstillinger.filsti)
            << " mangler eller angir ingen database ([Database] Navn).\n";
        return 1;
    }

    const ConnectionOptions target = ConnectionOptions::fromSettings(p, report.installasjon);
    QString error;
    auto connection = DbConnection::open(target, &error);
    if (!connection) {
        err << "Feil: " << error << '\n';
        return 1;
    }
    out << "Oppdaterer databasen: " << target.description() << '\n';
    // Flushed so this line is written out before the upgrade starts.
    out.flush();
    TextUpgradeProgress progress(out);
    const SchemaUpgrade::Result r = SchemaUpgrade::kjor(*connection, p.DataMappe, progress);
    if (!r.sikkerhetskopi.isEmpty())
        out << "Sikkerhetskopi før oppdateringen: " << r.sikkerhetskopi << '\n';
    for (const QString &t : r.beholdteTabeller)
        out << "Tabellen " << t << " er tatt vare på med radene den hadde.\n";
    for (const QString &a : r.avvik)
        err << "Advarsel: " << a << '\n';
    // The backup path, kept tables and warnings above are printed even when the upgrade failed.
    if (!r.ok) {
        err << "Feil (kode " << r.kode << "): " << r.melding << '\n';
        return 1;
    }
    // oppdatert() being false after a successful run means no step was applied, so the message
    // names only lagretVersjon.
    if (!r.oppdatert())
        out << "Databasen har allerede versjon " << r.lagretVersjon << ".\n";
    else
        out << "Databasen er oppdatert fra versjon " << r.versjonFor << " til " << r.lagretVersjon << ".\n";
    return 0;
}
