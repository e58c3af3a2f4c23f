#pragma once

#include "tilgangsregler.h"

#include <QList>
#include <QSqlDatabase>

#include <optional>

// The participants (and staff) the user may see, in id order. A participant
// is visible when one of its responsible staff members paired with one of
// its agreements' departments passes the "VDT" rule; a missing responsible
// or department is -3, which only the all-departments/all-owners patterns
// accept. Deleted participants are never listed; deleted agreements do not
// count, but a participant left without live agreements still has its
// "no department" pairing.
namespace TilgangDeltakere {

enum class Utvalg { Alle, BareAktive };

// Failure (logged) gives nullopt; an empty list means nothing is visible.
std::optional<QList<int>> finn(const QSqlDatabase &db, const TilgangsRegler &regler, Utvalg utvalg = Utvalg::Alle);

// The statement finn runs, for callers that need to show or test it.
QString sql(Utvalg utvalg);

// Its pairings without a condition: Id, AnsvarligId and AvdelingId (-3 for
// a missing one), for callers that add their own WHERE on d (d_Deltaker).
QString parSql();

}
