#include "skjermkatalog.h"

#include "participants/ui/deltakerskjermer.h"
#include "shell/ui/tilgangsskjermer.h"

void registrerSkjermer(SkjermFabrikk &fabrikk, SkjermKontekst &kontekst)
{
    registrerTilgangsskjermer(fabrikk, kontekst);
    registrerDeltakerskjermer(fabrikk, kontekst);
}
