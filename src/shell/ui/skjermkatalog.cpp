/*
 * Registers the access-control list and form with the factory under their names, each factory
 * making a new screen bound to the context, and adds the access-group commands only when the
 * context has a command registry.
 */
#include "skjermkatalog.h"

#include "tilgangsgruppekommandoer.h"
#include "tskjtilgangsstyring.h"
#include "tskjtilgangsstyringvelger.h"

#include "shell/skjermfabrikk.h"
#include "shell/skjermkontekst.h"

#include <memory>

void registrerSkjermer(SkjermFabrikk &fabrikk, SkjermKontekst &kontekst)
{
    // Access control.
    fabrikk.registrer(TskjTilgangsstyringVelger::navn(),
                      [&kontekst] { return std::make_unique<TskjTilgangsstyringVelger>(kontekst); });
    fabrikk.registrer(TskjTilgangsstyring::navn(), [&kontekst] { return std::make_unique<TskjTilgangsstyring>(kontekst); });
    if (kontekst.kommandoer)
        Tilgangsgruppekommandoer::registrer(*kontekst.kommandoer, kontekst);
}
