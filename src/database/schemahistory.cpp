/*
 * Edits a SchemaDescription in place. Lookups find the current form of a table, column or view,
 * the one with an empty until, without regard to case. If none exists they stop the program with
 * qFatal. The *Since calls set when a current form began; the older* calls add forms that ended,
 * each asserting that until is set. Every editing call returns the history itself, so calls chain.
 */
#include "schemahistory.h"

#include <QtGlobal>

namespace {

// qFatal does not return, so the lookups below need no return value after calling this.
[[noreturn]] void missing(const QString &what)
{
    qFatal("Katalogen over eldre skjemaformer nevner %s, som ikke finnes i beskrivelsen.", qPrintable(what));
}

} // namespace

// A plain column with the given range; every other ColumnDef field keeps its default.
ColumnDef SchemaHistory::column(const QString &name, ColumnType type, int width, const QString &since,
                                const QString &until)
{
    ColumnDef c;
    c.name = name;
    c.type = type;
    c.width = width;
    c.since = since;
    c.until = until;
    return c;
}

IndexDef SchemaHistory::index(const QString &tag, const QString &column, bool unique, const QString &since,
                              const QString &until)
{
    return IndexDef{tag, column, unique, since, until};
}

// Only a form with an empty until counts as current, so an older form appended with olderTable
// never matches.
TableDef &SchemaHistory::currentTable(const QString &table)
{
    for (TableDef &t : m_schema.tables)
        if (t.until.isEmpty() && t.name.compare(table, Qt::CaseInsensitive) == 0)
            return t;
    missing(table);
}

// Returns a position rather than a reference, because callers insert into columns next to it.
int SchemaHistory::currentColumn(const TableDef &table, const QString &name) const
{
    for (int i = 0; i < table.columns.size(); ++i)
        if (table.columns.at(i).until.isEmpty() && table.columns.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    missing(table.name + QLatin1Char('.') + name);
}

SchemaHistory &SchemaHistory::tableSince(const QString &table, const QString &version)
{
    currentTable(table).since = version;
    return *this;
}

SchemaHistory &SchemaHistory::olderTable(const TableDef &table)
{
    Q_ASSERT(!table.until.isEmpty());
    m_schema.tables.append(table);
    return *this;
}

SchemaHistory &SchemaHistory::columnsSince(const QString &table, const QStringList &columns, const QString &version)
{
    TableDef &t = currentTable(table);
    for (const QString &name : columns)
        t.columns[currentColumn(t, name)].since = version;
    return *this;
}

SchemaHistory &SchemaHistory::softDeleteSince(const QString &table, const QString &version)
{
    return columnsSince(table,
                        {QStringLiteral("Deleted"), QStringLiteral("DeletedBy"), QStringLiteral("DeletedDate"),
                         QStringLiteral("DeletedName"), QStringLiteral("DeletedFrom")},
                        version);
}

// The current form's since becomes the older form's until, so the two ranges meet. Two older forms
// given oldest first: the first is inserted before current, the second finds current one place
// later and is inserted between, giving old1, old2, current. The current since ends up as old2's
// until.
SchemaHistory &SchemaHistory::olderColumn(const QString &table, const QString &currentName, const ColumnDef &older)
{
    Q_ASSERT(!older.until.isEmpty());
    TableDef &t = currentTable(table);
    const int at = currentColumn(t, currentName);
    ColumnDef &current = t.columns[at];
    current.since = older.until;
    // A name that differs only in letter case is not a rename, so formerName is left unchanged.
    if (older.name.compare(current.name, Qt::CaseInsensitive) != 0)
        current.formerName = older.name;
    t.columns.insert(at, older);
    return *this;
}

SchemaHistory &SchemaHistory::droppedColumn(const QString &table, const QString &after, const ColumnDef &column)
{
    Q_ASSERT(!column.until.isEmpty());
    TableDef &t = currentTable(table);
    // The dropped column goes right after the current form of `after` and keeps the range the
    // caller gave it.
    t.columns.insert(currentColumn(t, after) + 1, column);
    return *this;
}

SchemaHistory &SchemaHistory::indexesSince(const QString &table, const QStringList &tags, const QString &version)
{
    TableDef &t = currentTable(table);
    for (const QString &tag : tags) {
        bool found = false;
        for (IndexDef &i : t.indexes) {
            // Every current index with the tag gets the version, not just the first.
            if (i.until.isEmpty() && i.tag == tag) {
                i.since = version;
                found = true;
            }
        }
        if (!found)
            missing(table + QStringLiteral(" indeks ") + tag);
    }
    return *this;
}

SchemaHistory &SchemaHistory::olderIndex(const QString &table, const IndexDef &index)
{
    Q_ASSERT(!index.until.isEmpty());
    currentTable(table).indexes.append(index);
    return *this;
}

SchemaHistory &SchemaHistory::viewSince(const QString &view, const QString &version)
{
    for (ViewDef &v : m_schema.views) {
        if (v.until.isEmpty() && v.name.compare(view, Qt::CaseInsensitive) == 0) {
            v.since = version;
            return *this;
        }
    }
    missing(view);
}

SchemaHistory &SchemaHistory::olderView(const ViewDef &view)
{
    Q_ASSERT(!view.until.isEmpty());
    m_schema.views.append(view);
    return *this;
}
