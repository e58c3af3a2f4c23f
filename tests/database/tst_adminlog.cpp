/*
 * Checks that no command of the administration tool erases the log. For each command row, it
 * writes a log that already holds one line and a settings file that points the data folder and the
 * log into a temporary directory. It then runs the tool through AdminRun and checks that the log
 * still exists and begins with that line.
 */
#include "adminrun.h"

#include <QtTest>

// The log holds the evidence of what went wrong (failed SQL, the start-up
// checks): no command of the administration tool may erase it, whatever it
// does with the settings file it is given.
class TestAdminLog : public QObject
{
    Q_OBJECT

    static bool writeFile(const QString &path, const QByteArray &text)
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        f.write(text);
        return true;
    }

private slots:
    void commandKeepsTheLog_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("settings") << QStringList{QStringLiteral("settings")};
        QTest::newRow("init") << QStringList{QStringLiteral("init")};
        QTest::newRow("upgrade") << QStringList{QStringLiteral("upgrade")};
        QTest::newRow("upgrade, clear stop file") << QStringList{QStringLiteral("upgrade"), QStringLiteral("--clear-stale-stop-file")};
        QTest::newRow("demo") << QStringList{QStringLiteral("demo"), QStringLiteral("--participants"), QStringLiteral("1")};
    }

    void commandKeepsTheLog()
    {
        QFETCH(QStringList, args);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("data")));
        const QString log = dir.filePath(QStringLiteral("Tiltak.log"));
        const QString ini = dir.filePath(QStringLiteral("Tiltak.ini"));
        const QByteArray gammel = "0 - 01.12.26 10.00.00:000 *** Feil ved kjøring av sql: SELECT 1\n";
        QVERIFY(writeFile(log, gammel));
        // Both the data folder and the log file named in the settings lie inside the temporary
        // directory.
        QVERIFY(writeFile(ini, QStringLiteral("[Data]\nMappe=%1\n[DataDictionary]\nFil=s_vtDB\n[Logging]\nFil=%2\nNiva=3\n")
                                   .arg(dir.filePath(QStringLiteral("data")), log)
                                   .toUtf8()));
        // Inserts the settings path right after the command name, ahead of options such as
        // --participants.
        args.insert(1, ini);

        const AdminRun run = AdminRun::of(args);
        // This only requires that the tool ended normally within the wait; any exit code passes,
        // since the test is about the log.
        QVERIFY2(run.exitCode >= 0, qPrintable(run.err));
        QFile f(log);
        QVERIFY2(f.open(QIODevice::ReadOnly), "the log was deleted");
        // Checks only the prefix, so a command may append to the log but not replace it.
        QVERIFY(f.readAll().startsWith(gammel));
    }
};

QTEST_GUILESS_MAIN(TestAdminLog)
#include "tst_adminlog.moc"
