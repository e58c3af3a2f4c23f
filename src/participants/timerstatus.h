#pragma once

#include "fravermelding.h"
#include "turnusperiode.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <optional>

// Marks stored hour rows (d_DeltakerTimer) stale (Status 0) when what they
// were computed from changes, so the next computation in any mode writes
// them again; rows edited by hand (Status 2) are never touched.
//
// Call the two "endret" routines right after the change of an assignment or
// notice is saved (or its soft delete), on the same connection and inside
// the same transaction, with the row as it was (nullopt for a new row) and
// as it is now (nullopt once deleted). They do nothing when nothing that
// the hours depend on changed.
namespace Timerstatus {

// Sets Status on every row of the participant from `fra` to `til` whose
// Status is not 2. False and *feil (Norwegian) on failure.
bool SettTimerStatus(const QSqlDatabase &db, int deltakerId, int status, const QDate &fra, const QDate &til,
                     QString *feil);

// An assignment changed its plan or dates, was added or deleted: its old and
// its new period are marked stale, and rows in them on days no assignment
// of the participant covers any longer (with a plan that is not deleted)
// lose their computed rows (Status 0, 1 or NULL). An open end reaches the
// participant's last stored row.
bool tildelingEndret(const QSqlDatabase &db, int deltakerId, const std::optional<Turnusperiode> &foer,
                     const std::optional<Turnusperiode> &etter, QString *feil);

// A notice changed its dates, hours, type or description, was added or
// deleted: its old and its new period are marked stale. A notice without
// both dates covers no day.
bool meldingEndret(const QSqlDatabase &db, int deltakerId, const std::optional<Fravermelding> &foer,
                   const std::optional<Fravermelding> &etter, QString *feil);

}
