/*
 * Looks up columns of a TableDef. Each lookup scans the columns in order and returns the first
 * match, so when two columns qualify, the earlier one wins.
 */
#include "tabledef.h"

const ColumnDef *TableDef::column(const QString &columnName) const
{
    for (const ColumnDef &c : columns)
        if (c.name.compare(columnName, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

const ColumnDef *TableDef::keyColumn() const
{
    for (const ColumnDef &c : columns)
        if (c.isKey())
            return &c;
    return nullptr;
}

bool TableDef::hasAutoInc() const
{
    for (const ColumnDef &c : columns)
        if (c.type == ColumnType::AutoInc)
            return true;
    return false;
}

bool TableDef::hasSoftDelete() const
{
    return column(QStringLiteral("Deleted")) != nullptr;
}
