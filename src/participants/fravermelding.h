#pragma once

#include "foundation/decimal4.h"

#include <QDate>
#include <QString>

// An absence notice (d_FraverMelding, not deleted) as the hours computation
// uses it.
struct Fravermelding
{
    int id = 0;       // d_FraverMelding.Id: of two notices on one day the lower id applies
    QDate fra;        // MeldingDatoFra
    QDate til;        // MeldingDatoTil; a notice without it covers no day
    int type = 0;     // MeldingTypeId (0 to 12)
    Decimal4 timer;   // MeldingTimer rounded to four decimals; 0 = the whole planned day
    QString beskrivelse; // MeldingBeskrivelse, copied into the day's remark
};
