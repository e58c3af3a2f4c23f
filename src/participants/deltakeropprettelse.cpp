/*
 * Registers a contact as a participant inside one transaction. skriv checks that the contact
 * exists and is no participant yet, then inserts the participant row, its responsible staff member
 * and a first agreement, and commits. kjor prepares, binds and runs each statement and builds the
 * Norwegian message on failure. opprett wraps skriv and clears the message on success.
 * lesOppslagIgjen is a separate call that refreshes the lookup lists.
 */
#include "deltakeropprettelse.h"

#include "contacts/kontaktregister.h"

#include "foundation/postverdi.h"
#include "foundation/sqlfeil.h"
#include "foundation/sqlvalue.h"
#include "foundation/tdmdata.h"
#include "foundation/transaksjon.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

const QString IkkeRegistrert = QStringLiteral("Får ikke registrert kontakten som personal.\n");
const QString AlleredePersonal = QStringLiteral("Kontakten er allerede registrert som personal.");

// Binds each named value from the map. On failure it logs the SQL and puts IkkeRegistrert plus the
// driver's text in *feil, so feil must not be null.
bool kjor(QSqlQuery &q, const QString &sql, const QVariantMap &verdier, QString *feil)
{
    q.prepare(sql);
    for (auto it = verdier.cbegin(); it != verdier.cend(); ++it)
        q.bindValue(it.key(), it.value());
    if (q.exec())
        return true;
    loggSqlFeil(sql, q.lastError());
    *feil = IkkeRegistrert + q.lastError().text();
    return false;
}

int skriv(const QSqlDatabase &db, const Deltakeropprettelse::Valg &valg, QString *feil)
{
    Transaksjon tr(db);
    if (!tr.aktiv()) {
        *feil = IkkeRegistrert + tr.feil();
        return 0;
    }
    QSqlQuery q(db);
    // COUNT(*) gives one row, and its value must be 1. A missing id or a contact with Deleted TRUE
    // gives the "Finner ikke" message, while a NULL Deleted counts as live through COALESCE.
    if (!kjor(q, QStringLiteral("SELECT COUNT(*) FROM d_Kontakt WHERE Id = :k AND COALESCE(Deleted, FALSE) = FALSE"),
              {{QStringLiteral(":k"), valg.kontaktId}}, feil))
        return 0;
    if (!q.next() || PostVerdi::heltall(q.value(0)) != 1) {
        *feil = QStringLiteral("Finner ikke kontakten som skal registreres som personal.");
        return 0;
    }
    // Checked inside the transaction before any insert. Any positive id means the contact is
    // already a participant.
    if (Kontaktregister::deltakerId(db, valg.kontaktId) > 0) {
        *feil = AlleredePersonal;
        return 0;
    }
    if (!kjor(q, QStringLiteral("INSERT INTO d_Deltaker (KontaktId, Aktiv, EierId, Dato) VALUES (:k, :aktiv, :eier, :dato) RETURNING Id"),
              {{QStringLiteral(":k"), valg.kontaktId}, {QStringLiteral(":aktiv"), SqlValue::logical(true)},
               {QStringLiteral(":eier"), valg.eierId}, {QStringLiteral(":dato"), SqlValue::date(valg.idag)}},
              feil)
        || !q.next()) {
        // Another workstation made the same person a participant after the
        // check above: the unique index refused this row.
        q.finish();
        // finish() releases the failed statement before the rollback. The contact is then looked
        // up again, and the message becomes AlleredePersonal only if it now is a participant.
        tr.rullTilbake();
        if (Kontaktregister::deltakerId(db, valg.kontaktId) > 0)
            *feil = AlleredePersonal;
        return 0;
    }
    // RETURNING Id gives the new key. finish() frees q before the same query object is prepared
    // again.
    const int id = PostVerdi::heltall(q.value(0));
    q.finish();
    // The new participant gets the staff member from valg.ansvarligId as responsible.
    if (!kjor(q, QStringLiteral("INSERT INTO d_Deltaker_Ansvarlig (DeltakerId, AnsvarligId) VALUES (:d, :a)"),
              {{QStringLiteral(":d"), id}, {QStringLiteral(":a"), valg.ansvarligId}}, feil))
        return 0;
    // The first agreement and its wages both start on idag. qMax turns the rights -1 and -2 into
    // 0, so avdelingId -2 is stored as 0, while 7 stays 7.
    if (!kjor(q, QStringLiteral("INSERT INTO d_Avtale (DeltakerId, DatoFra, LonnFraDato, AvdelingId) VALUES (:d, :dato, :dato2, :avd)"),
              {{QStringLiteral(":d"), id}, {QStringLiteral(":dato"), SqlValue::date(valg.idag)},
               {QStringLiteral(":dato2"), SqlValue::date(valg.idag)}, {QStringLiteral(":avd"), qMax(0, valg.avdelingId)}},
              feil))
        return 0;
    // The id is returned only after the commit; a failed commit gives 0 with the transaction's
    // message.
    if (!tr.fullfor()) {
        *feil = IkkeRegistrert + tr.feil();
        return 0;
    }
    return id;
}

}

// Uses a local message, so a null feil is allowed. On success *feil is cleared; on failure it gets
// skriv's text.
int Deltakeropprettelse::opprett(const QSqlDatabase &db, const Valg &valg, QString *feil)
{
    QString melding;
    const int id = skriv(db, valg, &melding);
    if (feil)
        *feil = id > 0 ? QString() : melding;
    return id;
}

// Asks TdmData to refresh each of the four named lookups in turn.
void Deltakeropprettelse::lesOppslagIgjen(TdmData &data)
{
    for (const QString &navn : {QStringLiteral("sqlLkUpDeltaker"), QStringLiteral("sqlLkUpDeltKontakt"),
                                QStringLiteral("sqlLkPersonal"), QStringLiteral("sqlLkUpAnsatt")})
        data.oppdaterOppslag(navn);
}
