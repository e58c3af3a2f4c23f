/*
 * Builds the full description once from its parts. It derives the description at one version by
 * filtering each table, column, index and view on its since/until.
 */
#include "schemadescription.h"

#include "schemaversion.h"

const SchemaDescription &SchemaDescription::full()
{
    // Built on first use. addOlderForms runs last because it changes and extends the current forms
    // that the other parts add.
    static const SchemaDescription schema = [] {
        SchemaDescription s;
        addDataTables(s);
        addDataTablesLtoZ(s);
        addSystemTables(s);
        addViews(s);
        addOlderForms(s);
        return s;
    }();
    return schema;
}

const SchemaDescription &SchemaDescription::current()
{
    // Filtered once and kept, so later calls return the same object.
    static const SchemaDescription schema = full().at(SchemaVersion::Current);
    return schema;
}

// Keeps a table only if it exists at the version, then only those of its columns and indexes that
// exist then, in their stored order. Because SchemaHistory inserts older column forms just before
// the current one, each version gets its column forms in the same place.
SchemaDescription SchemaDescription::at(const QString &version) const
{
    SchemaDescription out;
    for (const TableDef &t : tables) {
        if (!SchemaVersion::within(version, t.since, t.until))
            continue;
        TableDef copy = t;
        copy.columns.clear();
        copy.indexes.clear();
        for (const ColumnDef &c : t.columns)
            if (SchemaVersion::within(version, c.since, c.until))
                copy.columns.append(c);
        for (const IndexDef &i : t.indexes)
            if (SchemaVersion::within(version, i.since, i.until))
                copy.indexes.append(i);
        out.tables.append(copy);
    }
    for (const ViewDef &v : views)
        if (SchemaVersion::within(version, v.since, v.until))
            out.views.append(v);
    return out;
}

// Returns the first match. In full() a name can appear once per form, so use at() to look up a
// table at one version.
const TableDef *SchemaDescription::table(const QString &name) const
{
    for (const TableDef &t : tables)
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

const ViewDef *SchemaDescription::view(const QString &name) const
{
    for (const ViewDef &v : views)
        if (v.name.compare(name, Qt::CaseInsensitive) == 0)
            return &v;
    return nullptr;
}

QStringList SchemaDescription::softDeleteTables() const
{
    QStringList out;
    for (const TableDef &t : tables)
        if (t.hasSoftDelete())
            out.append(t.name);
    return out;
}
