/*
 * Writes a new participant for an existing contact inside one transaction. It first checks that
 * the contact is live and is not already a live participant. It then inserts the participant row,
 * reads back its generated Id, and uses that Id to insert the responsible staff link and the first
 * agreement. Each step stops at the first failure and returns the result with only feil set,
 * without reaching fullfor. The helper kjor binds the named values, runs the statement, and on
 * failure logs it and fills in the user message.
 */
#include "deltakeroppretting.h"

#include "kontaktregister.h"

#include "foundation/postverdi.h"
#include "foundation/sqlfeil.h"
#include "foundation/sqlvalue.h"
#include "foundation/transaksjon.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// Reuses the caller's query object. feil is dereferenced without a check, so it must not be null;
// every caller here passes &r.feil.
bool kjor(QSqlQuery &q, const QString &sql, const QVariantMap &verdier, QString *feil)
{
    q.prepare(sql);
    for (auto it = verdier.cbegin(); it != verdier.cend(); ++it)
        q.bindValue(it.key(), it.value());
    if (q.exec())
        return true;
    loggSqlFeil(sql, q.lastError());
    *feil = QStringLiteral("Får ikke registrert kontakten som personal.\n") + q.lastError().text();
    return false;
}

}

DeltakerResultat OpprettDeltaker(const QSqlDatabase &db, const NyDeltaker &ny)
{
    DeltakerResultat r;
    Transaksjon tr(db);
    if (!tr.aktiv()) {
        r.feil = QStringLiteral("Får ikke registrert kontakten som personal.\n") + tr.feil();
        return r;
    }
    QSqlQuery q(db);
    if (!kjor(q, QStringLiteral("SELECT COUNT(*) FROM d_Kontakt WHERE Id = :k AND COALESCE(Deleted, FALSE) = FALSE"),
              {{QStringLiteral(":k"), ny.kontaktId}}, &r.feil))
        return r;
    // COUNT(*) must be exactly 1; 0 means the contact is missing or in the recycle bin.
    if (!q.next() || PostVerdi::heltall(q.value(0)) != 1) {
        r.feil = QStringLiteral("Finner ikke kontakten som skal registreres som personal.");
        return r;
    }
    // Any positive id from the register means a live participant already exists for this contact.
    if (Kontaktregister::deltakerId(db, ny.kontaktId) > 0) {
        r.feil = QStringLiteral("Kontakten er allerede registrert som personal.");
        return r;
    }
    if (!kjor(q, QStringLiteral("INSERT INTO d_Deltaker (KontaktId, Aktiv, EierId, Dato) VALUES (:k, :aktiv, :eier, :dato) RETURNING Id"),
              {{QStringLiteral(":k"), ny.kontaktId}, {QStringLiteral(":aktiv"), SqlValue::logical(true)},
               {QStringLiteral(":eier"), ny.eierId}, {QStringLiteral(":dato"), SqlValue::date(ny.dato)}},
              &r.feil)
        || !q.next())
        return r;
    // finish() releases the RETURNING result before the same query object is prepared for the next
    // insert.
    const int id = PostVerdi::heltall(q.value(0));
    q.finish();
    if (!kjor(q, QStringLiteral("INSERT INTO d_Deltaker_Ansvarlig (DeltakerId, AnsvarligId) VALUES (:d, :a)"),
              {{QStringLiteral(":d"), id}, {QStringLiteral(":a"), ny.ansvarligId}}, &r.feil))
        return r;
    // The agreement start and the salary start both get the same day as the participant row.
    if (!kjor(q, QStringLiteral("INSERT INTO d_Avtale (DeltakerId, DatoFra, LonnFraDato, AvdelingId) VALUES (:d, :dato, :dato2, :avd)"),
              {{QStringLiteral(":d"), id}, {QStringLiteral(":dato"), SqlValue::date(ny.dato)},
               {QStringLiteral(":dato2"), SqlValue::date(ny.dato)}, {QStringLiteral(":avd"), ny.avdelingId}},
              &r.feil))
        return r;
    // deltakerId is set only after the commit succeeds, so ok() is false on every earlier return.
    if (!tr.fullfor()) {
        r.feil = QStringLiteral("Får ikke registrert kontakten som personal.\n") + tr.feil();
        return r;
    }
    r.deltakerId = id;
    return r;
}
