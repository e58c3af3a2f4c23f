#include "deltakerskjermer.h"

#include "deltakerkommandoer.h"
#include "tskjdeltaker.h"
#include "tskjdeltakervelger.h"

#include "shell/skjermfabrikk.h"
#include "shell/skjermkontekst.h"

#include <memory>

void registrerDeltakerskjermer(SkjermFabrikk &fabrikk, SkjermKontekst &kontekst)
{
    fabrikk.registrer(TskjDeltakerVelger::navn(), [&kontekst] { return std::make_unique<TskjDeltakerVelger>(kontekst); });
    fabrikk.registrer(TskjDeltaker::navn(), [&kontekst] { return std::make_unique<TskjDeltaker>(kontekst); });
    Deltakerkommandoer::registrer(kontekst.kommandoer(), kontekst);
}
