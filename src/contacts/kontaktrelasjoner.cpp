/*
 * Supplies the relations page's query, keyed on the target contact (KontaktTilId), with its
 * matching :k parameter map.
 */
#include "kontaktrelasjoner.h"

namespace Kontaktrelasjoner {

QString sql()
{
    return QStringLiteral("SELECT Id, Navn, Rolle, TlfPriv, TlfArb, Mobil, Epost FROM d_KontaktRelasjon "
                          "WHERE KontaktTilId = :k AND COALESCE(Deleted, FALSE) = FALSE ORDER BY Id");
}

QVariantMap parametre(int kontaktId)
{
    return {{QStringLiteral(":k"), kontaktId}};
}

}
