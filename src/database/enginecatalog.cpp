#include "enginecatalog.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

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

} // namespace

bool EngineCatalog::read(const QSqlDatabase &db, EngineCatalog *out, QString *error)
{
    *out = EngineCatalog();
    return dbEngineOf(db) == DbEngine::PostgreSQL ? readPostgres(db, out, error) : readSqlite(db, out, error);
}

bool EngineCatalog::readSqlite(const QSqlDatabase &db, EngineCatalog *out, QString *error)
{
    QSqlQuery q(db);
    if (!exec(q, QStringLiteral("SELECT name, type, sql FROM sqlite_master WHERE type IN ('table', 'view') "
                                "AND name NOT LIKE 'sqlite_%' ORDER BY name"), {}, error))
        return false;
    struct Entry { QString name; bool view; QString sql; };
    QList<Entry> entries;
    while (q.next())
        entries.append({q.value(0).toString(), q.value(1).toString() == QLatin1String("view"), q.value(2).toString()});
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
        const bool autoIncrement = e.sql.contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive);
        while (c.next()) {
            const bool pk = c.value(2).toInt() > 0;
            t.columns.append({c.value(0).toString(), c.value(1).toString(), pk, pk && autoIncrement});
        }
        QSqlQuery i(db);
        if (!exec(i, QStringLiteral("SELECT name, \"unique\" FROM pragma_index_list(?) WHERE origin = 'c' ORDER BY name"),
                  {e.name}, error))
            return false;
        while (i.next()) {
            Index index{i.value(0).toString(), {}, i.value(1).toInt() != 0};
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

bool EngineCatalog::readPostgres(const QSqlDatabase &db, EngineCatalog *out, QString *error)
{
    QSqlQuery q(db);
    if (!exec(q, QStringLiteral("SELECT table_name, table_type FROM information_schema.tables "
                                "WHERE table_schema = current_schema() ORDER BY table_name"), {}, error))
        return false;
    QList<QPair<QString, bool>> entries;
    while (q.next())
        entries.append({q.value(0).toString(), q.value(1).toString() == QLatin1String("VIEW")});
    for (const auto &[name, isView] : entries) {
        QSqlQuery c(db);
        if (!exec(c, QStringLiteral(
                         "SELECT c.column_name, c.data_type, c.character_maximum_length, c.numeric_precision, "
                         "c.numeric_scale, c.is_identity, "
                         "EXISTS (SELECT 1 FROM information_schema.table_constraints tc "
                         "  JOIN information_schema.key_column_usage k ON k.constraint_name = tc.constraint_name "
                         "  AND k.table_schema = tc.table_schema AND k.table_name = tc.table_name "
                         "  WHERE tc.constraint_type = 'PRIMARY KEY' AND tc.table_schema = c.table_schema "
                         "  AND tc.table_name = c.table_name AND k.column_name = c.column_name) "
                         "FROM information_schema.columns c "
                         "WHERE c.table_schema = current_schema() AND c.table_name = ? ORDER BY c.ordinal_position"),
                  {name}, error))
            return false;
        QList<Column> columns;
        while (c.next()) {
            QString type = c.value(1).toString();
            if (type == QLatin1String("character varying") && !c.value(2).isNull())
                type += QStringLiteral("(%1)").arg(c.value(2).toInt());
            else if (type == QLatin1String("numeric") && !c.value(3).isNull())
                type += QStringLiteral("(%1,%2)").arg(c.value(3).toInt()).arg(c.value(4).toInt());
            columns.append({c.value(0).toString(), type, c.value(6).toBool(), c.value(5).toString() == QLatin1String("YES")});
        }
        if (isView) {
            View v{name, {}};
            for (const Column &col : columns)
                v.columns << col.name;
            out->views.append(v);
            continue;
        }
        Table t{name, columns, {}};
        QSqlQuery i(db);
        if (!exec(i, QStringLiteral(
                         "SELECT ic.relname, ix.indisunique, a.attname, array_position(CAST(ix.indkey AS int2[]), a.attnum) AS pos "
                         "FROM pg_index ix "
                         "JOIN pg_class ic ON ic.oid = ix.indexrelid "
                         "JOIN pg_class tc ON tc.oid = ix.indrelid "
                         "JOIN pg_namespace n ON n.oid = tc.relnamespace "
                         "JOIN pg_attribute a ON a.attrelid = tc.oid AND a.attnum = ANY(ix.indkey) "
                         "WHERE n.nspname = current_schema() AND tc.relname = ? AND NOT ix.indisprimary "
                         "ORDER BY ic.relname, pos"),
                  {name}, error))
            return false;
        while (i.next()) {
            const QString indexName = i.value(0).toString();
            if (t.indexes.isEmpty() || t.indexes.last().name != indexName)
                t.indexes.append({indexName, {}, i.value(1).toBool()});
            t.indexes.last().columns << i.value(2).toString();
        }
        out->tables.append(t);
    }
    return true;
}

const EngineCatalog::Table *EngineCatalog::table(const QString &name) const
{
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
