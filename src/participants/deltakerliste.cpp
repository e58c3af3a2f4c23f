/*
 * Builds the list statement, using the name expression from KontaktNavnSql twice: once as the Navn
 * column and once as the sort key.
 */
#include "deltakerliste.h"

#include "contacts/kontaktnavn.h"

namespace Deltakerliste {

QString grunnSql()
{
    const QString navn = KontaktNavnSql(QStringLiteral("k"));
    // The agreement join sits inside EXISTS so that a participant is listed once. d.Id breaks ties
    // between equal names.
    return QStringLiteral("SELECT d.Id, ") + navn
           + QStringLiteral(
               " AS Navn, d.AnsattNr FROM d_Deltaker d LEFT JOIN d_Kontakt k ON k.Id = d.KontaktId "
               "WHERE EXISTS (SELECT 1 FROM d_Deltaker dd LEFT JOIN d_Avtale a ON a.DeltakerId = dd.Id "
               "AND (a.Deleted IS NULL OR a.Deleted = FALSE) LEFT JOIN d_Ordning o ON o.Id = a.OrdningId "
               "<hvor> AND dd.Id = d.Id) "
               "ORDER BY (")
           + navn + QStringLiteral(") COLLATE \"nb-NO-x-icu\", d.Id");
}

}
