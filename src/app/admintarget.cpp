/*
 * Finds where tiltak-admin's creating commands make their database. The start-up report is read
 * once for the given settings file and its problems are printed. The connection, the admin
 * password hash and the installation file path are then taken from it. ensureMailKey is a separate
 * call the command makes itself.
 */
#include "admintarget.h"

#include "admincommand.h"
#include "foundation/startupreport.h"
#include "foundation/tprog.h"

#include <QCoreApplication>

bool AdminTarget::read(const QStringList &positional, QTextStream &err, AdminTarget *out)
{
    TProg &p = prog();
    const StartupReport report = StartupReport::les(p, QCoreApplication::applicationFilePath(),
                                                    {adminSettingsFile(positional)}, nullptr);
    bool stop = false;
    // Every problem is printed before deciding, so the user sees all warnings even when one of
    // them stops the command.
    for (const StartupProblem &problem : report.problemer()) {
        // A missing settings file, or a data folder that cannot be found,
        // leaves nowhere to create the database.
        const bool fatal = problem.kode == 1 || problem.kode == 3 || problem.stopper();
        err << (fatal ? "Feil: " : "Advarsel: ") << problem.tekst << '\n';
        stop = stop || fatal;
    }
    if (stop) {
        err << "Databasen ble ikke opprettet.\n";
        return false;
    }
    // A server setup needs the database name from the installation file. Without it there is
    // nothing to connect to, even when no problem was reported.
    if (p.brukerServer() && (!report.installasjonLest.finnes || report.installasjon.databaseNavn.isEmpty())) {
        err << "Feil: [Server] Type er REMOTE, men installasjonsfilen "
            << InstallationSettings::filFor(report.innstillinger.filsti)
            << " mangler eller angir ingen database ([Database] Navn).\n"
            << "Databasen ble ikke opprettet.\n";
        return false;
    }
    out->connection = ConnectionOptions::fromSettings(p, report.installasjon);
    out->adminPasswordHash = report.installasjon.standardAdminPassordHash;
    out->installationFile = InstallationSettings::filFor(report.innstillinger.filsti);
    return true;
}

bool AdminTarget::ensureMailKey(QTextStream &err) const
{
    QString error;
    if (InstallationSettings::sikreEpostNokkel(installationFile, &error))
        return true;
    err << "Feil: " << error << '\n';
    return false;
}
