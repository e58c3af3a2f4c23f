#pragma once

#include <QDate>

// A row of the register of common days off (d_FraverOffFridager): one day or
// a period, the same for every participant.
struct Fridag
{
    enum Type {
        Fellesferie = 1,        // "Fellesferie": a holiday day, like a notice of type 11
        OffentligHelligdag = 2, // "Offentlig helligdag": nothing planned
        Bedriftsfridag = 3,     // "Bedriftens fridager": nothing planned
    };

    QDate fra;     // DatoFra; a row without it is ignored
    QDate til;     // DatoTil; empty = the one day DatoFra
    int type = 0;  // TypeID; other values are ignored
};
