#pragma once

#include <QString>
#include <QStringList>

// One view: its result columns in order and its SELECT, written in the SQL
// that runs on both engines (unquoted names, the vt_ functions).
struct ViewDef
{
    QString name;
    QStringList columns;
    QString select;
    QString since;
    QString until;
};
