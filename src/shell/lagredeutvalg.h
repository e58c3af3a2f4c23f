#pragma once

#include "tutvalg.h"

#include <QList>
#include <QSqlDatabase>
#include <QStringList>

#include <optional>

// The saved selections a list offers its user: those of the user's
// selection group (d_Bruker.GruppeUtvalg) for that list, in the group's order.
namespace LagredeUtvalg {

// `skjema` names the list: "DeltakerVelger", "KontaktVelger", "OppgaveVelger".
// Nullopt on a database error (logged).
std::optional<QList<TUtvalg>> les(const QSqlDatabase &db, int brukerId, const QString &skjema);

// The search page a selection shows: the one named by its Utvalg, ignoring
// case, else the first. -1 only when there are no pages.
int sideFor(const QStringList &sider, const QString &utvalg);

}
