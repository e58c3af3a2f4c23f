/*
 * Implements the main window's new and delete commands for participants. registrer binds both to
 * the command post. nyAnsatt and slettAnsatt each begin by saving pending edits and stop if that
 * fails. nyAnsatt makes sure the participant form is showing, lets the user pick a contact that is
 * not yet a participant, writes the new participant, and then shows it in the list and the form.
 * slettAnsatt takes the participant from the form or the active list, asks for confirmation, marks
 * it deleted, and refreshes the navigator.
 */
#include "deltakerkommandoer.h"

#include "tskjdeltaker.h"

#include "participants/deltakernavn.h"
#include "participants/deltakeropprettelse.h"
#include "participants/deltakersletting.h"

#include "contacts/oppslagsporring.h"

#include "shell/kommandopost.h"
#include "shell/oppslagtjeneste.h"
#include "shell/postkommandoer.h"
#include "shell/skjemanavigator.h"
#include "shell/skjemaregister.h"
#include "shell/skjermfabrikk.h"
#include "shell/skjermkontekst.h"
#include "shell/sporerokt.h"
#include "shell/ui/tskjvelgerbase.h"

#include "access/tbrukerinfo.h"
#include "foundation/knappesett.h"
#include "foundation/meldingstjeneste.h"
#include "foundation/tdmdata.h"

namespace {

// Register names of the participant list and form; visDeltaker appends ":Id=<n>" to Skjema to open
// the form on one participant.
const QString Liste = QStringLiteral("VDT");
const QString Skjema = QStringLiteral("SDT");
constexpr int JaNei = 4;

// Null when the factory has no such screen, or when the screen it has is of another type.
TskjDeltaker *skjema(SkjermKontekst &k)
{
    return dynamic_cast<TskjDeltaker *>(k.fabrikk().finnes(TskjDeltaker::navn()));
}

// The list (when the program has it) on the participant, then the form.
void visDeltaker(SkjermKontekst &k, int id)
{
    // The list is only moved and shown when the register has it and the factory can build it.
    // gaTilId comes before VisSkjema so the list already stands on the participant when it
    // appears. Without a list, only the form is shown.
    if (const TSkjemaRec *liste = k.skjemaRegister().FinnSkjema(Liste); liste && k.fabrikk().kjenner(liste->SkjemaNavn)) {
        if (auto *v = dynamic_cast<TskjVelgerBase *>(k.fabrikk().finnes(liste->SkjemaNavn)))
            v->gaTilId(id);
        k.navigator().VisSkjema(Liste);
    }
    k.navigator().VisSkjema(Skjema + QStringLiteral(":Id=%1").arg(id));
}

}

namespace Deltakerkommandoer {

void registrer(Postkommandoer &kommandoer, SkjermKontekst &kontekst)
{
    // Both lambdas hold the context by reference, so the context must outlive the registered
    // commands.
    kommandoer.registrerNy(NyTekst, [&kontekst] { nyAnsatt(kontekst); });
    kommandoer.registrerSlett(SlettTekst, [&kontekst] { slettAnsatt(kontekst); });
}

int nyAnsatt(SkjermKontekst &kontekst)
{
    if (!kontekst.lagreVentende())
        return 0;
    TskjDeltaker *form = skjema(kontekst);
    // A form that is missing or not active is brought up first. Any result other than Vist cancels
    // with 0, before the lookup is opened.
    if (!form || kontekst.navigator().aktivtSkjema() != form) {
        if (kontekst.navigator().VisSkjema(Skjema) != Skjemanavigator::Resultat::Vist)
            return 0;
    }
    const OppslagResultat valgt = kontekst.oppslag().VisOppslag({}, OppslagModus::Person,
                                                               OppslagSporring::ikkeDeltaker());
    // Closing the lookup without a choice returns 0 and writes nothing.
    if (!valgt.valgt())
        return 0;

    Deltakeropprettelse::Valg valg;
    valg.kontaktId = valgt.id();
    // The current user becomes both owner and responsible of the new participant.
    valg.eierId = kontekst.bruker().KontaktId;
    valg.ansvarligId = kontekst.bruker().KontaktId;
    // -1 ("all departments") is a right, not a department: the agreement gets none.
    valg.avdelingId = qMax(0, kontekst.bruker().AvdelingId);
    QString feil;
    const int id = Deltakeropprettelse::opprett(kontekst.db(), valg, &feil);
    // Any Id of 0 or less counts as failure, and the text opprett put in feil is added to the
    // message.
    if (id <= 0) {
        meldingstjeneste().visFeil(QStringLiteral("Får ikke opprettet ny ansatt. Ingenting er lagret.\n") + feil);
        return 0;
    }
    // The lookup data is read again before the participant is shown, so the list and lookups
    // already contain the new row.
    Deltakeropprettelse::lesOppslagIgjen(kontekst.data());
    visDeltaker(kontekst, id);
    return id;
}

bool slettAnsatt(SkjermKontekst &kontekst)
{
    if (!kontekst.lagreVentende())
        return false;
    const TskjDeltaker *form = skjema(kontekst);
    // Null when the active screen is not a list.
    const auto *liste = dynamic_cast<const TskjVelgerBase *>(kontekst.navigator().aktivVelger());
    const int id = kommandoPost(kontekst.navigator(), form, form ? form->deltakerId() : 0,
                                liste ? liste->gjeldendeId() : 0);
    // 0 means no participant could be determined, so nothing is asked or deleted.
    if (id <= 0)
        return false;
    const QString navn = Deltakernavn::hent(kontekst.db(), id);
    // Only the yes answer goes on; any other answer returns false.
    if (VisMelding(QStringLiteral("Er du sikker på at du vil slette ") + navn + QLatin1Char('?'),
                   QStringLiteral("Sletting av personal"), JaNei, QStringLiteral("IDNo"))
        != SvarJa)
        return false;
    // The user's full name is recorded as the one who deleted.
    const QString av = kontekst.bruker().FulltNavn;
    if (!Deltakersletting::slett(kontekst.forbindelse(), id, av))
        return false;
    // The form no longer shows the participant; the list lands on another
    // row and opens it.
    kontekst.navigator().OppdaterData();
    // Same condition as in visDeltaker: only a list the program can build is shown.
    if (const TSkjemaRec *liste = kontekst.skjemaRegister().FinnSkjema(Liste); liste && kontekst.fabrikk().kjenner(liste->SkjemaNavn))
        kontekst.navigator().VisSkjema(Liste);
    return true;
}

}
