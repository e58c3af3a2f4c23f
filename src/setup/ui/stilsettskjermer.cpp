/*
 * Registers factories for the style-set list and form, and then the new and delete commands that
 * use them. The lambdas keep kontekst by reference, so it must outlive the factory.
 */
#include "stilsettskjermer.h"

#include "stilsettkommandoer.h"
#include "tskjoppsettsystemstiler.h"
#include "tskjoppsettsystemstilervelger.h"

#include "shell/skjermfabrikk.h"
#include "shell/skjermkontekst.h"

#include <memory>

void registrerStilsettskjermer(SkjermFabrikk &fabrikk, SkjermKontekst &kontekst)
{
    fabrikk.registrer(TskjOppsettSystemstilerVelger::navn(),
                      [&kontekst] { return std::make_unique<TskjOppsettSystemstilerVelger>(kontekst); });
    fabrikk.registrer(TskjOppsettSystemstiler::navn(),
                      [&kontekst] { return std::make_unique<TskjOppsettSystemstiler>(kontekst); });
    Stilsettkommandoer::registrer(kontekst.kommandoer(), kontekst);
}
