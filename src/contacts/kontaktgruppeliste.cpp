/*
 * Provides the group list's query text and its fixed condition. The query's "<hvor>" is left for
 * the caller's SqlBetingelse, to which leggTil adds the recycle-bin test for groups.
 */
#include "kontaktgruppeliste.h"

#include "kontaktgrupper.h"
#include "kontakttilgang.h"

#include "foundation/sqlbetingelse.h"

namespace Kontaktgruppeliste {

QString grunnSql(const TilgangsRegler &regler)
{
    // Visibility is applied inside the counting subquery, so a group's count covers only members
    // the user may see; the groups themselves are not filtered by it. The LEFT JOIN with COALESCE
    // gives 0 for a group with no such members instead of dropping the group.
    QString synlig = KontaktTilgang::betingelse(regler, QStringLiteral("k.EierId"));
    if (!synlig.isEmpty())
        synlig = QStringLiteral(" AND ") + synlig;
    // One grouped count for the whole list, joined by group id.
    return QStringLiteral("SELECT g.Id, g.Tekst, COALESCE(a.Antall, 0) AS Antall FROM d_Grupper g "
                          "LEFT JOIN (SELECT kg.GruppeId, COUNT(*) AS Antall FROM d_KontaktGruppe kg "
                          "JOIN d_Kontakt k ON k.Id = kg.KontaktId WHERE ")
           + Kontaktgrupper::levendeMedlemSql() + synlig
           + QStringLiteral(" GROUP BY kg.GruppeId) a ON a.GruppeId = g.Id <hvor> ORDER BY g.Tekst COLLATE \"nb-NO-x-icu\", g.Id");
}

void leggTil(SqlBetingelse &betingelse)
{
    betingelse.leggTil(QStringLiteral("COALESCE(g.Deleted, FALSE) = FALSE"));
}

}
