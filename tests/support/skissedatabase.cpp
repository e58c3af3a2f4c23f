/*
 * Gives each test its own SQLite file in a temporary folder, opened under a connection name that
 * is distinct within the process. The destructor closes and removes that connection. kjor, tall
 * and verdi run statements on it.
 */
#include "skissedatabase.h"

#include "foundation/sqlfunctions.h"

#include <QAtomicInt>
#include <QSqlError>
#include <QSqlQuery>

namespace {
// The counter is process-wide, and the atomic fetchAndAddRelaxed keeps names distinct even when
// instances are built from several threads.
QAtomicInt teller;
}

SkisseDatabase::SkisseDatabase()
    : m_navn(QStringLiteral("test-%1").arg(teller.fetchAndAddRelaxed(1)))
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_navn);
    db.setDatabaseName(m_mappe.filePath(QStringLiteral("test.sqlite")));
    db.open();
}

SkisseDatabase::~SkisseDatabase()
{
    {
        // The handle sits in its own scope so it is destroyed before removeDatabase, which expects
        // no live copies of the connection.
        QSqlDatabase db = QSqlDatabase::database(m_navn, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_navn);
}

bool SkisseDatabase::kjor(const QStringList &setninger, QString *feil)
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

int SkisseDatabase::tall(const QString &setning)
{
    QSqlQuery q(db());
    if (!q.exec(setning) || !q.next())
        return -1;
    return q.value(0).toInt();
}

QVariant SkisseDatabase::verdi(const QString &setning)
{
    QSqlQuery q(db());
    if (!q.exec(setning) || !q.next())
        return {};
    return q.value(0);
}

bool SkisseDatabase::registrerFunksjoner()
{
    QString feil;
    return SqlFunctions::registerOnSqlite(db(), &feil);
}
