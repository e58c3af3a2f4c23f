#pragma once

#include "foundation/decimal4.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// Hours per week and the position percentage an agreement shows.
namespace Stillingsprosent {

// One shift-plan assignment of a participant (d_AvtaleTurnus with its plan's hours).
struct Tildeling
{
    QDate start;
    QDate slutt;
    Decimal4 timerPrUke;
};

// The hours per week of the assignment that started last among those that
// reach into the agreement's period: not ended before its start and, when
// the agreement has an end, started on or before it. Nullopt when none does.
std::optional<Decimal4> timerPrUke(const QList<Tildeling> &tildelinger, const QDate &avtaleFra, const QDate &avtaleTil);

// The shift hours as a share of the hour group's hours, in per cent, when
// both are above zero (37.5 hours is a common full week, so fractions count).
std::optional<Decimal4> prosent(Decimal4 timer, Decimal4 gruppeTimer);

// "80,0 %".
QString tekst(Decimal4 prosent);

}
