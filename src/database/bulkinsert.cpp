/*
 * Batches rows for one table. The constructor resolves the table and column names against the
 * current schema description. add() checks each row and buffers its values, and once
 * rowsPerStatement rows are buffered it prepares the multi-row statement, the first time only, and
 * sends it. finish() sends the remainder through a statement sized to it. The first error is kept,
 * and after it every later add() and finish() returns false.
 */
#include "bulkinsert.h"

#include "schemadescription.h"

#include <QSqlError>

BulkInsert::BulkInsert(const QSqlDatabase &db, const QString &table, const QStringList &columns, int rowsPerStatement)
    : m_db(db), m_rowsPerStatement(qMax(1, rowsPerStatement)), m_full(db)
{
    const TableDef *t = SchemaDescription::current().table(table);
    if (!t) {
        fail(QStringLiteral("Ukjent tabell %1.").arg(table));
        return;
    }
    m_table = t->name;
    for (const QString &name : columns) {
        const ColumnDef *c = t->column(name);
        if (!c) {
            fail(QStringLiteral("Ukjent kolonne %1.%2.").arg(t->name, name));
            return;
        }
        m_defs << c;
        m_columns << c->name;
    }
    // Reserves room for one full batch of values, e.g. 100 rows of 5 columns gives 500.
    m_pending.reserve(m_rowsPerStatement * m_columns.size());
}

bool BulkInsert::fail(const QString &message)
{
    // Only the first message is kept, so error() reports the first failure.
    if (m_error.isEmpty())
        m_error = message;
    return false;
}

// Builds one "(?, ...)" group with one mark per column and repeats it per row: 3 columns and 2
// rows give "VALUES (?, ?, ?), (?, ?, ?)".
QString BulkInsert::statement(int rows) const
{
    QString marks = QStringLiteral("(?");
    for (int i = 1; i < m_columns.size(); ++i)
        marks += QStringLiteral(", ?");
    marks += QLatin1Char(')');
    QStringList values;
    for (int i = 0; i < rows; ++i)
        values << marks;
    // Names come from the schema description only.
    return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
        .arg(m_table, m_columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
}

bool BulkInsert::add(std::initializer_list<QVariant> row)
{
    if (!m_error.isEmpty())
        return false;
    if (qsizetype(row.size()) != m_columns.size())
        return fail(QStringLiteral("%1 verdier for %2 kolonner i %3.").arg(row.size()).arg(m_columns.size()).arg(m_table));
    int i = 0;
    for (const QVariant &v : row) {
        const ColumnDef *c = m_defs.at(i++);
        const bool text = c->type == ColumnType::Char || c->type == ColumnType::CIChar || c->type == ColumnType::VarChar;
        // Only QString values are measured; other variant types in a text column pass unchecked.
        if (text && v.typeId() == QMetaType::QString && v.toString().size() > c->width)
            return fail(QStringLiteral("«%1» er lengre enn %2 tegn (%3.%4).").arg(v.toString()).arg(c->width).arg(m_table, c->name));
        m_pending.append(v);
    }
    // Buffers until the batch is full; e.g. with 50 rows per statement and 4 columns, the 200th
    // value sends the batch.
    if (m_pending.size() < m_rowsPerStatement * m_columns.size())
        return true;
    if (!m_fullPrepared) {
        if (!m_full.prepare(statement(m_rowsPerStatement)))
            return fail(QStringLiteral("Kan ikke skrive til %1: %2").arg(m_table, m_full.lastError().text()));
        m_fullPrepared = true;
    }
    return send(m_full, m_rowsPerStatement);
}

bool BulkInsert::send(QSqlQuery &query, int rows)
{
    // Positions run across the whole batch, so value i of the flat list binds to the i-th
    // placeholder of the multi-row statement.
    for (int i = 0; i < m_pending.size(); ++i)
        query.bindValue(i, m_pending.at(i));
    if (!query.exec())
        return fail(QStringLiteral("Kan ikke skrive til %1: %2").arg(m_table, query.lastError().text()));
    m_rows += rows;
    m_pending.clear();
    return true;
}

bool BulkInsert::finish()
{
    if (!m_error.isEmpty())
        return false;
    // Releases the full-batch statement before the smaller last one runs.
    m_full.finish();
    if (m_pending.isEmpty())
        return true;
    // The remainder is whole rows, since an error in the middle of a row stops at the check above;
    // e.g. 130 rows with 50 per statement leave 30.
    const int rows = int(m_pending.size() / m_columns.size());
    QSqlQuery rest(m_db);
    if (!rest.prepare(statement(rows)))
        return fail(QStringLiteral("Kan ikke skrive til %1: %2").arg(m_table, rest.lastError().text()));
    return send(rest, rows);
}
