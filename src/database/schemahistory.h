#pragma once

#include "schemadescription.h"

#include <QStringList>

// Writes the older forms into the schema description: when a table, column,
// index or view appeared, and what it looked like before it changed or went
// away. Each call names the current form it refers to; a name that is not
// there stops the program at once (a mistake in the catalogue, found by the
// first test that builds the description).
//
//   SchemaHistory h(schema);
//   h.columnsSince("d_Bruker", {"Synlig"}, "v52");
//   h.olderColumn("d_MalInnhold", "Navn", SchemaHistory::column("Navn", ColumnType::Char, 50, {}, "v40"));
class SchemaHistory
{
public:
    explicit SchemaHistory(SchemaDescription &schema) : m_schema(schema) {}

    static ColumnDef column(const QString &name, ColumnType type, int width = 0, const QString &since = {},
                            const QString &until = {});
    static IndexDef index(const QString &tag, const QString &column, bool unique, const QString &since,
                          const QString &until);

    // The current form of the table appeared at `version`.
    SchemaHistory &tableSince(const QString &table, const QString &version);
    // A table that went away, or an older form of one that was created anew;
    // its since/until are set by the caller.
    SchemaHistory &olderTable(const TableDef &table);

    SchemaHistory &columnsSince(const QString &table, const QStringList &columns, const QString &version);
    // Deleted, DeletedBy, DeletedDate, DeletedName, DeletedFrom.
    SchemaHistory &softDeleteSince(const QString &table, const QString &version);
    // An older form (other type, width or name) of a current column. It is
    // placed just before the current form, which begins where the older one
    // ends; a different name becomes the current form's formerName. Several
    // older forms are given oldest first.
    SchemaHistory &olderColumn(const QString &table, const QString &currentName, const ColumnDef &older);
    // A column that went away, placed after the column `after`.
    SchemaHistory &droppedColumn(const QString &table, const QString &after, const ColumnDef &column);

    SchemaHistory &indexesSince(const QString &table, const QStringList &tags, const QString &version);
    // An index that went away or an older form of a current one.
    SchemaHistory &olderIndex(const QString &table, const IndexDef &index);

    SchemaHistory &viewSince(const QString &view, const QString &version);
    SchemaHistory &olderView(const ViewDef &view);

private:
    TableDef &currentTable(const QString &table);
    int currentColumn(const TableDef &table, const QString &name) const;

    SchemaDescription &m_schema;
};
