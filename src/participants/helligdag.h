#pragma once

#include <QDate>
#include <QString>

// A Norwegian public holiday of one year.
struct Helligdag
{
    QDate dato;
    QString navn; // "Grunnlovsdag", "Første påskedag", ...
};
