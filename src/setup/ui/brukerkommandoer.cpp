/*
 * Implements the user new and delete commands and hands them to the main window's command
 * registry. Both first need pending edits saved, work through a Datasett on d_Bruker described by
 * nyBrukerDatasett or slettedatasett, and afterwards refresh the sqlLUBruker lookup and show the
 * list VBR. The list and form screens are looked up in the screen factory each time; a null result
 * simply skips the step that needs that screen.
 */
#include "brukerkommandoer.h"

#include "tskjbruker.h"
#include "tskjbrukervelger.h"

#include "setup/brukerregler.h"

#include "shell/flytttilsoppel.h"
#include "shell/kommandopost.h"
#include "shell/postkommandoer.h"
#include "shell/skjemanavigator.h"
#include "shell/skjermfabrikk.h"
#include "shell/skjermkontekst.h"

#include "access/tbrukerinfo.h"
#include "foundation/datasett.h"
#include "foundation/knappesett.h"
#include "foundation/lagreoglogg.h"
#include "foundation/meldingstjeneste.h"
#include "foundation/postverdi.h"
#include "foundation/tdmdata.h"

namespace {

const QString Tabell = QStringLiteral("d_Bruker");
const QString Liste = QStringLiteral("VBR");
const QString Skjema = QStringLiteral("SBR");
// Passed as the button set of the delete question; only an answer equal to SvarJa goes on.
constexpr int JaNei = 4;

TskjBrukerVelger *velger(SkjermKontekst &k)
{
    // The dynamic_cast yields null when the factory holds no such screen or it has another type,
    // and every caller tests for that.
    return dynamic_cast<TskjBrukerVelger *>(k.fabrikk().finnes(TskjBrukerVelger::navn()));
}

TskjBruker *skjema(SkjermKontekst &k)
{
    return dynamic_cast<TskjBruker *>(k.fabrikk().finnes(TskjBruker::navn()));
}

}

namespace Brukerkommandoer {

void registrer(Postkommandoer &kommandoer, SkjermKontekst &kontekst)
{
    // The lambdas capture the context by reference, so it must outlive the registered commands;
    // the returned Id or flag is dropped.
    kommandoer.registrerNy(NyTekst, [&kontekst] { nyBruker(kontekst); });
    kommandoer.registrerSlett(SlettTekst, [&kontekst] { slettBruker(kontekst); });
}

int nyBruker(SkjermKontekst &kontekst)
{
    // A false answer from lagreVentende stops the command before anything is added.
    if (!kontekst.lagreVentende())
        return 0;
    // When the list isn't open it is opened first; if the navigator can't show it, the command
    // gives up with 0.
    if (!velger(kontekst) && kontekst.navigator().VisSkjema(Liste) != Skjemanavigator::Resultat::Vist)
        return 0;

    const Datasettbeskrivelse beskrivelse = nyBrukerDatasett();
    Datasett bruker(kontekst.forbindelse(), beskrivelse.tabell(), QStringLiteral("Id"), beskrivelse.felter());
    kontekst.forberedLagring(bruker);
    // The row is inserted and given its defaults here, then saved in one step below.
    bruker.settInn();
    // The login name stays NULL until one is typed.
    bruker.settVerdi(QStringLiteral("KontaktId"), 0);
    bruker.settVerdi(QStringLiteral("Sperret"), false);
    bruker.settVerdi(QStringLiteral("Tilgang"), 2);
    bruker.settVerdi(QStringLiteral("GruppeUtvalg"), 1);
    bruker.settVerdi(QStringLiteral("AvdelingId"), -1);
    bruker.settVerdi(QStringLiteral("FletteKlammer"), true);
    bruker.settVerdi(QStringLiteral("FletteFarge"), true);
    // On failure the message carries the Datasett's own error text, 0 is returned and no screen is
    // refreshed.
    if (!LagreOgLogg(bruker, true)) {
        meldingstjeneste().visFeil(QStringLiteral("Får ikke lagt til ny bruker.\n") + bruker.feilmelding());
        return 0;
    }
    // The key is read after the save, so it is the Id the save assigned.
    const int id = bruker.nokkel().toInt();
    // Refreshes the users lookup, moves an open list to the new Id, then opens the form with a
    // filter such as "SBR:Id=42" and puts the cursor in dtxtBrukernavn.
    kontekst.data().oppdaterOppslag(QStringLiteral("sqlLUBruker"));
    if (TskjBrukerVelger *v = velger(kontekst))
        v->gaTilId(id);
    kontekst.navigator().VisSkjema(Liste);
    kontekst.navigator().VisSkjema(Skjema + QStringLiteral(":Id=") + QString::number(id));
    if (TskjBruker *s = skjema(kontekst))
        s->settFokus(QStringLiteral("dtxtBrukernavn"), true);
    return id;
}

bool slettBruker(SkjermKontekst &kontekst)
{
    if (!kontekst.lagreVentende())
        return false;
    const TskjBruker *form = skjema(kontekst);
    const TskjBrukerVelger *liste = velger(kontekst);
    // kommandoPost picks the Id from the form or the list; with neither screen open both
    // candidates are 0.
    const int id = kommandoPost(kontekst.navigator(), form, form ? form->gjeldendeId() : 0, liste ? liste->gjeldendeId() : 0);
    // Zero or a negative Id means there is nothing to delete.
    if (id <= 0)
        return false;
    // sletteFeil gets the target Id and the logged-in user's Id; a non-empty text is the reason
    // the user can't be deleted, shown before anything is fetched.
    const QString hindring = Brukerregler::sletteFeil(id, kontekst.bruker().Id);
    if (!hindring.isEmpty()) {
        meldingstjeneste().visFeil(hindring);
        return false;
    }

    const Datasettbeskrivelse beskrivelse = slettedatasett();
    Datasett bruker(kontekst.forbindelse(), beskrivelse.tabell(), QStringLiteral("Id"), beskrivelse.felter());
    kontekst.forberedLagring(bruker);
    // The row is fetched fresh by Id, so the name in the question is the stored one.
    if (!bruker.hent(id)) {
        meldingstjeneste().visFeil(QStringLiteral("Finner ikke brukeren som skulle slettes."));
        return false;
    }
    const QString navn = PostVerdi::tekst(bruker.verdi(QStringLiteral("Brukernavn")));
    if (VisMelding(QStringLiteral("Vil du slette brukeren: ") + navn + QLatin1Char('?'), QStringLiteral("Slette bruker"), JaNei,
                   QStringLiteral("IDNo"))
        != SvarJa)
        return false;
    // An empty login name is filed as "(uten brukernavn)"; the bin folder is "Brukere" and the
    // logged-in user's full name goes with it.
    if (!FlyttTilSoppel(bruker, navn.isEmpty() ? QStringLiteral("(uten brukernavn)") : navn, QStringLiteral("Brukere"),
                        kontekst.bruker().FulltNavn))
        return false;

    // Refreshes run only after the row was moved, so a refused or failed move leaves the screens
    // as they were.
    kontekst.data().oppdaterOppslag(QStringLiteral("sqlLUBruker"));
    kontekst.navigator().OppdaterData();
    kontekst.navigator().VisSkjema(Liste);
    return true;
}

Datasettbeskrivelse nyBrukerDatasett()
{
    // Each pair is a column of d_Bruker and its display text, covering exactly the columns
    // nyBruker sets.
    return Datasettbeskrivelse(Tabell, {{QStringLiteral("KontaktId"), QStringLiteral("Ansatt navn")},
                                        {QStringLiteral("Sperret"), QStringLiteral("Sperret")},
                                        {QStringLiteral("Tilgang"), QStringLiteral("Tilgang")},
                                        {QStringLiteral("GruppeUtvalg"), QStringLiteral("Utvalgsgruppe")},
                                        {QStringLiteral("AvdelingId"), QStringLiteral("Avdeling")},
                                        {QStringLiteral("FletteKlammer"), QStringLiteral("Vis klammer på flettefelt")},
                                        {QStringLiteral("FletteFarge"), QStringLiteral("Vis bakgrunnsfarge på flettefelt")}});
}

Datasettbeskrivelse slettedatasett()
{
    // Brukernavn is fetched for the question and the bin entry, followed by the bin's own columns.
    QList<Datasettkolonne> kolonner {{QStringLiteral("Brukernavn"), QStringLiteral("Brukernavn")}};
    kolonner << Soppel::soppelKolonner();
    return Datasettbeskrivelse(Tabell, kolonner);
}

}
