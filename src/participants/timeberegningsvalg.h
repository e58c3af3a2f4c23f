#pragma once

#include "beregningsmodus.h"

#include <QDate>

// The period and mode of one computation of hours, and the width of the
// remark column (d_DeltakerTimer.StatusMerknad, see Timeradskjema).
struct Timeberegningsvalg
{
    QDate fra; // first day
    QDate til; // last day, inclusive
    Beregningsmodus modus = Beregningsmodus::Automatisk;
    int merknadsbredde = 0; // characters; 0 = the remark is not cut
};
