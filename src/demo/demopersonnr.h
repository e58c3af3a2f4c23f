#pragma once

#include <QDate>
#include <QString>

class DemoRandom;

// Makes national identity numbers that agree with the birth date as
// Identitetsnummer reads them: the date as ddmmyy (with the kind's addition),
// an individual number from the range of the birth year, its last digit odd
// for men and even for women, and both modulus-11 check digits.
namespace DemoPersonNr {

enum class Slag {
    Fodselsnummer,
    DNummer,   // 40 added to the day
    HNummer,   // 40 added to the month
    Regel2032, // a birth number whose first check leaves 1, 2 or 3
};

// Empty when the year has no individual numbers (before 1854, after 2039).
QString lag(const QDate &fodt, bool mann, DemoRandom &random, Slag slag = Slag::Fodselsnummer);

}
