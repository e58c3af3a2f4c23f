#include "skjermkatalog.h"

#include "shell/ui/tilgangsskjermer.h"

void registrerSkjermer(SkjermFabrikk &fabrikk, SkjermKontekst &kontekst)
{
    registrerTilgangsskjermer(fabrikk, kontekst);
}
