#pragma once

#include "tabledef.h"

// Writes a table of the schema description in a few readable lines:
//
//   TableBuilder("d_Grupper").autoInc("Id").chr("Tekst", 50).memo("Merknad")
//       .softDelete(ColumnType::Char, 200, ColumnType::Char, 200)
//       .index("DELETED", "Deleted").index("TEKST", "Tekst").build()
//
// since()/until() after a column set that column's versions; tableSince()
// and tableUntil() the table's.
class TableBuilder
{
public:
    explicit TableBuilder(const QString &name);

    TableBuilder &autoInc(const QString &name);
    TableBuilder &integer(const QString &name);
    TableBuilder &shortInt(const QString &name);
    TableBuilder &logical(const QString &name);
    TableBuilder &date(const QString &name);
    TableBuilder &time(const QString &name);
    TableBuilder &timestamp(const QString &name);
    TableBuilder &dbl(const QString &name);
    TableBuilder &money(const QString &name);
    TableBuilder &chr(const QString &name, int width);
    TableBuilder &ciChar(const QString &name, int width);
    TableBuilder &varChar(const QString &name, int width);
    TableBuilder &memo(const QString &name);
    TableBuilder &blob(const QString &name);
    // Several Integer columns at once (link columns).
    TableBuilder &integers(std::initializer_list<const char *> names);
    TableBuilder &logicals(std::initializer_list<const char *> names);
    TableBuilder &doubles(std::initializer_list<const char *> names);

    // Marks the last column as the primary key (a key that is not AutoInc).
    TableBuilder &key();
    // Marks the last column as sensitive (ColumnDef::sensitive).
    TableBuilder &sensitive();
    TableBuilder &since(const QString &version);
    TableBuilder &until(const QString &version);

    // Deleted, DeletedBy, DeletedDate, DeletedName, DeletedFrom; By and Name
    // share a type and width, From has its own.
    TableBuilder &softDelete(ColumnType byNameType, int byNameWidth, ColumnType fromType, int fromWidth);

    TableBuilder &index(const QString &tag, const QString &column);
    TableBuilder &uniqueIndex(const QString &tag, const QString &column);
    // Unique among the rows `where` holds for (a partial index).
    // Unique over several columns together, in the given order.
    TableBuilder &uniqueIndex(const QString &tag, const QStringList &columns);
    TableBuilder &uniqueIndexWhere(const QString &tag, const QString &column, const QString &where);

    TableBuilder &tableSince(const QString &version);
    TableBuilder &tableUntil(const QString &version);

    TableDef build() const { return m_table; }

private:
    TableBuilder &add(const QString &name, ColumnType type, int width = 0);

    TableDef m_table;
};
