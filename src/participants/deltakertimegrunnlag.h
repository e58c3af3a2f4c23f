#pragma once

#include "fravermelding.h"
#include "lagrettimerad.h"
#include "turnustildeling.h"

#include <QList>

// What the hours computation needs of one participant: the assignments and
// notices that reach into the period and the hour rows stored in it. The
// lists may come in any order.
struct Deltakertimegrunnlag
{
    int deltakerId = 0; // d_Deltaker.Id, written as d_DeltakerTimer.AnsattId
    QList<Turnustildeling> tildelinger;
    QList<Fravermelding> meldinger;
    QList<LagretTimerad> rader;
};
