/*
 * Loads id/text pairs for the contact form's drop-downs. One helper runs an unparameterised query
 * and reads the first column as the id and the second as the text.
 */
#include "kontaktvalg.h"

#include "foundation/postverdi.h"
#include "foundation/sqlfeil.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

QList<Kontaktvalg::Valg> les(const QSqlDatabase &db, const QString &sql)
{
    QList<Kontaktvalg::Valg> valg;
    QSqlQuery q(db);
    // On failure the list is returned empty after the error is logged.
    if (!q.exec(sql)) {
        loggSqlFeil(sql, q.lastError());
        return valg;
    }
    while (q.next())
        valg.append({PostVerdi::heltall(q.value(0)), PostVerdi::tekst(q.value(1))});
    return valg;
}

}

QList<Kontaktvalg::Valg> Kontaktvalg::land(const QSqlDatabase &db)
{
    return les(db, QStringLiteral("SELECT Id, Land FROM s_Land ORDER BY Land COLLATE \"nb-NO-x-icu\", Id"));
}

QList<Kontaktvalg::Valg> Kontaktvalg::grupper(const QSqlDatabase &db)
{
    return les(db, QStringLiteral("SELECT Id, Tekst FROM d_Grupper WHERE COALESCE(Deleted, FALSE) = FALSE ORDER BY Tekst COLLATE \"nb-NO-x-icu\", Id"));
}
