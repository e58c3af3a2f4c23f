/*
 * Registers the participant list, participant form, editor and time registration overview with the
 * screen factory, and registers the participant commands. Every factory lambda holds the context
 * by reference, so the context must outlive the factory. Each participant form the factory builds
 * gets its own journal page through leggTilLoggside.
 */
#include "deltakerskjermer.h"

#include "deltakerkommandoer.h"
#include "loggside.h"
#include "tskjdeltaker.h"
#include "tskjdeltakervelger.h"
#include "tskjeditor.h"
#include "tskjtimeforingoversikt.h"

#include "shell/skjermfabrikk.h"
#include "shell/skjermkontekst.h"

#include <memory>

// The page is created as a child of the form. The entry tells it, on each new participant Id, to
// show that participant as owner, with the contact Id and name read from the form at that moment.
// Row rights are passed through to the page, and the form's print command prints the journal.
void leggTilLoggside(TskjDeltaker &skjerm, SkjermKontekst &kontekst)
{
    auto *side = new Loggside(kontekst, Loggeier::Slag::Deltaker, &skjerm);
    TskjDeltaker *eier = &skjerm;
    skjerm.leggTilSide({DeltakerSide::Loggforing, side,
                        [side, eier](int id) {
                            side->visEier(Loggeier::deltaker(id, eier->kontaktId(), eier->deltakerNavn()));
                        },
                        [side](const Radrettigheter &r) { side->settRettigheter(r); }});
    skjerm.settUtskrift([side] { side->skrivUt(); });
}

void registrerDeltakerskjermer(SkjermFabrikk &fabrikk, SkjermKontekst &kontekst)
{
    fabrikk.registrer(TskjDeltakerVelger::navn(), [&kontekst] { return std::make_unique<TskjDeltakerVelger>(kontekst); });
    fabrikk.registrer(TskjDeltaker::navn(), [&kontekst] {
        auto skjerm = std::make_unique<TskjDeltaker>(kontekst);
        // Added inside the factory lambda, so every form built gets its page before it is handed
        // out.
        leggTilLoggside(*skjerm, kontekst);
        return skjerm;
    });
    fabrikk.registrer(TskjEditor::navn(), [&kontekst] { return std::make_unique<TskjEditor>(kontekst); });
    fabrikk.registrer(TskjTimeforingOversikt::navn(),
                      [&kontekst] { return std::make_unique<TskjTimeforingOversikt>(kontekst); });
    // The commands are registered together with the screens they open.
    Deltakerkommandoer::registrer(kontekst.kommandoer(), kontekst);
}
