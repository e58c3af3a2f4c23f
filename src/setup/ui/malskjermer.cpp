/*
 * Registers factories for the five template screens, then adds the new and delete commands for
 * document templates and text templates to the context's command set.
 */
#include "malskjermer.h"

#include "dokumentmalkommandoer.h"
#include "tskjdokumentmal.h"
#include "tskjdokumentmalvelger.h"
#include "tekstmalkommandoer.h"
#include "tskjsystemmal.h"
#include "tskjtekstmal.h"
#include "tskjtekstmalvelger.h"

#include "shell/skjermfabrikk.h"
#include "shell/skjermkontekst.h"

#include <memory>

void registrerMalskjermer(SkjermFabrikk &fabrikk, SkjermKontekst &kontekst)
{
    // The lambdas hold only a reference to the context, so it must outlive the factory; each
    // screen built later gets that same context.
    fabrikk.registrer(TskjDokumentmalVelger::navn(), [&kontekst] { return std::make_unique<TskjDokumentmalVelger>(kontekst); });
    fabrikk.registrer(TskjDokumentmal::navn(), [&kontekst] { return std::make_unique<TskjDokumentmal>(kontekst); });
    fabrikk.registrer(TskjTekstmalVelger::navn(), [&kontekst] { return std::make_unique<TskjTekstmalVelger>(kontekst); });
    fabrikk.registrer(TskjTekstmal::navn(), [&kontekst] { return std::make_unique<TskjTekstmal>(kontekst); });
    fabrikk.registrer(TskjSystemmal::navn(), [&kontekst] { return std::make_unique<TskjSystemmal>(kontekst); });
    Dokumentmalkommandoer::registrer(kontekst.kommandoer(), kontekst);
    Tekstmalkommandoer::registrer(kontekst.kommandoer(), kontekst);
}
