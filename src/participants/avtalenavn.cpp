/*
 * Looks up one name or id for the agreement page with a single-value query. hent binds :id, runs
 * the query and returns the trimmed first column. It returns an empty string when the id is zero
 * or negative, the query fails or no row is found.
 */
#include "avtalenavn.h"

#include "contacts/kontaktnavn.h"

#include <QSqlQuery>

namespace Avtalenavn {

namespace {

QString hent(const QSqlDatabase &db, const QString &sql, int id)
{
    if (id <= 0)
        return {};
    QSqlQuery q(db);
    q.prepare(sql);
    q.bindValue(QStringLiteral(":id"), id);
    if (!q.exec() || !q.next())
        return {};
    return q.value(0).toString().trimmed();
}

}

QString personal(const QSqlDatabase &db, int deltakerId)
{
    return hent(db,
                QStringLiteral("SELECT ") + KontaktFulltNavnSql(QStringLiteral("k"))
                    + QStringLiteral(" FROM d_Deltaker d JOIN d_Kontakt k ON k.Id = d.KontaktId WHERE d.Id = :id"),
                deltakerId);
}

int personalKontakt(const QSqlDatabase &db, int deltakerId)
{
    // The contact id comes back as text and is turned into an int, so an empty result gives 0.
    return hent(db, QStringLiteral("SELECT KontaktId FROM d_Deltaker WHERE Id = :id"), deltakerId).toInt();
}

QString kontakt(const QSqlDatabase &db, int kontaktId)
{
    return hent(db,
                QStringLiteral("SELECT ") + KontaktFulltNavnSql(QStringLiteral("k"))
                    + QStringLiteral(" FROM d_Kontakt k WHERE k.Id = :id"),
                kontaktId);
}

}
