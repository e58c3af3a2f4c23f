#include "skjermkatalog.h"

#include "contacts/ui/kontaktskjermer.h"
#include "shell/ui/tilgangsskjermer.h"

void registrerSkjermer(SkjermFabrikk &fabrikk, SkjermKontekst &kontekst)
{
    registrerTilgangsskjermer(fabrikk, kontekst);
    registrerKontaktskjermer(fabrikk, kontekst);
}
