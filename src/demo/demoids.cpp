/*
 * Hands out keys per table. The first request for a table reads the highest value of its key
 * column. Later requests count up from a cached value without going back to the database.
 */
#include "demoids.h"

#include "database/schemadescription.h"

#include <QSqlError>
#include <QSqlQuery>

int DemoIds::next(const QString &table)
{
    auto it = m_next.find(table);
    if (it == m_next.end()) {
        const TableDef *t = SchemaDescription::current().table(table);
        const ColumnDef *key = t ? t->keyColumn() : nullptr;
        if (!key) {
            m_error = QStringLiteral("Tabellen %1 har ingen nøkkel.").arg(table);
            return 0;
        }
        QSqlQuery q(m_db);
        // Names come from the schema description only.
        if (!q.exec(QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2").arg(key->name, t->name)) || !q.next()) {
            m_error = QStringLiteral("Kan ikke lese høyeste nøkkel i %1: %2").arg(t->name, q.lastError().text());
            return 0;
        }
        // An empty table gives MAX as NULL, so COALESCE yields 0 and the first key handed out is
        // 1; an error return caches nothing, so the next call reads again.
        it = m_next.insert(table, q.value(0).toInt() + 1);
    }
    return it.value()++;
}
