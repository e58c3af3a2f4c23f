/*
 * Runs the SQL that brings a live table into its described form on one connection. `matches`
 * compares a live catalogue entry with a described table. `rebuild` creates the described form
 * under a temporary name, `copy` fills it column by column through ColumnConversion, then the old
 * table is dropped and the new one is renamed and indexed. Columns are paired in `sourceFor`, by
 * stored name first and by former name second. Live columns that pair with none are carried along
 * as extras with their live type. Everything added, renamed, kept or cut is gathered in Notes, and
 * each failure leaves its text in the error string and returns false.
 */
#include "tablereshaper.h"

#include "columnconversion.h"

#include <QSqlError>
#include <QSqlQuery>

// Values bind by position to the ? marks in order. On failure the engine's error text is followed
// by the statement itself, so a log shows which SQL failed.
bool TableReshaper::run(const QString &sql, const QVariantList &values, QString *error)
{
    QSqlQuery q(m_db);
    // Without values unprepared: PostgreSQL cannot prepare DDL.
    bool ok = values.isEmpty() ? q.exec(sql) : q.prepare(sql);
    if (ok && !values.isEmpty()) {
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values.at(i));
        ok = q.exec();
    }
    if (!ok) {
        *error = q.lastError().text() + QStringLiteral("\n") + sql;
        return false;
    }
    return true;
}

// Compares position by position: the live table may have more columns than described, but the
// first ones must agree in stored name, type (ignoring case), key flag and identity. Example: a
// described AutoInc key id followed by navn fails against a live table holding navn first, even
// though both columns exist.
bool TableReshaper::matches(const EngineCatalog::Table &live, const TableDef &target) const
{
    // Fewer live columns than described means at least one described column is missing, so a
    // rebuild is needed.
    if (live.columns.size() < target.columns.size())
        return false;
    for (int i = 0; i < target.columns.size(); ++i) {
        const ColumnDef &c = target.columns.at(i);
        const EngineCatalog::Column &l = live.columns.at(i);
        if (l.name != m_ddl.storedName(c.name) || l.type.compare(m_ddl.catalogType(c), Qt::CaseInsensitive) != 0
            || l.primaryKey != c.isKey() || l.identity != (c.type == ColumnType::AutoInc))
            return false;
    }
    // A column beyond the described ones that is a described column's old
    // name still has to be carried over.
    for (int i = target.columns.size(); i < live.columns.size(); ++i)
        for (const ColumnDef &c : target.columns)
            if (!c.formerName.isEmpty() && live.columns.at(i).name.compare(m_ddl.storedName(c.formerName), Qt::CaseInsensitive) == 0)
                return false;
    return true;
}

// The current stored name wins; only when no live column has it is the former name tried, and then
// *renamed is set. When both exist the column under the current name is taken.
const EngineCatalog::Column *TableReshaper::sourceFor(const EngineCatalog::Table &live, const ColumnDef &c,
                                                      bool *renamed) const
{
    *renamed = false;
    for (const EngineCatalog::Column &l : live.columns)
        if (l.name.compare(m_ddl.storedName(c.name), Qt::CaseInsensitive) == 0)
            return &l;
    if (c.formerName.isEmpty())
        return nullptr;
    for (const EngineCatalog::Column &l : live.columns) {
        if (l.name.compare(m_ddl.storedName(c.formerName), Qt::CaseInsensitive) == 0) {
            *renamed = true;
            return &l;
        }
    }
    return nullptr;
}

// Builds a single INSERT ... SELECT. For each described column the target identifier goes into the
// column list and the converted source expression into the select list at the same position, so
// the two lists stay aligned. A described column with no source is left out and takes whatever the
// new table gives a missing column.
bool TableReshaper::copy(const EngineCatalog::Table &source, const TableDef &target, const QString &targetName,
                         const QList<EngineCatalog::Column> &extras, Notes *notes, QString *error)
{
    const ColumnConversion conversion(m_ddl.engine());
    QStringList into;
    QStringList from;
    for (const ColumnDef &c : target.columns) {
        bool renamed = false;
        const EngineCatalog::Column *s = sourceFor(source, c, &renamed);
        if (!s) {
            notes->added << target.name + QLatin1Char('.') + c.name;
            continue;
        }
        if (renamed)
            notes->renamed << target.name + QLatin1Char('.') + c.formerName + QStringLiteral(" → ") + c.name;
        const ColumnConversion::LiveType liveType = ColumnConversion::parse(s->type);
        const QString sourceColumn = m_ddl.identifier(s->name);
        QString expression;
        // A conversion that cannot be written stops the whole copy, and the error is prefixed with
        // table.column.
        if (!conversion.expression(liveType, c, sourceColumn, &expression, error)) {
            *error = QStringLiteral("%1.%2: %3").arg(target.name, c.name, *error);
            return false;
        }
        // The loss condition selects the source rows whose value the conversion would cut or
        // empty. They are counted against the source table so the note can give a number; for
        // example, 3 values too long for the new width give one loss line with 3.
        const QString loss = conversion.lossCondition(liveType, c, sourceColumn);
        if (!loss.isEmpty()) {
            QSqlQuery q(m_db);
            if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(m_ddl.identifier(source.name), loss))
                || !q.next()) {
                *error = q.lastError().text();
                return false;
            }
            if (const int n = q.value(0).toInt(); n > 0)
                notes->losses << QStringLiteral("%1.%2: %3 verdier fikk ikke plass i %4 og ble kortet ned eller tømt")
                                     .arg(target.name, c.name).arg(n).arg(c.typeText());
        }
        into << m_ddl.identifier(c.name);
        from << expression;
    }
    // Extras are copied unchanged under their own name, so the target must already have matching
    // columns, as rebuild creates them.
    for (const EngineCatalog::Column &e : extras) {
        into << m_ddl.identifier(e.name);
        from << m_ddl.identifier(e.name);
    }
    // With no column to copy there is no valid INSERT, so no rows are copied and this still counts
    // as success.
    if (into.isEmpty())
        return true;
    return run(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
                   .arg(m_ddl.identifier(targetName), into.join(QStringLiteral(", ")), from.join(QStringLiteral(", ")),
                        m_ddl.identifier(source.name)),
               {}, error);
}

bool TableReshaper::copyRows(const EngineCatalog::Table &source, const TableDef &target, const QString &targetName,
                             Notes *notes, QString *error)
{
    return copy(source, target, targetName, {}, notes, error);
}

// The order of steps matters. The counter is read while the old table still exists. The new table
// is filled before the old one is dropped. Indexes are created on the final name only after the
// rename.
bool TableReshaper::rebuild(const EngineCatalog::Table &live, const TableDef &target, const QString &tempName,
                            Notes *notes, QString *error)
{
    // Live columns no described column takes its values from.
    QList<EngineCatalog::Column> extras;
    // A live column counts as used when it carries a described name or a described former name;
    // every other column becomes an extra and is reported in unknownKept.
    for (const EngineCatalog::Column &l : live.columns) {
        bool used = false;
        for (const ColumnDef &c : target.columns) {
            if (l.name.compare(m_ddl.storedName(c.name), Qt::CaseInsensitive) == 0
                || (!c.formerName.isEmpty() && l.name.compare(m_ddl.storedName(c.formerName), Qt::CaseInsensitive) == 0)) {
                used = true;
                break;
            }
        }
        if (!used) {
            extras << l;
            notes->unknownKept << target.name + QLatin1Char('.') + l.name;
        }
    }

    TableDef temp = target;
    temp.name = tempName;
    QString create = m_ddl.createTable(temp);
    if (!extras.isEmpty()) {
        QStringList more;
        for (const EngineCatalog::Column &e : extras)
            more << m_ddl.identifier(e.name) + QLatin1Char(' ') + e.type;
        // Relies on the generated CREATE TABLE ending in its closing parenthesis; chopping that
        // lets the extra columns, with their live types, join the same column list.
        create.chop(1);
        create += QStringLiteral(", ") + more.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    // keyCounter clears the error and sets it only when its query fails, so an empty error with no
    // value just means there is no counter to carry over.
    std::optional<qint64> counter = keyCounter(live.name, target, error);
    if (!error->isEmpty())
        return false;
    // Stops at the first failing stage, and the later stages are not attempted.
    if (!run(create, {}, error) || !copy(live, target, tempName, extras, notes, error)
        || !run(m_ddl.dropTable(live.name), {}, error) || !run(m_ddl.renameTable(tempName, target.name), {}, error))
        return false;
    for (const QString &sql : m_ddl.createIndexes(target))
        if (!run(sql, {}, error))
            return false;
    // The counter passed on is the one read before the drop, so a key handed out earlier and since
    // deleted is not handed out again.
    return raiseKeyCounter(target.name, target, counter, error);
}

// Only an AutoInc key has a counter; any other key, or none, yields nullopt with no error.
// PostgreSQL reads the last value of the column's serial sequence, and SQLite reads the
// sqlite_sequence row whose name matches ignoring case.
std::optional<qint64> TableReshaper::keyCounter(const QString &table, const TableDef &def, QString *error)
{
    error->clear();
    const ColumnDef *key = def.keyColumn();
    if (!key || key->type != ColumnType::AutoInc)
        return std::nullopt;
    QSqlQuery q(m_db);
    if (m_ddl.engine() == DbEngine::PostgreSQL) {
        // No sequence (a key that was never an identity) reads as NULL.
        q.prepare(QStringLiteral("SELECT pg_sequence_last_value(CAST(pg_get_serial_sequence(?, ?) AS regclass))"));
        // PostgreSQL looks the names up as stored, so the stored forms are bound.
        q.addBindValue(m_ddl.storedName(table));
        q.addBindValue(m_ddl.storedName(key->name));
    } else {
        q.prepare(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE lower(name) = lower(?)"));
        q.addBindValue(table);
    }
    if (!q.exec()) {
        *error = q.lastError().text();
        return std::nullopt;
    }
    // No row, as for an SQLite table that never handed out a key, also gives nullopt.
    if (!q.next() || q.value(0).isNull())
        return std::nullopt;
    return q.value(0).toLongLong();
}

// The counter becomes the larger of the highest key now in the table and atLeast. Example: rows up
// to 120 and an old counter of 150 give 150, so the next key is 151. An empty table with no old
// counter gives 0, and nothing is changed.
bool TableReshaper::raiseKeyCounter(const QString &table, const TableDef &def, std::optional<qint64> atLeast, QString *error)
{
    const ColumnDef *key = def.keyColumn();
    if (!key || key->type != ColumnType::AutoInc)
        return true;
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2").arg(m_ddl.identifier(key->name), m_ddl.identifier(table)))
        || !q.next()) {
        *error = q.lastError().text();
        return false;
    }
    const qint64 value = std::max(q.value(0).toLongLong(), atLeast.value_or(0));
    if (value <= 0)
        return true;
    // setval with true marks the value as used, so the next key handed out is value + 1.
    if (m_ddl.engine() == DbEngine::PostgreSQL)
        return run(QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), ?, true)"),
                   {m_ddl.storedName(table), m_ddl.storedName(key->name), value}, error);
    // SQLite keeps one row per table in sqlite_sequence. An existing row is only raised, never
    // lowered, and a missing row is inserted; the INSERT does nothing when the row already exists.
    return run(QStringLiteral("UPDATE sqlite_sequence SET seq = ? WHERE lower(name) = lower(?) AND seq < ?"),
               {value, table, value}, error)
        && run(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) SELECT ?, ? "
                              "WHERE NOT EXISTS (SELECT 1 FROM sqlite_sequence WHERE lower(name) = lower(?))"),
               {table, value, table}, error);
}
