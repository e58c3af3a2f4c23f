/*
 * Reads one participant's display name with a query bound to the id.
 */
#include "deltakernavn.h"

#include "contacts/kontaktnavn.h"

#include <QSqlQuery>

namespace Deltakernavn {

QString hent(const QSqlDatabase &db, int deltakerId)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT ") + KontaktNavnSql(QStringLiteral("k"))
              + QStringLiteral(" FROM d_Deltaker d JOIN d_Kontakt k ON k.Id = d.KontaktId WHERE d.Id = :id"));
    q.bindValue(QStringLiteral(":id"), deltakerId);
    // A failed query and a missing row both give the empty string.
    if (!q.exec() || !q.next())
        return {};
    return q.value(0).toString();
}

}
