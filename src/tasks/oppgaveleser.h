#pragma once

#include "oppgave.h"

#include <QSqlDatabase>

#include <optional>

// Reads one task with the names of its relations: the participant's person,
// the organisation, the related contact and the sender's full name (from
// the sender's staff row). A private task of another owner comes without
// its history. Nothing for an id that is not a task or is in the recycle bin.
namespace Oppgaveleser {

std::optional<Oppgave> les(const QSqlDatabase &db, int id, int brukerId);

}
