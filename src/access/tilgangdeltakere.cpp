#include "tilgangdeltakere.h"

#include "foundation/postverdi.h"
#include "foundation/sqlfeil.h"

#include <QSqlQuery>

namespace TilgangDeltakere {

QString parSql()
{
    // The agreement's deleted test sits in the join: in the WHERE clause it
    // would drop a participant whose agreements are all deleted.
    return QStringLiteral(
        "SELECT DISTINCT d.Id AS Id, COALESCE(da.AnsvarligId, -3) AS AnsvarligId, COALESCE(a.AvdelingId, -3) AS AvdelingId "
        "FROM d_Deltaker d "
        "LEFT JOIN d_Deltaker_Ansvarlig da ON da.DeltakerId = d.Id "
        "LEFT JOIN d_Avtale a ON a.DeltakerId = d.Id AND (a.Deleted IS NULL OR a.Deleted = FALSE)");
}

QString sql(Utvalg utvalg)
{
    // No DISTINCT here: finn takes the rows in id order and stops at the
    // first allowed pairing, so repeats cost nothing but a rule lookup.
    // COALESCE makes the planner scan d in id order instead of sorting.
    QString s = parSql().replace(QStringLiteral("SELECT DISTINCT "), QStringLiteral("SELECT "))
        + QStringLiteral(" WHERE COALESCE(d.Deleted, FALSE) = FALSE");
    if (utvalg == Utvalg::BareAktive)
        s += QStringLiteral(" AND (d.Aktiv IS NULL OR d.Aktiv = TRUE)");
    s += QStringLiteral(" ORDER BY d.Id");
    return s;
}

namespace {

QString alleSql(Utvalg utvalg)
{
    QString s = QStringLiteral("SELECT d.Id FROM d_Deltaker d WHERE COALESCE(d.Deleted, FALSE) = FALSE");
    if (utvalg == Utvalg::BareAktive)
        s += QStringLiteral(" AND (d.Aktiv IS NULL OR d.Aktiv = TRUE)");
    s += QStringLiteral(" ORDER BY d.Id");
    return s;
}

}

std::optional<QList<int>> finn(const QSqlDatabase &db, const TilgangsRegler &regler, Utvalg utvalg)
{
    const QString modul = QStringLiteral("VDT");
    // Every participant has at least one pairing, so a user whom every
    // pairing passes sees them all: no pairings need reading.
    const bool alle = regler.serAlle(modul);
    const QString tekst = alle ? alleSql(utvalg) : sql(utvalg);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(tekst)) {
        loggSqlFeil(tekst, q.lastError());
        return std::nullopt;
    }

    QList<int> synlige;
    while (q.next()) {
        const int id = q.value(0).toInt();
        if (alle) {
            synlige.append(id);
            continue;
        }
        // Rows come in id order, so one allowed pairing is enough per participant.
        if (!synlige.isEmpty() && synlige.last() == id)
            continue;
        const int ansvarlig = PostVerdi::heltall(q.value(1), -3);
        const int avdeling = PostVerdi::heltall(q.value(2), -3);
        if (regler.harTilgang(modul, avdeling, ansvarlig))
            synlige.append(id);
    }
    if (q.lastError().isValid()) {
        loggSqlFeil(tekst, q.lastError());
        return std::nullopt;
    }
    return synlige;
}

}
