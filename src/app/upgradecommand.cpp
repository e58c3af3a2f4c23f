#include "upgradecommand.h"

#include "admincommand.h"
#include "database/schemaupgrade.h"
#include "database/textupgradeprogress.h"
#include "foundation/connectionoptions.h"
#include "foundation/dbconnection.h"
#include "foundation/startupreport.h"

#include <QCoreApplication>

int runUpgradeCommand(const QStringList &args, QTextStream &out, QTextStream &err)
{
    TProg &p = prog();
    const StartupReport report = StartupReport::les(p, QCoreApplication::applicationFilePath(),
                                                    {adminSettingsFile(args)}, nullptr);
    bool stop = false;
    for (const StartupProblem &problem : report.problemer()) {
        const bool fatal = problem.kode == 1 || problem.kode == 3 || problem.stopper();
        err << (fatal ? "Feil: " : "Advarsel: ") << problem.tekst << '\n';
        stop = stop || fatal;
    }
    if (stop) {
        err << "Databasen ble ikke oppdatert.\n";
        return 1;
    }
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
    out.flush();
    TextUpgradeProgress progress(out);
    const SchemaUpgrade::Result r = SchemaUpgrade::kjor(*connection, p.DataMappe, progress);
    if (!r.sikkerhetskopi.isEmpty())
        out << "Sikkerhetskopi før oppdateringen: " << r.sikkerhetskopi << '\n';
    for (const QString &t : r.beholdteTabeller)
        out << "Tabellen " << t << " er tatt vare på med radene den hadde.\n";
    for (const QString &a : r.avvik)
        err << "Advarsel: " << a << '\n';
    if (!r.ok) {
        err << "Feil (kode " << r.kode << "): " << r.melding << '\n';
        return 1;
    }
    if (!r.oppdatert())
        out << "Databasen har allerede versjon " << r.lagretVersjon << ".\n";
    else
        out << "Databasen er oppdatert fra versjon " << r.versjonFor << " til " << r.lagretVersjon << ".\n";
    return 0;
}
