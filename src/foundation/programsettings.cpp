/*
 * Reads the settings file at start-up into the program record p. The file is looked for in a short
 * list of places, and the first one that exists is used. Its sections then fill the folders,
 * dictionary, server type, logging and crash-report fields. Windows paths in the file go through a
 * PathMapping built from the [Stier] section. Problems are gathered as StartupProblems and reach
 * the log only at the end, once the log file and level from the file are in place. When a registry
 * is given, it receives the data and program folders.
 */
#include "programsettings.h"

#include "inifile.h"
#include "logfile.h"
#include "pathmapping.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

QStringList ProgramSettings::innstillingsfiler(const QString &programMappe, const QStringList &parametre,
                                               const QString &arbeidsmappe)
{
    // With no parameter, only Tiltak.ini beside the program is tried.
    if (parametre.isEmpty())
        return {QDir::cleanPath(QDir(programMappe).filePath(QStringLiteral("Tiltak.ini")))};
    const QString name = parametre.first();
    // An absolute name is tried only as given.
    if (QDir::isAbsolutePath(name))
        return {QDir::cleanPath(name)};
    // A relative name is looked for in the working folder first, then beside the program.
    // removeDuplicates drops the second when the two folders are the same.
    QStringList steder {QDir::cleanPath(QDir(arbeidsmappe).filePath(name)),
                        QDir::cleanPath(QDir(programMappe).filePath(name))};
    steder.removeDuplicates();
    return steder;
}

std::optional<bool> ProgramSettings::tolkBoolsk(const QString &text)
{
    // Case and surrounding blanks are ignored. " Ja " gives true, while "2" or "" gives nullopt.
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("true") || t == QLatin1String("ja") || t == QLatin1String("yes") || t == QLatin1String("1"))
        return true;
    if (t == QLatin1String("false") || t == QLatin1String("nei") || t == QLatin1String("no") || t == QLatin1String("0"))
        return false;
    return std::nullopt;
}

static void ugyldigVerdi(ProgramSettings::Resultat &r, const QString &key, const QString &value, const QString &fallback)
{
    const QString tekst = QStringLiteral("Ugyldig verdi for %1 i konfigurasjonsfilen: \"%2\". Bruker %3.").arg(key, value, fallback);
    // Problems of this kind carry grade Ingen, so the start goes on with the fallback the message
    // names.
    r.problemer.append({tekst, 2, StartupProblem::Grad::Ingen});
}

// A Windows file name of [Logging] Fil: its folder goes through the path
// table; nullopt when no prefix matches.
static std::optional<QString> loggfilFraWindows(const PathMapping &mapping, const QString &value)
{
    // The folder is everything before the last backslash. "X:\Logg\tiltak.log" maps "X:\Logg" and
    // keeps "tiltak.log", while a value with no backslash, such as "C:tiltak.log", gives nullopt.
    const qsizetype skille = value.lastIndexOf(QLatin1Char('\\'));
    if (skille < 0)
        return std::nullopt;
    QString mappe;
    if (!mapping.tilMappe(value.left(skille), QString(), &mappe))
        return std::nullopt;
    return mappe + value.mid(skille + 1);
}

ProgramSettings::Resultat ProgramSettings::les(TProg &p, const QString &programFil, const QStringList &parametre,
                                               QSettings *registry, Logg logg)
{
    Resultat r;
    const QFileInfo exe(programFil);
    // Mappe ends in '/', since absolutePath is never empty.
    p.Mappe = medSkilletegn(exe.absolutePath());
    p.ExeFil = exe.fileName();

    SkrivLogg(QStringLiteral("!OPPSTART! - Starter oppstartsrutine"), 1);
    SkrivLogg(QStringLiteral("!OPPSTART! - Henter ut verdier fra konfigurasjonsfil"), 1);

    const QString shownName = parametre.isEmpty() ? QStringLiteral("Tiltak.ini") : parametre.first();
    // The places are tried in order, and the first that is a regular file wins.
    const QStringList steder = innstillingsfiler(p.Mappe, parametre, QDir::currentPath());
    for (const QString &sted : steder)
        if (QFileInfo(sted).isFile()) {
            r.filsti = sted;
            break;
        }
    IniFile ini;
    if (r.filsti.isEmpty() || !IniFile::les(r.filsti, &ini)) {
        SkrivLogg(QStringLiteral("!SYSTEMFEIL! - Finner ikke konfigurasjonsfilen som er satt: ") + shownName, 1);
        r.problemer.append({QStringLiteral("Finner ikke konfigurasjonsfil for Vekra Tiltak: ") + shownName
                                + QStringLiteral(" (prøvde ") + steder.join(QStringLiteral(", ")) + QLatin1Char(')'),
                            1, StartupProblem::Grad::Stopper});
        // filsti then names the file that existed but could not be read, or else the first place
        // tried.
        r.filsti = r.filsti.isEmpty() ? steder.first() : r.filsti;
        return r;
    }
    r.funnet = true;
    p.Innstillingsfil = r.filsti;

    // Each key of [Stier] is a Windows prefix and its value the local folder it stands for.
    QList<PathMapping::Prefiks> prefixes;
    for (const QString &key : ini.nokler(QStringLiteral("Stier")))
        prefixes.append({key, ini.verdi(QStringLiteral("Stier"), key)});
    const PathMapping mapping(prefixes);

    // The data folder defaults to the program folder, and a relative Mappe is taken from the
    // program folder too.
    p.DataMappe = p.Mappe;
    if (ini.har(QStringLiteral("Data"), QStringLiteral("Mappe"))) {
        const QString value = ini.verdi(QStringLiteral("Data"), QStringLiteral("Mappe"));
        // On failure tilMappe has already emptied DataMappe, so it stays empty and does not fall
        // back to the program folder.
        if (!mapping.tilMappe(value, p.Mappe, &p.DataMappe)) {
            const QString tekst = QStringLiteral("Datamappen \"%1\" er en Windows-sti uten oversettelse i [Stier] i konfigurasjonsfilen.").arg(value);
            r.problemer.append({tekst, 3, StartupProblem::Grad::Ingen});
        }
    }

    // The dictionary name gets ".add" appended: Fil "tiltak" gives "tiltak.add", and no entry
    // gives ".add" alone.
    p.DataDictionary = QStringLiteral(".add");
    if (ini.har(QStringLiteral("DataDictionary"), QStringLiteral("Fil")))
        p.DataDictionary = ini.verdi(QStringLiteral("DataDictionary"), QStringLiteral("Fil")) + QStringLiteral(".add");

    p.ServerType.clear();
    if (ini.har(QStringLiteral("Server"), QStringLiteral("Type")))
        p.ServerType = ini.verdi(QStringLiteral("Server"), QStringLiteral("Type")).toUpper();

    // Written before the logging settings are read; sync pushes the values out to storage at once.
    if (registry) {
        registry->setValue(QStringLiteral("DataMappe"), p.DataMappe);
        registry->setValue(QStringLiteral("Mappe"), p.Mappe);
        registry->sync();
    }

    if (ini.har(QStringLiteral("Logging"), QStringLiteral("Fil"))) {
        // Trimmed before the Windows test, so a leading blank cannot hide a drive letter.
        const QString value = ini.verdi(QStringLiteral("Logging"), QStringLiteral("Fil")).trimmed();
        if (PathMapping::erWindowsSti(value)) {
            if (const auto file = loggfilFraWindows(mapping, value)) {
                p.Loggfil = *file;
            } else {
                const QString tekst = QStringLiteral("Loggfilen \"%1\" er en Windows-sti uten oversettelse i [Stier] i konfigurasjonsfilen. Loggen skrives til %2.")
                                          .arg(value, p.Loggfil);
                r.problemer.append({tekst, 8, StartupProblem::Grad::Ingen});
            }
        } else if (!value.isEmpty()) {
            QString file = value;
            // Backslashes become slashes: "logg\tiltak.log" becomes "logg/tiltak.log".
            file.replace(QLatin1Char('\\'), QLatin1Char('/'));
            p.Loggfil = file;
        }
    }
    if (ini.har(QStringLiteral("Logging"), QStringLiteral("Niva"))) {
        const QString value = ini.verdi(QStringLiteral("Logging"), QStringLiteral("Niva"));
        bool ok = false;
        // A value that is not a number leaves p.LoggNiva as it was.
        const int level = value.toInt(&ok);
        if (ok)
            p.LoggNiva = level;
        else
            ugyldigVerdi(r, QStringLiteral("[Logging] Niva"), value, QStringLiteral("-1 (ingen logging)"));
    }
    // Any command-line parameter starts the log afresh, where the log really is.
    if (logg == Logg::StartesPaNytt && !parametre.isEmpty())
        QFile::remove(LogFile::filsti(p.Mappe, p.Loggfil));
    // The user count is only checked to be a number; its value is not kept.
    if (ini.har(QStringLiteral("Brukere"), QStringLiteral("Antall"))) {
        const QString value = ini.verdi(QStringLiteral("Brukere"), QStringLiteral("Antall"));
        bool ok = false;
        value.toInt(&ok);
        if (!ok)
            ugyldigVerdi(r, QStringLiteral("[Brukere] Antall"), value, QStringLiteral("ingen verdi"));
    }
    // KrasjRapportAv starts true and then takes the parsed [MadExcept] Deaktivert value as it
    // stands.
    p.KrasjRapportAv = true;
    if (ini.har(QStringLiteral("MadExcept"), QStringLiteral("Deaktivert"))) {
        const QString value = ini.verdi(QStringLiteral("MadExcept"), QStringLiteral("Deaktivert"));
        if (const auto b = tolkBoolsk(value))
            p.KrasjRapportAv = *b;
        else
            ugyldigVerdi(r, QStringLiteral("[MadExcept] Deaktivert"), value, QStringLiteral("avslått krasjrapport"));
    }

    // Only now is the level known: the problems found on the way reach the
    // log (and the login window shows them whatever the level).
    for (const StartupProblem &problem : r.problemer)
        SkrivLogg(QStringLiteral("!SYSTEMFEIL! - ") + problem.tekst, 1);
    SkrivLogg(QStringLiteral("!MELDING! - Oppstartsrutine fullført"), 1);
    return r;
}
