#pragma once

#include <QDate>

// What of an assignment (d_AvtaleTurnus) decides which stored hours depend
// on it: its plan and its dates.
struct Turnusperiode
{
    int turnusId = 0; // TurnusId
    QDate start;      // StartDato; without it the assignment covers no day
    QDate slutt;      // SluttDato; empty = open-ended

    bool operator==(const Turnusperiode &) const = default;
};
