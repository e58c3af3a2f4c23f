#pragma once

#include "tilgangsregler.h"

#include <QList>
#include <QSqlDatabase>

#include <optional>

// The contacts the user may see, in id order: the "VKO" rule for the user's
// own department and the contact's owner. A contact without an owner counts
// as owned by nobody (-3), so only all-owners rules show it.
namespace TilgangKontakter {

// Failure (logged) gives nullopt; an empty list means nothing is visible.
std::optional<QList<int>> finn(const QSqlDatabase &db, const TilgangsRegler &regler);

}
