#pragma once

#include <QSqlDatabase>

#include <optional>

// The administrator's requests in d_SystemAvslutt that a running program
// close: AvsluttBrukerId names the user, 0 every user (which also keeps new
// logins out until the administrator ends it).
namespace Avslutningsforesporsler {

// A pending request for this user or for every user. Nullopt on a database
// error (logged); the heartbeat then carries on.
std::optional<bool> finnesAktiv(const QSqlDatabase &db, int brukerId);

// Ends the pending requests addressed to this user only. A request for
// every user stays, so one workstation closing does not lift the
// administrator's maintenance stop for the others.
bool avsluttEgne(const QSqlDatabase &db, int brukerId);

}
