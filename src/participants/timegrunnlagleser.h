#pragma once

#include "timegrunnlag.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

// Reads what the hours computation needs for a list of participants and a
// period in a few statements, whatever the length of the list: the hour
// rows, the notices and the assignments each in one statement per block of
// participants (their ids bound, never pasted into the text), the day rows
// of every plan those assignments name in one more, and the register of
// days off in one.
//
// Read are the participant's
// - hour rows (d_DeltakerTimer) dated in the period;
// - notices (d_FraverMelding, not deleted) from on or before the last day to
//   on or after the first;
// - assignments (d_AvtaleTurnus, not deleted) to a plan that is not deleted,
//   starting on or before the last day and ending on or after the first or
//   open-ended, each with its plan's hours by DagNr.
namespace Timegrunnlagleser {

// Participants bound in one statement.
inline constexpr int DeltakerePerSetning = 500;

// Each id once, in the order given; nullopt and *feil (Norwegian) when a
// statement fails.
std::optional<Timegrunnlag> les(const QSqlDatabase &db, const QList<int> &deltakerIder, const QDate &fra,
                                const QDate &til, QString *feil);

}
