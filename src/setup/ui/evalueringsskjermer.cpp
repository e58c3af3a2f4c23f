/*
 * Registers factories for the evaluation list and its setup form; each makes a new screen on the
 * shared context, captured by reference, so the context must outlive the factory.
 */
#include "evalueringsskjermer.h"

#include "tskjevalueringoppsett.h"
#include "tskjevalueringvelger.h"

#include "shell/skjermfabrikk.h"
#include "shell/skjermkontekst.h"

#include <memory>

void registrerEvalueringsskjermer(SkjermFabrikk &fabrikk, SkjermKontekst &kontekst)
{
    fabrikk.registrer(TskjEvalueringVelger::navn(),
                      [&kontekst] { return std::make_unique<TskjEvalueringVelger>(kontekst); });
    fabrikk.registrer(TskjEvalueringOppsett::navn(),
                      [&kontekst] { return std::make_unique<TskjEvalueringOppsett>(kontekst); });
}
