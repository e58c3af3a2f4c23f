/*
 * Implements the shared SQL functions and the Norwegian collation for SQLite through its C
 * interface. Each function reads its arguments as UTF-16 text, works with Qt's date and string
 * types, and returns text, an integer or NULL. registrer goes through the function table and
 * registers each name with its argument count. It then creates one collator object for the
 * connection and hands it to SQLite together with the collation.
 */
#include "sqlitefunctions.h"

#include "norskrekkefolge.h"
#include "sqlfunctions.h"
#include "sqliteapi.h"

#include <QDate>
#include <QDateTime>

namespace {

QString argumentText(sqlite3_value *value)
{
    // The text is fetched before its byte count, as SQLite requires; bytes / 2 gives the number of
    // UTF-16 code units.
    const void *data = sqlite3_value_text16(value);
    const int bytes = sqlite3_value_bytes16(value);
    return QString::fromUtf16(static_cast<const char16_t *>(data), bytes / 2);
}

void resultText(sqlite3_context *ctx, const QString &text)
{
    // SQLITE_TRANSIENT makes SQLite copy the text, because the QString's buffer is gone once this
    // function returns.
    sqlite3_result_text16(ctx, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
}

// Dates are stored as ISO text ("2014-03-09", "2014-03-09 08:15:00").
QDate argumentDate(sqlite3_value *value)
{
    // Numbers, blobs and NULL give an invalid date, so vt_ar and vt_maned return NULL for them;
    // left(10) keeps "2014-03-09" of a timestamp text.
    if (sqlite3_value_type(value) != SQLITE_TEXT)
        return {};
    return QDate::fromString(argumentText(value).left(10), Qt::ISODate);
}

void idag(sqlite3_context *ctx, int, sqlite3_value **)
{
    // Uses the workstation's local clock and the same ISO form as stored dates.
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
    // Only entries marked true get SQLITE_DETERMINISTIC; the two clock functions stay unmarked
    // because their result changes between calls.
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


// The collation keeps its own ICU collator per connection: a connection is
// used by one thread at a time, a collator must not be shared between threads.
int norskSammenligning(void *rekkefolge, int lengdeA, const void *a, int lengdeB, const void *b)
{
    // SQLite passes UTF-8 texts that need not end in a NUL, so both byte lengths are handed to
    // sammenlign.
    return static_cast<const NorskRekkefolge *>(rekkefolge)->sammenlign(static_cast<const char *>(a), lengdeA,
                                                                         static_cast<const char *>(b), lengdeB);
}

void slettRekkefolge(void *rekkefolge)
{
    delete static_cast<NorskRekkefolge *>(rekkefolge);
}

} // namespace

int SqliteFunctions::registrer(sqlite3 *h, QString *feil)
{
    // A failure stops the loop and returns its code; functions registered before it remain on the
    // connection.
    for (const SqliteFunction &f : sqliteFunctions) {
        const int flags = SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
        const int rc = sqlite3_create_function_v2(h, f.name, f.arguments, flags, nullptr, f.call, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            *feil = QStringLiteral("Kunne ikke registrere databasefunksjonen %1: %2")
                        .arg(QLatin1String(f.name), QString::fromUtf8(sqlite3_errstr(rc)));
            return rc;
        }
    }
    // One collator is made per call, so each connection gets its own. It is checked before
    // registration, so an unusable one is deleted here and never reaches SQLite.
    auto *rekkefolge = new NorskRekkefolge;
    if (!rekkefolge->gyldig()) {
        *feil = rekkefolge->feil();
        delete rekkefolge;
        return SQLITE_ERROR;
    }
    // SQLite calls slettRekkefolge when the connection closes or the
    // collation is replaced; a failed registration leaves it to us.
    const int rc = sqlite3_create_collation_v2(h, NorskSortering, SQLITE_UTF8, rekkefolge, norskSammenligning,
                                               slettRekkefolge);
    if (rc != SQLITE_OK) {
        delete rekkefolge;
        *feil = QStringLiteral("Kunne ikke registrere den norske sorteringen: %1").arg(QString::fromUtf8(sqlite3_errstr(rc)));
    }
    return rc;
}
