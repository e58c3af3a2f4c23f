/*
 * Supplies the access-group list with its query and a condition that hides deleted groups, and
 * counts a group's users before the screen acts on it.
 */
#include "tilgangsgruppeliste.h"

#include "foundation/sqlbetingelse.h"
#include "foundation/sqlfeil.h"

#include <QSqlError>
#include <QSqlQuery>

namespace Tilgangsgruppeliste {

QString grunnSql()
{
    return QStringLiteral("SELECT * FROM d_Gruppe_Tilgang_Grupper <hvor> ORDER BY Id, GruppeNavn");
}

void leggTil(SqlBetingelse &betingelse)
{
    betingelse.leggTil(QStringLiteral("(Deleted IS NULL OR Deleted = FALSE)"));
}

int antallBrukere(const QSqlDatabase &db, int gruppeId)
{
    const QString sql = QStringLiteral(
        "SELECT COUNT(*) FROM d_Bruker WHERE Tilgang = :gruppe AND COALESCE(Deleted, FALSE) = FALSE");
    QSqlQuery q(db);
    if (!q.prepare(sql)) {
        loggSqlFeil(sql, q.lastError());
        return -1;
    }
    q.bindValue(QStringLiteral(":gruppe"), gruppeId);
    if (!q.exec() || !q.next()) {
        loggSqlFeil(sql, q.lastError());
        return -1;
    }
    return q.value(0).toInt();
}

}
