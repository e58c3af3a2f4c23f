#pragma once

#include "beregningsmodus.h"

#include <optional>

// The two questions before "Beregn timer" computes an assignment's hours:
// only the automatic rows (the default answer), or every row including
// those edited by hand once the user has confirmed that too. Asked through the message service. The mode, or nothing when
// the user said no to overwriting every row.
namespace Beregningssporsmal {

std::optional<Beregningsmodus> still();

// The warning when the assignment has no start date; nothing is computed.
void startdatoMangler();

}
