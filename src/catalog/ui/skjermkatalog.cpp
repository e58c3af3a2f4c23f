#include "skjermkatalog.h"

#include "contacts/ui/kontaktskjermer.h"
#include "participants/ui/deltakerskjermer.h"
#include "setup/ui/tilgangsskjermer.h"

void registrerSkjermer(SkjermFabrikk &fabrikk, SkjermKontekst &kontekst)
{
    registrerTilgangsskjermer(fabrikk, kontekst);
    registrerKontaktskjermer(fabrikk, kontekst);
    registrerDeltakerskjermer(fabrikk, kontekst);
}
