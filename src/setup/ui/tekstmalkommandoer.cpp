#include "tekstmalkommandoer.h"

#include "tskjtekstmal.h"
#include "tskjtekstmalvelger.h"

#include "shell/kommandopost.h"
#include "shell/postkommandoer.h"
#include "shell/skjemanavigator.h"
#include "shell/skjermfabrikk.h"
#include "shell/skjermkontekst.h"

#include "access/tbrukerinfo.h"
#include "documents/malregister.h"
#include "documents/tekstmalfilter.h"
#include "foundation/datasett.h"
#include "foundation/knappesett.h"
#include "foundation/meldingstjeneste.h"

#include <QTabWidget>

namespace {

const QString Liste = QStringLiteral("VTM");
const QString Skjema = QStringLiteral("STM");
constexpr int JaNei = 4;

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
    if (!velger(kontekst) && kontekst.navigator().VisSkjema(Liste) != Skjemanavigator::Resultat::Vist)
        return 0;
    TskjTekstmalVelger *liste = velger(kontekst);
    const int valgt = liste ? liste->valgtOrdning() : Tekstmalfilter::Alle;
    QString feil;
    const int id = Malregister::nyTekstmal(kontekst.db(), valgt == Tekstmalfilter::Alle ? Tekstmalfilter::Felles : valgt, &feil);
    if (id <= 0) {
        kontekst.meldingstjeneste().visFeil(feil);
        return 0;
    }
    if (liste) {
        liste->sider()->setCurrentIndex(0);
        liste->gaTilId(id);
    }
    kontekst.navigator().VisSkjema(Liste);
    kontekst.navigator().VisSkjema(Skjema + QStringLiteral(":Id=") + QString::number(id));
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
    const int id = kommandoPost(kontekst.navigator(), form, form ? form->gjeldendeId() : 0, liste ? liste->gjeldendeId() : 0);
    if (id <= 0)
        return false;
    Malregister::Sletting sletting {kontekst.forbindelse(), Malregister::Tekstmaler, kontekst.bruker().FulltNavn,
                                    QStringLiteral("Tekstmaler"), {}, {}};
    sletting.bekreft = [&kontekst](const QString &navn) {
        return kontekst.meldingstjeneste().visMelding({QStringLiteral("Vil du slette malen ") + navn + QLatin1Char('?'),
                                                       QStringLiteral("Slette tekstmal"), JaNei, QStringLiteral("IDNo")})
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
