/*
 * Gives each TestDatabase its own Qt SQLite connection to a file inside a private temporary
 * directory, and drops that connection in the destructor. kjor and verdi run raw SQL on it.
 * registrerInneholder adds the vt_inneholder function to the connection's native sqlite3 handle.
 */
#include "testdatabase.h"

#include <QAtomicInt>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

namespace {

// A shared counter gives every instance a distinct connection name, including instances created on
// different threads.
QAtomicInt teller;

void inneholder(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString tekst = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(argv[0])));
    const QString sok = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(argv[1])));
    // Qt's case-insensitive contains does the match, so an empty sok gives 1.
    sqlite3_result_int(ctx, tekst.contains(sok, Qt::CaseInsensitive) ? 1 : 0);
}

}

TestDatabase::TestDatabase()
    : m_navn(QStringLiteral("skalltest-%1").arg(teller.fetchAndAddRelaxed(1)))
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_navn);
    db.setDatabaseName(m_mappe.filePath(QStringLiteral("test.sqlite")));
    db.open();
}

TestDatabase::~TestDatabase()
{
    {
        // The inner scope releases this QSqlDatabase copy before removeDatabase, which otherwise
        // warns that the connection is still in use.
        QSqlDatabase db = QSqlDatabase::database(m_navn, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_navn);
}

bool TestDatabase::kjor(const QStringList &setninger, QString *feil)
{
    QSqlDatabase d = db();
    for (const QString &s : setninger) {
        QSqlQuery q(d);
        if (!q.exec(s)) {
            if (feil)
                *feil = s + QStringLiteral(": ") + q.lastError().text();
            return false;
        }
    }
    return true;
}

QVariant TestDatabase::verdi(const QString &setning)
{
    QSqlQuery q(db());
    if (!q.exec(setning) || !q.next())
        return {};
    return q.value(0);
}

bool TestDatabase::registrerInneholder()
{
    const QVariant handle = db().driver()->handle();
    // Only the Qt SQLite driver exposes a "sqlite3*" handle; any other driver makes this return
    // false.
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return false;
    sqlite3 *h = *static_cast<sqlite3 *const *>(handle.constData());
    return h && sqlite3_create_function_v2(h, "vt_inneholder", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                           inneholder, nullptr, nullptr, nullptr)
        == SQLITE_OK;
}
