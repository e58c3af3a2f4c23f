/*
 * Implements the document-template new and delete commands, registered with the main window's
 * command registry and also callable with an Id from the list's menu. Creation goes through
 * Malregister, display and deletion through Malkommando with the Slag from maler(): list VDM, form
 * SDM, the document-template table, folder Dokumentmaler.
 */
#include "dokumentmalkommandoer.h"

#include "malkommando.h"
#include "tskjdokumentmal.h"
#include "tskjdokumentmalvelger.h"

#include "shell/kommandopost.h"
#include "shell/postkommandoer.h"
#include "shell/skjemanavigator.h"
#include "shell/skjermfabrikk.h"
#include "shell/skjermkontekst.h"

#include "documents/malregister.h"
#include "foundation/meldingstjeneste.h"

namespace {

Malkommando::Slag maler()
{
    // The values follow Slag's field order: list, form, table, folder, question title.
    return {QStringLiteral("VDM"), QStringLiteral("SDM"), Malregister::Dokumentmaler, QStringLiteral("Dokumentmaler"),
            QStringLiteral("Slette dokumentmal")};
}

TskjDokumentmalVelger *velger(SkjermKontekst &k)
{
    return dynamic_cast<TskjDokumentmalVelger *>(k.fabrikk().finnes(TskjDokumentmalVelger::navn()));
}

TskjDokumentmal *skjema(SkjermKontekst &k)
{
    return dynamic_cast<TskjDokumentmal *>(k.fabrikk().finnes(TskjDokumentmal::navn()));
}

}

namespace Dokumentmalkommandoer {

void registrer(Postkommandoer &kommandoer, SkjermKontekst &kontekst)
{
    kommandoer.registrerNy(NyTekst, [&kontekst] { nyDokumentmal(kontekst); });
    kommandoer.registrerSlett(SlettTekst, [&kontekst] { slettDokumentmal(kontekst); });
}

int nyDokumentmal(SkjermKontekst &kontekst)
{
    if (!kontekst.lagreVentende())
        return 0;
    // When the list isn't open it is opened first; if it can't be shown, nothing is created.
    if (!velger(kontekst) && kontekst.navigator().VisSkjema(maler().liste) != Skjemanavigator::Resultat::Vist)
        return 0;
    QString feil;
    const int id = Malregister::nyDokumentmal(kontekst.db(), &feil);
    // A zero or negative Id means creation failed, and feil holds the reason shown to the user.
    if (id <= 0) {
        kontekst.meldingstjeneste().visFeil(feil);
        return 0;
    }
    if (TskjDokumentmalVelger *v = velger(kontekst))
        v->gaTilId(id);
    Malkommando::visNy(kontekst, maler(), id);
    if (TskjDokumentmal *s = skjema(kontekst))
        s->settFokus(QStringLiteral("dtxtNavn"), true);
    return id;
}

bool slettDokumentmal(SkjermKontekst &kontekst, int id)
{
    if (!kontekst.lagreVentende())
        return false;
    // Only for an Id of 0 or less does kommandoPost pick the form's or the list's template; an Id
    // still not positive is rejected by Malkommando::slett.
    if (id <= 0) {
        const TskjDokumentmal *form = skjema(kontekst);
        const TskjDokumentmalVelger *liste = velger(kontekst);
        id = kommandoPost(kontekst.navigator(), form, form ? form->gjeldendeId() : 0, liste ? liste->gjeldendeId() : 0);
    }
    return Malkommando::slett(kontekst, maler(), id);
}

}
