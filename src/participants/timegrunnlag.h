#pragma once

#include "deltakertimegrunnlag.h"
#include "fridag.h"

#include <QList>

// Everything one computation of hours reads from the database: per
// participant the assignments, notices and stored rows of the period, and
// the register of common days off.
struct Timegrunnlag
{
    QList<Deltakertimegrunnlag> deltakere; // in the order the caller asked for them
    QList<Fridag> fridager;
};
