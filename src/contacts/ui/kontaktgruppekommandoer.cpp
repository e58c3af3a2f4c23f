/*
 * Creates and deletes contact groups for the main window's commands. Both commands first save
 * pending edits through the context, then work on the group list ("VKG") and the group form found
 * through the screen factory. New groups come from Kontaktgrupper::opprett(). A deletion reads the
 * row through the columns of slettedatasett(), refuses a group with members, asks for a yes and
 * moves the row to the recycle bin. After either change both group lookups are read again so lists
 * and combos match the database.
 */
#include "kontaktgruppekommandoer.h"

#include "tskjkontaktgruppe.h"
#include "tskjkontaktgruppevelger.h"

#include "contacts/kontaktgrupper.h"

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
#include "foundation/meldingstjeneste.h"
#include "foundation/tdmdata.h"

namespace {

const QString Liste = QStringLiteral("VKG");
constexpr int JaNei = 4;

// Null when the factory has not made the list or made something of another type.
TskjKontaktGruppeVelger *velger(SkjermKontekst &k)
{
    return dynamic_cast<TskjKontaktGruppeVelger *>(k.fabrikk().finnes(TskjKontaktGruppeVelger::navn()));
}

TskjKontaktGruppe *skjema(SkjermKontekst &k)
{
    return dynamic_cast<TskjKontaktGruppe *>(k.fabrikk().finnes(TskjKontaktGruppe::navn()));
}

// Both lookups are reread, so the group choices on the contact form and the group list see an
// added or removed group.
void lesGruppelister(SkjermKontekst &k)
{
    k.data().oppdaterOppslag(QStringLiteral("sqlLkUpGrupper"));
    k.data().oppdaterOppslag(QStringLiteral("sqlLkKontaktGruppe"));
}

}

namespace Kontaktgruppekommandoer {

void registrer(Postkommandoer &kommandoer, SkjermKontekst &kontekst)
{
    // The lambdas hold kontekst by reference, so the context must live as long as the registered
    // commands.
    kommandoer.registrerNy(NyTekst, [&kontekst] { nyGruppe(kontekst); });
    kommandoer.registrerSlett(SlettTekst, [&kontekst] { slettGruppe(kontekst); });
}

int nyGruppe(SkjermKontekst &kontekst)
{
    // If pending edits cannot be saved, nothing is created.
    if (!kontekst.lagreVentende())
        return 0;
    // When the list has not been made yet, it is shown first so it exists to land on. If it cannot
    // be shown, no group is created.
    if (!velger(kontekst) && kontekst.navigator().VisSkjema(Liste) != Skjemanavigator::Resultat::Vist)
        return 0;
    QString feil;
    // An id of 0 or less means failure, and feil then holds the reason shown to the user.
    const int id = Kontaktgrupper::opprett(kontekst.db(), &feil);
    if (id <= 0) {
        meldingstjeneste().visFeil(QStringLiteral("Får ikke lagt til ny gruppe.\n") + feil);
        return 0;
    }
    // The lists are reread before gaTilId(), so the new row is already in the list it moves to.
    lesGruppelister(kontekst);
    if (TskjKontaktGruppeVelger *v = velger(kontekst))
        v->gaTilId(id);
    kontekst.navigator().VisSkjema(Liste);
    return id;
}

bool slettGruppe(SkjermKontekst &kontekst)
{
    if (!kontekst.lagreVentende())
        return false;
    const TskjKontaktGruppe *form = skjema(kontekst);
    const TskjKontaktGruppeVelger *liste = velger(kontekst);
    // kommandoPost chooses between the form's current id and the list's current id. 0 or less
    // means there is no group to delete.
    const int id = kommandoPost(kontekst.navigator(), form, form ? form->gjeldendeId() : 0,
                                liste ? liste->gjeldendeId() : 0);
    if (id <= 0)
        return false;

    const Datasettbeskrivelse beskrivelse = slettedatasett();
    // The dataset reads only the columns of slettedatasett(), keyed on Id, and is prepared for
    // saving before the row is fetched.
    Datasett gruppe(kontekst.forbindelse(), beskrivelse.tabell(), QStringLiteral("Id"), beskrivelse.felter());
    kontekst.forberedLagring(gruppe);
    if (!gruppe.hent(id)) {
        meldingstjeneste().visFeil(QStringLiteral("Finner ikke gruppen som skulle slettes."));
        return false;
    }
    const int medlemmer = Kontaktgrupper::antallMedlemmer(kontekst.db(), id);
    if (medlemmer != 0) {
        // A count that cannot be read refuses too: nothing is deleted blind.
        VisMelding(QStringLiteral("Gruppen inneholder medlemmer. Vennligst fjern alle medlemmer fra gruppen før sletting."),
                   QStringLiteral("Slette gruppe"));
        return false;
    }
    const QString navn = PostVerdi::tekst(gruppe.verdi(QStringLiteral("Tekst")));
    // Only an explicit yes goes on. Any other answer leaves the group as it is.
    if (VisMelding(QStringLiteral("Vil du slette gruppe \"") + navn + QStringLiteral("\"?"), QStringLiteral("Slette gruppe"),
                   JaNei, QStringLiteral("IDNo"))
        != SvarJa)
        return false;
    const QString slettetAv = kontekst.bruker().FulltNavn;
    // The group name and the category "Grupper" go with the row into the recycle bin, together
    // with the full name of the user.
    if (!FlyttTilSoppel(gruppe, navn, QStringLiteral("Grupper"), slettetAv))
        return false;
    lesGruppelister(kontekst);
    kontekst.navigator().OppdaterData();
    kontekst.navigator().VisSkjema(Liste);
    return true;
}

Datasettbeskrivelse slettedatasett()
{
    // Tekst is the group's name, titled "Gruppenavn", followed by the columns the recycle bin
    // needs.
    QList<Datasettkolonne> kolonner {{QStringLiteral("Tekst"), QStringLiteral("Gruppenavn")}};
    kolonner << Soppel::soppelKolonner();
    return Datasettbeskrivelse(QStringLiteral("d_Grupper"), kolonner);
}

}
