/*
 * Loads one task, together with the names of what it relates to, in a single joined query, and
 * maps the columns into Oppgave by position. Rows marked Deleted and rows that are not tasks are
 * not found. The history is withheld when Loggregler says the task is locked for the reading user.
 */
#include "oppgaveleser.h"

#include "participants/loggregler.h"

#include "foundation/logfile.h"
#include "foundation/sqlparametre.h"
#include "foundation/sqlvalue.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// COALESCE turns absent relations into 0, so the Id fields read as 0 and not as null. Column 18 is
// the contact's display name: "Etternavn, Fornavn" for a person (or an unknown Person flag) with a
// first name, otherwise the surname alone. The sender's full name is reached through d_Bruker,
// d_Deltaker and d_Kontakt. tb and fb give the owner's and the sender's short names at 23 and 24.
const QString Sql = QStringLiteral(
    "SELECT l.Id, l.Tittel, COALESCE(l.BrukerId, 0), COALESCE(l.FraBrukerId, 0), COALESCE(l.DeltakerId, 0), "
    "COALESCE(l.KontaktId, 0), COALESCE(l.FirmaId, 0), COALESCE(l.Retning, 0), COALESCE(l.TypeId, 0), "
    "l.Lest, l.Flagg, l.Utfort, l.Privat, l.DatoFrist, l.DatoReg, l.DatoEndret, l.DatoBehandles, l.Historikk, "
    "COALESCE(TRIM(k.Etternavn), '') || CASE WHEN COALESCE(k.Person, TRUE) = TRUE AND COALESCE(TRIM(k.Fornavn), '') <> '' "
    "THEN ', ' || TRIM(k.Fornavn) ELSE '' END, "
    "d.Fornavn, d.Etternavn, f.Etternavn, "
    "TRIM(COALESCE(TRIM(bk.Fornavn), '') || ' ' || COALESCE(TRIM(bk.Etternavn), '')), "
    "tb.KortNavn, fb.KortNavn "
    "FROM d_Logg l "
    "LEFT JOIN d_Kontakt k ON k.Id = l.KontaktId "
    "LEFT JOIN d_Deltaker dk ON dk.Id = l.DeltakerId "
    "LEFT JOIN d_Kontakt d ON d.Id = dk.KontaktId "
    "LEFT JOIN d_Kontakt f ON f.Id = l.FirmaId "
    "LEFT JOIN d_Bruker tb ON tb.Id = l.BrukerId "
    "LEFT JOIN d_Bruker fb ON fb.Id = l.FraBrukerId "
    "LEFT JOIN d_Deltaker bd ON bd.Id = fb.KontaktId "
    "LEFT JOIN d_Kontakt bk ON bk.Id = bd.KontaktId "
    "WHERE l.Id = ? AND l.Oppgave = TRUE AND (l.Deleted IS NULL OR l.Deleted = FALSE)");

}

namespace Oppgaveleser {

std::optional<Oppgave> les(const QSqlDatabase &db, int id, int brukerId)
{
    // An Id of zero or below gives nullopt without running a query.
    if (id <= 0)
        return std::nullopt;
    QSqlQuery q(db);
    if (!SqlParametre(QVariantList {id}).kjor(q, Sql)) {
        // A query failure is only logged; like a missing row it gives nullopt, so the caller
        // cannot tell the two apart.
        SkrivLogg(QStringLiteral("!FEIL! - Oppgaven ble ikke lest: ") + q.lastError().text(), 1);
        return std::nullopt;
    }
    if (!q.next())
        return std::nullopt;
    Oppgave o;
    o.id = q.value(0).toInt();
    o.tittel = q.value(1).toString();
    o.brukerId = q.value(2).toInt();
    o.fraBrukerId = q.value(3).toInt();
    o.deltakerId = q.value(4).toInt();
    o.kontaktId = q.value(5).toInt();
    o.firmaId = q.value(6).toInt();
    o.retning = q.value(7).toInt();
    o.typeId = q.value(8).toInt();
    o.lest = SqlValue::toLogical(q.value(9));
    o.flagg = SqlValue::toLogical(q.value(10));
    o.utfort = SqlValue::toLogical(q.value(11));
    o.privat = SqlValue::toLogical(q.value(12));
    o.datoFrist = SqlValue::toDate(q.value(13));
    o.datoReg = SqlValue::toTimestamp(q.value(14));
    o.datoEndret = SqlValue::toTimestamp(q.value(15));
    o.datoBehandles = SqlValue::toTimestamp(q.value(16));
    // The lock is judged from the row's Id, owner and Privat flag against the reading user.
    o.sperret = Loggregler::sperret({o.id, o.brukerId, o.privat}, brukerId);
    if (!o.sperret)
        o.historikk = q.value(17).toString();
    // The contact name is read only when the task has a contact.
    o.kontaktNavn = o.kontaktId != 0 ? q.value(18).toString() : QString();
    o.deltakerFornavn = q.value(19).toString().trimmed();
    o.deltakerEtternavn = q.value(20).toString().trimmed();
    o.firmaNavn = q.value(21).toString().trimmed();
    o.fraNavn = q.value(22).toString().trimmed();
    // When the sender has no full name, their short name (column 24) is used instead.
    if (o.fraNavn.isEmpty())
        o.fraNavn = q.value(24).toString().trimmed();
    o.tilBruker = q.value(23).toString().trimmed();
    return o;
}

}
