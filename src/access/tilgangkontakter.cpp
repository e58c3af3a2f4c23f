/*
 * Lists the ids of non-deleted contacts that the VKO rule lets the user see. It reads every
 * contact with its owner in id order and filters the rows in memory.
 */
#include "tilgangkontakter.h"

#include "foundation/postverdi.h"
#include "foundation/sqlfeil.h"

#include <QSqlQuery>

namespace TilgangKontakter {

std::optional<QList<int>> finn(const QSqlDatabase &db, const TilgangsRegler &regler)
{
    const QString tekst = QStringLiteral(
        "SELECT Id, COALESCE(EierId, -3) AS EierId FROM d_Kontakt "
        "WHERE (Deleted IS NULL OR Deleted = FALSE) ORDER BY Id");
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(tekst)) {
        loggSqlFeil(tekst, q.lastError());
        return std::nullopt;
    }

    const QString modul = QStringLiteral("VKO");
    QList<int> synlige;
    while (q.next()) {
        // The -2 stands for the user's own department, and a NULL owner arrives as -3 from
        // COALESCE.
        if (regler.harTilgang(modul, -2, PostVerdi::heltall(q.value(1), -3)))
            synlige.append(q.value(0).toInt());
    }
    // The error is checked after the loop because next() also stops on a fetch error, which would
    // otherwise pass as a shorter list.
    if (q.lastError().isValid()) {
        loggSqlFeil(tekst, q.lastError());
        return std::nullopt;
    }
    return synlige;
}

}
