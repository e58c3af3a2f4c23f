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
//   8  a Windows log file without a path mapping (the default log is used)
class ProgramSettings
{
public:
    struct Resultat
    {
        bool funnet = false;
        QString filsti;
        StartupProblems problemer;
    };

    // Whether a command-line parameter starts the log afresh: the desktop
    // program does, the administration commands keep the log they find.
    enum class Logg { Beholdes, StartesPaNytt };

    // The places the settings file is looked for, in order: parameter 1 as
    // given when absolute; a relative name in the working folder first, as
    // any program takes it, then in the program folder; without a parameter
    // "Tiltak.ini" in the program folder.
    static QStringList innstillingsfiler(const QString &programMappe, const QStringList &parametre,
                                         const QString &arbeidsmappe);

    // Fills Mappe, ExeFil, DataMappe, DataDictionary, ServerType, Loggfil,
    // LoggNiva and the crash-handler choice. `registry` receives DataMappe and
    // Mappe when given. Logs the start-up milestones; the problems found are
    // logged once the level is known.
    static Resultat les(TProg &p, const QString &programFil, const QStringList &parametre, QSettings *registry,
                        Logg logg = Logg::Beholdes);

    // Boolean text of the settings file; nullopt when it is not one.
    static std::optional<bool> tolkBoolsk(const QString &text);
};
