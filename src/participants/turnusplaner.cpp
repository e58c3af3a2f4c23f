/*
 * Reads the shift plans that a participant's assignment grid may name into a list sorted by name
 * and then Id. A single query takes every offered plan (not deleted, and either a company plan or
 * the participant's own) together with every plan that a live assignment of the participant
 * already names. It flags the offered ones through tilbudt. On any error the list is left empty
 * and the function returns false.
 */
#include "turnusplaner.h"

#include "foundation/postverdi.h"
#include "foundation/sqlfeil.h"
#include "foundation/sqlparametre.h"

#include <QSqlError>
#include <QSqlQuery>

namespace Turnusplaner {

bool les(const QSqlDatabase &db, int deltakerId, QList<Turnusplan> *planer, QString *feil)
{
    planer->clear();
    const QString sql = QStringLiteral(
        "SELECT t.Id, t.Navn, t.AntUker, t.TimPrUke, "
        "CASE WHEN (t.Deleted IS NULL OR t.Deleted = FALSE) "
        "AND (t.BedriftTurnus = TRUE OR t.DeltakerId = :deltaker) THEN 1 ELSE 0 END AS Tilbudt "
        "FROM d_Turnus t "
        "WHERE ((t.Deleted IS NULL OR t.Deleted = FALSE) AND (t.BedriftTurnus = TRUE OR t.DeltakerId = :deltaker2)) "
        "OR t.Id IN (SELECT a.TurnusId FROM d_AvtaleTurnus a WHERE a.DeltakerId = :deltaker3 "
        "AND (a.Deleted IS NULL OR a.Deleted = FALSE)) "
        "ORDER BY t.Navn, t.Id");
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // The same participant id is bound under three names, one for each placeholder in the query.
    const SqlParametre verdier(QVariantMap {{QStringLiteral(":deltaker"), deltakerId},
                                            {QStringLiteral(":deltaker2"), deltakerId},
                                            {QStringLiteral(":deltaker3"), deltakerId}});
    bool ok = verdier.kjor(q, sql);
    while (ok && q.next()) {
        Turnusplan p;
        p.id = q.value(0).toInt();
        p.navn = PostVerdi::tekst(q.value(1));
        p.antUker = PostVerdi::heltall(q.value(2));
        p.timPrUke = Decimal4::fromVariant(q.value(3));
        p.tilbudt = q.value(4).toInt() == 1;
        planer->append(p);
    }
    // An error raised while stepping through the rows also counts as a failure. The message is
    // written only when feil is given.
    if (!ok || q.lastError().isValid()) {
        loggSqlFeil(sql, q.lastError());
        if (feil)
            *feil = q.lastError().text();
        planer->clear();
        return false;
    }
    return true;
}

}
