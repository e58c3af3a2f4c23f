/*
 * Tests LogFile and maskerHemmeligheter. LogFile::skriv receives the file path and the configured
 * level with every call. Setters replace its clock, user id, entry mirror and error reporter, so
 * the tests get fixed output they can compare exactly.
 */
#include "foundation/logfile.h"
#include "foundation/secretmask.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

class TestLogFile : public QObject
{
    Q_OBJECT

    static QDateTime fixedTime() { return QDateTime(QDate(2014, 9, 3), QTime(8, 15, 2, 417)); }

private slots:
    void levelRules_data()
    {
        QTest::addColumn<int>("loggNiva");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("written");
        // The cases fit one rule: a line is written when the configured level is at least 1 and
        // the line's level does not exceed it. For example, niva 3 takes level 3 but not 4, and
        // niva 0 takes not even level 0.
        const QList<std::tuple<int, int, bool>> cases = {
            {-1, 0, false}, {0, 0, false}, {1, 0, true}, {1, 1, true}, {1, 2, false},
            {3, 3, true}, {3, 4, false}, {4, 3, true}, {4, 4, true},
        };
        for (const auto &[niva, level, written] : cases)
            QTest::addRow("niva %d level %d", niva, level) << niva << level << written;
    }
    void levelRules()
    {
        QFETCH(int, loggNiva);
        QFETCH(int, level);
        QFETCH(bool, written);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Tiltak.log"));
        LogFile log;
        log.skriv(path, loggNiva, QStringLiteral("linje"), level);
        // A dropped line must not even create the file.
        QCOMPARE(QFile::exists(path), written);
    }

    void lineFormatWithContinuationLines()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Tiltak.log"));
        LogFile log;
        // A fixed clock makes the stamp in each line predictable.
        log.settKlokke(fixedTime);
        QStringList mirrored;
        log.settMottaker([&](const QString &line) { mirrored << line; });
        // Before settBrukerId is called, the line starts with user id 0.
        log.skriv(path, 1, QStringLiteral("!MELDING! - Starter innlogging"), 1);
        log.settBrukerId(12);
        log.skriv(path, 3, QStringLiteral("en\r\nto\nTre"), 3);

        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        // The 22 spaces match the stamp and its following blank, 8 + 1 + 12 + 1 characters, not
        // the user-id prefix, whose width varies.
        const QString pad(22, QLatin1Char(' '));
        QCOMPARE(text, QStringLiteral("0 - 03.09.14 08.15.02:417 !MELDING! - Starter innlogging\n"
                                      "12 - 03.09.14 08.15.02:417 en\n") + pad + QStringLiteral("to\n") + pad + QStringLiteral("Tre\n"));
        QCOMPARE(mirrored.size(), 2);
        // The mirror gets the whole entry once, with "\r\n" turned into "\n", no padding and no
        // final line break.
        QCOMPARE(mirrored[1], QStringLiteral("12 - 03.09.14 08.15.02:417 en\nto\nTre"));
    }

    void fileIsPrivateAndResolvedAgainstProgramFolder()
    {
        QTemporaryDir dir;
        const QString path = LogFile::filsti(dir.path() + QLatin1Char('/'), QStringLiteral("Tiltak.log"));
        QCOMPARE(path, dir.filePath(QStringLiteral("Tiltak.log")));
        // An absolute log name is used as it is, whatever the folder.
        QCOMPARE(LogFile::filsti(dir.path(), QStringLiteral("/var/log/vt.log")), QStringLiteral("/var/log/vt.log"));
        LogFile log;
        log.skriv(path, 1, QStringLiteral("x"), 1);
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
        // Only the owner may read and write the new log file.
        QCOMPARE(int(st.st_mode & 0777), 0600);
    }

    void unwritableLogIsReportedOnce()
    {
        LogFile log;
        int reports = 0;
        log.settFeilmelder([&](const QString &m) {
            ++reports;
            QVERIFY(m.startsWith(QStringLiteral("Feil ved logging: ")));
        });
        for (int i = 0; i < 3; ++i)
            log.skriv(QStringLiteral("/nonexistent-folder/x/Tiltak.log"), 3, QStringLiteral("linje"), 1);
        // Three failed writes give one report, with the "Feil ved logging: " prefix.
        QCOMPARE(reports, 1);
    }

    void masksSecrets_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        // Only the value after a password-named key becomes four asterisks, while quotes,
        // separators and the text after it stay. The SQL row shows this with a quoted value
        // holding a doubled apostrophe and a blank.
        QTest::newRow("ini") << "Passord=hemmelig123" << "Passord=****";
        QTest::newRow("sql") << "UPDATE d_Bruker SET Passord = 'a''b c' WHERE Id = 1"
                             << "UPDATE d_Bruker SET Passord = '****' WHERE Id = 1";
        QTest::newRow("connection options") << "host=x user=vt password=abc dbname=y" << "host=x user=vt password=**** dbname=y";
        QTest::newRow("pwd;") << "UID=ADSSYS;PWD=topsecret;" << "UID=ADSSYS;PWD=****;";
        QTest::newRow("colon") << "EpostPassord: \"x y\"" << "EpostPassord: \"****\"";
        // Keys not named for a password are left alone.
        QTest::newRow("untouched") << "Brukernavn=admin" << "Brukernavn=admin";
    }
    void masksSecrets()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(maskerHemmeligheter(in), out);
    }
};

QTEST_GUILESS_MAIN(TestLogFile)
#include "tst_logfile.moc"
