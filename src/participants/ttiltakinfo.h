#pragma once

#include <QString>
#include <QVariant>

// One field the copy of an earlier agreement carries over to a new one.
struct TTiltakInfo
{
    QString FieldName;
    QVariant FieldData;

    bool operator==(const TTiltakInfo &) const = default;
};
