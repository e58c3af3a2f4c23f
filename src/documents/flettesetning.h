#pragma once

#include "foundation/sqlparametre.h"

#include <QHash>
#include <QString>

// A statement of the merge-field engine with its bound values. A merge
// statement also knows the expression behind each of its columns (by
// FletteNavn in lower case), so its values can be read as their columns' types.
struct Flettesetning
{
    QString sql;
    SqlParametre parametre;
    QHash<QString, QString> felt;
};
