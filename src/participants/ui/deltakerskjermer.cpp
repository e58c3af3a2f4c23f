#include "deltakerskjermer.h"

#include "tskjdeltakervelger.h"

#include "shell/skjermfabrikk.h"
#include "shell/skjermkontekst.h"

#include <memory>

void registrerDeltakerskjermer(SkjermFabrikk &fabrikk, SkjermKontekst &kontekst)
{
    fabrikk.registrer(TskjDeltakerVelger::navn(), [&kontekst] { return std::make_unique<TskjDeltakerVelger>(kontekst); });
}
