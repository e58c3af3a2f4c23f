/*
 * Supplies the query for one participant's agreement history and its single bound parameter.
 * Callers prepare sql() and bind parametre() with the same participant id.
 */
#include "deltakerhendelser.h"

namespace DeltakerHendelser {

QString sql()
{
    // The LEFT JOIN keeps agreements without a scheme, which get the plain type. h.Id comes last
    // so that rows with equal time, type and user keep a fixed order.
    return QStringLiteral(
        "SELECT h.DatoEndret AS Tidspunkt, "
        "CASE WHEN o.Id IS NULL THEN 'Tiltakshistorikk' "
        "ELSE 'Tiltakhistorikk på ' || TRIM(COALESCE(o.Navn, '')) END AS Type, "
        "h.Endring AS Beskrivelse, h.EndretAv AS Brukernavn "
        "FROM d_AvtaleHistorikk h "
        "JOIN d_Avtale a ON a.Id = h.AvtaleId "
        "LEFT JOIN d_Ordning o ON o.Id = a.OrdningId "
        "WHERE a.DeltakerId = :deltaker "
        "ORDER BY Tidspunkt, Type, Brukernavn, h.Id");
}

SqlParametre parametre(int deltakerId)
{
    return SqlParametre(QVariantMap {{QStringLiteral(":deltaker"), deltakerId}});
}

}
