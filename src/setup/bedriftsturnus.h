#pragma once

#include "foundation/decimal4.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTime>

// The company's shift plans (d_Turnus with BedriftTurnus) and their days
// (d_TurnusRad) as the page "Turnus " edits them. Every change a
// participant's hours depend on marks the stored hours of the plan's
// assignments stale from today (Timerstatus), in the caller's transaction.
namespace Bedriftsturnus {

inline const QString EndreUkerSporsmal =
    QStringLiteral("Det finnes angitte klokkeslett på denne turnusen, ønsker du likevel endre antall uker?");
inline const QString UkerUtenforTekst = QStringLiteral("Antall uker må være fra 1 til 52.");
constexpr int MaksUker = 52;

// The hours of a day from start to end; an end before the start is on the
// next day (22:00 to 06:00 is 8). Equal times give 0; a missing time none.
Decimal4 dagtimer(const QTime &start, const QTime &slutt);

// "mandag", "tirsdag", ... for day 1, 2, ... of a cycle of `uker` weeks.
QStringList dagnavn(int uker);

// Day rows of the plan; -1 on failure.
int antallDager(const QSqlDatabase &db, int turnusId);

// Replaces the plan's days by `uker` weeks of empty days (DagNr 1, 2, ...
// named from "mandag") and marks its hours stale from `fra`.
bool byttUker(const QSqlDatabase &db, int turnusId, int uker, const QDate &fra, QString *feil);

// Marks stale the stored hours of everyone assigned to the plan, on days
// from `fra` that their assignments cover.
bool merkForeldet(const QSqlDatabase &db, int turnusId, const QDate &fra, QString *feil);

}
