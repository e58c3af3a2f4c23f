#pragma once

#include <QString>
#include <QVariant>

// One named value of the report parameter table.
struct TVariabelRec
{
    QString Navn;
    QVariant Verdi;
};
