/*
 * Reads the contact condition on EierId for every mode, and the visible participants only in the
 * Deltaker, Personal and PersonalMedBruker modes; a failed read there gives an empty list.
 */
#include "oppslagsynlighet.h"

#include "kontakttilgang.h"

#include "access/tilgangdeltakere.h"

OppslagSynlighet OppslagSynlighet::les(const QSqlDatabase &db, const TilgangsRegler &regler, OppslagModus modus)
{
    OppslagSynlighet s;
    s.kontakter = KontaktTilgang::betingelse(regler, QStringLiteral("EierId"));
    if (modus == OppslagModus::Deltaker || modus == OppslagModus::Personal || modus == OppslagModus::PersonalMedBruker)
        s.deltakere = TilgangDeltakere::finn(db, regler).value_or(QList<int> {});
    return s;
}
