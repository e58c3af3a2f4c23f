/*
 * Ties one database transaction to an object's lifetime and keeps a per-thread record of which
 * connections have one open. The constructor begins the transaction, fullfor() commits it, and
 * rullTilbake() and the destructor undo it. Each of these goes through kjor(), which runs raw SQL
 * on SQLite and Qt's transaction calls on other drivers. A connection is marked open only after a
 * successful begin, and unmarked before an undo is attempted or after a commit succeeds.
 */
#include "transaksjon.h"

#include "logfile.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// The connections with a Transaksjon open; connections belong to one thread.
QSet<QString> &apneForbindelser()
{
    // Keyed by connection name; thread_local, so each thread sees only the entries its own
    // transactions made.
    static thread_local QSet<QString> apne;
    return apne;
}

}

Transaksjon::Transaksjon(const QSqlDatabase &db)
    : m_db(db), m_sqlite(db.driverName() == QLatin1String("QSQLITE"))
{
    if (!m_db.isOpen()) {
        m_feil = QStringLiteral("Databasen er ikke åpen");
        return;
    }
    // Qt's own transaction() issues a plain (deferred) BEGIN on SQLite.
    m_aktiv = kjor(QStringLiteral("BEGIN IMMEDIATE"), [this] { return m_db.transaction(); });
    // On failure m_aktiv stays false, so the destructor's rollback and fullfor() both do nothing.
    if (!m_aktiv)
        SkrivLogg(QStringLiteral("*** Feil ved start av transaksjon: ") + m_feil, 0);
    else
        settApen(true);
}

bool Transaksjon::erApen(const QSqlDatabase &db)
{
    return apneForbindelser().contains(db.connectionName());
}

void Transaksjon::settApen(const QSqlDatabase &db, bool apen)
{
    if (apen)
        apneForbindelser().insert(db.connectionName());
    else
        apneForbindelser().remove(db.connectionName());
}

void Transaksjon::settApen(bool apen)
{
    settApen(m_db, apen);
}

Transaksjon::~Transaksjon()
{
    rullTilbake();
}

bool Transaksjon::kjor(const QString &sqliteSetning, const std::function<bool()> &qtKall)
{
    if (m_sqlite) {
        QSqlQuery query(m_db);
        if (query.exec(sqliteSetning))
            return true;
        m_feil = query.lastError().text().trimmed();
        return false;
    }
    if (qtKall())
        return true;
    m_feil = m_db.lastError().text().trimmed();
    return false;
}

bool Transaksjon::fullfor()
{
    if (!m_aktiv)
        return false;
    // Only a successful commit ends the object's part; on failure m_aktiv is still true here, so
    // rullTilbake() below really runs.
    if (kjor(QStringLiteral("COMMIT"), [this] { return m_db.commit(); })) {
        m_aktiv = false;
        settApen(false);
        return true;
    }
    SkrivLogg(QStringLiteral("*** Feil ved lagring av transaksjon: ") + m_feil, 0);
    // A failed commit leaves the transaction open; undo it so the connection
    // is usable again, keeping the commit's message for the caller.
    const QString feil = m_feil;
    rullTilbake();
    m_feil = feil;
    return false;
}

void Transaksjon::rullTilbake()
{
    if (!m_aktiv)
        return;
    // Cleared before ROLLBACK runs, so a second call or the destructor after an explicit rollback
    // returns at once, even when this ROLLBACK failed.
    m_aktiv = false;
    settApen(false);
    if (!kjor(QStringLiteral("ROLLBACK"), [this] { return m_db.rollback(); }))
        SkrivLogg(QStringLiteral("*** Feil ved tilbakerulling av transaksjon: ") + m_feil, 0);
}
