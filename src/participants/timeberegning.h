#pragma once

#include "beregnedetimer.h"
#include "deltakertimegrunnlag.h"
#include "fridag.h"
#include "timeberegningsvalg.h"

#include <QList>

// The computation of hours per participant and day from shift plans,
// absence notices and the days-off register: a pure function of what the
// caller read, so one run can serve many participants and its rows can be
// written with one upsert. Days are whole calendar days (day numbers), so a
// day when the clocks change is one day and 29 February counts.
//
// For every participant and day of the period:
// - The covering assignment is the one with a plan and a start on or before
//   the day, not ended before it, that started last (of two starting the
//   same day, the one created last). Without one the day is skipped.
// - Planned hours are the plan's day at (days since the assignment's start)
//   modulo the cycle's length; worked = planned.
// - A public holiday or company day off in the register plans nothing; a
//   "Fellesferie" day with something planned is a holiday day (planned 0,
//   holiday 1). A day off wins over "Fellesferie".
// - The first created notice covering the day applies, on days with
//   something planned only. Its hours (the whole planned day when 0 or
//   less) are capped at the planned hours. Types 1-5, 7, 9, 10: valid absence; 6:
//   valid absence taken off the planned hours; 11: holiday (planned and
//   worked 0); any other: invalid absence. Worked is planned less absence.
//   The remark is CR LF and the notice's description, when it has one.
// - The row is written when none is stored, or the mode allows overwriting
//   the stored one (see Beregningsmodus) and something differs from it or its
//   Status is not 1.
class Timeberegning
{
public:
    // The rows to write, participant by participant in the given order, each
    // participant's by date.
    static Beregnedetimer beregn(const QList<Deltakertimegrunnlag> &deltakere, const QList<Fridag> &fridager,
                                 const Timeberegningsvalg &valg);
    // The same into `ut`, which is emptied first and keeps its capacity, so a
    // caller computing block after block allocates the rows' room once.
    static void beregn(const QList<Deltakertimegrunnlag> &deltakere, const QList<Fridag> &fridager,
                       const Timeberegningsvalg &valg, Beregnedetimer &ut);

    // The remark of a notice's description: empty, or CR LF + description cut
    // to `bredde` characters (0 = uncut) without splitting a surrogate pair.
    static QString merknad(const QString &beskrivelse, int bredde);
};
