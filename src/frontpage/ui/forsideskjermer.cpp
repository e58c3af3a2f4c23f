#include "forsideskjermer.h"

#include "tskjforside.h"

#include "shell/skjermfabrikk.h"

#include <memory>

// Each factory call builds a new front page on the context, which is captured by reference.
void registrerForsideskjermer(SkjermFabrikk &fabrikk, SkjermKontekst &kontekst)
{
    fabrikk.registrer(TskjForside::navn(), [&kontekst] { return std::make_unique<TskjForside>(kontekst); });
}
