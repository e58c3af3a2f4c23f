#pragma once

#include <QDate>
#include <QString>

class DemoRandom;

// Makes national identity numbers that pass SjekkPersonNr: the birth date as
// ddmmyy, an individual number from the range of the birth year, its last
// digit odd for men and even for women, and both modulus-11 check digits.
namespace DemoPersonNr {

// Empty when the year has no individual numbers (before 1854, after 2039).
QString lag(const QDate &fodt, bool mann, DemoRandom &random);

// What the number says, for checks: the birth date (invalid when the number
// does not fit a range) and whether the gender digit is odd.
QDate fodselsdato(const QString &personNr);
bool erMann(const QString &personNr);

}
