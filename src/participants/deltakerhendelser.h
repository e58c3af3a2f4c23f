#pragma once

#include "foundation/sqlparametre.h"

#include <QString>

// "Hendelseslogg": the history lines of every agreement ever registered
// for the participant, deleted agreements included. Columns Tidspunkt,
// Type ("Tiltakshistorikk", or "Tiltakhistorikk på " + the scheme's name
// when the agreement has a scheme), Beskrivelse and Brukernavn; ordered by
// time, type and user name.
namespace DeltakerHendelser {

QString sql();
SqlParametre parametre(int deltakerId);

}
