#pragma once

#include "foundation/decimal4.h"

#include <QDate>
#include <QString>

#include <optional>

// An hour row already stored for a participant and day (d_DeltakerTimer),
// read once before a computation: it decides whether the day may be
// overwritten, and a computed row equal to it is not written again.
struct LagretTimerad
{
    int id = 0;                // d_DeltakerTimer.Id
    QDate dato;                // Dato
    std::optional<int> status; // Status: 0 stale, 1 computed, 2 edited by hand; NULL (older rows) counts as 1
    Decimal4 planlagt;         // TimerPlanlagt
    Decimal4 arbeid;           // TimerArbeid
    Decimal4 gyldig;           // TimerGyldig
    Decimal4 ugyldig;          // TimerUgyldig
    int dagerFerie = 0;        // DagerFerie
    QString merknad;           // StatusMerknad
};
