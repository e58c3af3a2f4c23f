#pragma once

#include "contacts/ui/dialogoppslag.h"
#include "shell/postkommandoer.h"
#include "shell/skallvindu.h"
#include "shell/skjemanavigator.h"
#include "shell/skjemaregister.h"
#include "shell/skjermfabrikk.h"
#include "shell/skjermkontekst.h"
#include "access/tbrukerinfo.h"
#include "access/tilgangsregler.h"
#include "foundation/meldingstjeneste.h"
#include "foundation/redigeringssporer.h"
#include "foundation/skriptedemeldinger.h"
#include "foundation/tdmdata.h"
#include "foundation/tprog.h"

#include <QSqlDatabase>

#include <memory>
#include <optional>

// The screen context of the benchmarks that build screens: user 1 with every
// right on the database, scripted messages, and a shell whose window draws
// nothing, so a screen is measured on its own.
class Benchskall
{
public:
    explicit Benchskall(const QSqlDatabase &db);

    // False when the form register could not be read.
    bool gyldig() const { return m_register.has_value(); }
    SkjermKontekst &kontekst() { return *m_kontekst; }
    TilgangsRegler &regler() { return m_regler; }

private:
    struct UtenRuter : Skallvindu
    {
        void plasser(Skjerm &, Rute) override {}
        void vis(Skjerm &, Rute, Skjerm *) override {}
        void settVelgerSynlig(bool) override {}
        void apneRapport(const TSkjemaRec &, const QString &) override {}
        void settKommandoer(const Kommandotilstand &) override {}
        void settOpptatt(bool) override {}
    };

    TdmData m_data;
    TBrukerInfo m_bruker;
    TProg m_prog = TProg::medFasteVerdier();
    TilgangsRegler m_regler;
    std::optional<SkjemaRegister> m_register;
    SkriptedeMeldinger m_meldinger;
    MidlertidigMeldingstjeneste m_installert {m_meldinger};
    std::unique_ptr<DialogOppslag> m_oppslag;
    UtenRuter m_vindu;
    RedigeringsSporer m_sporer;
    Postkommandoer m_kommandoer;
    SkjermFabrikk m_fabrikk;
    std::unique_ptr<Skjemanavigator> m_navigator;
    std::unique_ptr<SkjermKontekst> m_kontekst;
};
