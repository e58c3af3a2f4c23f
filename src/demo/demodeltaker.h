#pragma once

#include "demoperson.h"

#include <QDate>
#include <QList>

// One agreement of a demo participant. A waiting-list agreement has no dates.
struct DemoAvtale
{
    int id = 0;
    int ordning = 0;     // index into DemoContext::ordninger
    int avdeling = 0;    // index into DemoContext::avdelinger
    int ansvarlig = 0;   // index into DemoContext::ansatte
    QDate fra;
    QDate til;           // invalid: open-ended

    bool gjelder(const QDate &dag) const { return fra.isValid() && fra <= dag && (!til.isValid() || til >= dag); }
};

// A participant as the generator keeps it while writing the case file.
struct DemoDeltaker
{
    int deltakerId = 0;
    int kontaktId = 0;
    DemoPerson person;
    QList<DemoAvtale> avtaler;   // oldest first
    QList<int> ansvarlige;       // indexes into DemoContext::ansatte
};
