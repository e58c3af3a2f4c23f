/*
 * Creates and deletes contacts for the main window's commands. The contact list is found by
 * looking up the record of "VKO" in the screen register and asking the factory for that screen,
 * and the form is found by its class name. A new contact is written by Kontaktregister::opprett()
 * and then shown. A deletion fetches the row, refuses a contact that is registered as a
 * participant, asks for a yes and moves the row to the recycle bin. Both commands reread the
 * contact lookups afterwards, so other screens see the change.
 */
#include "kontaktkommandoer.h"

#include "tskjkontakt.h"

#include "contacts/kontaktnavn.h"
#include "contacts/kontaktoppslag.h"
#include "contacts/kontaktregister.h"

#include "shell/flytttilsoppel.h"
#include "shell/kommandopost.h"
#include "shell/postkommandoer.h"
#include "shell/skjemanavigator.h"
#include "shell/skjemaregister.h"
#include "shell/skjermfabrikk.h"
#include "shell/skjermkontekst.h"
#include "shell/sporerokt.h"
#include "shell/ui/tskjvelgerbase.h"

#include "foundation/postverdi.h"
#include "access/tbrukerinfo.h"
#include "foundation/datasett.h"
#include "foundation/knappesett.h"
#include "foundation/meldingstjeneste.h"

namespace {

// Screen codes passed to the navigator. "SKO" also takes an ":Id=" suffix naming the contact to
// open.
const QString Liste = QStringLiteral("VKO");
const QString Skjema = QStringLiteral("SKO");
constexpr int JaNei = 4;

// The contact list, when the program has it and it has been made.
TskjVelgerBase *velger(SkjermKontekst &k)
{
    const TSkjemaRec *post = k.skjemaRegister().FinnSkjema(Liste);
    // Null when the register has no list record, the factory has not made the screen, or it is not
    // a TskjVelgerBase.
    return post ? dynamic_cast<TskjVelgerBase *>(k.fabrikk().finnes(post->SkjemaNavn)) : nullptr;
}

// True as soon as the factory knows the screen, even before it has been made. velger() can
// therefore still be null here.
bool harListe(SkjermKontekst &k)
{
    const TSkjemaRec *post = k.skjemaRegister().FinnSkjema(Liste);
    return post && k.fabrikk().kjenner(post->SkjemaNavn);
}

TskjKontakt *skjema(SkjermKontekst &k)
{
    return dynamic_cast<TskjKontakt *>(k.fabrikk().finnes(TskjKontakt::navn()));
}

// The list on the contact (it opens the contact in the form), or the form alone.
void visKontakt(SkjermKontekst &k, int id)
{
    // Example: for id 42 the list first moves to row 42 if it exists, the list is shown, and then
    // "SKO:Id=42" opens the form. A program without the list only gets the form.
    if (harListe(k)) {
        if (TskjVelgerBase *v = velger(k))
            v->gaTilId(id);
        k.navigator().VisSkjema(Liste);
    }
    k.navigator().VisSkjema(Skjema + QStringLiteral(":Id=") + QString::number(id));
}

}

namespace Kontaktkommandoer {

void registrer(Postkommandoer &kommandoer, SkjermKontekst &kontekst)
{
    // The plain "new" command and the "Ny person" choice both make a person. Only "Nytt firma"
    // passes false.
    kommandoer.registrerNy(NyTekst, [&kontekst] { nyKontakt(kontekst, true); });
    kommandoer.registrerNyValg(NyTekst, NyPersonTekst, [&kontekst] { nyKontakt(kontekst, true); });
    kommandoer.registrerNyValg(NyTekst, NyttFirmaTekst, [&kontekst] { nyKontakt(kontekst, false); });
    kommandoer.registrerSlett(SlettTekst, [&kontekst] { slettKontakt(kontekst); });
}

int nyKontakt(SkjermKontekst &kontekst, bool person)
{
    if (!kontekst.lagreVentende())
        return 0;
    QString feil;
    // An id of 0 or less means the row was not written, and feil then holds the reason.
    const int id = Kontaktregister::opprett(kontekst.db(), person, &feil);
    if (id <= 0) {
        meldingstjeneste().visFeil(QStringLiteral("Får ikke lagt til ny kontakt.\n") + feil);
        return 0;
    }
    // The contact is shown before the lookups are reread.
    visKontakt(kontekst, id);
    LesKontaktoppslagPaNytt(&kontekst.data());
    return id;
}

bool slettKontakt(SkjermKontekst &kontekst)
{
    if (!kontekst.lagreVentende())
        return false;
    const TskjKontakt *form = skjema(kontekst);
    // Only the contact list in its pane speaks for the command.
    const TskjVelgerBase *liste = velger(kontekst);
    // The list only counts when it is the navigator's active chooser. A list that exists but is
    // hidden does not supply the id.
    const bool listeForan = liste && kontekst.navigator().aktivVelger() == liste;
    const int id = kommandoPost(kontekst.navigator(), form, form ? form->gjeldendeId() : 0,
                                listeForan ? liste->gjeldendeId() : 0);
    if (id <= 0)
        return false;

    const Datasettbeskrivelse beskrivelse = Kontaktregister::datasettbeskrivelse();
    Datasett kontakt(kontekst.forbindelse(), beskrivelse.tabell(), QStringLiteral("Id"), beskrivelse.felter());
    kontekst.forberedLagring(kontakt);
    // A row that is gone, or cannot be read, stops the deletion with a message.
    if (!kontakt.hent(id)) {
        meldingstjeneste().visFeil(QStringLiteral("Finner ikke kontakten som skulle slettes."));
        return false;
    }
    // Any contact that has a participant id is refused before the user is asked.
    if (Kontaktregister::deltakerId(kontekst.db(), id) > 0) {
        VisMelding(QStringLiteral("Advarsel! Denne kontakten finnes i personale og kan derfor ikke slettes før den er "
                                  "fjernet som personal!"),
                   QStringLiteral("Slette kontakt"));
        return false;
    }
    // The name is built the same way as the form's title. An empty Person field counts as a
    // person.
    const QString navn = KontaktNavn(PostVerdi::logisk(kontakt.verdi(QStringLiteral("Person")), true),
                                     PostVerdi::tekst(kontakt.verdi(QStringLiteral("Fornavn"))),
                                     PostVerdi::tekst(kontakt.verdi(QStringLiteral("Etternavn"))));
    if (VisMelding(QStringLiteral("Vil du slette kontakten: ") + navn + QLatin1Char('?'), QStringLiteral("Slette kontakt"), JaNei,
                   QStringLiteral("IDNo"))
        != SvarJa)
        return false;
    const QString slettetAv = kontekst.bruker().FulltNavn;
    // A failed move leaves the lookups and the screens untouched.
    if (!FlyttTilSoppel(kontakt, navn, QStringLiteral("Kontakter"), slettetAv))
        return false;
    LesKontaktoppslagPaNytt(&kontekst.data());
    // The form no longer shows the contact; the list lands on another row.
    kontekst.navigator().OppdaterData();
    // The list is shown again only when the program has it. Otherwise the form stays where it is.
    if (harListe(kontekst))
        kontekst.navigator().VisSkjema(Liste);
    return true;
}

}
