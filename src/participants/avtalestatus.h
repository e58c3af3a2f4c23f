#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// The state of an agreement as the agreement list shows it. 0 and 5 come
// only from older data; the program itself works out 1 to 4 from the period.
namespace Avtalestatus {

enum Verdi {
    FerdigBehandlet = 0,
    Planlagt = 1,
    IGang = 2,
    Avsluttet = 3,
    Venteliste = 4,
    Annulert = 5,
};

// The dates count from midnight, so an agreement is ended from the start of
// its last day on; without a start date it is on the waiting list.
int beregn(const QDate &fra, const QDate &til, const QDateTime &naa);

// "Vedtatt - I gang" and so on; empty for a value outside 0 to 5.
QString tekst(int status);

}
