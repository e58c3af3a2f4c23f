/*
 * Runs the administration tool's init command through AdminRun, as an installer would, and checks
 * what it leaves behind. The helpers write a settings file, start the tool and count postal-code
 * rows through a fresh DbConnection. Where it can, each test runs init twice. The first run must
 * create and fill the database; the second must exit with code 1 and leave the data as it was. The
 * last test calls DatabaseCreator::createNew directly, to show that a PostgreSQL database already
 * holding a table is refused.
 */
#include "database/databasecreator.h"
#include "database/enginecatalog.h"
#include "foundation/installationsettings.h"
#include "support/testdatabase.h"

#include "adminrun.h"

#include <QtTest>

namespace {

using Run = AdminRun;

// Thin wrapper, so each test reads as a command line passed to the tool.
Run runAdmin(const QStringList &args)
{
    return AdminRun::of(args);
}

// Writes the text as UTF-8, replacing any earlier content; returns false when the file cannot be
// opened for writing.
bool writeFile(const QString &path, const QString &text)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(text.toUtf8());
    return true;
}

// Returns -1 both for a failed open and for a failed query. Either way the comparison with the
// expected count fails, and -1 cannot be mistaken for an empty table's 0.
int postalCodes(const ConnectionOptions &o)
{
    QString error;
    auto c = DbConnection::open(o, &error);
    if (!c)
        return -1;
    QSqlQuery q(c->database());
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM s_Poststed")) || !q.next())
        return -1;
    return q.value(0).toInt();
}

} // namespace

class TestInitCommand : public QObject
{
    Q_OBJECT
private slots:
    // The tool as an installer runs it: a new SQLite file with the postal
    // register, the administrator's password shown once, and a second run
    // that refuses to touch what the first made.
    void createsSqliteDatabaseOnce()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("data")));
        const QString ini = dir.filePath(QStringLiteral("Tiltak.ini"));
        // A minimal settings file: the data folder, the dictionary name without extension, and
        // LOCAL. The file expected afterwards is data/s_vtDB.add.
        QVERIFY(writeFile(ini, QStringLiteral("[Data]\nMappe=%1\n[DataDictionary]\nFil=s_vtDB\n[Server]\nType=LOCAL\n")
                                   .arg(dir.filePath(QStringLiteral("data")))));
        const QString file = dir.filePath(QStringLiteral("data/s_vtDB.add"));

        const Run first = runAdmin({QStringLiteral("init"), ini});
        QVERIFY2(first.exitCode == 0, qPrintable(first.err));
        // The first run prints the generated administrator password after a fixed label; only the
        // label is checked, never the password itself.
        QVERIFY(first.out.contains(QStringLiteral("passordet: ")));
        ConnectionOptions o;
        o.sqliteFile = file;
        // The same postal-register row count that the schema tests expect from a freshly seeded
        // database.
        QCOMPARE(postalCodes(o), 5132);
        // Personal data: owner and group only, never everyone on the machine.
        const QFileDevice::Permissions modus = QFile::permissions(file);
        // Owner read and group write must be set, and any permission bit for others fails the next
        // check.
        QVERIFY(modus.testFlag(QFileDevice::ReadOwner) && modus.testFlag(QFileDevice::WriteGroup));
        QVERIFY(!(modus & (QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther)));
        // A byte snapshot, so the second run can be shown to leave the file unchanged and not
        // merely still present.
        const QByteArray before = [&] { QFile f(file); f.open(QIODevice::ReadOnly); return f.readAll(); }();

        const Run second = runAdmin({QStringLiteral("init"), ini});
        QCOMPARE(second.exitCode, 1);
        QVERIFY2(second.err.contains(QStringLiteral("finnes allerede")), qPrintable(second.err));
        const QByteArray after = [&] { QFile f(file); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        QVERIFY(before == after);
        // Only the database itself is in the folder: no temporary files left.
        QCOMPARE(QDir(dir.filePath(QStringLiteral("data"))).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList{QStringLiteral("s_vtDB.add")});
    }

    void refusesWithoutSettingsOrDataFolder()
    {
        QTemporaryDir dir;
        // A settings path that does not exist must end in exit code 1 with an error on stderr.
        const Run noFile = runAdmin({QStringLiteral("init"), dir.filePath(QStringLiteral("mangler.ini"))});
        QCOMPARE(noFile.exitCode, 1);
        QVERIFY2(noFile.err.contains(QStringLiteral("Finner ikke konfigurasjonsfil")), qPrintable(noFile.err));

        const QString ini = dir.filePath(QStringLiteral("Tiltak.ini"));
        // The settings name a data folder that does not exist. The tool must refuse, and it must
        // not create the folder as a side effect.
        QVERIFY(writeFile(ini, QStringLiteral("[Data]\nMappe=%1\n[DataDictionary]\nFil=s_vtDB\n")
                                   .arg(dir.filePath(QStringLiteral("finnes-ikke")))));
        const Run noFolder = runAdmin({QStringLiteral("init"), ini});
        QCOMPARE(noFolder.exitCode, 1);
        QVERIFY2(noFolder.err.contains(QStringLiteral("Datamappen")), qPrintable(noFolder.err));
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("finnes-ikke"))));
    }

    // REMOTE: the database named by the installation file, empty at first.
    void createsPostgresDatabaseOnce()
    {
        // An empty PostgreSQL database from TestDatabase. Its options are copied into the
        // installation settings, so init connects to this same database.
        TestDatabase empty(DbEngine::PostgreSQL, TestDatabase::Content::Empty);
        if (!empty.skipReason().isEmpty())
            QSKIP(qPrintable(empty.skipReason()));
        QVERIFY2(empty.isValid(), qPrintable(empty.error()));
        const ConnectionOptions pg = empty.options();

        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("Tiltak.ini"));
        QVERIFY(writeFile(ini, QStringLiteral("[Data]\nMappe=%1\n[Server]\nType=REMOTE\n").arg(dir.path())));
        InstallationSettings inst;
        inst.databaseVert = pg.host;
        inst.databasePort = pg.port;
        inst.databaseNavn = pg.database;
        inst.databaseBruker = pg.user;
        // The installation file supplies an administrator password hash, and the REMOTE run is
        // then expected to print no generated password.
        inst.standardAdminPassordHash = TestDatabase::TestAdminPasswordHash;
        QString error;
        // filFor gives the installation file that belongs to this settings file; skriv writes it
        // and reports failure through error.
        QVERIFY2(inst.skriv(InstallationSettings::filFor(ini), &error), qPrintable(error));

        const Run first = runAdmin({QStringLiteral("init"), ini});
        QVERIFY2(first.exitCode == 0, qPrintable(first.err + first.out));
        QVERIFY(!first.out.contains(QStringLiteral("passordet: ")));
        QCOMPARE(postalCodes(pg), 5132);

        const Run second = runAdmin({QStringLiteral("init"), ini});
        QCOMPARE(second.exitCode, 1);
        // The refusal this time is because the database now holds tables, not because a file
        // exists.
        QVERIFY2(second.err.contains(QStringLiteral("inneholder allerede tabeller")), qPrintable(second.err));
    }

    // A PostgreSQL database that holds anything is left exactly as it was.
    void leavesUsedPostgresDatabaseAlone()
    {
        TestDatabase t(DbEngine::PostgreSQL, TestDatabase::Content::Empty);
        if (!t.skipReason().isEmpty())
            QSKIP(qPrintable(t.skipReason()));
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        QSqlQuery q(t.db());
        // One unrelated table is enough to make the database count as used.
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE annet (x INTEGER)")));
        // Called with an empty second argument. The result must report failure and must carry no
        // generated password.
        const DatabaseCreator::Result r = DatabaseCreator::createNew(t.options(), {});
        QVERIFY(!r.ok);
        QVERIFY(r.generatedAdminPassword.isEmpty());
        EngineCatalog catalog;
        QString error;
        QVERIFY2(EngineCatalog::read(t.db(), &catalog, &error), qPrintable(error));
        // Exactly the one foreign table remains, so the refused call created nothing.
        QCOMPARE(catalog.tables.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestInitCommand)
#include "tst_initcommand.moc"
