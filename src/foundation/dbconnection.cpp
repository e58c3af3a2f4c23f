/*
 * Opens and owns one named Qt database connection and runs the engine's set-up before handing it
 * out. open checks the SQLite file, registers the connection under a fresh UUID-based name, opens
 * it, then calls setUpSqlite or setUpPostgres. A failure at any step returns null, and the
 * half-built object's destructor closes and unregisters the name again. The write methods wrap the
 * driver's transaction calls and keep Transaksjon's open-write mark in step with them. Every
 * driver error text put into a message passes through maskerHemmeligheter first.
 */
#include "dbconnection.h"

#include "transaksjon.h"

#include "logfile.h"
#include "privatfil.h"
#include "secretmask.h"
#include "sqlfunctions.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimeZone>
#include <QUrl>
#include <QUuid>

namespace {

// Ten seconds: how long a statement waits on a database locked by another connection before SQLite
// reports it busy.
constexpr int SqliteBusyTimeoutMs = 10000;

// The absolute path keeps the URI independent of the working directory; mode=rwc is used only when
// createFile allows a new file.
QString sqliteUri(const ConnectionOptions &o)
{
    // The URI form lets SQLite refuse to create a missing file (mode=rw).
    return QUrl::fromLocalFile(QFileInfo(o.sqliteFile).absoluteFilePath()).toString(QUrl::FullyEncoded)
        + (o.createFile ? QStringLiteral("?mode=rwc") : QStringLiteral("?mode=rw"));
}

QString errorText(const QSqlError &e)
{
    return maskerHemmeligheter(e.text());
}

} // namespace

DbConnection::DbConnection(const ConnectionOptions &options, const QString &name)
    : m_options(options), m_name(name)
{
}

std::unique_ptr<DbConnection> DbConnection::open(const ConnectionOptions &options, QString *error)
{
    if (options.engine == DbEngine::SQLite) {
        if (options.sqliteFile.isEmpty()) {
            *error = QStringLiteral("Ingen databasefil er angitt.");
            return nullptr;
        }
        // Checked before any connection is registered, so a missing file fails with its own
        // message.
        if (!options.createFile && !QFileInfo::exists(options.sqliteFile)) {
            *error = QStringLiteral("Databasefilen %1 finnes ikke.").arg(options.sqliteFile);
            return nullptr;
        }
        // A new database file is made owner and group only before SQLite
        // opens it; SQLite takes an empty file as a new database.
        if (options.createFile && !QFileInfo::exists(options.sqliteFile) && !Privatfil::lagTom(options.sqliteFile)) {
            *error = QStringLiteral("Kan ikke opprette databasefilen %1.").arg(options.sqliteFile);
            return nullptr;
        }
    }
    // A unique name per object lets several connections, even to the same database, live side by
    // side in Qt's registry.
    const QString name = QStringLiteral("tiltak-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    std::unique_ptr<DbConnection> c(new DbConnection(options, name));
    {
        QSqlDatabase db;
        if (options.engine == DbEngine::SQLite) {
            db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(SqliteBusyTimeoutMs));
            db.setDatabaseName(sqliteUri(options));
        } else {
            db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
            db.setHostName(options.host);
            db.setPort(options.port);
            db.setDatabaseName(options.database);
            db.setUserName(options.user);
            db.setPassword(options.password);
            db.setConnectOptions(options.postgresConnectOptions());
            db.setNumericalPrecisionPolicy(QSql::HighPrecision);
        }
        if (!db.isValid()) {
            *error = QStringLiteral("Databasedriveren for %1 mangler.").arg(dbEngineName(options.engine));
            return nullptr; // the destructor removes the connection name
        }
        if (!db.open()) {
            *error = QStringLiteral("Får ikke koblet til %1: %2").arg(options.description(), errorText(db.lastError()));
            return nullptr;
        }
    }
    // A failed SQLite set-up aborts the open; the PostgreSQL time-zone step can only log.
    if (options.engine == DbEngine::SQLite) {
        if (!c->setUpSqlite(error))
            return nullptr;
    } else {
        c->setUpPostgres();
    }
    SkrivLogg(QStringLiteral("Databasetilkobling åpnet: ") + options.description(), 3);
    return c;
}

DbConnection::~DbConnection()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        // A write left open ends with the connection.
        Transaksjon::settApen(db, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase DbConnection::database() const
{
    // Passing false returns the registered connection without trying to open it again.
    return QSqlDatabase::database(m_name, false);
}

bool DbConnection::setUpSqlite(QString *error)
{
    const QSqlDatabase db = database();
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA foreign_keys = OFF"))) {
        *error = QStringLiteral("Kunne ikke sette opp SQLite-tilkoblingen: %1").arg(errorText(q.lastError()));
        return false;
    }
    // When SQLite cannot switch the journal it returns the mode still in force, so the returned
    // row is compared rather than trusting the exec result alone.
    if (!q.exec(QStringLiteral("PRAGMA journal_mode = DELETE")) || !q.next()
        || q.value(0).toString().compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0) {
        *error = QStringLiteral("Kunne ikke slå på tilbakerullingsjournal for %1: %2")
                     .arg(m_options.sqliteFile, errorText(q.lastError()));
        return false;
    }
    q.finish();
    // A registration failure fails the whole open, with its message passed to the caller.
    return SqlFunctions::registerOnSqlite(db, error);
}

void DbConnection::setUpPostgres()
{
    QSqlQuery q(database());
    // Dates of "today" and timestamps follow the workstation, not the server.
    const QString zone = QString::fromUtf8(QTimeZone::systemTimeZoneId());
    if (!zone.isEmpty()) {
        // set_config takes the zone as a bound parameter, which a plain SET statement cannot;
        // false makes the setting last for the session, not just one transaction.
        q.prepare(QStringLiteral("SELECT set_config('TimeZone', ?, false)"));
        q.addBindValue(zone);
        // A failure is only logged; the connection stays in use with the server's zone.
        if (!q.exec())
            SkrivLogg(QStringLiteral("!DATABASEFEIL! - Kunne ikke sette tidssonen %1 for databaseøkten").arg(zone), 2);
    }
}

bool DbConnection::beginWrite(QString *error)
{
    QSqlDatabase db = database();
    if (m_options.engine == DbEngine::SQLite) {
        QSqlQuery q(db);
        // Issued as SQL rather than through db.transaction() so the IMMEDIATE form is used; commit
        // and rollback still go through the driver.
        if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
            *error = QStringLiteral("Kunne ikke starte en skrivetransaksjon: %1").arg(errorText(q.lastError()));
            return false;
        }
        Transaksjon::settApen(db, true);
        return true;
    }
    if (!db.transaction()) {
        *error = QStringLiteral("Kunne ikke starte en skrivetransaksjon: %1").arg(errorText(db.lastError()));
        return false;
    }
    // Writes that take a Transaksjon of their own join this one.
    Transaksjon::settApen(db, true);
    return true;
}

bool DbConnection::commit(QString *error)
{
    QSqlDatabase db = database();
    if (!db.commit()) {
        *error = QStringLiteral("Kunne ikke fullføre transaksjonen: %1").arg(errorText(db.lastError()));
        return false;
    }
    // The mark is cleared only on success, so after a failed commit the write still counts as open
    // until rollback.
    Transaksjon::settApen(db, false);
    return true;
}

void DbConnection::rollback()
{
    QSqlDatabase db = database();
    // The rollback result is not checked; the open-write mark is cleared in every case.
    db.rollback();
    Transaksjon::settApen(db, false);
}
