/*
 * Registers the four contact screens with the screen factory and the contact and group commands
 * with the context. Each factory entry is a lambda that makes a new screen bound to the same
 * context when the screen is first needed. The context is captured by reference and must outlive
 * the factory.
 */
#include "kontaktskjermer.h"

#include "kontaktgruppekommandoer.h"
#include "kontaktkommandoer.h"
#include "tskjkontakt.h"
#include "tskjkontaktgruppe.h"
#include "tskjkontaktgruppevelger.h"
#include "tskjkontaktvelger.h"

#include "shell/skjermfabrikk.h"
#include "shell/skjermkontekst.h"

#include <memory>

void registrerKontaktskjermer(SkjermFabrikk &fabrikk, SkjermKontekst &kontekst)
{
    registrerKontaktskjermerMed(fabrikk, kontekst, {});
}

void registrerKontaktskjermerMed(SkjermFabrikk &fabrikk, SkjermKontekst &kontekst,
                                 std::function<void(TskjKontakt &skjerm)> utvid)
{
    fabrikk.registrer(TskjKontaktVelger::navn(), [&kontekst] { return std::make_unique<TskjKontaktVelger>(kontekst); });
    // utvid is copied into the lambda and runs on every contact form that is made, before the form
    // is handed back. An empty function is skipped.
    fabrikk.registrer(TskjKontakt::navn(), [&kontekst, utvid] {
        auto skjerm = std::make_unique<TskjKontakt>(kontekst);
        if (utvid)
            utvid(*skjerm);
        return skjerm;
    });
    fabrikk.registrer(TskjKontaktGruppeVelger::navn(),
                      [&kontekst] { return std::make_unique<TskjKontaktGruppeVelger>(kontekst); });
    fabrikk.registrer(TskjKontaktGruppe::navn(), [&kontekst] { return std::make_unique<TskjKontaktGruppe>(kontekst); });
    // The commands are registered together with the screens, so a program that has the screens
    // also has their new and delete commands.
    Kontaktkommandoer::registrer(kontekst.kommandoer(), kontekst);
    Kontaktgruppekommandoer::registrer(kontekst.kommandoer(), kontekst);
}
