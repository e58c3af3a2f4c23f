#pragma once

#include "registerbeskrivelse.h"

#include "shell/kolonnevalg.h"

#include "foundation/kommune.h"

#include <QDate>
#include <QList>

// The registers of the setup screens, one description each (see
// Registerbeskrivelse): the page "Stilling, timer og lønn " (positions, hour
// groups, salary steps), the page "Turnus " (company shift plans and their
// days), the page "Felles fri- og helligdager" and the scheme form's
// "Satser" and "Tildelte plasser".
namespace Registre {

Registerbeskrivelse stillinger();
Registerbeskrivelse timegrupper();
Registerbeskrivelse lonnstrinn();
Registerbeskrivelse turnuser();
// Bound to the plan (TurnusId); the department column's choices are the
// screen's to give (sqlLkAvdeling).
Registerbeskrivelse turnusdager();
// One year at a time: Fellesfridager::arsverdier() as the condition's values.
Registerbeskrivelse fridager();
// Bound to the scheme (OrdningId).
Registerbeskrivelse satser();
// Bound to the scheme; the municipality column shows kommunetekster().
Registerbeskrivelse plasser();

// Column indexes the screens need.
enum TurnusKolonne { TurnusNavn, TurnusUker, TurnusTimer };
enum DagKolonne { DagNavn, DagStart, DagSlutt, DagTimer, DagAvdeling };
enum PlassKolonne { PlassKommune, PlassFra, PlassEndring };

// A municipality by name where the table knows it; any other number shows as itself.
QList<Kolonnevalg> kommunetekster(const QList<Kommune> &kommuner);

}
