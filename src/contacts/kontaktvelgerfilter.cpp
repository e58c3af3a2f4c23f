/*
 * Turns the contact list's on-screen choices into parts of a shared SqlBetingelse. The access
 * condition and the deleted test are always added; the status, name search and kind are added only
 * when the name page is active. The pointer overload turns missing rules into a condition that
 * matches nothing before delegating.
 */
#include "kontaktvelgerfilter.h"

#include "kontaktnavn.h"
#include "kontakttilgang.h"
#include "personnrsok.h"

#include "foundation/sqlbetingelse.h"

QString KontaktvelgerFilter::grunnSql()
{
    // Sorted by the computed name, in Norwegian order; the expression is
    // written out because PostgreSQL takes no COLLATE on an output name.
    const QString navn = KontaktNavnSql(QString());
    return QStringLiteral("SELECT Id, EierId, Fornavn, Etternavn, Fodselsdato, Person, Status, "
                          "Deleted, DeletedBy, DeletedDate, DeletedName, DeletedFrom, ")
           + navn + QStringLiteral(" AS Navn FROM d_Kontakt <hvor> ORDER BY (") + navn
           + QStringLiteral(") COLLATE \"nb-NO-x-icu\", Id");
}

void KontaktvelgerFilter::leggTil(SqlBetingelse &betingelse, const TilgangsRegler &regler) const
{
    // An empty result means every owner is visible, so nothing is added.
    const QString tilgang = KontaktTilgang::betingelse(regler, QStringLiteral("EierId"));
    if (!tilgang.isEmpty())
        betingelse.leggTil(tilgang);
    betingelse.leggTil(QStringLiteral("(Deleted IS NULL OR Deleted = FALSE)"));
    if (!navneside)
        return;

    // Status counts as active when it is NULL, blank, or "Aktiv" after trimming.
    if (visKunAktive)
        betingelse.leggTil(QStringLiteral("(Status IS NULL OR TRIM(Status) IN ('', 'Aktiv'))"));

    const QString sok = sokeTekst.trimmed();
    if (!sok.isEmpty()) {
        // The search text is bound, never pasted into the SQL. It is matched against "Etternavn,
        // Fornavn", with NULL parts taken as empty.
        QString del = QStringLiteral("vt_inneholder(COALESCE(Etternavn, '') || ', ' || COALESCE(Fornavn, ''), ")
                      + betingelse.nyParameter(sok) + QLatin1Char(')');
        // When the text also reads as a personal number, either match admits the row. The OR is
        // wrapped in parentheses so it stays one part beside the others.
        const QString personNr = PersonNrSok::del(betingelse, QString(), sok);
        if (!personNr.isEmpty())
            del = QLatin1Char('(') + del + QStringLiteral(" OR ") + personNr + QLatin1Char(')');
        betingelse.leggTil(del);
    }

    switch (type) {
    case Type::Alle:
        break;
    case Type::Kontakter:
        // A NULL Person flag counts as a person here, so such rows show under Kontakter but not
        // under Bedrifter.
        betingelse.leggTil(QStringLiteral("(Person IS NULL OR Person = TRUE)"));
        break;
    case Type::Bedrifter:
        betingelse.leggTil(QStringLiteral("Person = FALSE"));
        break;
    case Type::ErPersonal:
        // Only participants that are not deleted and are active count; a NULL Aktiv is taken as
        // active.
        betingelse.leggTil(QStringLiteral(
            "Id IN (SELECT dt.KontaktId FROM d_Deltaker dt WHERE dt.KontaktId IS NOT NULL "
            "AND (dt.Deleted IS NULL OR dt.Deleted = FALSE) AND (dt.Aktiv IS NULL OR dt.Aktiv = TRUE))"));
        break;
    }
}

void KontaktvelgerFilter::leggTil(SqlBetingelse &betingelse, const TilgangsRegler *regler) const
{
    if (!regler) {
        betingelse.leggTil(QStringLiteral("1=0"));
        return;
    }
    leggTil(betingelse, *regler);
}
