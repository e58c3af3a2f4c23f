/*
 * Builds the new and delete command descriptions for the d_Ordning and d_Avdeling registers.
 * Registers the factories of their lists and forms and of the company screen, then adds both
 * command pairs to the context's command set.
 */
#include "registerskjermer.h"

#include "oppsettkommando.h"
#include "tskjoppsettavdeling.h"
#include "tskjoppsettavdelingvelger.h"
#include "tskjoppsettbedrift.h"
#include "tskjoppsettordning.h"
#include "tskjoppsettordningvelger.h"

#include "setup/avdelingsregister.h"
#include "setup/ordningsregister.h"

#include "shell/skjermfabrikk.h"
#include "shell/skjermkontekst.h"

#include <memory>

Oppsettkommando ordningskommando()
{
    Oppsettkommando k;
    k.tabell = QStringLiteral("d_Ordning");
    k.listekode = QStringLiteral("VOT");
    k.velgerNavn = TskjOppsettOrdningVelger::navn();
    k.skjemaNavn = TskjOppsettOrdning::navn();
    k.nyTekst = QStringLiteral("Nytt tiltak");
    k.slettTekst = QStringLiteral("Slett tiltak");
    // A new d_Ordning row starts with a placeholder name, active, and not marked as a system row.
    k.nyeVerdier = {{QStringLiteral("Navn"), Ordningsregister::NyttNavn},
                    {QStringLiteral("Aktiv"), true},
                    {QStringLiteral("SysOrdning"), false}};
    k.navnefelt = QStringLiteral("Navn");
    k.sporsmal = QStringLiteral("Vil du slette tiltaket ");
    k.slettTittel = QStringLiteral("Slette tiltak");
    k.soppelSted = QStringLiteral("Tiltaksordninger");
    k.oppslag = Ordningsregister::oppslag();
    // Rows that Ordningsregister reports as system rows cannot be deleted; the returned text is
    // shown instead of the question.
    k.nektet = [](const QSqlDatabase &db, int id) {
        return Ordningsregister::erSystemtiltak(db, id) ? Ordningsregister::SystemtiltakTekst : QString();
    };
    return k;
}

Oppsettkommando avdelingskommando()
{
    Oppsettkommando k;
    k.tabell = QStringLiteral("d_Avdeling");
    k.listekode = QStringLiteral("VAD");
    k.velgerNavn = TskjOppsettAvdelingVelger::navn();
    k.skjemaNavn = TskjOppsettAvdeling::navn();
    k.nyTekst = QStringLiteral("Ny avdeling");
    k.slettTekst = QStringLiteral("Slett avdeling");
    // A new department row only gets a placeholder name. With nektet left unset, any department
    // may be deleted once the user confirms.
    k.nyeVerdier = {{QStringLiteral("Navn"), Avdelingsregister::NyttNavn}};
    k.navnefelt = QStringLiteral("Navn");
    k.sporsmal = QStringLiteral("Vil du slette avdelingen ");
    k.slettTittel = QStringLiteral("Slette avdeling");
    k.soppelSted = QStringLiteral("Avdelinger");
    k.oppslag = {Avdelingsregister::Oppslag};
    return k;
}

void registrerRegisterskjermer(SkjermFabrikk &fabrikk, SkjermKontekst &kontekst)
{
    fabrikk.registrer(TskjOppsettAvdelingVelger::navn(),
                      [&kontekst] { return std::make_unique<TskjOppsettAvdelingVelger>(kontekst); });
    fabrikk.registrer(TskjOppsettAvdeling::navn(), [&kontekst] { return std::make_unique<TskjOppsettAvdeling>(kontekst); });
    fabrikk.registrer(TskjOppsettOrdningVelger::navn(),
                      [&kontekst] { return std::make_unique<TskjOppsettOrdningVelger>(kontekst); });
    fabrikk.registrer(TskjOppsettOrdning::navn(), [&kontekst] { return std::make_unique<TskjOppsettOrdning>(kontekst); });
    fabrikk.registrer(TskjOppsettBedrift::navn(), [&kontekst] { return std::make_unique<TskjOppsettBedrift>(kontekst); });
    // The descriptions are temporaries, which works because registrer captures a copy of each in
    // its lambdas.
    ordningskommando().registrer(kontekst.kommandoer(), kontekst);
    avdelingskommando().registrer(kontekst.kommandoer(), kontekst);
}
