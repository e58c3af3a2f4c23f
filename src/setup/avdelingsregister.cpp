/*
 * Supplies the department register's pieces: the list's base query, with "<hvor>" left for the
 * condition, the condition that hides departments in the recycle bin, and the d_Avdeling column
 * description.
 */
#include "avdelingsregister.h"

#include "shell/flytttilsoppel.h"

#include "foundation/sqlbetingelse.h"

namespace Avdelingsregister {

QString grunnSql()
{
    return QStringLiteral("SELECT Id, Navn FROM d_Avdeling <hvor> ORDER BY Id");
}

void leggTil(SqlBetingelse &betingelse)
{
    // A NULL Deleted counts as not deleted.
    betingelse.leggTil(QStringLiteral("(Deleted IS NULL OR Deleted = FALSE)"));
}

Datasettbeskrivelse datasettbeskrivelse()
{
    // Each pair names a d_Avdeling column and its Norwegian display text.
    QList<Datasettkolonne> kolonner {{QStringLiteral("Navn"), QStringLiteral("Avdelingsnavn")},
                                     {QStringLiteral("Adresse"), QStringLiteral("Adresse")},
                                     {QStringLiteral("PostNr"), QStringLiteral("Poststed")},
                                     {QStringLiteral("Epost"), QStringLiteral("E-post")},
                                     {QStringLiteral("Telefon"), QStringLiteral("Direktenummer")},
                                     {QStringLiteral("Telefax"), QStringLiteral("Telefaks")},
                                     {QStringLiteral("Internett"), QStringLiteral("Internett")}};
    // The recycle-bin columns from Soppel come after the department's own columns.
    kolonner << Soppel::soppelKolonner();
    return Datasettbeskrivelse(QStringLiteral("d_Avdeling"), kolonner);
}

}
