#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QVariant>

#include <optional>

// Whether a user's program is running, kept in d_Bruker: Innlogget is set
// at start and by every heartbeat and cleared at close; SisteLivstegn holds
// the time of the last heartbeat. A workstation that stopped without closing
// leaves Innlogget set, so a user counts as logged in only while the
// heartbeat is recent.
//
// SisteLivstegn (Timestamp) came with schema version v552; an older
// database gets it from the v552 upgrade step. Until it exists the heartbeat
// still keeps Innlogget, and reading the state from the database fails
// (nullopt).
namespace InnloggetStatus {

// A heartbeat older than this many minutes means the program is gone
// (the heartbeat comes every half minute).
inline constexpr int GrenseMinutter = 3;

// At start and on every heartbeat. Errors are ignored: the next beat tries again.
void markerInnlogget(const QSqlDatabase &db, int brukerId, const QDateTime &naa);
// At close; errors are ignored.
void markerUtlogget(const QSqlDatabase &db, int brukerId);

// Innlogget true and a heartbeat newer than the limit.
bool erInnlogget(const QVariant &innlogget, const QVariant &sisteLivstegn, const QDateTime &naa,
                 int grenseMinutter = GrenseMinutter);
// The same read from the user's row; nullopt on a database error (logged),
// so a caller that must be sure nobody is in can refuse.
std::optional<bool> erInnlogget(const QSqlDatabase &db, int brukerId, const QDateTime &naa,
                                int grenseMinutter = GrenseMinutter);

}
