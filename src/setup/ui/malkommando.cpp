/*
 * Holds the steps shared by document and text template commands: showing a new template in its
 * list and form, and deleting one through Malregister::slett with a confirmation question.
 */
#include "malkommando.h"

#include "shell/skjemanavigator.h"
#include "shell/skjermkontekst.h"

#include "access/tbrukerinfo.h"
#include "documents/malregister.h"
#include "foundation/datasett.h"
#include "foundation/knappesett.h"
#include "foundation/meldingstjeneste.h"

namespace {

constexpr int JaNei = 4;

}

namespace Malkommando {

void visNy(SkjermKontekst &kontekst, const Slag &slag, int id)
{
    kontekst.navigator().VisSkjema(slag.liste);
    // The list is shown first, then the form opened with a filter such as "SDM:Id=12".
    kontekst.navigator().VisSkjema(slag.skjema + QStringLiteral(":Id=") + QString::number(id));
}

bool slett(SkjermKontekst &kontekst, const Slag &slag, int id)
{
    if (id <= 0)
        return false;
    // Carries the connection, table, the user's full name and the bin folder; the two callbacks
    // are filled in below.
    Malregister::Sletting sletting {kontekst.forbindelse(), slag.tabell, kontekst.bruker().FulltNavn, slag.mappe, {}, {}};
    // The question uses the template's name; only SvarJa confirms. The lambdas hold references to
    // kontekst and slag, so they are valid only during this call.
    sletting.bekreft = [&kontekst, &slag](const QString &navn) {
        return kontekst.meldingstjeneste().visMelding({QStringLiteral("Vil du slette malen ") + navn + QLatin1Char('?'),
                                                       slag.slettTittel, JaNei, QStringLiteral("IDNo")})
            == SvarJa;
    };
    sletting.forbered = [&kontekst](Datasett &d) { kontekst.forberedLagring(d); };
    if (!Malregister::slett(sletting, id))
        return false;
    // The data is refreshed and the list shown only after something was marked.
    kontekst.navigator().OppdaterData();
    kontekst.navigator().VisSkjema(slag.liste);
    return true;
}

}
