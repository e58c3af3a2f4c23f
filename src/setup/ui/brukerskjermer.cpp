/*
 * Registers factories that create the users list and form on demand, each given the shared screen
 * context, and adds the user new and delete commands to the context's command registry.
 */
#include "brukerskjermer.h"

#include "brukerkommandoer.h"
#include "tskjbruker.h"
#include "tskjbrukervelger.h"

#include "shell/skjermfabrikk.h"
#include "shell/skjermkontekst.h"

#include <memory>

void registrerBrukerskjermer(SkjermFabrikk &fabrikk, SkjermKontekst &kontekst)
{
    fabrikk.registrer(TskjBrukerVelger::navn(), [&kontekst] { return std::make_unique<TskjBrukerVelger>(kontekst); });
    fabrikk.registrer(TskjBruker::navn(), [&kontekst] { return std::make_unique<TskjBruker>(kontekst); });
    Brukerkommandoer::registrer(kontekst.kommandoer(), kontekst);
}
