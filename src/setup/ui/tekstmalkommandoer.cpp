/*
 * Holds the "Ny tekstmal" and "Slett tekstmal" commands for the own text templates. Creation
 * writes the template through Malregister on the scheme chosen in the list, and then shows it
 * through Malkommando. Deletion picks the Id as the other setup commands do and leaves the asking
 * and marking to Malkommando::slett.
 */
#include "tekstmalkommandoer.h"

#include "malkommando.h"
#include "tskjtekstmal.h"
#include "tskjtekstmalvelger.h"

#include "shell/kommandopost.h"
#include "shell/postkommandoer.h"
#include "shell/skjemanavigator.h"
#include "shell/skjermfabrikk.h"
#include "shell/skjermkontekst.h"

#include "documents/malregister.h"
#include "foundation/meldingstjeneste.h"
#include "documents/tekstmalfilter.h"

#include <QTabWidget>

namespace {

// Builds a new Slag on each call; its liste field is the list screen that nyTekstmal shows.
Malkommando::Slag maler()
{
    return {QStringLiteral("VTM"), QStringLiteral("STM"), Malregister::Tekstmaler, QStringLiteral("Tekstmaler"),
            QStringLiteral("Slette tekstmal")};
}

TskjTekstmalVelger *velger(SkjermKontekst &k)
{
    return dynamic_cast<TskjTekstmalVelger *>(k.fabrikk().finnes(TskjTekstmalVelger::navn()));
}

TskjTekstmal *skjema(SkjermKontekst &k)
{
    return dynamic_cast<TskjTekstmal *>(k.fabrikk().finnes(TskjTekstmal::navn()));
}

}

namespace Tekstmalkommandoer {

void registrer(Postkommandoer &kommandoer, SkjermKontekst &kontekst)
{
    kommandoer.registrerNy(NyTekst, [&kontekst] { nyTekstmal(kontekst); });
    kommandoer.registrerSlett(SlettTekst, [&kontekst] { slettTekstmal(kontekst); });
}

int nyTekstmal(SkjermKontekst &kontekst)
{
    if (!kontekst.lagreVentende())
        return 0;
    if (!velger(kontekst) && kontekst.navigator().VisSkjema(maler().liste) != Skjemanavigator::Resultat::Vist)
        return 0;
    TskjTekstmalVelger *liste = velger(kontekst);
    // Without a list the filter counts as Alle. Both Alle and a missing list therefore file the
    // template under Felles, while any other chosen scheme is used as it stands.
    const int valgt = liste ? liste->valgtOrdning() : Tekstmalfilter::Alle;
    QString feil;
    const int id = Malregister::nyTekstmal(kontekst.db(), valgt == Tekstmalfilter::Alle ? Tekstmalfilter::Felles : valgt, &feil);
    if (id <= 0) {
        kontekst.meldingstjeneste().visFeil(feil);
        return 0;
    }
    if (liste) {
        // The list's tab widget is set to its first page before it moves to the new Id.
        liste->sider()->setCurrentIndex(0);
        liste->gaTilId(id);
    }
    Malkommando::visNy(kontekst, maler(), id);
    // The form may not exist, and then no focus is set.
    if (TskjTekstmal *s = skjema(kontekst))
        s->settFokus(QStringLiteral("dtxtNavn"), true);
    return id;
}

bool slettTekstmal(SkjermKontekst &kontekst)
{
    if (!kontekst.lagreVentende())
        return false;
    const TskjTekstmal *form = skjema(kontekst);
    const TskjTekstmalVelger *liste = velger(kontekst);
    // The form's Id is preferred by kommandoPost; a zero or negative Id is handled inside
    // Malkommando::slett.
    const int id = kommandoPost(kontekst.navigator(), form, form ? form->gjeldendeId() : 0, liste ? liste->gjeldendeId() : 0);
    return Malkommando::slett(kontekst, maler(), id);
}

}
