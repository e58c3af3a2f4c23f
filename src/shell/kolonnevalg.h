#pragma once

#include <QString>
#include <QVariant>

// One choice of a grid column: the value stored and the text shown for it.
struct Kolonnevalg
{
    QVariant verdi;
    QString tekst;
};
