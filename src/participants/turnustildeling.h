#pragma once

#include "foundation/decimal4.h"

#include <QDate>
#include <QList>

// A participant's assignment to a shift plan (d_AvtaleTurnus, not deleted),
// with the planned hours of its plan's days (d_TurnusRad.Timer ordered by
// DagNr). The list of day hours is implicitly shared, so many assignments of
// one company plan hold one copy.
struct Turnustildeling
{
    int id = 0;            // d_AvtaleTurnus.Id: the later created has the higher id
    QDate start;           // StartDato; an assignment without it covers no day
    QDate slutt;           // SluttDato; empty = open-ended
    bool harTurnus = false; // the plan exists and is not deleted; without it the assignment covers nothing
    QList<Decimal4> dagtimer; // hours of day 1, 2, ... of the cycle; empty gives 0 planned hours
};
