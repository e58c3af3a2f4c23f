#pragma once

#include "timeforingrad.h"

#include <QSqlDatabase>
#include <QString>

// Stores a line of the time registration overview as edited by hand: the
// participant's hour row of the day (d_DeltakerTimer) is inserted or, when
// one is stored already, overwritten with every value of the line and
// Status 2, in one upsert on the participant and day (the unique index
// ANSATTDATO, as the hours computation writes). A row with Status 2 is left
// alone by later computations but the mode "all".
namespace Timeforinglagring {

inline constexpr int ManuellStatus = 2;

// False and *feil (Norwegian, with the database's message) when the row
// could not be stored.
bool lagre(const QSqlDatabase &db, const Timeforingrad &rad, QString *feil);

}
