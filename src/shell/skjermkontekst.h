#pragma once

#include "rapportstatus.h"
#include "skjermokt.h"

#include "foundation/stilsamling.h"

#include <QSqlDatabase>
#include <QString>

class Datasett;
class Postkommandoer;
class RedigeringsSporer;
class SkjermFabrikk;
class Skjemanavigator;

// What a screen needs of the running program, handed to every screen when it
// is created; screens reach nothing else. It is built complete: the session
// (data module, user, settings record, access rules, form registry, message
// and lookup services) from the login, and the shell (navigator, edit
// tracking, new/delete commands, screen catalogue) from the main window,
// which creates them before any screen. The log is the program-wide SkrivLogg.
class SkjermKontekst
{
public:
    SkjermKontekst(const SkjermOkt &okt, Skjemanavigator &navigator, RedigeringsSporer &sporer,
                   Postkommandoer &kommandoer, SkjermFabrikk &fabrikk)
        : m_okt(okt), m_navigator(navigator), m_sporer(sporer), m_kommandoer(kommandoer), m_fabrikk(fabrikk),
          m_stiler(okt.stiler ? okt.stiler : std::make_shared<Stilsamling>()),
          m_rapport(std::make_unique<Rapportstatus>())
    {
    }
    SkjermKontekst(const SkjermKontekst &) = delete;
    SkjermKontekst &operator=(const SkjermKontekst &) = delete;

    const SkjermOkt &okt() const { return m_okt; }
    TdmData &data() const { return m_okt.data; }
    TBrukerInfo &bruker() const { return m_okt.bruker; }
    TProg &prog() const { return m_okt.prog; }
    TilgangsRegler &tilgang() const { return m_okt.tilgang; }
    const SkjemaRegister &skjemaRegister() const { return m_okt.skjemaRegister; }
    MeldingsTjeneste &meldingstjeneste() const { return m_okt.meldinger; }
    OppslagTjeneste &oppslag() const { return m_okt.oppslag; }
    const SkjermOkt::DeltakerOppretter &opprettDeltaker() const { return m_okt.opprettDeltaker; }
    // The session's paragraph styles; made empty when the session brought none.
    Stilsamling &stiler() const { return *m_stiler; }

    // The report open now and the report parameter table (kept for the
    // whole session).
    Rapportstatus &rapport() const { return *m_rapport; }

    Skjemanavigator &navigator() const { return m_navigator; }
    RedigeringsSporer &sporer() const { return m_sporer; }
    Postkommandoer &kommandoer() const { return m_kommandoer; }
    SkjermFabrikk &fabrikk() const { return m_fabrikk; }

    QSqlDatabase db() const;
    QString forbindelse() const;

    // Readies a dataset a screen or command saves through: its saves are
    // recorded for the logged-in user, and on a table with a recycle bin a
    // row moved there meanwhile is not saved over (Datasett::Lagring).
    void forberedLagring(Datasett &datasett) const;

    // Saves the edit in progress before a command or a page acts on the
    // records; a failure is shown and stops the caller (false). The one
    // routine behind it is ::lagreVentende.
    bool lagreVentende() const;

private:
    SkjermOkt m_okt;
    Skjemanavigator &m_navigator;
    RedigeringsSporer &m_sporer;
    Postkommandoer &m_kommandoer;
    SkjermFabrikk &m_fabrikk;
    std::shared_ptr<Stilsamling> m_stiler;
    std::unique_ptr<Rapportstatus> m_rapport;
};
