// tiltak-admin init --at-version and tiltak-admin upgrade, run as an
// installer or administrator would.
#include "database/databasecreator.h"
#include "database/enginecatalog.h"
#include "database/schemaversion.h"
#include "database/stoppfil.h"
#include "support/catalogcomparison.h"
#include "support/stegfra.h"
#include "support/testdatabase.h"

#include "adminrun.h"

#include <QSysInfo>
#include <QtTest>

namespace {

using Run = AdminRun;

// Thin alias over AdminRun::of; the result's exitCode, out and err fields are what every check
// below reads.
Run runAdmin(const QStringList &args)
{
    return AdminRun::of(args);
}

// Returns the first column of the first row, trimmed. If the file cannot be opened or the
// statement fails, it returns the error text instead, so a QCOMPARE against an expected value
// prints that error. A statement without rows, such as an UPDATE, returns an empty string, which
// is how success of an UPDATE is checked.
QString query(const QString &file, const QString &sql)
{
    // Only sqliteFile is set, so the remaining options keep their defaults.
    ConnectionOptions o;
    o.sqliteFile = file;
    QString error;
    auto c = DbConnection::open(o, &error);
    if (!c)
        return error;
    QSqlQuery q(c->database());
    if (!q.exec(sql))
        return q.lastError().text();
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

} // namespace

// Drives the admin commands through AdminRun and judges them only by exit code, printed text and
// the files left in the data folder.
class TestUpgradeCommand : public QObject
{
    Q_OBJECT
private slots:
    // --clear-stale-stop-file removes a stop file whose upgrade no longer
    // runs and refuses one that is live; it never touches the database.
    void clearStaleStopFile_data()
    {
        // Columns: host and process are written into the stop file, and ageHours sets how far back
        // its timestamp lies. The rest are the expected exit code, whether the file is gone
        // afterwards, and text the output must contain.
        QTest::addColumn<QString>("host");
        QTest::addColumn<qint64>("process");
        QTest::addColumn<int>("ageHours");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("removed");
        QTest::addColumn<QString>("message");
        const QString here = QSysInfo::machineHostName();
        // This test process is alive on this machine for as long as the command runs.
        QTest::newRow("live: this machine, running process")
            << here << QCoreApplication::applicationPid() << 0 << 1 << false << "fjernes ikke";
        // The two other-machine rows differ only in age, so for a foreign host the timestamp
        // decides: 30 hours back is removed with exit 0, while 0 hours back is kept with exit 1.
        QTest::newRow("stale: another machine, old") << "annen-maskin" << qint64(4711) << 30 << 0 << true << "er fjernet";
        QTest::newRow("live: another machine, fresh") << "annen-maskin" << qint64(4711) << 0 << 1 << false << "fjernes ikke";
    }
    void clearStaleStopFile()
    {
        QFETCH(QString, host);
        QFETCH(qint64, process);
        QFETCH(int, ageHours);
        QFETCH(int, exitCode);
        QFETCH(bool, removed);
        QFETCH(QString, message);
        // The temporary directory and everything in it are deleted when it goes out of scope.
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("data")));
        // The settings point Mappe at the data folder and name the dictionary s_vtDB, so the
        // database file would be data/s_vtDB.add, the path checked at the end.
        const QString ini = dir.filePath(QStringLiteral("Tiltak.ini"));
        {
            QFile f(ini);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QStringLiteral("[Data]\nMappe=%1\n[DataDictionary]\nFil=s_vtDB\n[Server]\nType=LOCAL\n")
                        .arg(dir.filePath(QStringLiteral("data"))).toUtf8());
        }
        // The stop file lives in the data folder; its timestamp is set ageHours back from now in
        // UTC.
        Stoppfil stopFile(dir.filePath(QStringLiteral("data")));
        QCOMPARE(stopFile.opprett(nullptr, {host, process, QDateTime::currentDateTimeUtc().addSecs(-3600 * ageHours)}),
                 Stoppfil::Utfall::Opprettet);

        // The stop file must really be created, or the rest of the row would test nothing.
        const Run run = runAdmin({QStringLiteral("upgrade"), ini, QStringLiteral("--clear-stale-stop-file")});
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2((run.out + run.err).contains(message), qPrintable(run.out + run.err));
        // Whether the file was removed or refused, the output must name its path.
        QVERIFY2((run.out + run.err).contains(stopFile.sti()), qPrintable(run.out + run.err));
        QCOMPARE(!stopFile.finnes(), removed);
        // No database file may appear, since clearing a stop file must not create or open the
        // database.
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("data/s_vtDB.add"))));
    }

    // The runs share one data folder and each depends on the state the previous one left, so their
    // order matters.
    void createsOlderVersionThenUpgrades()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("data")));
        const QString ini = dir.filePath(QStringLiteral("Tiltak.ini"));
        {
            QFile f(ini);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QStringLiteral("[Data]\nMappe=%1\n[DataDictionary]\nFil=s_vtDB\n[Server]\nType=LOCAL\n")
                        .arg(dir.filePath(QStringLiteral("data"))).toUtf8());
        }
        const QString file = dir.filePath(QStringLiteral("data/s_vtDB.add"));

        // An unknown version is refused with exit 1, the message names it, and no database file is
        // created.
        const Run unknown = runAdmin({QStringLiteral("init"), ini, QStringLiteral("--at-version"), QStringLiteral("v9")});
        QCOMPARE(unknown.exitCode, 1);
        QVERIFY2(unknown.err.contains(QStringLiteral("v9")), qPrintable(unknown.err));
        QVERIFY(!QFileInfo::exists(file));

        // The option may come before the settings file.
        const Run init = runAdmin({QStringLiteral("init"), QStringLiteral("--at-version"), QStringLiteral("v46"), ini});
        QVERIFY2(init.exitCode == 0, qPrintable(init.err));
        // Creating at an older version adds no users and prints nothing about a password.
        QVERIFY(!init.out.contains(QStringLiteral("passordet")));
        QCOMPARE(query(file, "SELECT ProgramVersjon FROM d_Verifiser"), QStringLiteral("v46"));
        QCOMPARE(query(file, "SELECT COUNT(*) FROM d_Bruker"), QStringLiteral("0"));
        {
            // Builds a reference SQLite database at v46 and compares catalogues, so init
            // --at-version must produce exactly that schema and nothing more.
            TestDatabase reference(DbEngine::SQLite, TestDatabase::Content::Empty);
            QString error;
            QVERIFY2(DatabaseCreator::createSchemaAt(reference.connection(), "v46", &error), qPrintable(error));
            ConnectionOptions o;
            o.sqliteFile = file;
            auto made = DbConnection::open(o, &error);
            QVERIFY2(made, qPrintable(error));
            EngineCatalog got, want;
            QVERIFY(EngineCatalog::read(made->database(), &got, &error));
            QVERIFY(EngineCatalog::read(reference.db(), &want, &error));
            const QStringList differences = catalogDifferences(got, want);
            QVERIFY2(differences.isEmpty(), qPrintable(differences.join('\n')));
        }

        const Run upgrade = runAdmin({QStringLiteral("upgrade"), ini});
        QVERIFY2(upgrade.exitCode == 0, qPrintable(upgrade.err + upgrade.out));
        const QStringList lines = upgrade.out.split('\n');
        // One output line per step run, each starting with its version tag, so the count must
        // equal the steps from v5, the first step after v46.
        QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^v\\d+ "))).size(), stegFra(QStringLiteral("v5")).size());
        QVERIFY2(lines.filter(QRegularExpression(QStringLiteral("^v5 +Oppdatering til versjon 5.0 fullført \\("))).size() == 1,
                 qPrintable(upgrade.out));
        QVERIFY(upgrade.out.contains(QStringLiteral("fra versjon v46 til ") + SchemaVersion::Current));
        // The output must mention a backup copy, and Oppdatering.dat must be absent after a
        // successful upgrade.
        QVERIFY(upgrade.out.contains(QStringLiteral("s_vtDB-før-oppdatering-")));
        QCOMPARE(query(file, "SELECT ProgramVersjon FROM d_Verifiser"), SchemaVersion::Current);
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("data/Oppdatering.dat"))));

        // A second upgrade finds nothing to do and still exits 0.
        const Run again = runAdmin({QStringLiteral("upgrade"), ini});
        QCOMPARE(again.exitCode, 0);
        QVERIFY(again.out.contains(QStringLiteral("allerede versjon ") + SchemaVersion::Current));

        // Marks the database as newer than this program; upgrade must then refuse with exit 1,
        // code 1009 and the word "nyere".
        QCOMPARE(query(file, "UPDATE d_Verifiser SET ProgramVersjon = 'v600'"), QString());
        const Run newer = runAdmin({QStringLiteral("upgrade"), ini});
        QCOMPARE(newer.exitCode, 1);
        QVERIFY2(newer.err.contains(QStringLiteral("kode 1009")) && newer.err.contains(QStringLiteral("nyere")),
                 qPrintable(newer.err));
    }
};

// Runs without a GUI application object.
QTEST_GUILESS_MAIN(TestUpgradeCommand)
#include "tst_upgradecommand.moc"
