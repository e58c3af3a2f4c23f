/*
 * Holds the "Nytt stilsett" and "Slett stilsett" commands, which work through the style-set list
 * and form found in the screen factory. Each command first saves pending edits through the
 * context, then changes the register and finally puts the list on screen again. Deletion takes its
 * Id from kommandoPost, fed with the form and with the Ids of both the form and the list.
 */
#include "stilsettkommandoer.h"

#include "tskjoppsettsystemstiler.h"
#include "tskjoppsettsystemstilervelger.h"

#include "setup/stilsettregister.h"

#include "shell/kommandopost.h"
#include "shell/postkommandoer.h"
#include "shell/skjemanavigator.h"
#include "shell/skjermfabrikk.h"
#include "shell/skjermkontekst.h"

#include "foundation/knappesett.h"
#include "foundation/meldingstjeneste.h"

namespace {

const QString Liste = QStringLiteral("VST");
constexpr int JaNei = 4;

// Returns null when the list has not been created yet, or when the registered object is not this
// type.
TskjOppsettSystemstilerVelger *velger(SkjermKontekst &k)
{
    return dynamic_cast<TskjOppsettSystemstilerVelger *>(k.fabrikk().finnes(TskjOppsettSystemstilerVelger::navn()));
}

TskjOppsettSystemstiler *skjema(SkjermKontekst &k)
{
    return dynamic_cast<TskjOppsettSystemstiler *>(k.fabrikk().finnes(TskjOppsettSystemstiler::navn()));
}

}

namespace Stilsettkommandoer {

void registrer(Postkommandoer &kommandoer, SkjermKontekst &kontekst)
{
    kommandoer.registrerNy(NyTekst, [&kontekst] { nyttStilsett(kontekst); });
    kommandoer.registrerSlett(SlettTekst, [&kontekst] { slettStilsett(kontekst); });
}

int nyttStilsett(SkjermKontekst &kontekst)
{
    // An edit left unsaved, or refused on saving, stops the command before anything is written.
    if (!kontekst.lagreVentende())
        return 0;
    // The list is created by showing it when it does not exist yet, so that the new set can be
    // selected in it; if it cannot be shown, nothing is created.
    if (!velger(kontekst) && kontekst.navigator().VisSkjema(Liste) != Skjemanavigator::Resultat::Vist)
        return 0;
    QString feil;
    const int id = Stilsettregister::nytt(kontekst.db(), &feil);
    if (id <= 0) {
        kontekst.meldingstjeneste().visFeil(feil);
        return 0;
    }
    // velger() is looked up again here because the VisSkjema call above may only now have created
    // the list.
    if (TskjOppsettSystemstilerVelger *v = velger(kontekst))
        v->gaTilId(id);
    kontekst.navigator().VisSkjema(Liste);
    return id;
}

bool slettStilsett(SkjermKontekst &kontekst)
{
    if (!kontekst.lagreVentende())
        return false;
    const TskjOppsettSystemstiler *form = skjema(kontekst);
    const TskjOppsettSystemstilerVelger *liste = velger(kontekst);
    const int id = kommandoPost(kontekst.navigator(), form, form ? form->gjeldendeId() : 0,
                                liste ? liste->gjeldendeId() : 0);
    if (id <= 0)
        return false;
    // The company's own set is refused before the user is asked, so no yes/no question comes up
    // for a deletion that cannot happen.
    if (id == Stilsettregister::bedriftensStilsett(kontekst.db())) {
        kontekst.meldingstjeneste().visFeil(Stilsettregister::IBrukTekst);
        return false;
    }
    const int svar = kontekst.meldingstjeneste().visMelding(
        {QStringLiteral("Er du sikker på at du vil slette stilsettet?"), QStringLiteral("Slette valgt stilsett"), JaNei,
         QStringLiteral("IDNo")});
    if (svar != SvarJa)
        return false;
    QString feil;
    switch (Stilsettregister::slett(kontekst.db(), id, &feil)) {
    // Mangler means the row was already gone; like Slettet, it goes on to refresh and show the
    // list.
    case Stilsettregister::Sletting::Slettet:
    case Stilsettregister::Sletting::Mangler:
        break;
    case Stilsettregister::Sletting::IBruk:
        kontekst.meldingstjeneste().visFeil(Stilsettregister::IBrukTekst);
        return false;
    case Stilsettregister::Sletting::Feil:
        kontekst.meldingstjeneste().visFeil(feil);
        return false;
    }
    // Data is refreshed before the list is shown, so the deleted row no longer appears in it.
    kontekst.navigator().OppdaterData();
    kontekst.navigator().VisSkjema(Liste);
    return true;
}

}
