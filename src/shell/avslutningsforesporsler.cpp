/*
 * Reads and ends rows of d_SystemAvslutt with bound queries: finnesAktiv counts active requests
 * for this user or for every user (id 0), and avsluttEgne clears Aktiv only on rows naming this
 * user. Each logs a failed prepare or exec through loggSqlFeil.
 */
#include "avslutningsforesporsler.h"

#include "foundation/sqlfeil.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

const QString AktivSql = QStringLiteral(
    "SELECT COUNT(*) FROM d_SystemAvslutt "
    "WHERE (AvsluttBrukerId = :bruker OR AvsluttBrukerId = 0) AND Aktiv = TRUE");
const QString AvsluttSql = QStringLiteral(
    "UPDATE d_SystemAvslutt SET Aktiv = FALSE WHERE AvsluttBrukerId = :bruker AND Aktiv = TRUE");

}

namespace Avslutningsforesporsler {

std::optional<bool> finnesAktiv(const QSqlDatabase &db, int brukerId)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(AktivSql)) {
        loggSqlFeil(AktivSql, q.lastError());
        return std::nullopt;
    }
    q.bindValue(QStringLiteral(":bruker"), brukerId);
    // COUNT always yields one row, so a missing row is treated like a failed exec.
    if (!q.exec() || !q.next()) {
        loggSqlFeil(AktivSql, q.lastError());
        return std::nullopt;
    }
    // Any count above zero, e.g. 2 (one for the user, one for everyone), gives true.
    return q.value(0).toInt() > 0;
}

bool avsluttEgne(const QSqlDatabase &db, int brukerId)
{
    QSqlQuery q(db);
    if (!q.prepare(AvsluttSql)) {
        loggSqlFeil(AvsluttSql, q.lastError());
        return false;
    }
    q.bindValue(QStringLiteral(":bruker"), brukerId);
    // Matching no rows is still a success.
    if (!q.exec()) {
        loggSqlFeil(AvsluttSql, q.lastError());
        return false;
    }
    return true;
}

}
