/*
 * Picks the weekly shift hours that apply to an agreement and turns them into a position
 * percentage and its display text; the three functions do not depend on each other.
 */
#include "stillingsprosent.h"

namespace Stillingsprosent {

std::optional<Decimal4> timerPrUke(const QList<Tildeling> &tildelinger, const QDate &avtaleFra, const QDate &avtaleTil)
{
    const Tildeling *valgt = nullptr;
    for (const Tildeling &t : tildelinger) {
        if (avtaleFra.isValid() && t.slutt.isValid() && t.slutt < avtaleFra)
            continue;
        if (avtaleTil.isValid() && (!t.start.isValid() || t.start > avtaleTil))
            continue;
        // The first assignment that qualifies is taken. A later one replaces it only when it has a
        // valid start that is later, or the chosen one has no start. On equal starts the earlier
        // in the list stays.
        if (!valgt || (t.start.isValid() && (!valgt->start.isValid() || t.start > valgt->start)))
            valgt = &t;
    }
    if (!valgt)
        return std::nullopt;
    return valgt->timerPrUke;
}

std::optional<Decimal4> prosent(Decimal4 timer, Decimal4 gruppeTimer)
{
    if (timer <= Decimal4() || gruppeTimer <= Decimal4())
        return std::nullopt;
    // Example: 30 hours against a group of 37.5 hours gives 30 × 100 / 37.5 = 80.
    return timer * Decimal4::fromInt(100) / gruppeTimer;
}

QString tekst(Decimal4 prosent)
{
    return prosent.toNorsk(1) + QStringLiteral(" %");
}

}
