/*
 * Fills the screen factory by handing it and the shared context to each area's registration
 * function in turn. The contact registration also gets a callback that it may run on each contact
 * form it builds, and that callback attaches a journal page built in this file. The report screens
 * are the only ones given an extra argument: a layout catalogue that is built once and kept for
 * the rest of the run.
 */
#include "skjermkatalog.h"

#include "contacts/ui/kontaktskjermer.h"
#include "contacts/ui/tskjkontakt.h"
#include "frontpage/ui/forsideskjermer.h"
#include "participants/ui/deltakerskjermer.h"
#include "participants/ui/loggside.h"
#include "catalog/rapportlayouter.h"
#include "reports/rapportkatalog.h"
#include "reports/ui/rapportskjermer.h"
#include "setup/ui/evalueringsskjermer.h"
#include "setup/ui/malskjermer.h"
#include "setup/ui/registerskjermer.h"
#include "setup/ui/stilsettskjermer.h"
#include "tasks/ui/oppgaveskjermer.h"
#include "setup/ui/brukerskjermer.h"
#include "setup/ui/tilgangsskjermer.h"

namespace {

// The contact form's journal page ("Loggføring"), for contacts that are not participants.
void leggTilKontaktlogg(TskjKontakt &skjerm, SkjermKontekst &kontekst)
{
    // Both callbacks below capture this pointer, so they act on the same page the form was given.
    auto *side = new Loggside(kontekst, Loggeier::Slag::Kontakt, &skjerm);
    // The second callback sets all three rights of the page to the form's one edit flag, so the
    // page never allows more than the form does.
    skjerm.leggTilSide({side, QStringLiteral("Loggføring"),
                        [side](const TskjKontakt::VistKontakt &k) {
                            // A person owner also carries its organisation id (firmaId); an
                            // organisation owner has only its own id and name.
                            side->visEier(k.erPerson ? Loggeier::person(k.kontaktId, k.firmaId, k.navn)
                                                     : Loggeier::organisasjon(k.kontaktId, k.navn));
                        },
                        [side](bool kanRedigere) { side->settRettigheter({kanRedigere, kanRedigere, kanRedigere}); }});
}

}

void registrerSkjermer(SkjermFabrikk &fabrikk, SkjermKontekst &kontekst)
{
    registrerTilgangsskjermer(fabrikk, kontekst);
    registrerBrukerskjermer(fabrikk, kontekst);
    registrerKontaktskjermerMed(fabrikk, kontekst, [&kontekst](TskjKontakt &skjerm) { leggTilKontaktlogg(skjerm, kontekst); });
    registrerDeltakerskjermer(fabrikk, kontekst);
    registrerOppgaveskjermer(fabrikk, kontekst);
    registrerStilsettskjermer(fabrikk, kontekst);
    registrerForsideskjermer(fabrikk, kontekst);
    registrerEvalueringsskjermer(fabrikk, kontekst);
    registrerMalskjermer(fabrikk, kontekst);
    registrerRegisterskjermer(fabrikk, kontekst);
    // One catalogue of layouts for the whole run; the report window reads it.
    static Rapportkatalog rapportkatalog = [] {
        // This runs on the first call only. Later calls reuse the same catalogue, so the layouts
        // are registered once however often the screens are.
        Rapportkatalog k;
        registrerRapportlayouter(k);
        return k;
    }();
    registrerRapportskjermer(fabrikk, kontekst, rapportkatalog);
}
