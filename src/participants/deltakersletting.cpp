/*
 * Reads the participant row through a Datasett built from slettedatasett's table and columns. It
 * then hands the row, with the participant's name, to FlyttTilSoppel under the place "Personal".
 */
#include "deltakersletting.h"

#include "deltakernavn.h"

#include "shell/flytttilsoppel.h"

#include "foundation/datasett.h"
#include "foundation/logfile.h"
#include "foundation/meldingstjeneste.h"

namespace Deltakersletting {

bool slett(const QString &forbindelse, int deltakerId, const QString &slettetAv, const QDate &dato)
{
    const Datasettbeskrivelse beskrivelse = slettedatasett();
    Datasett deltaker(forbindelse, beskrivelse.tabell(), QStringLiteral("Id"), beskrivelse.felter());
    if (!deltaker.hent(deltakerId)) {
        // Never a silent "nothing happened": the user and the log get why.
        const QString melding = QStringLiteral("Får ikke lest personalet som skal slettes.\n") + deltaker.feilmelding();
        SkrivLogg(melding, 0);
        meldingstjeneste().visFeil(melding);
        return false;
    }
    // The name is read through the same connection name, without opening it. A missing name
    // reaches FlyttTilSoppel as empty text.
    return FlyttTilSoppel(deltaker, Deltakernavn::hent(QSqlDatabase::database(forbindelse, false), deltakerId),
                          QStringLiteral("Personal"), slettetAv, dato);
}

Datasettbeskrivelse slettedatasett()
{
    // KontaktId plus the recycle bin's own columns from Soppel::soppelKolonner.
    QList<Datasettkolonne> kolonner {{QStringLiteral("KontaktId"), QStringLiteral("Kontakt")}};
    kolonner << Soppel::soppelKolonner();
    return Datasettbeskrivelse(QStringLiteral("d_Deltaker"), kolonner);
}

}
