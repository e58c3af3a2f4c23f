#pragma once

#include "ttilgang.h"

#include <QList>
#include <QSqlDatabase>

#include <optional>

// Reads the rules of one access group from d_Tilgang, in the order they
// were written. Every rule is kept, however many there are.
namespace TilgangLaster {

// Failure (logged) gives nullopt: the caller must not mistake it for a
// group without rules.
std::optional<QList<TTilgang>> les(const QSqlDatabase &db, int gruppeId);

}
