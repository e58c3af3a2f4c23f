#pragma once

#include "demorandom.h"

#include <QString>

class DemoContext;

// Each scheme's subsidy rates (d_OrdningSats) and allotted places
// (d_OrdningPlass) over the last three years: a monthly state rate per
// year, for some schemes with a municipal share too, and the places given
// at the start and changed each year, mostly in the provider's own
// municipality. Its own random source, so the other steps draw as before.
class DemoOrdningssatser
{
public:
    DemoOrdningssatser(DemoContext &context, quint64 seed);

    bool write(QString *error);

private:
    DemoContext &c;
    DemoRandom m_random;
};
