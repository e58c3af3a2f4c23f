/*
 * Builds the SQL text and named parameters for the two views of contact-group membership. Each
 * query pairs with a parameter map whose key matches its placeholder (:g or :k).
 */
#include "gruppemedlemskap.h"

#include "kontaktgrupper.h"
#include "kontaktnavn.h"
#include "kontakttilgang.h"

namespace Gruppemedlemskap {

QString medlemmerSql(const TilgangsRegler &regler)
{
    // An empty condition means every contact is visible, so no AND is appended.
    QString synlig = KontaktTilgang::betingelse(regler, QStringLiteral("k.EierId"));
    if (!synlig.isEmpty())
        synlig = QStringLiteral(" AND ") + synlig;
    const QString navn = KontaktNavnSql(QStringLiteral("k"));
    // The name expression is repeated in parentheses in ORDER BY rather than sorted by its alias,
    // so COLLATE can apply; kg.Id breaks ties between equal names.
    return QStringLiteral("SELECT kg.Id, kg.KontaktId, ") + navn
           + QStringLiteral(" AS Kontakt, kg.Merknad FROM d_KontaktGruppe kg "
                            "JOIN d_Kontakt k ON k.Id = kg.KontaktId WHERE kg.GruppeId = :g AND ")
           + Kontaktgrupper::levendeMedlemSql() + synlig + QStringLiteral(" ORDER BY (") + navn
           + QStringLiteral(") COLLATE \"nb-NO-x-icu\", kg.Id");
}

QVariantMap medlemmerParametre(int gruppeId)
{
    return {{QStringLiteral(":g"), gruppeId}};
}

QString grupperSql()
{
    // Only the membership and group recycle-bin flags are tested here; the contact is fixed by :k.
    return QStringLiteral("SELECT kg.Id, kg.GruppeId, TRIM(g.Tekst) AS Gruppe, kg.Merknad FROM d_KontaktGruppe kg "
                          "JOIN d_Grupper g ON g.Id = kg.GruppeId WHERE kg.KontaktId = :k "
                          "AND COALESCE(kg.Deleted, FALSE) = FALSE AND COALESCE(g.Deleted, FALSE) = FALSE "
                          "ORDER BY TRIM(g.Tekst) COLLATE \"nb-NO-x-icu\", kg.Id");
}

QVariantMap grupperParametre(int kontaktId)
{
    return {{QStringLiteral(":k"), kontaktId}};
}

}
