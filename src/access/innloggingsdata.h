#pragma once

#include "tbrukerinfo.h"

#include "foundation/tprog.h"

#include <QSqlRecord>

// What an accepted login takes from the user's row of the login query.
namespace InnloggingsData {

// The user record; fields the login does not fill keep their defaults.
TBrukerInfo brukerInfo(const QSqlRecord &rad);
// The company defaults the program record takes at login.
void fyllProg(TProg &prog, const QSqlRecord &rad);

}
