/*
 * Builds the SQL for the users list, with each user's incomplete flag and the linked-staff test it
 * shares. The recycle-bin and search conditions are added through SqlBetingelse.
 */
#include "brukerliste.h"

#include "foundation/sqlbetingelse.h"

namespace Brukerliste {

namespace {

// Scheme 10: "Ordinære ansatte utenfor tiltaksordning (ORD)".
constexpr int AnsattOrdning = 10;

}

QString gyldigAnsattSql(const QString &kontaktIdUttrykk)
{
    // kontaktIdUttrykk is pasted into the SQL as it is. It must be a column or placeholder, such
    // as "b.KontaktId" or ":id", compared with d.Id.
    return QStringLiteral("EXISTS (SELECT 1 FROM d_Deltaker d WHERE d.Id = %1 AND COALESCE(d.Deleted, FALSE) = FALSE "
                          "AND EXISTS (SELECT 1 FROM d_Avtale a WHERE a.DeltakerId = d.Id AND a.OrdningId = %2 "
                          "AND COALESCE(a.Deleted, FALSE) = FALSE))")
        .arg(kontaktIdUttrykk)
        .arg(AnsattOrdning);
}

QString grunnSql()
{
    // Ufullstendig is 0 for a complete user and 1 otherwise. Rows sort by login name in Norwegian
    // collation, then by Id when names are equal.
    return QStringLiteral("SELECT b.Id, b.Brukernavn, CASE WHEN TRIM(COALESCE(b.Brukernavn, '')) <> '' "
                          "AND COALESCE(b.Sperret, FALSE) = FALSE AND ")
        + gyldigAnsattSql(QStringLiteral("b.KontaktId"))
        + QStringLiteral(" THEN 0 ELSE 1 END AS Ufullstendig FROM d_Bruker b <hvor> "
                         "ORDER BY b.Brukernavn COLLATE \"nb-NO-x-icu\", b.Id");
}

void leggTil(SqlBetingelse &betingelse, const QString &sokeTekst)
{
    betingelse.leggTil(QStringLiteral("COALESCE(b.Deleted, FALSE) = FALSE"));
    // Users with Synlig FALSE are hidden only while the search text is not blank. A NULL Synlig
    // counts as visible.
    if (!sokeTekst.trimmed().isEmpty())
        betingelse.leggTil(QStringLiteral("COALESCE(b.Synlig, TRUE) = TRUE"));
}

QStringList sokekolonner()
{
    return {QStringLiteral("b.Brukernavn")};
}

}
