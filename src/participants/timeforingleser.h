#pragma once

#include "timeforingrad.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

// Reads the lines of the time registration overview for a list of
// participants and one day: each listed participant that is active, not
// deleted and linked to a person gets its stored hour row of the day, or a
// row of zeros with an empty remark and Status 0. The ids are bound, one
// statement per block of them; the lines come sorted by name in Norwegian
// order (then by id).
namespace Timeforingleser {

// Participants bound in one statement.
inline constexpr int DeltakerePerSetning = 500;

// The statement for a block of `antall` participants: the day first, then the ids.
QString sql(int antall);

// nullopt and *feil (Norwegian, with the database's message) when a statement fails.
std::optional<QList<Timeforingrad>> les(const QSqlDatabase &db, const QList<int> &deltakerIder, const QDate &dag,
                                        QString *feil);

}
