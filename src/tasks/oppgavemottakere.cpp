/*
 * Reads the possible task recipients from d_Bruker in one query and returns them as id and
 * display-name pairs.
 */
#include "oppgavemottakere.h"

#include "foundation/logfile.h"

#include <QSqlError>
#include <QSqlQuery>

namespace Oppgavemottakere {

QList<Mottaker> les(const QSqlDatabase &db)
{
    QList<Mottaker> liste;
    QSqlQuery q(db);
    // A KortNavn that is NULL, empty or only spaces falls back to Brukernavn, both for the shown
    // name and for the Norwegian ICU sort. Id orders equal names.
    const QString sql = QStringLiteral(
        "SELECT Id, COALESCE(NULLIF(TRIM(KortNavn), ''), Brukernavn) AS Navn FROM d_Bruker "
        "WHERE (Deleted IS NULL OR Deleted = FALSE) AND (Sperret IS NULL OR Sperret = FALSE) "
        "ORDER BY COALESCE(NULLIF(TRIM(KortNavn), ''), Brukernavn) COLLATE \"nb-NO-x-icu\", Id");
    // A failed query is logged and gives an empty list, the same result as when no user qualifies.
    if (!q.exec(sql)) {
        SkrivLogg(QStringLiteral("!FEIL! - Brukerne ble ikke lest: ") + q.lastError().text(), 1);
        return liste;
    }
    while (q.next())
        liste.append({q.value(0).toInt(), q.value(1).toString()});
    return liste;
}

}
