#pragma once

#include "utvalgsark.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

class TilgangsRegler;

// The rows the selection sheets choose from. Staff lists hold only the
// people the user may see (TilgangDeltakere): none visible, an empty list.
namespace Utvalgslister {

struct Rad
{
    int id = 0;
    QString navn;
    bool aktiv = true;
};

// The main grid of a sheet; nullopt when a query failed (logged).
// ArbeidsAnsvar takes `type` (0 staff, 1 supervisors, 2 responsible of
// running agreements).
std::optional<QList<Rad>> liste(const QSqlDatabase &db, const TilgangsRegler &regler, Utvalgsark::Liste liste,
                                int type = 0);
// The agreements of one person, the one running today marked with "*"
// and first (aktiv), then by start and end, newest first.
std::optional<QList<Rad>> personTiltak(const QSqlDatabase &db, int deltakerId, const QDate &idag);
// "<Alle>" (0) and the staff responsible for an agreement.
std::optional<QList<Rad>> ansvarlige(const QSqlDatabase &db, const TilgangsRegler &regler);
// Schemes and departments for the department sheet's lookups.
std::optional<QList<Rad>> ordninger(const QSqlDatabase &db);
// "Alle avdelinger" (-1) and the departments; "Egne avdelinger" is left
// out while that sheet is shown.
std::optional<QList<Rad>> avdelinger(const QSqlDatabase &db);

}
