#include "oppgaveskjermer.h"

#include "oppgavekommandoer.h"
#include "tskjoppgave.h"
#include "tskjoppgavevelger.h"

#include "shell/skjermfabrikk.h"
#include "shell/skjermkontekst.h"

#include <memory>

// Registers the builders of the task list and form with the screen factory and the task commands
// with the main window. The builder lambdas hold kontekst by reference, so it must outlive the
// factory.
void registrerOppgaveskjermer(SkjermFabrikk &fabrikk, SkjermKontekst &kontekst)
{
    fabrikk.registrer(TskjOppgaveVelger::navn(), [&kontekst] { return std::make_unique<TskjOppgaveVelger>(kontekst); });
    fabrikk.registrer(TskjOppgave::navn(), [&kontekst] { return std::make_unique<TskjOppgave>(kontekst); });
    Oppgavekommandoer::registrer(kontekst.kommandoer(), kontekst);
}
