#pragma once

#include "shell/autolagring.h"
#include "shell/avslutning.h"
#include "shell/hjerteslag.h"
#include "shell/kommandotilstand.h"
#include "shell/modulmeny.h"
#include "shell/postkommandoer.h"
#include "shell/skallvindu.h"
#include "shell/skjemanavigator.h"
#include "shell/skjermfabrikk.h"
#include "shell/skjermkontekst.h"
#include "shell/sporerokt.h"
#include "shell/tilgangsvakt.h"
#include "shell/visvalg.h"

#include "foundation/meldingstjeneste.h"
#include "foundation/redigeringssporer.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <optional>

class Bokmerkelinje;
class Inaktivitetsmaler;
class Modulpanel;
class QMenu;
class QStackedWidget;
class QTimer;
class QToolButton;

// The main window (skjHoved): the module menu, the command bar with the
// history, the bookmark bar, the list pane and the form pane in which every
// screen is shown, the commands that act on the screen shown (new, delete,
// save, undo, print, refresh), the keys, the edit tracking, the auto-save
// every minute and the heartbeat every half minute (inactivity logout, the
// administrator's shutdown requests, the user's rights and blocked flag read
// again), and the orderly close.
//
// It is given the session and builds the screens' context from it and its
// own navigator, edit tracking, commands and screen catalogue, all made
// before the first screen.
class TskjHoved : public QMainWindow, public Skallvindu
{
    Q_OBJECT

public:
    // Lists the program's screens and their new/delete commands.
    using Katalog = std::function<void(SkjermFabrikk &, SkjermKontekst &)>;

    // Where the time comes from; empty members use the real clock and an
    // event filter on the application that measures the idle time.
    struct Tidskilder
    {
        Hjerteslag::Klokke klokke;
        Hjerteslag::Inaktivtid inaktivtid;
    };

    TskjHoved(const SkjermOkt &okt, const Katalog &katalog, const Tidskilder &tid = {}, QWidget *parent = nullptr);
    ~TskjHoved() override;

    Skjemanavigator &navigator() { return m_navigator; }
    SkjermKontekst &kontekst() { return m_kontekst; }
    SkjermFabrikk &fabrikk() { return m_fabrikk; }
    RedigeringsSporer &sporer() { return m_sporer; }
    Modulpanel *modulpanel() const { return m_modulpanel; }
    Bokmerkelinje *bokmerker() const { return m_bokmerker; }
    QStackedWidget *velgerRute() const { return m_velgerRute; }
    QStackedWidget *skjemaRute() const { return m_skjemaRute; }
    QWidget *velkomstside() const { return m_velkomst; }
    QTimer *hjerteslagTimer() const { return m_timBruker; }
    QTimer *autoLagreTimer() const { return m_timAutoLagre; }
    // A command by name ("actNy", "actLagre", ...).
    QAction *handling(const QString &navn) const;
    // The program has the screen of a form code.
    bool bygget(const QString &kode) const;

    // Skallvindu
    void plasser(Skjerm &skjerm, Rute rute) override;
    void vis(Skjerm &skjerm, Rute rute, Skjerm *forrige) override;
    void lukk(Skjerm &skjerm, Rute rute) override;
    void settVelgerSynlig(bool synlig) override;
    void apneRapport(const TSkjemaRec &rapport, const QString &parametre) override;
    void settKommandoer(const Kommandotilstand &kommandoer) override;
    void settOpptatt(bool opptatt) override;

public slots:
    // The timers' steps; tests call them directly.
    void hjerteslag();
    void autoLagre();
    // A module button: the standard call, without redrawing in between.
    void apneModul(const QString &kode, const QString &fokus = {});
    // "Lag bokmerke" for the form shown.
    void LagBokmerke();
    void lagreEndringer();
    void angreEndringer();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void byggHandlinger();
    void byggMenyer();
    void byggVerktoylinje();
    void byggRuter();
    QAction *lagHandling(const QString &navn, const QString &tekst, const QString &ikke = {});
    void ikkeBygget(QAction *handling);
    void apneUtenHistorikk(const QString &kode, const QString &fokus);
    // "Vis oversikt": the front page.
    void visOversikt();
    // "Åpne tekstbehandler": the focused text editor's record in "OED:Id=".
    void apneTekstbehandler();
    void lesBokmerker();
    void fjernBokmerke(const QString &kode);
    // The icon of the screen a bookmark's or history entry's code opens.
    QIcon bokmerkeikon(const QString &kode) const;
    void fyllHistorikkmeny(QMenu *meny, bool tilbake);
    void nyPost();
    // The kinds of "new" the shown screen offers, for the new button's menu.
    void fyllNyMeny();
    void slettPost();
    void skrivUt();
    void automatiskAvslutning();
    // The rules were read again: the module menu and the screens shown follow.
    void tilgangEndret();
    // The user was blocked: the pending edit is thrown away and the program closes.
    void sperretUtlogging();
    void lukkModaleVinduer();
    void lesPlassering();
    void lagrePlassering();
    void klippebord(const char *handling);
    // Cut and paste are offered only while the focus is in an editor that may change.
    void oppdaterKlippebord();

    // The session's message service is the program's while the window lives.
    MidlertidigMeldingstjeneste m_meldinger;
    // Declared before the catalogue: the screens' datasets report to it
    // until the screens are gone.
    RedigeringsSporer m_sporer;
    SporerOkt m_okt {m_sporer};
    Postkommandoer m_kommandoer;
    // The navigator and the context are given the catalogue declared after
    // them, so the screens go first, while what they were handed is there.
    Skjemanavigator m_navigator;
    SkjermKontekst m_kontekst;
    SkjermFabrikk m_fabrikk;
    Inaktivitetsmaler *m_maler = nullptr;
    std::unique_ptr<Hjerteslag> m_hjerteslag;
    std::unique_ptr<Tilgangsvakt> m_tilgangsvakt;
    AutoLagring m_autoLagring {m_okt};
    std::unique_ptr<Avslutning> m_avslutning;
    Modulmeny m_modulmeny;
    Kommandotilstand m_kommandotilstand;

    Modulpanel *m_modulpanel = nullptr;
    Bokmerkelinje *m_bokmerker = nullptr;
    QStackedWidget *m_velgerRute = nullptr;
    QStackedWidget *m_skjemaRute = nullptr;
    QWidget *m_velkomst = nullptr;
    QToolButton *m_tilbakeKnapp = nullptr;
    QToolButton *m_fremKnapp = nullptr;
    QToolButton *m_nyKnapp = nullptr;
    QMenu *m_nyMeny = nullptr;
    QTimer *m_timBruker = nullptr;
    QTimer *m_timAutoLagre = nullptr;
    bool m_foersteVisning = true;
    bool m_automatiskLukking = false;
    int m_opptatt = 0;
};
