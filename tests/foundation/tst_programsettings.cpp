/*
 * Tests ProgramSettings::les, which finds the settings file for an executable path and optional
 * command-line parameters. It reads that file into a TProg record and returns whether a file was
 * found, the path used and a list of coded problems. Each test writes INI text into a temporary
 * folder that serves as the program folder, starts from TProg::medFasteVerdier and checks the
 * resolved data folder, dictionary, server type, log file and level. Windows drive and UNC paths
 * are translated through the [Stier] section, relative paths resolve against the program folder,
 * and an optional QSettings receives the resolved folders.
 */
#include "foundation/logfile.h"
#include "foundation/programsettings.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

// The settings file as the start reads it: a program folder with an
// executable name, a settings file written by the test, and the resolved record.
class TestProgramSettings : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // The executable is named inside the temporary folder, so the program folder that les derives
    // from it is that folder, and the file itself need not exist.
    QString exe() const { return dir.filePath(QStringLiteral("tiltak")); }

    // QVERIFY inside a helper returns only from the helper, so a failed open is recorded while the
    // calling test goes on.
    void write(const QString &name, const QString &text)
    {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
    }

private slots:
    void missingFileStopsWithCodeOne()
    {
        // Slots run in declaration order, so this runs before any test writes Tiltak.ini into the
        // shared folder and the default file is absent.
        TProg p = TProg::medFasteVerdier();
        const auto r = ProgramSettings::les(p, exe(), {}, nullptr);
        QVERIFY(!r.funnet);
        QCOMPARE(r.problemer.size(), 1);
        // Code 1 is the only problem and it stops the start, and the message names the default
        // file name and the full path tried.
        QCOMPARE(r.problemer[0].kode, 1);
        QCOMPARE(r.problemer[0].tekst, QStringLiteral("Finner ikke konfigurasjonsfil for Vekra Tiltak: Tiltak.ini (prøvde %1)")
                                           .arg(dir.filePath(QStringLiteral("Tiltak.ini"))));
        QVERIFY(r.problemer[0].stopper());
        QVERIFY(p.DataMappe.isEmpty()); // nothing resolved, no database step possible
    }

    void resolvesKeys_data()
    {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QString>("dataMappe");
        QTest::addColumn<QString>("dictionary");
        QTest::addColumn<QString>("serverType");
        QTest::addColumn<int>("loggNiva");
        QTest::addColumn<QList<int>>("codes");

        // Expected data folders end with a separator, and base is the program folder, which both
        // an empty file and an absent [Data] Mappe resolve to.
        const QString base = dir.path() + QLatin1Char('/');
        QTest::newRow("empty file") << "" << base << ".add" << "" << -1 << QList<int>{};
        QTest::newRow("bare folder") << "[Data]\nMappe=Data\n" << base + "Data/" << ".add" << "" << -1 << QList<int>{};
        QTest::newRow("relative with backslashes") << "[Data]\nMappe=Data\\Tiltak\\\n" << base + "Data/Tiltak/" << ".add" << "" << -1 << QList<int>{};
        QTest::newRow("absolute") << "[Data]\nMappe=/srv/tiltak\n" << "/srv/tiltak/" << ".add" << "" << -1 << QList<int>{};
        QTest::newRow("absolute trailing separator") << "[Data]\nMappe=/srv/tiltak/\n" << "/srv/tiltak/" << ".add" << "" << -1 << QList<int>{};
        // A drive letter with no [Stier] entry cannot be resolved, so the data folder stays empty
        // and problem 3 is reported without stopping.
        QTest::newRow("drive letter unmapped") << "[Data]\nMappe=D:\\Tiltak\\Data\n" << "" << ".add" << "" << -1 << QList<int>{3};
        // The [Stier] key matches the drive prefix regardless of case, d:\tiltak against
        // D:\Tiltak, and replaces it, so D:\Tiltak\Data becomes /mnt/tiltak/Data/.
        QTest::newRow("drive letter mapped") << "[Stier]\nd:\\tiltak=/mnt/tiltak\n[Data]\nMappe=D:\\Tiltak\\Data\n"
                                             << "/mnt/tiltak/Data/" << ".add" << "" << -1 << QList<int>{};
        QTest::newRow("unc mapped") << "[Stier]\n\\\\server\\delt=/mnt/delt\n[Data]\nMappe=\\\\server\\delt\\vt\\\n"
                                    << "/mnt/delt/vt/" << ".add" << "" << -1 << QList<int>{};
        // A dictionary name without an extension gets .add appended, and with no entry at all the
        // result is the bare .add.
        QTest::newRow("dictionary without extension") << "[DataDictionary]\nFil=s_vtDB\n" << base << "s_vtDB.add" << "" << -1 << QList<int>{};
        // The server type is upper-cased, and section and key names match in any case, as the
        // [server] type row shows.
        QTest::newRow("server local any case") << "[Server]\nType=local\n" << base << ".add" << "LOCAL" << -1 << QList<int>{};
        QTest::newRow("server remote") << "[server]\ntype=Remote\n" << base << ".add" << "REMOTE" << -1 << QList<int>{};
        QTest::newRow("level") << "[Logging]\nNiva=3\n" << base << ".add" << "" << 3 << QList<int>{};
        // A level that is not an integer leaves -1 and adds problem 2, while two bad values in
        // different sections give problem 2 twice.
        QTest::newRow("level not an integer") << "[Logging]\nNiva=tre\n" << base << ".add" << "" << -1 << QList<int>{2};
        QTest::newRow("bad boolean and count") << "[MadExcept]\nDeaktivert=kanskje\n[Brukere]\nAntall=x\n"
                                               << base << ".add" << "" << -1 << QList<int>{2, 2};
    }

    void resolvesKeys()
    {
        QFETCH(QString, ini);
        QFETCH(QString, dataMappe);
        QFETCH(QString, dictionary);
        QFETCH(QString, serverType);
        QFETCH(int, loggNiva);
        QFETCH(QList<int>, codes);
        write(QStringLiteral("Tiltak.ini"), ini);
        TProg p = TProg::medFasteVerdier();
        const auto r = ProgramSettings::les(p, exe(), {}, nullptr);
        QVERIFY(r.funnet);
        QCOMPARE(p.DataMappe, dataMappe);
        QCOMPARE(p.DataDictionary, dictionary);
        QCOMPARE(p.ServerType, serverType);
        QCOMPARE(p.LoggNiva, loggNiva);
        QList<int> got;
        for (const auto &problem : r.problemer) {
            got << problem.kode;
            // Every problem these rows produce is a warning, so none of them may stop the start.
            QVERIFY(!problem.stopper());
        }
        QCOMPARE(got, codes);
        // Mappe and ExeFil come from the executable path whatever the file holds.
        QCOMPARE(p.Mappe, dir.path() + QLatin1Char('/'));
        QCOMPARE(p.ExeFil, QStringLiteral("tiltak"));
    }

    void parameterNamesOtherFileAndResetsLogWhereItIs()
    {
        QDir(dir.path()).mkpath(QStringLiteral("logg"));
        write(QStringLiteral("annen.ini"), QStringLiteral("[Logging]\nFil=logg/vt.log\nNiva=1\n"));
        write(QStringLiteral("logg/vt.log"), QStringLiteral("gammel linje\n"));
        // Tiltak.ini sets level 9 and annen.ini sets level 1, so the level read shows which file
        // was used.
        write(QStringLiteral("Tiltak.ini"), QStringLiteral("[Logging]\nNiva=9\n"));
        TProg p = TProg::medFasteVerdier();
        // The administration commands keep the log they find.
        QVERIFY(ProgramSettings::les(p, exe(), {QStringLiteral("annen.ini")}, nullptr).funnet);
        // The default mode leaves the existing log file in place.
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("logg/vt.log"))));
        // StartesPaNytt removes the log file named by the settings, whose path is relative to the
        // program folder.
        const auto r = ProgramSettings::les(p, exe(), {QStringLiteral("annen.ini")}, nullptr, ProgramSettings::Logg::StartesPaNytt);
        QVERIFY(r.funnet);
        QCOMPARE(p.LoggNiva, 1);
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("logg/vt.log"))));

        // An absolute path as parameter works as well.
        TProg q = TProg::medFasteVerdier();
        // An absolute parameter is used as given, so the executable path need not lie near it.
        QVERIFY(ProgramSettings::les(q, QStringLiteral("/usr/bin/tiltak"), {dir.filePath(QStringLiteral("annen.ini"))}, nullptr).funnet);
        QCOMPARE(q.LoggNiva, 1);
    }

    // A relative name on the command line is found where the user stands
    // first, then beside the program; the message names every place tried.
    void relativeNameLooksInWorkingFolderFirst_data()
    {
        QTest::addColumn<QStringList>("files");   // written under arbeid/ or program/
        QTest::addColumn<QString>("parameter");
        QTest::addColumn<QString>("found");       // empty: not found
        QTest::newRow("in working folder") << QStringList{"arbeid/demo/Tiltak.ini"} << "demo/Tiltak.ini" << "arbeid/demo/Tiltak.ini";
        QTest::newRow("in program folder") << QStringList{"program/demo/Tiltak.ini"} << "demo/Tiltak.ini" << "program/demo/Tiltak.ini";
        QTest::newRow("both: working folder wins") << QStringList{"arbeid/annen.ini", "program/annen.ini"} << "annen.ini" << "arbeid/annen.ini";
        QTest::newRow("neither") << QStringList{} << "demo/Tiltak.ini" << "";
        QTest::newRow("no parameter: program folder only") << QStringList{"arbeid/Tiltak.ini"} << "" << "";
    }

    void relativeNameLooksInWorkingFolderFirst()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, parameter);
        QFETCH(QString, found);
        // A fresh root for each row, with arbeid as the working folder and program as the folder
        // holding the executable.
        QTemporaryDir root;
        for (const QString &file : files) {
            QVERIFY(QDir(root.path()).mkpath(QFileInfo(file).path()));
            QFile f(root.filePath(file));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("arbeid")));
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("program")));
        const QString before = QDir::currentPath();
        // The working folder is process-wide, so it is restored right after les and before any
        // QCOMPARE can return early.
        QVERIFY(QDir::setCurrent(root.filePath(QStringLiteral("arbeid"))));
        TProg p = TProg::medFasteVerdier();
        // An empty parameter means no command-line parameters, in which case only the default name
        // beside the program is tried.
        const QStringList parametre = parameter.isEmpty() ? QStringList{} : QStringList{parameter};
        const auto r = ProgramSettings::les(p, root.filePath(QStringLiteral("program/tiltak")), parametre, nullptr);
        QDir::setCurrent(before);

        QCOMPARE(r.funnet, !found.isEmpty());
        if (r.funnet) {
            // Comparing canonical paths makes different spellings of the same file, such as a path
            // through a symbolic link, compare equal.
            QCOMPARE(QFileInfo(r.filsti).canonicalFilePath(), QFileInfo(root.filePath(found)).canonicalFilePath());
            return;
        }
        QCOMPARE(r.problemer.size(), 1);
        const QString tekst = r.problemer[0].tekst;
        const QString navn = parameter.isEmpty() ? QStringLiteral("Tiltak.ini") : parameter;
        // The message begins with the name as given and lists the path tried in the program
        // folder, and the working-folder path appears only when a parameter was given.
        QVERIFY2(tekst.startsWith(QStringLiteral("Finner ikke konfigurasjonsfil for Vekra Tiltak: ") + navn), qPrintable(tekst));
        QVERIFY2(tekst.contains(root.filePath(QStringLiteral("program/")) + navn), qPrintable(tekst));
        QCOMPARE(tekst.contains(QStringLiteral("/arbeid/")), !parameter.isEmpty());
    }

    // [Logging] Fil written on Windows goes through [Stier] as the data folder does.
    void windowsLogFileThroughPathTable_data()
    {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QString>("loggfil");
        QTest::addColumn<QList<int>>("codes");
        // Backslashes become slashes and the relative log path stays relative.
        QTest::newRow("relative") << "[Logging]\nFil=logg\\vt.log\n" << "logg/vt.log" << QList<int>{};
        QTest::newRow("drive letter mapped") << "[Stier]\nD:\\Tiltak=/srv/tiltak\n[Logging]\nFil=d:\\tiltak\\Logg\\vt.log\n"
                                             << "/srv/tiltak/Logg/vt.log" << QList<int>{};
        QTest::newRow("unc mapped") << "[Stier]\n\\\\tjener\\delt=/mnt/delt\n[Logging]\nFil=\\\\tjener\\delt\\vt.log\n"
                                    << "/mnt/delt/vt.log" << QList<int>{};
        // A drive letter with no mapping adds problem 8, and the log file falls back to
        // Tiltak.log.
        QTest::newRow("drive letter unmapped") << "[Logging]\nFil=D:\\Tiltak\\vt.log\n" << "Tiltak.log" << QList<int>{8};
    }

    void windowsLogFileThroughPathTable()
    {
        QFETCH(QString, ini);
        QFETCH(QString, loggfil);
        QFETCH(QList<int>, codes);
        write(QStringLiteral("Tiltak.ini"), ini);
        TProg p = TProg::medFasteVerdier();
        const auto r = ProgramSettings::les(p, exe(), {}, nullptr);
        QCOMPARE(p.Loggfil, loggfil);
        QList<int> got;
        for (const auto &problem : r.problemer)
            got << problem.kode;
        QCOMPARE(got, codes);
    }

    // A problem found before [Logging] Niva is read still reaches the log.
    void earlyProblemIsLoggedOnceLevelIsKnown()
    {
        const QString log = dir.filePath(QStringLiteral("tidlig.log"));
        QFile::remove(log);
        // The unmapped D: data folder is reported before [Logging] is read, and the log path is
        // absolute so it needs no mapping.
        write(QStringLiteral("Tiltak.ini"), QStringLiteral("[Data]\nMappe=D:\\Tiltak\n[Logging]\nFil=%1\nNiva=1\n").arg(log));
        // Reads into the record that prog() returns rather than a local one, and restores its
        // earlier contents afterwards so later tests see the old values.
        TProg &p = prog();
        const TProg before = p;
        p = TProg::medFasteVerdier();
        const auto r = ProgramSettings::les(p, exe(), {}, nullptr);
        p = before;
        QCOMPARE(r.problemer.size(), 1);
        QFile f(log);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString tekst = QString::fromUtf8(f.readAll());
        // The problem text must appear in the log behind the !SYSTEMFEIL! prefix.
        QVERIFY2(tekst.contains(QStringLiteral("!SYSTEMFEIL! - ") + r.problemer[0].tekst), qPrintable(tekst));
    }

    void writesRegistryValues()
    {
        write(QStringLiteral("Tiltak.ini"), QStringLiteral("[Data]\nMappe=Data\n"));
        // An INI-format QSettings receives the values in place of the system registry.
        QSettings registry(dir.filePath(QStringLiteral("registry.ini")), QSettings::IniFormat);
        TProg p = TProg::medFasteVerdier();
        ProgramSettings::les(p, exe(), {}, &registry);
        // DataMappe is stored resolved and ends with its trailing slash.
        QCOMPARE(registry.value(QStringLiteral("DataMappe")).toString(), dir.path() + QStringLiteral("/Data/"));
        QCOMPARE(registry.value(QStringLiteral("Mappe")).toString(), dir.path() + QLatin1Char('/'));
    }
};

QTEST_GUILESS_MAIN(TestProgramSettings)
#include "tst_programsettings.moc"
