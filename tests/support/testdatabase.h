#pragma once

#include "foundation/connectionoptions.h"
#include "foundation/dbconnection.h"

#include <QMetaType>
#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>

#include <memory>

Q_DECLARE_METATYPE(DbEngine)

// A fresh database for one test, on each engine the run offers.
//
// SQLite always (a file in a temporary folder). PostgreSQL when the test
// script started a server (TILTAK_TEST_PG, see scripts/pg-test-server.sh):
// every TestDatabase is a database of its own, made with CREATE DATABASE and
// dropped afterwards, so tests can run in parallel. Without a server the
// PostgreSQL rows are skipped, except under CI=true, where they fail.
//
// Use it in a data-driven test:
//
//     void tst_x::foo_data() { TestDatabase::addEngineRows(); }
//     void tst_x::foo()
//     {
//         TILTAK_TEST_DATABASE(t);              // or (t, TestDatabase::Content::Empty)
//         QSqlQuery q(t.db());
//         ...
//     }
//
// With cases of your own, add the column yourself and a row per engine:
//
//     TestDatabase::addEngineColumn();
//     QTest::addColumn<int>("n");
//     for (DbEngine e : TestDatabase::engines())
//         QTest::newRow(TestDatabase::rowName("case", e)) << e << 1;
class TestDatabase
{
public:
    // Schema: the full current schema with its seed rows, as `tiltak-admin
    // init` makes it (administrator password hash: TestAdminPasswordHash).
    // Empty: no tables at all, only the vt_ function set.
    enum class Content { Schema, Empty };

    static inline const QString TestAdminPasswordHash = QStringLiteral("$argon2id$test-hash-not-a-password");

    TestDatabase(DbEngine engine, Content content = Content::Schema);
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    bool isValid() const { return m_connection != nullptr; }
    QString error() const { return m_error; }
    // Set when the engine is not offered in this run and the test should skip.
    QString skipReason() const { return m_skipReason; }

    DbEngine engine() const { return m_engine; }
    QSqlDatabase db() const;
    DbConnection &connection() { return *m_connection; }
    // Where the database is, to open further connections to it.
    ConnectionOptions options() const { return m_options; }

    // The engines of this run: SQLite, and PostgreSQL whenever a server was
    // started or CI=true (then a missing server fails the row).
    static QList<DbEngine> engines();
    static void addEngineColumn();          // column "engine" of type DbEngine
    static void addEngineRows();            // the column and one row per engine
    static const char *rowName(const QString &caseName, DbEngine engine);

    // The test server's options (database "postgres"), or false when none.
    static bool postgresServer(ConnectionOptions *out);

private:
    bool createPostgresDatabase(const QString &fromTemplate, QString *error);
    void dropPostgresDatabase();

    DbEngine m_engine;
    ConnectionOptions m_options;
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<DbConnection> m_connection;
    QString m_pgDatabase;
    QString m_error;
    QString m_skipReason;
};

#define TILTAK_TEST_DATABASE(var, ...)                                                   \
    QFETCH(DbEngine, engine);                                                            \
    TestDatabase var(engine __VA_OPT__(,) __VA_ARGS__);                                  \
    if (!var.skipReason().isEmpty())                                                     \
        QSKIP(qPrintable(var.skipReason()));                                             \
    QVERIFY2(var.isValid(), qPrintable(var.error()))
