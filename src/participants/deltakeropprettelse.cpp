#include "deltakeropprettelse.h"

#include "foundation/logfile.h"
#include "foundation/sqlvalue.h"
#include "foundation/transaksjon.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// Runs one insert and gives the new row's Id (0 on failure, *feil set).
int settInn(const QSqlDatabase &db, const QString &sql, const QVariantList &verdier, QString *feil)
{
    QSqlQuery q(db);
    if (!q.prepare(sql)) {
        *feil = q.lastError().text().trimmed();
        return 0;
    }
    for (const QVariant &v : verdier)
        q.addBindValue(v);
    if (!q.exec()) {
        *feil = q.lastError().text().trimmed();
        SkrivLogg(QStringLiteral("*** Feil ved kjøring av sql: ") + sql + QStringLiteral(" (") + *feil + QLatin1Char(')'), 0);
        return 0;
    }
    const int id = q.next() ? q.value(0).toInt() : q.lastInsertId().toInt();
    if (id <= 0)
        *feil = QStringLiteral("Databasen ga ingen ny nøkkel.");
    return id;
}

}

QString Deltakeropprettelse::ikkeDeltakerBetingelse()
{
    return QStringLiteral("Id NOT IN (SELECT KontaktId FROM d_Deltaker WHERE (Deleted = FALSE OR Deleted IS NULL) "
                          "AND KontaktId IS NOT NULL)");
}

int Deltakeropprettelse::opprett(const QSqlDatabase &db, const Valg &valg, QString *feil)
{
    QString f;
    QString &melding = feil ? *feil : f;
    melding.clear();
    if (valg.kontaktId <= 0) {
        melding = QStringLiteral("Ingen kontakt er valgt.");
        return 0;
    }
    Transaksjon transaksjon(db);
    if (!transaksjon.aktiv()) {
        melding = transaksjon.feil();
        return 0;
    }
    const QVariant idag = SqlValue::date(valg.idag);
    const int deltakerId = settInn(db,
                                   QStringLiteral("INSERT INTO d_Deltaker (KontaktId, Aktiv, EierId, Dato) "
                                                  "VALUES (?, ?, ?, ?) RETURNING Id"),
                                   {valg.kontaktId, SqlValue::logical(true), valg.eierId, idag}, &melding);
    if (deltakerId <= 0)
        return 0;
    if (settInn(db, QStringLiteral("INSERT INTO d_Deltaker_Ansvarlig (DeltakerId, AnsvarligId) VALUES (?, ?) RETURNING Id"),
                {deltakerId, valg.ansvarligId}, &melding) <= 0)
        return 0;
    if (settInn(db,
                QStringLiteral("INSERT INTO d_Avtale (DeltakerId, DatoFra, LonnFraDato, AvdelingId) "
                               "VALUES (?, ?, ?, ?) RETURNING Id"),
                {deltakerId, idag, idag, valg.avdelingId}, &melding) <= 0)
        return 0;
    if (!transaksjon.fullfor()) {
        melding = transaksjon.feil();
        return 0;
    }
    return deltakerId;
}
