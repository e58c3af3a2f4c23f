/*
 * Counts one participant's live self-certification notices whose end date falls within a look-back
 * window that starts from dag.
 */
#include "egenmeldinger.h"

#include "fravertyper.h"

#include "foundation/datorutiner.h"
#include "foundation/sqlfeil.h"
#include "foundation/sqlparametre.h"

#include <QSqlError>
#include <QSqlQuery>

int TellEgenmeldinger(const QSqlDatabase &db, int deltakerId, int maneder, const QDate &dag, QString *feil)
{
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM d_FraverMelding "
                                       "WHERE DeltakerId = :deltaker AND MeldingTypeId = :type "
                                       "AND MeldingDatoTil >= :grense AND (Deleted IS NULL OR Deleted = FALSE)");
    QSqlQuery q(db);
    // addMonths keeps the day when it can and otherwise uses the month's last day. A 31st moved
    // back into a 30-day month therefore lands on the 30th.
    const SqlParametre verdier(QVariantMap {{QStringLiteral(":deltaker"), deltakerId},
                                            {QStringLiteral(":type"), Fravertyper::Egenmelding},
                                            {QStringLiteral(":grense"), SqlDato(dag.addMonths(-maneder))}});
    // A failed run and an empty result both give -1. The error is always logged but copied to
    // *feil only when feil is given.
    if (!verdier.kjor(q, sql) || !q.next()) {
        loggSqlFeil(sql, q.lastError());
        if (feil)
            *feil = q.lastError().text();
        return -1;
    }
    return q.value(0).toInt();
}
