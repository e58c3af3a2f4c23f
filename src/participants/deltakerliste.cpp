#include "deltakerliste.h"

#include "contacts/kontaktnavn.h"

namespace Deltakerliste {

QString grunnSql()
{
    return QStringLiteral("SELECT d.Id, ") + KontaktNavnSql(QStringLiteral("k"))
           + QStringLiteral(
               " AS Navn, d.AnsattNr FROM d_Deltaker d LEFT JOIN d_Kontakt k ON k.Id = d.KontaktId "
               "WHERE EXISTS (SELECT 1 FROM d_Avtale a LEFT JOIN d_Ordning o ON o.Id = a.OrdningId <hvor> AND a.DeltakerId = d.Id) "
               "ORDER BY Navn, d.Id");
}

}
