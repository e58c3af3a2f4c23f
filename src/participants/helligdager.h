#pragma once

#include "helligdag.h"

#include <QDate>
#include <QList>

// The Norwegian public holidays: the fixed days and those that follow Easter.
namespace Helligdager {

// Easter Sunday of a year of the Gregorian calendar (from 1583).
QDate paaskedag(int ar);

// The twelve public holidays of a year, by date: Nyttårsdag, Skjærtorsdag,
// Langfredag, Første and Andre påskedag, Arbeidernes dag, Kristi
// himmelfartsdag, Grunnlovsdag, Første and Andre pinsedag, Første and Andre
// juledag. Empty for a year before 1583.
QList<Helligdag> forAr(int ar);

}
