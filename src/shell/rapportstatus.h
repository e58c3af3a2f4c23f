#pragma once

#include "rapportparametre.h"
#include "trapportinfo.h"

#include <QString>

#include <functional>

struct TSkjemaRec;

// The report side of a session: the report open now, the parameter table
// the selection sheets fill, and the routine that hands a built-in report
// (opened by its registry code) to the report window. The report screens
// set the routine when they are registered; until then none is set.
struct Rapportstatus
{
    TRapportInfo info;
    Rapportparametre parametre;
    std::function<void(const TSkjemaRec &rapport, const QString &parametertekst)> apneRapport;
};
