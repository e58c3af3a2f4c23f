/*
 * Counts the rows that refer to a register row and turns the count into the text a refused delete
 * shows. antall() runs any COUNT query with one parameter and returns -1 after logging a failure.
 * avtaler() counts agreements on one column and phrases the answer, and the public functions only
 * pick the column and the subject.
 */
#include "registerbruk.h"

#include "foundation/sqlfeil.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

int antall(const QSqlDatabase &db, const QString &sql, int id)
{
    QSqlQuery q(db);
    // Prepare and exec failures both log and return -1, which keeps an unknown count apart from a
    // real 0.
    if (!q.prepare(sql)) {
        loggSqlFeil(sql, q.lastError());
        return -1;
    }
    q.addBindValue(id);
    if (!q.exec() || !q.next()) {
        loggSqlFeil(sql, q.lastError());
        return -1;
    }
    return q.value(0).toInt();
}

// The column is one of the three named in this file.
QString avtaler(const QSqlDatabase &db, const QString &kolonne, int id, const QString &hva)
{
    // The column name is joined into the SQL text; only the id is bound.
    const int n = antall(db, QStringLiteral("SELECT COUNT(*) FROM d_Avtale WHERE ") + kolonne + QStringLiteral(" = ?"), id);
    if (n < 0)
        return hva + QStringLiteral(" kan ikke slettes: får ikke sjekket om avtaler bruker den.");
    if (n == 0)
        return {};
    // With n = 1 the text reads '... er i bruk på 1 avtale og kan ikke slettes.', and with n = 3
    // it reads '... på 3 avtaler ...'.
    return hva + QStringLiteral(" er i bruk på ") + QString::number(n)
        + (n == 1 ? QStringLiteral(" avtale") : QStringLiteral(" avtaler")) + QStringLiteral(" og kan ikke slettes.");
}

}

namespace Registerbruk {

QString stilling(const QSqlDatabase &db, int id)
{
    return avtaler(db, QStringLiteral("StillingId"), id, QStringLiteral("Stillingen"));
}

QString timegruppe(const QSqlDatabase &db, int id)
{
    return avtaler(db, QStringLiteral("TimerPrUke"), id, QStringLiteral("Timegruppen"));
}

QString lonnstrinn(const QSqlDatabase &db, int id)
{
    return avtaler(db, QStringLiteral("Lonn"), id, QStringLiteral("Lønnstrinnet"));
}

int turnusDeltakere(const QSqlDatabase &db, int turnusId)
{
    // The result of antall() is returned as is, so failure gives -1. A participant with several
    // assignments to the plan counts once.
    return antall(db,
                  QStringLiteral("SELECT COUNT(DISTINCT DeltakerId) FROM d_AvtaleTurnus WHERE TurnusId = ? "
                                 "AND (Deleted IS NULL OR Deleted = FALSE)"),
                  turnusId);
}

}
