/*
 * Installs the shared SQL functions on whichever engine is connected. On SQLite it takes the raw
 * connection handle from the Qt driver and hands it to SqliteFunctions::registrer. On PostgreSQL
 * it first checks whether the ICU root collation exists, then runs the texts from
 * postgresDefinitions one by one. Both report failure through the return value and a message in
 * *error, which must point to a string.
 */
#include "sqlfunctions.h"

#include "sqlitefunctions.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <sqlite3.h>

bool SqlFunctions::registerOnSqlite(const QSqlDatabase &db, QString *error)
{
    // The handle is used only when the driver reports it as a sqlite3 pointer; any other driver,
    // or no driver, is refused.
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) {
        *error = QStringLiteral("Fant ikke SQLite-tilkoblingen for å registrere databasefunksjonene.");
        return false;
    }
    // The variant holds the pointer itself, so its data is read as a pointer to sqlite3*; a null
    // pointer means the connection is not open.
    sqlite3 *h = *static_cast<sqlite3 *const *>(handle.constData());
    if (!h) {
        *error = QStringLiteral("SQLite-tilkoblingen er ikke åpen.");
        return false;
    }
    return SqliteFunctions::registrer(h, error) == SQLITE_OK;
}

QStringList SqlFunctions::postgresDefinitions(bool icu)
{
    // ICU's root collation gives Unicode case mapping whatever locale the
    // database was created with.
    const QString c = icu ? QStringLiteral(" COLLATE \"und-x-icu\"") : QString();
    QStringList s;
    s << QStringLiteral("CREATE OR REPLACE FUNCTION vt_idag() RETURNS date LANGUAGE sql STABLE AS $$ SELECT CURRENT_DATE $$")
      << QStringLiteral("CREATE OR REPLACE FUNCTION vt_naa() RETURNS timestamp LANGUAGE sql STABLE AS $$ SELECT LOCALTIMESTAMP(0) $$")
      // timestamptz takes dates, timestamps and date texts by implicit cast;
      // the year and month are read in the session's time zone, which the
      // connection sets to the workstation's.
      << QStringLiteral("CREATE OR REPLACE FUNCTION vt_ar(d timestamptz) RETURNS integer LANGUAGE sql STABLE AS $$ SELECT CAST(EXTRACT(YEAR FROM d) AS integer) $$")
      << QStringLiteral("CREATE OR REPLACE FUNCTION vt_maned(d timestamptz) RETURNS integer LANGUAGE sql STABLE AS $$ SELECT CAST(EXTRACT(MONTH FROM d) AS integer) $$")
      << QStringLiteral("CREATE OR REPLACE FUNCTION vt_upper(s text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT upper(s%1) $$").arg(c)
      << QStringLiteral("CREATE OR REPLACE FUNCTION vt_inneholder(tekst text, sok text) RETURNS boolean LANGUAGE sql IMMUTABLE AS "
                        "$$ SELECT strpos(lower(tekst%1), lower(sok%1)) > 0 $$").arg(c);
    return s;
}

bool SqlFunctions::installOnPostgres(const QSqlDatabase &db, QString *error)
{
    QSqlQuery q(db);
    bool icu = false;
    // If this check fails, icu stays false and the functions use the database's default collation.
    if (q.exec(QStringLiteral("SELECT 1 FROM pg_collation WHERE collname = 'und-x-icu'")))
        icu = q.next();
    for (const QString &statement : postgresDefinitions(icu)) {
        // The statements run in order and stop at the first failure; functions created before it
        // stay in the database.
        if (!q.exec(statement)) {
            *error = QStringLiteral("Kunne ikke opprette databasefunksjonene: %1").arg(q.lastError().text());
            return false;
        }
    }
    return true;
}
