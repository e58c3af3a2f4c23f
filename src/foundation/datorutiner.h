#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

// Date conversions shared by the screens. The empty date is an invalid QDate.

// The value to bind for a date parameter: the date itself, or a NULL of date
// type for the empty date (an invalid QDate would be bound as empty text).
QVariant SqlDato(const QDate &dato);

// Reads a date typed in the program's form "dd.mm.yyyy" (leading zeros may be
// left out) and gives the value to bind; nullopt when the text is not a date,
// so the caller decides what to tell the user.
std::optional<QVariant> SqlDato(const QString &tekst);

// "M/D/YYYY" to "D.M.YYYY" without adding leading zeros; a text that is not
// three parts separated by "/" gives an empty text.
QString NorskDato(const QString &mdy);

// Quick date entries: "0503" (ddmm), "050314" (ddmmyy), "5,3,2014",
// "5/3/14", "5.3" (this year). A two-digit year falls within the window
// described at `hundreaarsvindu`. An invalid text gives the empty date.
QDate TilDato(const QString &tekst, const QDate &idag = QDate::currentDate());

// Completes a one- or two-digit year: the result lies within 79 years before
// and 20 years after the year of `idag`, so birth dates of working-age people
// and the end dates of coming agreements both come out right.
int hundreaarsvindu(int toSifretAar, const QDate &idag);

// The last day of the date's month; the empty date stays empty.
QDate SisteIMnd(const QDate &dato);

// True when fra <= dato <= til and fra is set.
bool IPeriode(const QDate &til, const QDate &fra, const QDate &dato);

// Weekday name by n modulo 7, 0 = "søndag", 1 = "mandag"; negative n gives "".
QString Ukedag(int n);
