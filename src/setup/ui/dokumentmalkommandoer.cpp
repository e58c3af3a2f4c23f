#include "dokumentmalkommandoer.h"

#include "tskjdokumentmal.h"
#include "tskjdokumentmalvelger.h"

#include "shell/kommandopost.h"
#include "shell/postkommandoer.h"
#include "shell/skjemanavigator.h"
#include "shell/skjermfabrikk.h"
#include "shell/skjermkontekst.h"

#include "access/tbrukerinfo.h"
#include "documents/malregister.h"
#include "foundation/datasett.h"
#include "foundation/knappesett.h"
#include "foundation/meldingstjeneste.h"

namespace {

const QString Liste = QStringLiteral("VDM");
const QString Skjema = QStringLiteral("SDM");
constexpr int JaNei = 4;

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
    if (!velger(kontekst) && kontekst.navigator().VisSkjema(Liste) != Skjemanavigator::Resultat::Vist)
        return 0;
    QString feil;
    const int id = Malregister::nyDokumentmal(kontekst.db(), &feil);
    if (id <= 0) {
        kontekst.meldingstjeneste().visFeil(feil);
        return 0;
    }
    if (TskjDokumentmalVelger *v = velger(kontekst))
        v->gaTilId(id);
    kontekst.navigator().VisSkjema(Liste);
    kontekst.navigator().VisSkjema(Skjema + QStringLiteral(":Id=") + QString::number(id));
    if (TskjDokumentmal *s = skjema(kontekst))
        s->settFokus(QStringLiteral("dtxtNavn"), true);
    return id;
}

bool slettDokumentmal(SkjermKontekst &kontekst, int id)
{
    if (!kontekst.lagreVentende())
        return false;
    if (id <= 0) {
        const TskjDokumentmal *form = skjema(kontekst);
        const TskjDokumentmalVelger *liste = velger(kontekst);
        id = kommandoPost(kontekst.navigator(), form, form ? form->gjeldendeId() : 0, liste ? liste->gjeldendeId() : 0);
    }
    if (id <= 0)
        return false;
    Malregister::Sletting sletting {kontekst.forbindelse(), Malregister::Dokumentmaler, kontekst.bruker().FulltNavn,
                                    QStringLiteral("Dokumentmaler"), {}, {}};
    sletting.bekreft = [&kontekst](const QString &navn) {
        return kontekst.meldingstjeneste().visMelding({QStringLiteral("Vil du slette malen ") + navn + QLatin1Char('?'),
                                                       QStringLiteral("Slette dokumentmal"), JaNei, QStringLiteral("IDNo")})
            == SvarJa;
    };
    sletting.forbered = [&kontekst](Datasett &d) { kontekst.forberedLagring(d); };
    if (!Malregister::slett(sletting, id))
        return false;
    kontekst.navigator().OppdaterData();
    kontekst.navigator().VisSkjema(Liste);
    return true;
}

}
