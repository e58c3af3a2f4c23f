#pragma once

#include <QString>

class SqlBetingelse;
class TilgangsRegler;

// The group list ("Grupper"): each group with its number of members that
// count (Kontaktgrupper::levendeMedlemSql) and that the user may see (the
// contact list's rule, as the group's member list shows them), in name order.
namespace Kontaktgruppeliste {

// The list's query; "<hvor>" takes the condition.
QString grunnSql(const TilgangsRegler &regler);

// Groups in the recycle bin are not listed.
void leggTil(SqlBetingelse &betingelse);

}
