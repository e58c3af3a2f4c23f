/*
 * Runs InnloggingsSporring forward-only and collects its rows. A failed exec and an error while
 * fetching rows both give nullopt, so a partly read table is never passed on as the user list.
 */
#include "innloggingsrader.h"

#include "innloggingssporring.h"
#include "foundation/sqlfeil.h"

#include <QSqlQuery>

namespace InnloggingsRader {

std::optional<QList<QSqlRecord>> les(const QSqlDatabase &db)
{
    const QString tekst = QString::fromUtf8(InnloggingsSporring);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(tekst)) {
        loggSqlFeil(tekst, q.lastError());
        return std::nullopt;
    }
    QList<QSqlRecord> rader;
    while (q.next())
        rader.append(q.record());
    if (q.lastError().isValid()) {
        loggSqlFeil(tekst, q.lastError());
        return std::nullopt;
    }
    return rader;
}

}
