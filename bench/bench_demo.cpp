// Times "tiltak-admin demo" (a new database with demo data) for 20,000 and
// 50,000 participants, against a reference in the same run: the same number
// of rows written into one plain table of five columns with the engine's
// fastest ordinary path (SQLite's C API with one prepared statement in one
// transaction; on PostgreSQL multi-row INSERTs through QtSql).
//
//   bench_demo [N ...] [--postgres]
//
// --postgres uses the server named by TILTAK_TEST_PG (see
// scripts/pg-test-server.sh) and a database of its own, dropped afterwards.
#include "benchstotte.h"

#include "database/databasecreator.h"
#include "demo/demodatagenerator.h"
#include "foundation/dbconnection.h"
#include "foundation/passwordhash.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <sqlite3.h>

#include <cstdio>
#include <ctime>

namespace {

double seconds(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e9;
}

// The reference on SQLite: `rows` rows of (integer, two texts, a date, an
// integer) into a fresh file, one prepared statement, one transaction.
double sqliteReference(const QString &file, qint64 rows)
{
    sqlite3 *db = nullptr;
    QElapsedTimer t;
    t.start();
    if (sqlite3_open(QFile::encodeName(file).constData(), &db) != SQLITE_OK)
        return -1;
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE; CREATE TABLE t (id INTEGER PRIMARY KEY, a VARCHAR(50), "
                     "b VARCHAR(50), d DATE, n INTEGER); BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO t VALUES (?, ?, ?, ?, ?)", -1, &st, nullptr);
    char a[64], b[64], d[16];
    for (qint64 i = 1; i <= rows; ++i) {
        std::snprintf(a, sizeof a, "Fornavn %lld", static_cast<long long>(i));
        std::snprintf(b, sizeof b, "Etternavn %lld", static_cast<long long>(i % 997));
        std::snprintf(d, sizeof d, "2024-%02d-%02d", int(i % 12) + 1, int(i % 28) + 1);
        sqlite3_bind_int64(st, 1, i);
        sqlite3_bind_text(st, 2, a, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, b, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 4, d, -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(st, 5, i % 13);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return seconds(t);
}

// The reference on PostgreSQL: the same rows in multi-row INSERTs of 200 rows.
double postgresReference(const ConnectionOptions &o, qint64 rows)
{
    QString error;
    auto c = DbConnection::open(o, &error);
    if (!c)
        return -1;
    QElapsedTimer t;
    t.start();
    QSqlQuery q(c->database());
    q.exec(QStringLiteral("CREATE TABLE referanse (id INTEGER PRIMARY KEY, a VARCHAR(50), b VARCHAR(50), d DATE, n INTEGER)"));
    c->beginWrite(&error);
    constexpr int Batch = 200;
    auto statement = [](int n) {
        QStringList v;
        for (int i = 0; i < n; ++i)
            v << QStringLiteral("(?, ?, ?, ?, ?)");
        return QStringLiteral("INSERT INTO referanse VALUES ") + v.join(QStringLiteral(", "));
    };
    QSqlQuery full(c->database());
    full.prepare(statement(Batch));
    for (qint64 first = 1; first <= rows; first += Batch) {
        const int n = int(qMin<qint64>(Batch, rows - first + 1));
        QSqlQuery rest(c->database());
        QSqlQuery &s = n == Batch ? full : rest;
        if (n != Batch)
            rest.prepare(statement(n));
        for (int k = 0; k < n; ++k) {
            const qint64 i = first + k;
            s.bindValue(k * 5, i);
            s.bindValue(k * 5 + 1, QStringLiteral("Fornavn %1").arg(i));
            s.bindValue(k * 5 + 2, QStringLiteral("Etternavn %1").arg(i % 997));
            s.bindValue(k * 5 + 3, QStringLiteral("2024-%1-%2").arg(i % 12 + 1, 2, 10, QLatin1Char('0')).arg(i % 28 + 1, 2, 10, QLatin1Char('0')));
            s.bindValue(k * 5 + 4, i % 13);
        }
        if (!s.exec()) {
            out() << "referanse: " << s.lastError().text() << '\n';
            return -1;
        }
    }
    c->commit(&error);
    return seconds(t);
}

bool postgresServer(ConnectionOptions *o)
{
    const QString settings = qEnvironmentVariable("TILTAK_TEST_PG");
    if (settings.isEmpty())
        return false;
    o->engine = DbEngine::PostgreSQL;
    for (const QString &part : settings.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString key = part.section(QLatin1Char('='), 0, 0);
        const QString value = part.section(QLatin1Char('='), 1);
        if (key == QLatin1String("host"))
            o->host = value;
        else if (key == QLatin1String("port"))
            o->port = value.toInt();
        else if (key == QLatin1String("user"))
            o->user = value;
        else if (key == QLatin1String("password"))
            o->password = value;
    }
    o->database = QStringLiteral("postgres");
    return true;
}

// A fresh, empty database of the given name on the server of `server` (an
// older one of that name dropped), or with `create` false only the drop.
bool postgresFresh(const ConnectionOptions &server, const QString &name, bool create)
{
    QString error;
    auto admin = DbConnection::open(server, &error);
    if (!admin)
        return false;
    QSqlQuery q(admin->database());
    // The name is made here from letters, digits and '_' only.
    q.exec(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = '%1'").arg(name));
    if (q.next() && !q.exec(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(name)))
        return false;
    return !create || q.exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(name));
}

// CPU seconds of this process so far: on a shared machine the wall clock
// also counts other people's work.
double cpuSeconds()
{
    return double(std::clock()) / CLOCKS_PER_SEC;
}

} // namespace

int main(int argc, char *argv[])
{
    // The demo data writes documents, which take fonts: a GUI application
    // on the offscreen platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool postgres = args.removeAll(QStringLiteral("--postgres")) > 0;
    QList<int> sizes;
    for (const QString &a : args)
        sizes << a.toInt();
    if (sizes.isEmpty())
        sizes = {20000, 50000};
    ConnectionOptions server;
    if (postgres && !postgresServer(&server)) {
        out() << "Ingen PostgreSQL-server (TILTAK_TEST_PG).\n";
        return 1;
    }
    const QString pgName = QStringLiteral("tiltak_bench_%1").arg(QCoreApplication::applicationPid());

    out() << "Demodata på " << (postgres ? "PostgreSQL" : "SQLite")
          << " (sekunder; vegg = klokketid, cpu = denne prosessens prosessortid)\n";
    out() << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9\n")
                 .arg(QStringLiteral("deltakere"), 9).arg(QStringLiteral("rader"), 8).arg(QStringLiteral("init"), 6)
                 .arg(QStringLiteral("demo vegg"), 10).arg(QStringLiteral("demo cpu"), 9)
                 .arg(QStringLiteral("rader/s"), 8).arg(QStringLiteral("ref vegg"), 9).arg(QStringLiteral("ref cpu"), 8)
                 .arg(QStringLiteral("demo/ref vegg, cpu"), 19);
    out().flush();
    const QString hash = PasswordHash::lag(QStringLiteral("bench"));
    for (int n : sizes) {
        QTemporaryDir dir;
        ConnectionOptions target = server;
        target.database = pgName;
        if (!postgres) {
            target.engine = DbEngine::SQLite;
            target.sqliteFile = dir.filePath(QStringLiteral("init.add"));
        }
        if (postgres && !postgresFresh(server, pgName, true))
            return 1;
        DatabaseCreator::Options o;
        o.adminPasswordHash = hash;
        QElapsedTimer t;
        t.start();
        if (!DatabaseCreator::createNew(target, o).ok)
            return 1;
        const double init = seconds(t);

        if (postgres)
            postgresFresh(server, pgName, true);
        else
            target.sqliteFile = dir.filePath(QStringLiteral("demo.add"));
        DemoDataGenerator::Options demo;
        demo.deltakere = n;
        demo.passord = QStringLiteral("bench");
        DemoDataGenerator::Result result;
        o.fill = [&](DbConnection &c, QString *error) { return DemoDataGenerator::generate(c, demo, &result, error); };
        double cpu = cpuSeconds();
        t.restart();
        const DatabaseCreator::Result created = DatabaseCreator::createNew(target, o);
        const double total = seconds(t);
        const double totalCpu = cpuSeconds() - cpu;
        if (!created.ok) {
            out() << created.error << '\n';
            return 1;
        }
        const qint64 rows = result.raderTotalt();

        double reference;
        cpu = cpuSeconds();
        if (postgres) {
            postgresFresh(server, pgName, true);
            reference = postgresReference(target, rows);
            postgresFresh(server, pgName, false);
        } else {
            reference = sqliteReference(dir.filePath(QStringLiteral("referanse.db")), rows);
        }
        const double referenceCpu = cpuSeconds() - cpu;
        out() << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9\n")
                     .arg(n, 9).arg(rows, 8).arg(init, 6, 'f', 2).arg(total, 10, 'f', 2).arg(totalCpu, 9, 'f', 2)
                     .arg(double(rows) / (total - init), 8, 'f', 0).arg(reference, 9, 'f', 2)
                     .arg(referenceCpu, 8, 'f', 2)
                     .arg(QStringLiteral("%1, %2").arg(total / reference, 0, 'f', 1).arg(totalCpu / referenceCpu, 0, 'f', 1), 19);
        out().flush();
    }
    out() << "init: tom database med startdata; demo: det samme pluss demodata (init medregnet);\n"
             "rader/s: demoradene delt på veggtiden utover init; ref: like mange rader i én enkel tabell\n"
             "(PostgreSQL: serverens arbeid er ikke med i cpu).\n";
    return 0;
}
