/*
 * Builds the task list's base statement and adds its filter conditions to a SqlBetingelse.
 * grunnSql leaves the "<hvor>" marker in place for the condition that leggTil builds.
 */
#include "oppgaveliste.h"

#include "foundation/sqlbetingelse.h"
#include "foundation/sqlvalue.h"

namespace Oppgaveliste {

QString grunnSql()
{
    // The CASE ranks Flagg FALSE as 1, NULL as 2 and TRUE as 3. Id DESC orders rows that share a
    // DatoReg.
    return QStringLiteral("SELECT ") + QLatin1String(Kolonner)
        + QStringLiteral(" FROM d_Logg <hvor> ORDER BY CASE WHEN Flagg = FALSE THEN 1 WHEN Flagg IS NULL THEN 2 "
                         "ELSE 3 END, DatoReg DESC, Id DESC");
}

void leggTil(SqlBetingelse &betingelse, int brukerId, Ferdig ferdig)
{
    // The user id goes in as a bound parameter from nyParameter, not as text spliced into the SQL.
    betingelse.leggTil(QStringLiteral("BrukerId = ") + betingelse.nyParameter(brukerId));
    betingelse.leggTil(QStringLiteral("Oppgave = TRUE"));
    betingelse.leggTil(QStringLiteral("(Deleted IS NULL OR Deleted = FALSE)"));
    switch (ferdig) {
    // Alle adds no condition on Utfort, so done and open tasks both pass.
    case Ferdig::Alle:
        break;
    case Ferdig::Ja:
        betingelse.leggTil(QStringLiteral("Utfort = TRUE"));
        break;
    case Ferdig::Nei:
        // A task never marked counts as not done.
        betingelse.leggTil(QStringLiteral("(Utfort IS NULL OR Utfort = FALSE)"));
        break;
    }
}

}
