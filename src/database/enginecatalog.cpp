#include "enginecatalog.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Binds values by position in list order and prepares afresh on each call, so one query object can
// serve several statements. error must point to a string; it is written only on failure, as a
// fixed prefix plus the driver's text.
bool exec(QSqlQuery &q, const QString &sql, const QVariantList &values, QString *error)
{
    q.prepare(sql);
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    if (!q.exec()) {
        *error = QStringLiteral("Kan ikke lese databasens katalog: %1").arg(q.lastError().text());
        return false;
    }
    return true;
}

// An empty list keeps every table and view. Otherwise views are always left out and tables are
// kept by case-insensitive name, e.g. only {"d_avtale"} keeps table D_Avtale.
bool wanted(const QStringList &only, const QString &name, bool isView)
{
    if (only.isEmpty())
        return true;
    return !isView && only.contains(name, Qt::CaseInsensitive);
}

} // namespace

// Resetting first means a reused catalogue never keeps entries from an earlier read. Every engine
// other than PostgreSQL takes the SQLite path.
bool EngineCatalog::read(const QSqlDatabase &db, EngineCatalog *out, QString *error, const QStringList &onlyTables)
{
    *out = EngineCatalog();
    return dbEngineOf(db) == DbEngine::PostgreSQL ? readPostgres(db, out, error, onlyTables)
                                                  : readSqlite(db, out, error, onlyTables);
}

bool EngineCatalog::tableNames(const QSqlDatabase &db, QStringList *out, QString *error)
{
    out->clear();
    QSqlQuery q(db);
    // Both queries sort by name. PostgreSQL is limited to base tables of the current schema;
    // SQLite leaves out its internal sqlite_ tables.
    const QString sql = dbEngineOf(db) == DbEngine::PostgreSQL
        ? QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = current_schema() "
                         "AND table_type = 'BASE TABLE' ORDER BY table_name")
        : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name");
    if (!exec(q, sql, {}, error))
        return false;
    while (q.next())
        out->append(q.value(0).toString());
    return true;
}

bool EngineCatalog::readSqlite(const QSqlDatabase &db, EngineCatalog *out, QString *error, const QStringList &only)
{
    QSqlQuery q(db);
    if (!exec(q, QStringLiteral("SELECT name, type, sql FROM sqlite_master WHERE type IN ('table', 'view') "
                                "AND name NOT LIKE 'sqlite_%' ORDER BY name"), {}, error))
        return false;
    struct Entry { QString name; bool view; QString sql; };
    QList<Entry> entries;
    while (q.next()) {
        const bool isView = q.value(1).toString() == QLatin1String("view");
        if (wanted(only, q.value(0).toString(), isView))
            entries.append({q.value(0).toString(), isView, q.value(2).toString()});
    }
    for (const Entry &e : entries) {
        QSqlQuery c(db);
        if (!exec(c, QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?) ORDER BY cid"), {e.name}, error))
            return false;
        if (e.view) {
            View v{e.name, {}};
            while (c.next())
                v.columns << c.value(0).toString();
            out->views.append(v);
            continue;
        }
        Table t{e.name, {}, {}};
        // AUTOINCREMENT anywhere in the CREATE text marks every primary-key column of the table as
        // identity.
        const bool autoIncrement = e.sql.contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive);
        while (c.next()) {
            // pk is the column's 1-based position in the primary key, and 0 outside it.
            const bool pk = c.value(2).toInt() > 0;
            t.columns.append({c.value(0).toString(), c.value(1).toString(), pk, pk && autoIncrement});
        }
        QSqlQuery i(db);
        // origin 'c' keeps indexes made by CREATE INDEX and skips those SQLite builds for primary
        // keys and UNIQUE constraints. "unique" is quoted because it is a keyword.
        if (!exec(i, QStringLiteral("SELECT name, \"unique\", partial FROM pragma_index_list(?) WHERE origin = 'c' ORDER BY name"),
                  {e.name}, error))
            return false;
        while (i.next()) {
            Index index{i.value(0).toString(), {}, i.value(1).toInt() != 0, i.value(2).toInt() != 0};
            QSqlQuery ic(db);
            if (!exec(ic, QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"), {index.name}, error))
                return false;
            while (ic.next())
                index.columns << ic.value(0).toString();
            t.indexes.append(index);
        }
        out->tables.append(t);
    }
    return true;
}

// Three queries over pg_catalog for the whole schema: a query per table
// through information_schema took seconds on a schema of a hundred tables.
bool EngineCatalog::readPostgres(const QSqlDatabase &db, EngineCatalog *out, QString *error, const QStringList &only)
{
    QSqlQuery q(db);
    // relkind 'r' is an ordinary table and 'v' a view; no other kind is read.
    if (!exec(q, QStringLiteral("SELECT c.relname, c.relkind FROM pg_class c "
                                "JOIN pg_namespace n ON n.oid = c.relnamespace "
                                "WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'v') ORDER BY c.relname"),
              {}, error))
        return false;
    QList<QPair<QString, bool>> entries;
    while (q.next()) {
        const bool isView = q.value(1).toString() == QLatin1String("v");
        if (wanted(only, q.value(0).toString(), isView))
            entries.append({q.value(0).toString(), isView});
    }
    QHash<QString, QList<Column>> columns;
    // This reads the columns of every table and view in the schema even when only is set; entries
    // decides which are kept. attnum > 0 skips system columns, and attisdropped skips removed
    // ones.
    if (!exec(q, QStringLiteral("SELECT c.relname, a.attname, format_type(a.atttypid, a.atttypmod), a.attidentity <> '', "
                                "EXISTS (SELECT 1 FROM pg_index i WHERE i.indrelid = c.oid AND i.indisprimary "
                                "AND a.attnum = ANY(i.indkey)) "
                                "FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
                                "JOIN pg_namespace n ON n.oid = c.relnamespace "
                                "WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'v') "
                                "AND a.attnum > 0 AND NOT a.attisdropped ORDER BY c.relname, a.attnum"),
              {}, error))
        return false;
    // Column's fields run name, type, primaryKey, identity, so the fifth selected value (the
    // primary-key test) is placed before the fourth (identity).
    while (q.next())
        columns[q.value(0).toString()].append(
            {q.value(1).toString(), q.value(2).toString(), q.value(4).toBool(), q.value(3).toBool()});
    QHash<QString, QList<Index>> indexes;
    // Returns one row per indexed column, leaving out primary-key indexes. pos, the column's place
    // in indkey, puts the rows in key order, and a non-null indpred marks a partial index.
    if (!exec(q, QStringLiteral(
                     "SELECT tc.relname, ic.relname, ix.indisunique, a.attname, "
                     "ix.indpred IS NOT NULL, "
                     "array_position(CAST(ix.indkey AS int2[]), a.attnum) AS pos "
                     "FROM pg_index ix "
                     "JOIN pg_class ic ON ic.oid = ix.indexrelid "
                     "JOIN pg_class tc ON tc.oid = ix.indrelid "
                     "JOIN pg_namespace n ON n.oid = tc.relnamespace "
                     "JOIN pg_attribute a ON a.attrelid = tc.oid AND a.attnum = ANY(ix.indkey) "
                     "WHERE n.nspname = current_schema() AND NOT ix.indisprimary "
                     "ORDER BY tc.relname, ic.relname, pos"),
              {}, error))
        return false;
    while (q.next()) {
        QList<Index> &list = indexes[q.value(0).toString()];
        const QString indexName = q.value(1).toString();
        // Rows of one table arrive grouped by index name, so a new Index starts whenever the name
        // changes. For example, rows (t_A, a), (t_A, b), (t_B, c) give t_A over a, b and t_B over
        // c.
        if (list.isEmpty() || list.last().name != indexName)
            list.append({indexName, {}, q.value(2).toBool(), q.value(4).toBool()});
        list.last().columns << q.value(3).toString();
    }
    // Entries keep the name order of the first query. value() gives an empty list for a name with
    // no rows in a hash.
    for (const auto &[name, isView] : entries) {
        if (isView) {
            View v{name, {}};
            for (const Column &col : columns.value(name))
                v.columns << col.name;
            out->views.append(v);
            continue;
        }
        out->tables.append({name, columns.value(name), indexes.value(name)});
    }
    return true;
}

const EngineCatalog::Table *EngineCatalog::table(const QString &name) const
{
    // A linear search that returns the first case-insensitive match. The pointer aims into tables
    // and holds only while that list is unchanged.
    for (const Table &t : tables)
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

const EngineCatalog::View *EngineCatalog::view(const QString &name) const
{
    for (const View &v : views)
        if (v.name.compare(name, Qt::CaseInsensitive) == 0)
            return &v;
    return nullptr;
}
