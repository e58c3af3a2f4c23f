#pragma once

#include <QDate>
#include <QString>

// The header of the participant screen and the age it shows.
namespace DeltakerTittel {

// Whole years from the birth date to `idag`, by the calendar: the year is
// full on the birthday itself; someone born on 29 February gets the year in
// a common year on 1 March. -1 when the birth date is empty or later.
int alder(const QDate &fodt, const QDate &idag);

// "Personalinformasjon for " + first and last name, with " ( n år )" when
// the birth date is known and the person is at least one year old.
QString tekst(const QString &fornavn, const QString &etternavn, const QDate &fodt, const QDate &idag);

}
