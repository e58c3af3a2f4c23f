/*
 * Reads and changes the companies linked to an agreement in d_DeltakerBistand. For the grid,
 * lagModell comes first, then les, which runs listeSql with :avtale bound and fills the display
 * names of the two contact columns; visNavn adds a name later. leggTil, slett and sett instead run
 * single statements on the given connection through kjor, which logs and reports a failed
 * statement.
 */
#include "bistandsbedrifter.h"

#include "contacts/kontaktnavn.h"

#include "foundation/logfile.h"
#include "foundation/sqlvalue.h"

#include <QSqlError>
#include <QSqlQuery>

namespace Bistandsbedrifter {

namespace {

bool kjor(QSqlQuery &q, QString *feil)
{
    if (q.exec())
        return true;
    // A failed statement is logged at level 0 with its SQL and the error text; only the error text
    // goes to *feil, when given.
    SkrivLogg(QStringLiteral("*** Feil ved kjøring av sql: ") + q.lastQuery() + QStringLiteral("\n") + q.lastError().text(), 0);
    if (feil)
        *feil = q.lastError().text();
    return false;
}

}

QString listeSql()
{
    // The company name is trimmed and NULL becomes empty, so a link with no company sorts under
    // the empty name; b.Id breaks ties between equal names.
    return QStringLiteral(
               "SELECT b.Id, b.DeltakerId, b.TiltakId, b.BedriftId, COALESCE(TRIM(k.Etternavn), '') AS Bedrift, "
               "b.KontaktId, %1 AS Kontaktperson, b.AnsvarligId, %2 AS AnsvarligNavn, b.Aktiv "
               "FROM d_DeltakerBistand b LEFT JOIN d_Kontakt k ON k.Id = b.BedriftId "
               "LEFT JOIN d_Kontakt kp ON kp.Id = b.KontaktId LEFT JOIN d_Kontakt ka ON ka.Id = b.AnsvarligId "
               "WHERE b.TiltakId = :avtale ORDER BY COALESCE(TRIM(k.Etternavn), '') COLLATE \"nb-NO-x-icu\", b.Id")
        .arg(KontaktFulltNavnSql(QStringLiteral("kp")), KontaktFulltNavnSql(QStringLiteral("ka")));
}

namespace {

const QString Tabell = QStringLiteral("d_DeltakerBistand");

QList<Datasettkolonne> felter()
{
    return {{QStringLiteral("DeltakerId"), QStringLiteral("Deltaker")},
            {QStringLiteral("TiltakId"), QStringLiteral("Tiltak")},
            {QStringLiteral("BedriftId"), QStringLiteral("Ekstern bedrift")}};
}

// The name column the statement gives for each contact column.
QString navnefelt(Kolonne kolonne)
{
    // Any column other than Kontaktperson maps to AnsvarligNavn.
    return kolonne == Kontaktperson ? QStringLiteral("Kontaktperson") : QStringLiteral("AnsvarligNavn");
}

}

QList<RedigerbarKolonne> kolonner()
{
    return {{QStringLiteral("Bedrift"), QStringLiteral("Ekstern bedrift")},
            {QStringLiteral("KontaktId"), QStringLiteral("Kontaktperson"), true},
            {QStringLiteral("AnsvarligId"), QStringLiteral("Ansvarlig"), true},
            {QStringLiteral("Aktiv"), QStringLiteral("Aktiv"), true}};
}

Datasettbeskrivelse datasettbeskrivelse()
{
    return RedigerbarModell::datasettbeskrivelse(Tabell, felter(), kolonner(), RedigerbarModell::Sletting::Helt);
}

RedigerbarModell *lagModell(const QString &forbindelse, QObject *parent)
{
    return new RedigerbarModell(forbindelse, Tabell, felter(), kolonner(), RedigerbarModell::Sletting::Helt, parent);
}

bool les(RedigerbarModell &modell, int avtaleId)
{
    modell.settSql(listeSql(), listeParametre(avtaleId));
    const bool ok = modell.les();
    // The display lists are built even when the read fails, from whatever rows the model then
    // holds; ok is returned afterwards.
    for (Kolonne k : {Kontaktperson, Ansvarlig}) {
        // No contact chosen (0 or NULL) shows blank.
        QList<Kolonnevalg> navn {{0, QString()}};
        for (int rad = 0; rad < modell.rowCount(); ++rad) {
            // The id comes from the column's field, KontaktId or AnsvarligId, and the name from
            // the statement's matching name column; ids of 0 or below are left out.
            const QVariant id = modell.verdi(rad, kolonner()[k].felt);
            if (!id.isNull() && id.toInt() > 0)
                navn.append({id.toInt(), modell.verdi(rad, navnefelt(k)).toString().trimmed()});
        }
        modell.settVisningstekster(k, navn);
    }
    return ok;
}

QVariantMap nyRad(int deltakerId, int avtaleId, int bedriftId)
{
    return {{QStringLiteral("DeltakerId"), deltakerId},
            {QStringLiteral("TiltakId"), avtaleId},
            {QStringLiteral("BedriftId"), bedriftId},
            {QStringLiteral("Aktiv"), true}};
}

void visNavn(RedigerbarModell &modell, Kolonne kolonne, int id, const QString &navn)
{
    // The new pair is appended to the column's current texts without removing an earlier entry for
    // the same id.
    QList<Kolonnevalg> tekster = modell.kolonner().value(kolonne).visningstekster;
    tekster.append({id, navn});
    modell.settVisningstekster(kolonne, tekster);
}

QVariantMap listeParametre(int avtaleId)
{
    return {{QStringLiteral(":avtale"), avtaleId}};
}

int leggTil(const QSqlDatabase &db, int deltakerId, int avtaleId, int bedriftId, QString *feil)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO d_DeltakerBistand (DeltakerId, TiltakId, BedriftId, Aktiv) "
                             "VALUES (:deltaker, :avtale, :bedrift, :aktiv) RETURNING Id"));
    q.bindValue(QStringLiteral(":deltaker"), deltakerId);
    q.bindValue(QStringLiteral(":avtale"), avtaleId);
    q.bindValue(QStringLiteral(":bedrift"), bedriftId);
    // Aktiv is bound through SqlValue::logical rather than as a bare bool.
    q.bindValue(QStringLiteral(":aktiv"), SqlValue::logical(true));
    // -1 when the insert fails or returns no row; otherwise the Id given by RETURNING.
    if (!kjor(q, feil) || !q.next())
        return -1;
    return q.value(0).toInt();
}

bool slett(const QSqlDatabase &db, int id, QString *feil)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("DELETE FROM d_DeltakerBistand WHERE Id = :id"));
    q.bindValue(QStringLiteral(":id"), id);
    return kjor(q, feil);
}

bool sett(const QSqlDatabase &db, int id, const QString &kolonne, const QVariant &verdi, QString *feil)
{
    QString sql;
    QVariant bundet = verdi;
    // Each allowed column has its own fixed statement, so the column name is never put into the
    // SQL text.
    if (kolonne == QLatin1String("KontaktId")) {
        sql = QStringLiteral("UPDATE d_DeltakerBistand SET KontaktId = :v WHERE Id = :id");
    } else if (kolonne == QLatin1String("AnsvarligId")) {
        sql = QStringLiteral("UPDATE d_DeltakerBistand SET AnsvarligId = :v WHERE Id = :id");
    } else if (kolonne == QLatin1String("Aktiv")) {
        sql = QStringLiteral("UPDATE d_DeltakerBistand SET Aktiv = :v WHERE Id = :id");
        // Aktiv is normalised: the value is read as a logical and bound back in the database's
        // logical form.
        bundet = SqlValue::logical(SqlValue::toLogical(verdi));
    } else {
        // An unknown column fails without touching the database.
        if (feil)
            *feil = QStringLiteral("Ukjent kolonne: ") + kolonne;
        return false;
    }
    QSqlQuery q(db);
    q.prepare(sql);
    q.bindValue(QStringLiteral(":v"), bundet);
    q.bindValue(QStringLiteral(":id"), id);
    return kjor(q, feil);
}

}
