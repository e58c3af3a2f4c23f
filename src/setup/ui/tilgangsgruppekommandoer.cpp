/*
 * Holds the "Ny gruppe" and "Slett gruppe" commands for access groups. Each builds its own
 * Datasett on the group table from a column description that this file also exposes. Creation
 * inserts a row named "< ny >" and moves the list to it. Deletion loads the group and refuses it
 * while any user still names it. After the user says yes, it moves the row to the recycle bin with
 * the current user's full name as the deleter. Both commands first save pending edits.
 */
#include "tilgangsgruppekommandoer.h"

#include "tskjtilgangsstyring.h"
#include "tskjtilgangsstyringvelger.h"

#include "setup/tilgangsgruppeliste.h"

#include "shell/flytttilsoppel.h"
#include "shell/kommandopost.h"
#include "shell/postkommandoer.h"
#include "shell/skjemanavigator.h"
#include "shell/skjermfabrikk.h"
#include "shell/skjermkontekst.h"
#include "shell/sporerokt.h"

#include "foundation/postverdi.h"
#include "access/tbrukerinfo.h"
#include "foundation/datasett.h"
#include "foundation/knappesett.h"
#include "foundation/lagreoglogg.h"
#include "foundation/meldingstjeneste.h"

namespace {

// The single table that both column descriptions point at.
const QString Tabell = QStringLiteral("d_Gruppe_Tilgang_Grupper");
const QString Liste = QStringLiteral("VTS");
constexpr int JaNei = 4;

TskjTilgangsstyringVelger *velger(SkjermKontekst &k)
{
    return dynamic_cast<TskjTilgangsstyringVelger *>(k.fabrikk().finnes(TskjTilgangsstyringVelger::navn()));
}

TskjTilgangsstyring *skjema(SkjermKontekst &k)
{
    return dynamic_cast<TskjTilgangsstyring *>(k.fabrikk().finnes(TskjTilgangsstyring::navn()));
}

// The list re-read on the group and shown; it opens the group's form.
void visPaGruppe(SkjermKontekst &k, int id)
{
    if (TskjTilgangsstyringVelger *v = velger(k))
        v->gaTilId(id);
    k.navigator().VisSkjema(Liste);
}

}

namespace Tilgangsgruppekommandoer {

void registrer(Postkommandoer &kommandoer, SkjermKontekst &kontekst)
{
    kommandoer.registrerNy(NyTekst, [&kontekst] { nyGruppe(kontekst); });
    kommandoer.registrerSlett(SlettTekst, [&kontekst] { slettGruppe(kontekst); });
}

int nyGruppe(SkjermKontekst &kontekst)
{
    if (!kontekst.lagreVentende())
        return 0;
    // The list must exist (and sit in its pane) to be put on the new group.
    if (!velger(kontekst) && kontekst.navigator().VisSkjema(Liste) != Skjemanavigator::Resultat::Vist)
        return 0;

    const Datasettbeskrivelse beskrivelse = nyGruppeDatasett();
    // The key column is Id; forberedLagring is applied before the insert so the context can set up
    // the dataset before anything is written.
    Datasett gruppe(kontekst.forbindelse(), beskrivelse.tabell(), QStringLiteral("Id"), beskrivelse.felter());
    kontekst.forberedLagring(gruppe);
    gruppe.settInn();
    gruppe.settVerdi(QStringLiteral("GruppeNavn"), QStringLiteral("< ny >"));
    // The true flag is passed to LagreOgLogg as the call stands; on failure the dataset's own
    // error text is appended to the user's message.
    if (!LagreOgLogg(gruppe, true)) {
        meldingstjeneste().visFeil(QStringLiteral("Får ikke lagt til ny gruppe.\n") + gruppe.feilmelding());
        return 0;
    }
    // The key is read only after a successful save.
    const int id = gruppe.nokkel().toInt();
    visPaGruppe(kontekst, id);
    return id;
}

bool slettGruppe(SkjermKontekst &kontekst)
{
    if (!kontekst.lagreVentende())
        return false;
    const TskjTilgangsstyring *form = skjema(kontekst);
    const TskjTilgangsstyringVelger *liste = velger(kontekst);
    // The form's current Id counts when the form exists, otherwise the list's current row; 0 from
    // both means nothing is deleted.
    const int id = kommandoPost(kontekst.navigator(), form, form ? form->gjeldendeId() : 0,
                                liste ? liste->gjeldendeId() : 0);
    if (id <= 0)
        return false;

    const Datasettbeskrivelse beskrivelse = slettedatasett();
    Datasett gruppe(kontekst.forbindelse(), beskrivelse.tabell(), QStringLiteral("Id"), beskrivelse.felter());
    kontekst.forberedLagring(gruppe);
    // The row is loaded with the recycle-bin columns, so FlyttTilSoppel can mark it later.
    if (!gruppe.hent(id)) {
        meldingstjeneste().visFeil(QStringLiteral("Finner ikke gruppen som skulle slettes."));
        return false;
    }
    const QString navn = PostVerdi::tekst(gruppe.verdi(QStringLiteral("GruppeNavn")));
    // A group that still has users is kept: they would be left without rights.
    const int brukere = Tilgangsgruppeliste::antallBrukere(kontekst.db(), id);
    if (brukere != 0) {
        // A negative count means the users could not be counted. For example, with 3 users the
        // message reads "Gruppen X har 3 brukere og kan ikke slettes...", while 1 user gives "
        // bruker".
        meldingstjeneste().visFeil(
            brukere < 0 ? QStringLiteral("Kan ikke telle brukerne i gruppen ") + navn + QStringLiteral(", og den slettes ikke.")
                        : QStringLiteral("Gruppen ") + navn + QStringLiteral(" har ") + QString::number(brukere)
                    + (brukere == 1 ? QStringLiteral(" bruker") : QStringLiteral(" brukere"))
                    + QStringLiteral(" og kan ikke slettes. Flytt brukerne til en annen gruppe først."));
        return false;
    }
    const int svar = VisMelding(QStringLiteral("Er du sikker på at du vil slette gruppen ") + navn + QLatin1Char('?'),
                                QStringLiteral("Slette valgt gruppe"), JaNei, QStringLiteral("IDNo"));
    if (svar != SvarJa)
        return false;
    // The deleter recorded in the bin is the logged-in user's full name, not the login name.
    const QString slettetAv = kontekst.bruker().FulltNavn;
    // A failed move returns false with no message from this function.
    if (!FlyttTilSoppel(gruppe, navn, QStringLiteral("Tilgangsstyring"), slettetAv))
        return false;

    // The form no longer shows the group; the list lands on another row
    // and opens it.
    kontekst.navigator().OppdaterData();
    kontekst.navigator().VisSkjema(Liste);
    return true;
}

Datasettbeskrivelse nyGruppeDatasett()
{
    return Datasettbeskrivelse(Tabell, {{QStringLiteral("GruppeNavn"), QStringLiteral("Navn på tilgangsgruppen")}});
}

Datasettbeskrivelse slettedatasett()
{
    // Adds the recycle-bin columns to GruppeNavn, so the row can be read for its name and then
    // marked.
    QList<Datasettkolonne> kolonner {{QStringLiteral("GruppeNavn"), QStringLiteral("Navn på tilgangsgruppen")}};
    kolonner << Soppel::soppelKolonner();
    return Datasettbeskrivelse(Tabell, kolonner);
}

}
