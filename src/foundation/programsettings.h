#pragma once

#include "startupproblem.h"
#include "tprog.h"

#include <QStringList>

class QSettings;

// Reads the settings file into the program record: the first part of the
// login window's start. Codes of the problems it reports:
//   1  settings file missing (stops the start)
//   2  a value that is not an integer or boolean text (default used)
//   3  a Windows data folder without a path mapping (the database checks then fail)
//   4  the installation file is readable by others than its owner
class ProgramSettings
{
public:
    struct Resultat
    {
        bool funnet = false;
        QString filsti;
        StartupProblems problemer;
    };

    // The settings file named by the command line: parameter 1 (relative to
    // the program folder unless absolute) or "Tiltak.ini".
    static QString innstillingsfil(const QString &programMappe, const QStringList &parametre);

    // Fills Mappe, ExeFil, DataMappe, DataDictionary, ServerType, Loggfil,
    // LoggNiva and the crash-handler choice. `registry` receives DataMappe and
    // Mappe when given. Logs the start-up milestones.
    static Resultat les(TProg &p, const QString &programFil, const QStringList &parametre, QSettings *registry);

    // Boolean text of the settings file; nullopt when it is not one.
    static std::optional<bool> tolkBoolsk(const QString &text);
};
