#include "sqlfunctions.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <sqlite3.h>

namespace {

QString argumentText(sqlite3_value *value)
{
    const void *data = sqlite3_value_text16(value);
    const int bytes = sqlite3_value_bytes16(value);
    return QString::fromUtf16(static_cast<const char16_t *>(data), bytes / 2);
}

void resultText(sqlite3_context *ctx, const QString &text)
{
    sqlite3_result_text16(ctx, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
}

// Dates are stored as ISO text ("2014-03-09", "2014-03-09 08:15:00").
QDate argumentDate(sqlite3_value *value)
{
    if (sqlite3_value_type(value) != SQLITE_TEXT)
        return {};
    return QDate::fromString(argumentText(value).left(10), Qt::ISODate);
}

void idag(sqlite3_context *ctx, int, sqlite3_value **)
{
    resultText(ctx, QDate::currentDate().toString(Qt::ISODate));
}

void naa(sqlite3_context *ctx, int, sqlite3_value **)
{
    resultText(ctx, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

void ar(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const QDate d = argumentDate(argv[0]);
    if (d.isValid())
        sqlite3_result_int(ctx, d.year());
    else
        sqlite3_result_null(ctx);
}

void maned(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const QDate d = argumentDate(argv[0]);
    if (d.isValid())
        sqlite3_result_int(ctx, d.month());
    else
        sqlite3_result_null(ctx);
}

void upper(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    resultText(ctx, argumentText(argv[0]).toUpper());
}

void inneholder(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // Qt's case-insensitive search folds case over all of Unicode.
    sqlite3_result_int(ctx, argumentText(argv[0]).contains(argumentText(argv[1]), Qt::CaseInsensitive) ? 1 : 0);
}

struct SqliteFunction
{
    const char *name;
    int arguments;
    bool deterministic;
    void (*call)(sqlite3_context *, int, sqlite3_value **);
};

const SqliteFunction sqliteFunctions[] = {
    {SqlFunctions::Idag, 0, false, idag},
    {SqlFunctions::Naa, 0, false, naa},
    {SqlFunctions::Ar, 1, true, ar},
    {SqlFunctions::Maned, 1, true, maned},
    {SqlFunctions::Upper, 1, true, upper},
    {SqlFunctions::Inneholder, 2, true, inneholder},
};

} // namespace

bool SqlFunctions::registerOnSqlite(const QSqlDatabase &db, QString *error)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) {
        *error = QStringLiteral("Fant ikke SQLite-tilkoblingen for å registrere databasefunksjonene.");
        return false;
    }
    sqlite3 *h = *static_cast<sqlite3 *const *>(handle.constData());
    if (!h) {
        *error = QStringLiteral("SQLite-tilkoblingen er ikke åpen.");
        return false;
    }
    for (const SqliteFunction &f : sqliteFunctions) {
        const int flags = SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
        const int rc = sqlite3_create_function_v2(h, f.name, f.arguments, flags, nullptr, f.call, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            *error = QStringLiteral("Kunne ikke registrere databasefunksjonen %1: %2")
                         .arg(QLatin1String(f.name), QString::fromUtf8(sqlite3_errstr(rc)));
            return false;
        }
    }
    return true;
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
    if (q.exec(QStringLiteral("SELECT 1 FROM pg_collation WHERE collname = 'und-x-icu'")))
        icu = q.next();
    for (const QString &statement : postgresDefinitions(icu)) {
        if (!q.exec(statement)) {
            *error = QStringLiteral("Kunne ikke opprette databasefunksjonene: %1").arg(q.lastError().text());
            return false;
        }
    }
    return true;
}
