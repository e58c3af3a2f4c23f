/*
 * Prints the startup report's description for the settings file, sending lines that start with
 * PROBLEM to stderr and the rest to stdout. The exit code is 1 when any problem was found, else 0.
 */
#include "settingscommand.h"

#include "admincommand.h"
#include "foundation/startupreport.h"

#include <QCoreApplication>

int runSettingsCommand(const QStringList &args, QTextStream &out, QTextStream &err)
{
    TProg &p = prog();
    const StartupReport report = StartupReport::les(p, QCoreApplication::applicationFilePath(),
                                                    {adminSettingsFile(args)}, nullptr);
    for (const QString &line : report.beskrivelse(p))
        (line.startsWith(QLatin1String("PROBLEM")) ? err : out) << line << '\n';
    return report.problemer().isEmpty() ? 0 : 1;
}
