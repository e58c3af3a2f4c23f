#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QStringList>

#include <optional>

// Before an upgrade: is the database in use elsewhere? A user's program
// keeps d_Bruker.Innlogget set and beats SisteLivstegn every half minute, so
// a user with the flag and a recent beat has a workstation in the database.
// On PostgreSQL a table locked by another session is in use too. Each finding
// is one line for the error overview (code 1006).
namespace Arbeidsstasjonsjekk {

// A heartbeat older than this means the program is gone (it crashed or was
// killed without clearing the flag).
inline constexpr int GrenseMinutter = 3;

// The lines, empty when nobody else is in; nullopt when the users could not
// be read (logged), which must count as in use. A database from before the
// heartbeat column was never opened by a program that beats, so only the
// locks count there.
std::optional<QStringList> iBruk(const QSqlDatabase &db, const QDateTime &naa, int grenseMinutter = GrenseMinutter);

}
