/*
 * Entry point of the tiltak-admin tool. It sets up memory, date formats, Qt translations and the
 * fixed program values, then dispatches the first argument to a command in a table of name, usage
 * text and handler. Each handler gets the remaining arguments and the stdout and stderr streams,
 * and returns the exit code. No arguments prints usage to stderr and returns 2, --help prints it
 * to stdout and returns 0, and an unknown name prints usage and returns 2.
 */
#include "admincommand.h"
#include "democommand.h"
#include "foundation/dateformats.h"
#include "foundation/minneoppsett.h"
#include "foundation/tprog.h"
#include "foundation/qtoversettelse.h"
#include "initcommand.h"
#include "reportcommand.h"
#include "settingscommand.h"
#include "upgradecommand.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

// The first argument not starting with "--" is the settings file, made absolute against the
// working directory. Without one, the result is Tiltak.ini in the working directory.
QString adminSettingsFile(const QStringList &args)
{
    for (const QString &a : args)
        if (!a.startsWith(QLatin1String("--")))
            return QFileInfo(a).absoluteFilePath();
    return QDir::current().absoluteFilePath(QStringLiteral("Tiltak.ini"));
}

// The table is searched in order by exact name. Continuation lines of a usage text are
// pre-indented to line up under the description column.
static const AdminCommand commands[] = {
    {"settings", "settings [INNSTILLINGSFIL]    viser innstillingene programmet leser", runSettingsCommand},
    {"init", "init [INNSTILLINGSFIL] [--at-version vNN]\n"
             "                                oppretter en ny database (versjon v553, eller tom som i en eldre versjon)",
     runInitCommand},
    {"upgrade", "upgrade [INNSTILLINGSFIL] [--clear-stale-stop-file]\n"
                "                                oppdaterer databasen til versjon v553, en linje per steg; med\n"
                "                                --clear-stale-stop-file fjernes bare en etterlatt stoppfil",
     runUpgradeCommand},
    {"demo", "demo [INNSTILLINGSFIL] --participants N [--seed S]\n"
             "                                oppretter en ny database med demodata og viser demobrukerne",
     runDemoCommand},
    {"report", "report [INNSTILLINGSFIL] KODE|--egen ID [--param \"k=v, ...\"] [--user NAVN] --to FIL.pdf|FIL.xlsx\n"
               "                                skriver en rapport til PDF eller regneark med brukerens tilganger",
     runReportCommand},
};

int main(int argc, char *argv[])
{
    Minneoppsett::beholdFrigittMinne();
    Datoformat::fastsett();
    // The demo command writes documents, which take fonts: a GUI application
    // on the offscreen platform, so no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    Qtoversettelse::last();
    prog() = TProg::medFasteVerdier();
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = QCoreApplication::arguments();
    // Drops the program name, so args starts with the command or option.
    args.removeFirst();

    auto usage = [&](QTextStream &s) {
        s << "Bruk: tiltak-admin KOMMANDO [ARGUMENTER]\n  --version\n";
        for (const auto &c : commands)
            s << "  " << c.usage << '\n';
    };
    if (args.isEmpty() || args.first() == QLatin1String("--help")) {
        usage(args.isEmpty() ? err : out);
        return args.isEmpty() ? 2 : 0;
    }
    if (args.first() == QLatin1String("--version")) {
        const TProg &p = prog();
        out << p.Tittel << ' ' << p.Versjon << " (Datert " << p.Datert << "), databaseversjon " << p.KreverDataVersjon << '\n';
        return 0;
    }
    // The command name is removed, so each handler sees only its own arguments.
    const QString name = args.takeFirst();
    for (const auto &c : commands)
        if (name == QLatin1String(c.name))
            return c.run(args, out, err);
    err << "Ukjent kommando: " << name << '\n';
    usage(err);
    return 2;
}
