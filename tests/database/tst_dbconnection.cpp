/*
 * Checks how settings become a ConnectionOptions value and how DbConnection opens connections,
 * sets them up and runs transactions on SQLite and PostgreSQL. Each test builds its options in one
 * of two ways: from a TProg plus InstallationSettings, or from a TestDatabase. It then opens them
 * through DbConnection::open, which reports failure through a QString out-parameter. PostgreSQL
 * tests skip themselves whenever TestDatabase gives a skip reason. Tests whose data function calls
 * TestDatabase::addEngineRows run once per engine row.
 */
#include "foundation/connectionoptions.h"
#include "foundation/dbconnection.h"
#include "foundation/installationsettings.h"
#include "foundation/tprog.h"
#include "support/testdatabase.h"

#include <QtTest>

class TestDbConnection : public QObject
{
    Q_OBJECT
private slots:
    // Rows: only the exact value REMOTE selects PostgreSQL; an empty value, LOCAL and any other
    // text all give SQLite.
    void engineFromServerType_data()
    {
        QTest::addColumn<QString>("serverType");
        QTest::addColumn<bool>("postgres");
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("LOCAL") << "LOCAL" << false;
        QTest::newRow("other value") << "AIS" << false;
        QTest::newRow("REMOTE") << "REMOTE" << true;
    }
    void engineFromServerType()
    {
        QFETCH(QString, serverType);
        QFETCH(bool, postgres);
        // Starts from TProg's fixed values and sets only the data folder, dictionary file and
        // server type that the rows vary or the checks read.
        TProg p = TProg::medFasteVerdier();
        p.DataMappe = QStringLiteral("/srv/tiltak/");
        p.DataDictionary = QStringLiteral("s_vtDB.add");
        p.ServerType = serverType;
        InstallationSettings inst;
        inst.databaseVert = QStringLiteral("db.example");
        inst.databasePort = 5433;
        inst.databaseNavn = QStringLiteral("tiltak");
        inst.databaseBruker = QStringLiteral("vekra");
        inst.databasePassord = QStringLiteral("Hemmelig-42");
        // For PostgreSQL the host, port, database and password must come through from the
        // installation settings. For SQLite the file must be the data folder followed by the
        // dictionary name, here "/srv/tiltak/" and "s_vtDB.add".
        const ConnectionOptions o = ConnectionOptions::fromSettings(p, inst);
        QCOMPARE(o.engine == DbEngine::PostgreSQL, postgres);
        if (postgres) {
            QCOMPARE(o.host, QStringLiteral("db.example"));
            QCOMPARE(o.port, 5433);
            QCOMPARE(o.database, QStringLiteral("tiltak"));
            QCOMPARE(o.password, QStringLiteral("Hemmelig-42"));
        } else {
            QCOMPARE(o.sqliteFile, QStringLiteral("/srv/tiltak/s_vtDB.add"));
        }
        // Checked for every row, whichever engine was chosen: description() must not carry the
        // password.
        QVERIFY(!o.description().contains(QStringLiteral("Hemmelig-42")));
    }

    // Opening a SQLite path that does not exist must fail with an error, and it must not leave a
    // new empty file behind. QTemporaryDir keeps the path out of real folders.
    void missingSqliteFileIsNotCreated()
    {
        QTemporaryDir dir;
        ConnectionOptions o;
        o.sqliteFile = dir.filePath(QStringLiteral("finnes-ikke.add"));
        QString error;
        QVERIFY(!DbConnection::open(o, &error));
        // QVERIFY2 prints the actual error text when the expected phrase is missing.
        QVERIFY2(error.contains(QStringLiteral("finnes ikke")), qPrintable(error));
        QVERIFY(!QFileInfo::exists(o.sqliteFile));
    }

    // A live server refuses a database name that does not exist. The error must be non-empty and
    // must not echo the password set on the options.
    void failedLoginNeverShowsThePassword()
    {
        TestDatabase server(DbEngine::PostgreSQL, TestDatabase::Content::Empty);
        if (!server.skipReason().isEmpty())
            QSKIP(qPrintable(server.skipReason()));
        QVERIFY2(server.isValid(), qPrintable(server.error()));
        ConnectionOptions o = server.options();
        o.database = QStringLiteral("finnes_ikke_database");
        o.password = QStringLiteral("Hemmelig-42");
        QString error;
        QVERIFY(!DbConnection::open(o, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY2(!error.contains(QStringLiteral("Hemmelig-42")), qPrintable(error));
    }

    // TLS is asked for by default; on the test server's socket libpq ignores
    // sslmode, so the socket connection still opens, with the options given.
    void socketConnectionWithDefaultTls()
    {
        TestDatabase server(DbEngine::PostgreSQL, TestDatabase::Content::Empty);
        if (!server.skipReason().isEmpty())
            QSKIP(qPrintable(server.skipReason()));
        QVERIFY2(server.isValid(), qPrintable(server.error()));
        ConnectionOptions o = server.options();
        // Precondition: the test server is reached over a Unix socket, given as an empty host or
        // an absolute directory path.
        QVERIFY2(o.host.isEmpty() || o.host.startsWith(u'/'), qPrintable(o.host));
        QCOMPARE(o.sslMode, QStringLiteral("verify-full"));
        // A root certificate path that does not exist. Opening still has to succeed, and the next
        // check shows the path is passed on anyway.
        o.sslRootCert = QStringLiteral("/finnes/ikke/root.crt");
        QString error;
        const auto c = DbConnection::open(o, &error);
        QVERIFY2(c, qPrintable(error));
        // The exact option string: connect_timeout and application_name first, then sslmode and
        // the quoted sslrootcert, separated by semicolons.
        QCOMPARE(c->database().connectOptions(),
                 QStringLiteral("connect_timeout=15;application_name=tiltak;sslmode=verify-full;"
                                "sslrootcert='/finnes/ikke/root.crt'"));
    }

    // SQLite set-up after open: journal_mode delete, foreign_keys off (0), and a positive
    // busy_timeout, so a locked file is waited on for a while instead of failing at once.
    void sqliteSetUp()
    {
        TestDatabase t(DbEngine::SQLite, TestDatabase::Content::Empty);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        QSqlQuery q(t.db());
        QVERIFY(q.exec(QStringLiteral("PRAGMA journal_mode")) && q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("delete"));
        QVERIFY(q.exec(QStringLiteral("PRAGMA foreign_keys")) && q.next());
        QCOMPARE(q.value(0).toInt(), 0);
        QVERIFY(q.exec(QStringLiteral("PRAGMA busy_timeout")) && q.next());
        QVERIFY(q.value(0).toInt() > 0);
    }

    // Two connections to one file at once, each with its own name, both
    // seeing what the other committed.
    void twoConnectionsAtOnce_data() { TestDatabase::addEngineRows(); }
    void twoConnectionsAtOnce()
    {
        TILTAK_TEST_DATABASE(t);
        QString error;
        auto second = DbConnection::open(t.options(), &error);
        QVERIFY2(second, qPrintable(error));
        // Qt keys connections by name, so two DbConnections sharing one name would not be two
        // independent connections.
        QVERIFY(second->connectionName() != t.connection().connectionName());
        // The insert runs inside beginWrite and is committed before the second connection reads,
        // so the read shows committed data crossing connections.
        QVERIFY2(t.connection().beginWrite(&error), qPrintable(error));
        QSqlQuery w(t.db());
        QVERIFY(w.exec(QStringLiteral("INSERT INTO d_Grupper (Tekst) VALUES ('Fra første')")));
        QVERIFY2(t.connection().commit(&error), qPrintable(error));
        QSqlQuery r(second->database());
        QVERIFY(r.exec(QStringLiteral("SELECT Tekst FROM d_Grupper")) && r.next());
        QCOMPARE(r.value(0).toString(), QStringLiteral("Fra første"));
    }

    void rollbackLeavesNothing_data() { TestDatabase::addEngineRows(); }
    void rollbackLeavesNothing()
    {
        TILTAK_TEST_DATABASE(t);
        QString error;
        QVERIFY2(t.connection().beginWrite(&error), qPrintable(error));
        QSqlQuery w(t.db());
        QVERIFY(w.exec(QStringLiteral("INSERT INTO d_Grupper (Tekst) VALUES ('Angret')")));
        // rollback takes no error out-parameter. A count of 0 on the same connection also relies
        // on d_Grupper starting empty in an Empty test database.
        t.connection().rollback();
        QVERIFY(w.exec(QStringLiteral("SELECT COUNT(*) FROM d_Grupper")) && w.next());
        QCOMPARE(w.value(0).toInt(), 0);
    }
};

QTEST_GUILESS_MAIN(TestDbConnection)
#include "tst_dbconnection.moc"
