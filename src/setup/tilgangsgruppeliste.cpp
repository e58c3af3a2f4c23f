#include "tilgangsgruppeliste.h"

#include "foundation/sqlbetingelse.h"

namespace Tilgangsgruppeliste {

QString grunnSql()
{
    return QStringLiteral("SELECT * FROM d_Gruppe_Tilgang_Grupper <hvor> ORDER BY Id, GruppeNavn");
}

void leggTil(SqlBetingelse &betingelse)
{
    betingelse.leggTil(QStringLiteral("(Deleted IS NULL OR Deleted = FALSE)"));
}

}
