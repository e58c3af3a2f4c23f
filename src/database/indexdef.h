#pragma once

#include <QString>
#include <QStringList>

// One index of a table: a tag (upper case, unique per table) over one column,
// or over several (moreColumns after the first).
// On the engines the index is named table + "_" + tag, since index names
// are global to a database there.
struct IndexDef
{
    QString tag;
    QString column;
    bool unique = false;
    QString since;
    QString until;
    // A partial index: only the rows this condition holds for (SQL that
    // both engines read alike, names unquoted). Empty: every row.
    QString where = {};
    // The further columns of an index over several, in order.
    QStringList moreColumns = {};

    // Every column of the index, in order.
    QStringList columns() const { return QStringList{column} + moreColumns; }
};
