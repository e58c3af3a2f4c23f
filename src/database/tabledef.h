#pragma once

#include "columndef.h"
#include "indexdef.h"

#include <QList>
#include <QString>

// One table of the schema description: columns in order, indexes, and the
// versions between which it exists.
struct TableDef
{
    QString name;
    QList<ColumnDef> columns;
    QList<IndexDef> indexes;
    QString since;
    QString until;

    // Looked up without regard to letter case, like the engines do.
    const ColumnDef *column(const QString &columnName) const;
    const ColumnDef *keyColumn() const;
    bool hasAutoInc() const;
    // The table carries the soft-delete columns (Deleted and the rest).
    bool hasSoftDelete() const;
    bool isSystemTable() const { return name.startsWith(QLatin1String("s_"), Qt::CaseInsensitive); }
};
