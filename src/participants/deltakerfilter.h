#pragma once

#include "deltakerutvalg.h"

#include <QDate>
#include <QList>

class SqlBetingelse;

// The condition of the participant list. Its saved selections' statements
// name the participant `d`, their person `k`, the agreement `a` and its
// scheme `o`, and put the condition where they say "<hvor>".
namespace Deltakerfilter {

// Participant and agreement not deleted, the participant among `synlige`
// (the ids the user may see; none lets no row through), the shown page's
// choice, and with "vis kun aktive" the active rule on `idag`. The page
// "Mine ansatte" keeps the participants `brukerAnsattId` is responsible for.
void bygg(SqlBetingelse &betingelse, const Deltakerutvalg &utvalg, const QList<int> &synlige, int brukerAnsattId,
          const QDate &idag);

}
