#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

// The register of common days off and holidays (d_FraverOffFridager) as the
// page "Felles fri- og helligdager" shows it, one year at a time. A row is
// the same for everyone, so a change marks stale the stored hours of every
// participant on its days (Timerstatus), in the caller's transaction.
namespace Fellesfridager {

constexpr int ForsteAr = 2000;

// The years offered: 2000 to five years ahead of `idag`.
QList<int> ar(const QDate &idag);

// The rows of a year: every row with a day in it (one over New Year shows
// in both years). The condition and its bound values.
QString arsbetingelse();
QVariantMap arsverdier(int ar);
// The year of arsverdier(); 0 when none.
int arFra(const QVariantMap &verdier);

// Marks stale the stored hours (not those edited by hand) of everyone on
// the days from `fra` to `til` (an empty `til`: the day `fra`).
bool merkForeldet(const QSqlDatabase &db, const QDate &fra, const QDate &til, QString *feil);

// "Legg inn offentlige helligdager": the year's twelve public holidays as
// rows of type 2, skipping a day a public-holiday row already covers, and
// marks the hours of the days added stale; one transaction. The number of
// rows added, or -1 with *feil.
int leggInnHelligdager(const QSqlDatabase &db, int ar, QString *feil);

}
