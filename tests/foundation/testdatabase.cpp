/*
 * Sets up SQLite connections for one test each, and a redirected program log. TestDatabase
 * registers a connection with a unique name, to memory or to a file in its temporary folder, adds
 * the program's SQL functions, and can open further connections to the same file. Its destructor
 * closes and removes every one of those connections. TestLogg swaps the global log folder, file
 * and level for temporary ones and restores them, and tekster() parses the written file back into
 * entries.
 */
#include "testdatabase.h"

#include "foundation/sqlfunctions.h"
#include "foundation/tprog.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

TestDatabase::TestDatabase(bool iFil) : m_navn(QStringLiteral("test-") + QUuid::createUuid().toString(QUuid::Id128))
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_navn);
    // Each SQLite ":memory:" connection gets its own database, so only the file form can be shared
    // through nyForbindelse.
    m_fil = iFil ? m_dir.filePath(QStringLiteral("test.sqlite")) : QStringLiteral(":memory:");
    db.setDatabaseName(m_fil);
    if (!db.open())
        qWarning("Kan ikke åpne testdatabasen: %s", qPrintable(db.lastError().text()));
    // As on the program's connections: its functions and Norwegian order.
    QString feil;
    if (!SqlFunctions::registerOnSqlite(db, &feil))
        qWarning("Kan ikke registrere databasefunksjonene: %s", qPrintable(feil));
}

TestDatabase::~TestDatabase()
{
    for (const QString &navn : std::as_const(m_ekstra)) {
        QSqlDatabase::database(navn, false).close();
        QSqlDatabase::removeDatabase(navn);
    }
    QSqlDatabase::database(m_navn, false).close();
    QSqlDatabase::removeDatabase(m_navn);
}

QSqlDatabase TestDatabase::nyForbindelse(const QString &opsjoner)
{
    // The first further connection gets the suffix "-1", the second "-2", and so on.
    const QString navn = m_navn + QLatin1Char('-') + QString::number(m_ekstra.size() + 1);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), navn);
    db.setDatabaseName(m_fil);
    db.setConnectOptions(opsjoner);
    QString feil;
    if (db.open())
        SqlFunctions::registerOnSqlite(db, &feil);
    // The name is kept even when opening fails, so the destructor still removes it.
    m_ekstra << navn;
    return db;
}

bool TestDatabase::kjor(const QString &skript) const
{
    // Only a ";" directly before a line break separates statements; a ";" inside a line stays in
    // its statement, and blank pieces are skipped. Statements that ran before a failure stay
    // applied.
    const QStringList setninger = skript.split(QStringLiteral(";\n"), Qt::SkipEmptyParts);
    for (const QString &setning : setninger) {
        if (setning.trimmed().isEmpty())
            continue;
        QSqlQuery query(db());
        if (!query.exec(setning)) {
            qWarning("%s\n%s", qPrintable(query.lastError().text()), qPrintable(setning));
            return false;
        }
    }
    return true;
}

QVariant TestDatabase::verdi(const QString &sql) const
{
    QSqlQuery query(db());
    // A failed query and a query with no row both warn and give an invalid QVariant.
    if (!query.exec(sql) || !query.next()) {
        qWarning("%s\n%s", qPrintable(query.lastError().text()), qPrintable(sql));
        return {};
    }
    return query.value(0);
}

// The previous values are read in the initializer list, before the body points the log at the
// temporary folder.
TestLogg::TestLogg(int niva) : m_mappe(prog().Mappe), m_loggfil(prog().Loggfil), m_niva(prog().LoggNiva)
{
    prog().Mappe = m_dir.path() + QLatin1Char('/');
    prog().Loggfil = QStringLiteral("Tiltak.log");
    prog().LoggNiva = niva;
}

TestLogg::~TestLogg()
{
    prog().Mappe = m_mappe;
    prog().Loggfil = m_loggfil;
    prog().LoggNiva = m_niva;
}

bool TestLogg::finnes() const
{
    return QFile::exists(m_dir.filePath(QStringLiteral("Tiltak.log")));
}

QStringList TestLogg::tekster() const
{
    QFile f(m_dir.filePath(QStringLiteral("Tiltak.log")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString innrykk(22, QLatin1Char(' '));
    QStringList tekster;
    const QStringList linjer = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &linje : linjer) {
        if (linje.startsWith(innrykk) && !tekster.isEmpty()) {
            tekster.last() += QLatin1Char('\n') + linje.mid(innrykk.size());
            continue;
        }
        // "<user id> - dd.MM.yy hh.mm.ss:zzz <text>"
        const qsizetype start = linje.indexOf(QStringLiteral(" - ")) + 3 + 21 + 1;
        tekster << linje.mid(start);
    }
    return tekster;
}
