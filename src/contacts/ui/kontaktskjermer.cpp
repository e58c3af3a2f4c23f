#include "kontaktskjermer.h"

#include "tskjkontaktvelger.h"

#include "shell/skjermfabrikk.h"
#include "shell/skjermkontekst.h"

#include <memory>

void registrerKontaktskjermer(SkjermFabrikk &fabrikk, SkjermKontekst &kontekst)
{
    fabrikk.registrer(TskjKontaktVelger::navn(), [&kontekst] { return std::make_unique<TskjKontaktVelger>(kontekst); });
}
