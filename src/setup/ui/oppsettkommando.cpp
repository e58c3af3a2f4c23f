/*
 * Implements the new and delete commands of a setup register. datasettbeskrivelse derives the
 * columns from the name field, the initial values and the recycle-bin columns. ny inserts, saves
 * and logs a row, then moves the list to it. slett takes the current Id from the form or list,
 * checks the refusal callback, asks the user, and moves the row to the recycle bin. Both save
 * pending edits first and re-read the named lookups afterwards.
 */
#include "oppsettkommando.h"

#include "shell/flytttilsoppel.h"
#include "shell/kommandopost.h"
#include "shell/postkommandoer.h"
#include "shell/skjemanavigator.h"
#include "shell/skjermfabrikk.h"
#include "shell/skjermkontekst.h"
#include "shell/ui/tskjskjemabase.h"
#include "shell/ui/tskjvelgerbase.h"

#include "access/tbrukerinfo.h"
#include "foundation/datasett.h"
#include "foundation/knappesett.h"
#include "foundation/lagreoglogg.h"
#include "foundation/meldingstjeneste.h"
#include "foundation/postverdi.h"
#include "foundation/tdmdata.h"

namespace {

constexpr int JaNei = 4;

}

Datasettbeskrivelse Oppsettkommando::datasettbeskrivelse() const
{
    const Oppsettkommando &k = *this;
    // The name column comes first, and keys of nyeVerdier that match it ignoring case are skipped.
    // For example, navnefelt "Navn" with keys Navn, Aktiv and SysOrdning gives Navn, Aktiv,
    // SysOrdning and then the recycle-bin columns.
    QList<Datasettkolonne> kolonner {{k.navnefelt}};
    for (auto it = k.nyeVerdier.cbegin(); it != k.nyeVerdier.cend(); ++it) {
        if (it.key().compare(k.navnefelt, Qt::CaseInsensitive) != 0)
            kolonner << Datasettkolonne(it.key());
    }
    kolonner << Soppel::soppelKolonner();
    return Datasettbeskrivelse(k.tabell, kolonner);
}

void Oppsettkommando::registrer(Postkommandoer &kommandoer, SkjermKontekst &kontekst) const
{
    // The lambdas capture a copy of the description, so they do not depend on this object. The
    // context is held by reference and must outlive the registration.
    const Oppsettkommando kopi = *this;
    kommandoer.registrerNy(nyTekst, [kopi, &kontekst] { kopi.ny(kontekst); });
    kommandoer.registrerSlett(slettTekst, [kopi, &kontekst] { kopi.slett(kontekst); });
}

int Oppsettkommando::ny(SkjermKontekst &kontekst) const
{
    // Pending edits are saved first; if that fails, nothing is created and 0 is returned.
    if (!kontekst.lagreVentende())
        return 0;
    // The lookup is repeated at each call because the list screen may only exist after VisSkjema
    // below has opened it.
    auto velger = [&] { return dynamic_cast<TskjVelgerBase *>(kontekst.fabrikk().finnes(velgerNavn)); };
    if (!velger() && kontekst.navigator().VisSkjema(listekode) != Skjemanavigator::Resultat::Vist)
        return 0;
    const Datasettbeskrivelse b = datasettbeskrivelse();
    Datasett rad(kontekst.forbindelse(), b.tabell(), QStringLiteral("Id"), b.felter());
    kontekst.forberedLagring(rad);
    rad.settInn();
    for (auto it = nyeVerdier.cbegin(); it != nyeVerdier.cend(); ++it)
        rad.settVerdi(it.key(), it.value());
    // A failed save shows the row's error and returns 0.
    if (!LagreOgLogg(rad, true)) {
        meldingstjeneste().visFeil(QStringLiteral("Får ikke lagt til ny post.\n") + rad.feilmelding());
        return 0;
    }
    const int id = rad.nokkel().toInt();
    for (const QString &navn : oppslag)
        kontekst.data().oppdaterOppslag(navn);
    // The open list moves to the new Id before the list screen is shown.
    if (TskjVelgerBase *v = velger())
        v->gaTilId(id);
    kontekst.navigator().VisSkjema(listekode);
    return id;
}

bool Oppsettkommando::slett(SkjermKontekst &kontekst) const
{
    if (!kontekst.lagreVentende())
        return false;
    const auto *form = dynamic_cast<TskjSkjemaBase *>(kontekst.fabrikk().finnes(skjemaNavn));
    const auto *liste = dynamic_cast<TskjVelgerBase *>(kontekst.fabrikk().finnes(velgerNavn));
    // kommandoPost chooses between the form's and the list's current Id. An Id of 0 or less means
    // nothing to delete.
    const int id = kommandoPost(kontekst.navigator(), form, form ? form->gjeldendeId() : 0,
                                liste ? liste->gjeldendeId() : 0);
    if (id <= 0)
        return false;
    if (nektet) {
        const QString grunn = nektet(kontekst.db(), id);
        // A non-empty reason from nektet stops the delete before the row is read or the user is
        // asked.
        if (!grunn.isEmpty()) {
            meldingstjeneste().visFeil(grunn);
            return false;
        }
    }
    const Datasettbeskrivelse b = datasettbeskrivelse();
    Datasett rad(kontekst.forbindelse(), b.tabell(), QStringLiteral("Id"), b.felter());
    kontekst.forberedLagring(rad);
    if (!rad.hent(id)) {
        meldingstjeneste().visFeil(QStringLiteral("Finner ikke posten som skulle slettes."));
        return false;
    }
    const QString navn = PostVerdi::tekst(rad.verdi(navnefelt)).trimmed();
    // Only the answer SvarJa goes on. The question is sporsmal followed by the trimmed name and
    // "?".
    if (meldingstjeneste().visMelding({sporsmal + navn + QLatin1Char('?'), slettTittel, JaNei, QStringLiteral("IDNo")})
        != SvarJa)
        return false;
    // If the move fails, the lookups and the screens are left as they were.
    if (!FlyttTilSoppel(rad, navn, soppelSted, kontekst.bruker().FulltNavn))
        return false;
    for (const QString &o : oppslag)
        kontekst.data().oppdaterOppslag(o);
    // The data is refreshed before the list is shown, so the moved row is gone from it.
    kontekst.navigator().OppdaterData();
    kontekst.navigator().VisSkjema(listekode);
    return true;
}
