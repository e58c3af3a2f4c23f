/*
 * Holds the shared connection, random generators, key source and registers for one generator run.
 * writer() hands out bulk writers sized by rowsPerStatement. finish() flushes one of them and adds
 * its rows to `rader` per table. kjor() runs a single prepared statement, and melding() forwards
 * progress text when a callback is set.
 */
#include "democontext.h"

#include <QSqlError>
#include <QSqlQuery>

DemoContext::DemoContext(const QSqlDatabase &db_, int rowsPerStatement_, quint64 seed, const QDate &idag_,
                         QList<DemoPoststed> poststeder, const DemoPoststed &hjem)
    : db(db_), rowsPerStatement(rowsPerStatement_), random(seed), dokumentTrekk(seed ^ 0xd0c5ULL), paloggingTrekk(seed ^ 0x1095ULL), personer(random, std::move(poststeder), hjem),
      ids(db_), idag(idag_)
{
}

std::unique_ptr<BulkInsert> DemoContext::writer(const QString &table, const QStringList &columns)
{
    return std::make_unique<BulkInsert>(db, table, columns, rowsPerStatement);
}

bool DemoContext::finish(BulkInsert &w, QString *error)
{
    if (!w.finish()) {
        *error = w.error();
        return false;
    }
    // Rows are counted only after a successful flush; the counted tables are later used to move
    // key counters.
    rader[w.table()] += w.rowCount();
    return true;
}

bool DemoContext::kjor(const QString &sql, const QVariantList &values, QString *error)
{
    QSqlQuery q(db);
    if (!q.prepare(sql)) {
        *error = q.lastError().text();
        return false;
    }
    // Values bind by position, so their order must match the "?" placeholders in `sql`.
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    if (!q.exec()) {
        *error = q.lastError().text();
        return false;
    }
    return true;
}

void DemoContext::melding(const QString &text) const
{
    if (fremdrift)
        fremdrift(text);
}
