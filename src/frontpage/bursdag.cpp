/*
 * Walks day by day from idag to idag + dager, comparing each day's age with the day before, and
 * returns the first day the age rises.
 */
#include "bursdag.h"

#include "participants/deltakertittel.h"

std::optional<Bursdag> Bursdag::neste(const QDate &fodt, const QDate &idag, int dager)
{
    if (!fodt.isValid() || !idag.isValid())
        return std::nullopt;
    // The age on the day before idag is the starting point, so a birthday that falls on idag
    // itself counts as a rise. The alder >= 1 test keeps the birth date itself from counting.
    int forrige = DeltakerTittel::alder(fodt, idag.addDays(-1));
    for (int d = 0; d <= dager; ++d) {
        const QDate dag = idag.addDays(d);
        const int alder = DeltakerTittel::alder(fodt, dag);
        if (alder >= 1 && alder > forrige)
            return Bursdag {dag, alder};
        forrige = alder;
    }
    return std::nullopt;
}
