/*
 * Builds the editor heading from a journal row. hent reads the title, the task mark, the
 * registration time and both names in one query. lag then picks the prefix and appends the trimmed
 * title and the date.
 */
#include "editortittel.h"

#include "foundation/logfile.h"
#include "foundation/sqlparametre.h"
#include "foundation/sqlvalue.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// The LEFT JOINs keep the entry when it has no participant, no person or no contact. The missing
// names then come back NULL and end up empty.
const QString TittelSql = QStringLiteral(
    "SELECT L.Tittel, L.Oppgave, L.DatoReg, DK.Fornavn, DK.Etternavn, K.Fornavn, K.Etternavn "
    "FROM d_Logg L LEFT JOIN d_Deltaker D ON D.Id = L.DeltakerId "
    "LEFT JOIN d_Kontakt DK ON DK.Id = D.KontaktId LEFT JOIN d_Kontakt K ON K.Id = L.KontaktId "
    "WHERE L.Id = :id");

// Trims each part and then the whole, so NULL and "Aas" give "Aas" without a stray space, and two
// NULLs give empty.
QString navn(const QVariant &fornavn, const QVariant &etternavn)
{
    return (fornavn.toString().trimmed() + QLatin1Char(' ') + etternavn.toString().trimmed()).trimmed();
}

}

namespace Editortittel {

QString lag(const Rad &rad)
{
    QString forran;
    // The participant's name wins over the contact's, and the contact's over the task mark. With
    // no names and no task mark there is no prefix, only "Notat (dd.MM.yyyy)".
    if (!rad.deltakerNavn.isEmpty())
        forran = rad.deltakerNavn + QStringLiteral(": ");
    else if (!rad.kontaktNavn.isEmpty())
        forran = rad.kontaktNavn + QStringLiteral(": ");
    else if (rad.oppgave)
        forran = QStringLiteral("Oppgave: ");
    return forran + rad.tittel.trimmed() + QStringLiteral(" (") + rad.datoReg.toString(QStringLiteral("dd.MM.yyyy"))
        + QLatin1Char(')');
}

std::optional<QString> hent(const QSqlDatabase &db, int loggId)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // A failed run and a missing row are both logged at level 3. lastError is appended only when
    // it is valid, so a missing row logs the bare text.
    if (!SqlParametre(QVariantMap {{QStringLiteral(":id"), loggId}}).kjor(q, TittelSql) || !q.next()) {
        SkrivLogg(QStringLiteral("FEIL! Får ikke hentet ut tittel til editor") + (q.lastError().isValid()
                      ? QStringLiteral(": ") + q.lastError().text() : QString()),
                  3);
        return std::nullopt;
    }
    Rad rad;
    rad.tittel = q.value(0).toString();
    rad.oppgave = SqlValue::toLogical(q.value(1));
    rad.datoReg = SqlValue::toTimestamp(q.value(2));
    rad.deltakerNavn = navn(q.value(3), q.value(4));
    rad.kontaktNavn = navn(q.value(5), q.value(6));
    return lag(rad);
}

}
