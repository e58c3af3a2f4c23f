/*
 * Carries out the main window's new-task and delete-task commands. Both first save pending edits
 * and bring the task form forward, then act through Oppgavebehandling, and on success show the
 * list ("VOP") and reread it. The form and the list are looked up through the screen factory on
 * each use, so either may be null, and every use checks for that.
 */
#include "oppgavekommandoer.h"

#include "tskjoppgave.h"
#include "tskjoppgavevelger.h"

#include "tasks/oppgavebehandling.h"
#include "tasks/oppgaveleser.h"
#include "tasks/oppgaveregler.h"

#include "shell/kommandopost.h"
#include "shell/postkommandoer.h"
#include "shell/skjemanavigator.h"
#include "shell/skjermfabrikk.h"
#include "shell/skjermkontekst.h"
#include "shell/visvalg.h"

#include "access/tbrukerinfo.h"
#include "foundation/knappesett.h"
#include "foundation/meldingstjeneste.h"

namespace {

const QString Liste = QStringLiteral("VOP");
const QString Skjema = QStringLiteral("SOP");

TskjOppgave *skjema(SkjermKontekst &k)
{
    // This is null when the factory holds no task form or holds an object of another type.
    return dynamic_cast<TskjOppgave *>(k.fabrikk().finnes(TskjOppgave::navn()));
}

TskjOppgaveVelger *velger(SkjermKontekst &k)
{
    return dynamic_cast<TskjOppgaveVelger *>(k.fabrikk().finnes(TskjOppgaveVelger::navn()));
}

// The form shown in front, unless it already is.
bool visSkjema(SkjermKontekst &k)
{
    TskjOppgave *form = skjema(k);
    // When the task form is already the active form, no navigation is requested.
    if (form && k.navigator().aktivtSkjema() == form)
        return true;
    return k.navigator().VisSkjema(Skjema) == Skjemanavigator::Resultat::Vist;
}

Oppgavebehandling behandling(SkjermKontekst &k)
{
    const TBrukerInfo &b = k.bruker();
    // Each call builds a new Oppgavebehandling from the connection and the logged-in user's id,
    // name and full name.
    return Oppgavebehandling(k.forbindelse(), {b.Id, b.Navn, b.FulltNavn});
}

}

namespace Oppgavekommandoer {

void registrer(Postkommandoer &kommandoer, SkjermKontekst &kontekst)
{
    // The lambdas hold kontekst by reference, so it must outlive the registered commands.
    kommandoer.registrerNy(NyTekst, [&kontekst] { nyOppgave(kontekst); });
    kommandoer.registrerSlett(SlettTekst, [&kontekst] { slettOppgave(kontekst); });
}

int nyOppgave(SkjermKontekst &kontekst)
{
    if (!kontekst.lagreVentende() || !visSkjema(kontekst))
        return 0;
    // A note that cannot be saved stops the command before any task is created.
    if (TskjOppgave *form = skjema(kontekst); form && !form->lagreNotat())
        return 0;
    const int id = behandling(kontekst).nyOppgave();
    // An id of 0 or less means creation failed, and the caller gets 0.
    if (id <= 0)
        return 0;
    // The list is shown and positioned on the new id before the form opens that id with the focus
    // on the title field.
    kontekst.navigator().VisSkjema(Liste);
    if (TskjOppgaveVelger *liste = velger(kontekst))
        liste->lesPaNyttPa(id);
    VisValg valg;
    valg.FokusKontroll = QStringLiteral("dtxtTittel");
    kontekst.navigator().VisSkjema(Skjema + QStringLiteral(":Id=") + QString::number(id), valg);
    return id;
}

bool slettOppgave(SkjermKontekst &kontekst)
{
    if (!kontekst.lagreVentende() || !visSkjema(kontekst))
        return false;
    const TskjOppgave *form = skjema(kontekst);
    const TskjOppgaveVelger *liste = velger(kontekst);
    // The form's task id and the list's current row id, each 0 when absent, go to kommandoPost,
    // whose result is the id acted on.
    const int id = kommandoPost(kontekst.navigator(), form, form && form->oppgave() ? form->oppgave()->id : 0,
                                liste ? liste->gjeldendeId() : 0);
    // Nothing is read for an id of 0, a row that is not a task, or a task already in the recycle
    // bin. The command then stops without asking.
    const auto oppgave = Oppgaveleser::les(kontekst.db(), id, kontekst.bruker().Id);
    if (!oppgave)
        return false;
    if (kontekst.meldingstjeneste().visMelding(Melding {Oppgaveregler::slettesporsmal(oppgave->tittel),
                                                        Oppgaveregler::SletteTittel, 4, QStringLiteral("IDNo"), 0})
        != SvarJa)
        return false;
    // After a failed delete the screens stay as they are.
    if (!behandling(kontekst).slett(id))
        return false;
    kontekst.navigator().VisSkjema(Liste);
    if (TskjOppgaveVelger *v = velger(kontekst))
        v->lesPaNyttFraStart();
    return true;
}

}
