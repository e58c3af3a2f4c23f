#pragma once

#include "access/tilgangsregler.h"

#include <QString>

// The contacts the user may see, as a condition on the owner column instead
// of a list of ids. The "VKO" rule for a contact depends only on its owner,
// and every owner that no rule names gets the same answer; so the rules
// reduce to that answer plus the few owners that differ from it. The rows
// it admits are exactly those TilgangKontakter::finn lists (apart from its
// deleted test), without reading the whole register first.
namespace KontaktTilgang {

// "COALESCE(EierId, -3) NOT IN (5,7)", "COALESCE(EierId, -3) IN (-2,12)",
// "1=0" when nothing is visible, or "" when everything is. The column must be
// a plain (optionally table-qualified) name written in code; anything else
// gives "1=0" and a log line. Built from integers only.
QString betingelse(const TilgangsRegler &regler, const QString &eierKolonne);

}
