#pragma once

#include <QString>

class SqlBetingelse;

// The group list ("Grupper"): each group with its number of members that
// count (Kontaktgrupper::levendeMedlemSql), in name order.
namespace Kontaktgruppeliste {

// The list's query; "<hvor>" takes the condition.
QString grunnSql();

// Groups in the recycle bin are not listed.
void leggTil(SqlBetingelse &betingelse);

}
