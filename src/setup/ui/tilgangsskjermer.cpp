/*
 * Registers factories for the access-group list and form, then the commands that use them. The
 * lambdas hold kontekst by reference, so it must outlive the factory.
 */
#include "tilgangsskjermer.h"

#include "tilgangsgruppekommandoer.h"
#include "tskjtilgangsstyring.h"
#include "tskjtilgangsstyringvelger.h"

#include "shell/skjermfabrikk.h"
#include "shell/skjermkontekst.h"

#include <memory>

void registrerTilgangsskjermer(SkjermFabrikk &fabrikk, SkjermKontekst &kontekst)
{
    fabrikk.registrer(TskjTilgangsstyringVelger::navn(),
                      [&kontekst] { return std::make_unique<TskjTilgangsstyringVelger>(kontekst); });
    fabrikk.registrer(TskjTilgangsstyring::navn(), [&kontekst] { return std::make_unique<TskjTilgangsstyring>(kontekst); });
    Tilgangsgruppekommandoer::registrer(kontekst.kommandoer(), kontekst);
}
