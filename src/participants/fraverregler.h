#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

// The rules of absence notices and shift assignments that need no database:
// the day count, what a period and the hours may hold, the twelve months
// the list can be limited to, and when repeated self-certification is warned of.
namespace Fraverregler {

// MeldingDager: the days from the first to the last, both counted; nothing
// while either date is missing.
std::optional<int> dager(const QDate &fra, const QDate &til);

// The message refusing a period that ends before it starts ("<til> kan ikke
// være før <fra>."), or empty. A missing date refuses nothing.
QString sjekkPeriode(const QDate &fra, const QDate &til, const QString &fraNavn, const QString &tilNavn);

// Hours per day as typed or given (a number, "7,5" or "7.5"; empty clears):
// empty when accepted, with the value to store in *verdi; else the message.
// Negative hours and more than 24 are refused.
QString sjekkTimer(const QVariant &timer, QVariant *verdi);

// The first day "Vis kun siste 12 måneder" shows, and the day the
// self-certifications are counted from.
QDate tolvManederFor(const QDate &idag);

// The warning is shown when this many self-certifications are stored
// within twelve months (more than three).
bool varsleEgenmeldinger(int antall);
QString egenmeldingsvarsel(int antall);

}
