#pragma once

#include "beregnedetimer.h"
#include "beregningsmodus.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

// Stores computed hour rows (d_DeltakerTimer) in one transaction with a
// prepared multi-row upsert on the participant and day (the unique index
// ANSATTDATO). A stored row is overwritten only while the mode still allows
// it at the moment of writing, so a row edited by hand after the rows were
// read survives the modes "fill" and "automatic", and a row another
// workstation inserted meanwhile is updated, never doubled. A written row
// gets Status 1; the hand-entered columns are left as they are.
namespace Timeradskriver {

// Rows sent in one statement (9 bound values each).
inline constexpr int RaderPerSetning = 100;

// The rows inserted or overwritten, or nullopt and *feil (Norwegian) when
// the write failed and was rolled back. Runs inside a Transaksjon already
// open on the connection, else in one of its own.
std::optional<qint64> skriv(const QSqlDatabase &db, const Beregnedetimer &rader, Beregningsmodus modus,
                            QString *feil);

}
