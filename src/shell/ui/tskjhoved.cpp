/*
 * The main window: it owns the screen factory, navigator, edit tracker, command registry and
 * shared context, lays the module panel, list pane and form pane out in a splitter, and routes
 * menu, toolbar and shortcut actions to the navigator or the shown screen. Actions are made once
 * in byggHandlinger and found again by object name, so byggMenyer and byggVerktoylinje must run
 * after it. Panes and command states change through plasser, vis, lukk and settKommandoer. Two
 * timers drive autosave and a heartbeat that checks access and inactivity and can close the
 * program on its own.
 */
#include "tskjhoved.h"

#include "bokmerkelinje.h"
#include "inaktivitetsmaler.h"
#include "modulpanel.h"
#include "skjermikon.h"
#include "tskjskjemabase.h"
#include "velkomstside.h"

#include "shell/avslutningsforesporsler.h"
#include "shell/bokmerker.h"
#include "shell/innloggetstatus.h"
#include "shell/skjemanavigator.h"
#include "shell/skjemaregister.h"
#include "shell/skjermkontekst.h"
#include "shell/vindusplassering.h"

#include "access/passordbytte.h"
#include "access/posttilgang.h"
#include "access/tbrukerinfo.h"
#include "access/ui/tfrmandreinnstillinger.h"
#include "access/ui/tfrmendrepassord.h"
#include "access/tilgangsregler.h"
#include "foundation/logfile.h"
#include "foundation/tdmdata.h"
#include "foundation/tprog.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

QString fulltNavn(const TBrukerInfo &bruker)
{
    // A user with a blank full name is shown by login name.
    return bruker.FulltNavn.trimmed().isEmpty() ? bruker.Navn : bruker.FulltNavn;
}

// A widget that cut and paste may change: an enabled text editor that is
// not read-only, and not on a form shown read-only (whatever the editor's
// own flag says), unless it is one of the form's always active controls.
bool tarImotTekst(const QWidget *w)
{
    // Null or disabled widgets never take text.
    if (!w || !w->isEnabled())
        return false;
    bool skrivbar = false;
    if (const auto *felt = qobject_cast<const QLineEdit *>(w))
        skrivbar = !felt->isReadOnly();
    else if (const auto *memo = qobject_cast<const QPlainTextEdit *>(w))
        skrivbar = !memo->isReadOnly();
    else if (const auto *tekst = qobject_cast<const QTextEdit *>(w))
        skrivbar = !tekst->isReadOnly();
    // Any other kind of widget stops here as not writable; a writable editor marked alltidAktiv
    // skips the form check.
    if (!skrivbar || w->property("alltidAktiv").toBool())
        return skrivbar;
    // The nearest enclosing form decides; an editor outside every form counts as writable.
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        if (const auto *skjema = qobject_cast<const TskjSkjemaBase *>(p))
            return !skjema->skrivebeskyttet();
    }
    return true;
}

}

TskjHoved::TskjHoved(const SkjermOkt &okt, const Katalog &katalog, const Tidskilder &tid, QWidget *parent)
    : QMainWindow(parent),
      m_meldinger(okt.meldinger),
      m_navigator(okt.skjemaRegister, okt.tilgang, m_fabrikk, *this),
      m_kontekst(okt, m_navigator, m_sporer, m_kommandoer, m_fabrikk)
{
    setObjectName(QStringLiteral("skjHoved"));
    m_navigator.settRedigeringsokt(&m_okt);
    // Each record check builds a Posttilgang over the session's database, rules and user; the
    // lambda holds references to okt's data and rules, so those must outlive the window.
    m_navigator.settPostsjekk([&data = okt.data, &regler = okt.tilgang, brukerId = okt.bruker.Id](const QString &kode, int id) {
        return Posttilgang(data.db(), regler, brukerId).vurder(kode, id);
    });
    // The catalog runs before the actions are built because bygget asks the factory; with no
    // catalog no screen is known and every such action ends up disabled.
    if (katalog)
        katalog(m_fabrikk, m_kontekst);

    const TBrukerInfo &bruker = okt.bruker;
    // An injected clock or idle source replaces the wall clock or the input-based idle meter.
    Hjerteslag::Klokke klokke = tid.klokke ? tid.klokke : [] { return QDateTime::currentDateTime(); };
    Hjerteslag::Inaktivtid inaktivtid = tid.inaktivtid;
    if (!inaktivtid) {
        // Only without an injected idle source does the window make its own meter, a child of the
        // window.
        m_maler = new Inaktivitetsmaler(this);
        inaktivtid = [maler = m_maler] { return maler->inaktivSekunder(); };
    }
    // Must come before the heartbeat, which takes klokke by move.
    m_tilgangsvakt = std::make_unique<Tilgangsvakt>(m_kontekst.db(), okt.bruker, okt.tilgang, klokke);
    m_hjerteslag = std::make_unique<Hjerteslag>(
        m_kontekst.db(), Hjerteslag::Oppsett {bruker.Id, okt.prog.Inaktiv, okt.prog.InaktivMinutt},
        std::move(klokke), std::move(inaktivtid));
    m_avslutning = std::make_unique<Avslutning>(m_kontekst.db(), bruker.Id, &m_okt);
    // Computed before the actions and panes, which read the report right and build the module
    // panel from it.
    m_modulmeny = Modulmeny::beregn(okt.tilgang);

    // Actions first: handling returns null for a name not yet made, and the menus, toolbar and
    // sporer connection dereference it.
    byggHandlinger();
    byggMenyer();
    byggVerktoylinje();
    byggRuter();

    // Save and undo follow the one pending edit of the program.
    connect(&m_sporer, &RedigeringsSporer::redigeringAktiv, this, [this](bool aktiv) {
        handling(QStringLiteral("actLagre"))->setEnabled(aktiv);
        handling(QStringLiteral("actAngre"))->setEnabled(aktiv);
    });
    connect(&m_sporer, &RedigeringsSporer::lagringFeilet, this, [](Datasett *, const QString &melding) {
        meldingstjeneste().visFeil(QStringLiteral("Endringene kunne ikke lagres.\n") + melding);
    });

    m_timAutoLagre = new QTimer(this);
    m_timAutoLagre->setObjectName(QStringLiteral("timAutoLagre"));
    // The autosave timer starts now, before the window is shown.
    m_timAutoLagre->setInterval(AutoLagring::IntervallSekunder * 1000);
    connect(m_timAutoLagre, &QTimer::timeout, this, &TskjHoved::autoLagre);
    m_timAutoLagre->start();
    m_timBruker = new QTimer(this);
    m_timBruker->setObjectName(QStringLiteral("timBruker"));
    // The heartbeat timer is only set up here; showEvent starts it on the first show.
    m_timBruker->setInterval(Hjerteslag::IntervallSekunder * 1000);
    connect(m_timBruker, &QTimer::timeout, this, &TskjHoved::hjerteslag);

    // A request to close that came after this user's last program had
    // already ended would otherwise close this new session at its first
    // heartbeat; requests for every user stay.
    Avslutningsforesporsler::avsluttEgne(m_kontekst.db(), bruker.Id);
    InnloggetStatus::markerInnlogget(m_kontekst.db(), bruker.Id,
                                     tid.klokke ? tid.klokke() : QDateTime::currentDateTime());

    // E.g. title, space, version, then the user's name in parentheses.
    const QString tittel = okt.prog.Tittel + QLatin1Char(' ') + okt.prog.Versjon + QStringLiteral(" (")
        + fulltNavn(bruker) + QLatin1Char(')');
    setWindowTitle(tittel);
    // A fallback size; lesPlassering then sets the saved or first-start frame.
    resize(1024, 768);
    lesPlassering();
    // After byggVerktoylinje, which creates the bookmark bar that this fills.
    lesBokmerker();
    SkrivLogg(QStringLiteral("Hovedskjema laget"), 3);
}

TskjHoved::~TskjHoved()
{
    // Drops the application's focusChanged connection before members go, so a focus change during
    // teardown cannot reach oppdaterKlippebord.
    disconnect(qApp, nullptr, this, nullptr);
}

QAction *TskjHoved::lagHandling(const QString &navn, const QString &tekst, const QString &ikke)
{
    auto *a = new QAction(tekst, this);
    a->setObjectName(navn);
    if (!ikke.isEmpty())
        a->setToolTip(ikke);
    // Added to the window so its shortcut works even when it sits in no visible menu or toolbar;
    // the window parent also lets handling find it.
    addAction(a);
    return a;
}

QAction *TskjHoved::handling(const QString &navn) const
{
    // Null for an unknown name; callers such as settKommandoer use the result unchecked, so names
    // must match those given to lagHandling.
    return findChild<QAction *>(navn);
}

void TskjHoved::ikkeBygget(QAction *handling)
{
    handling->setEnabled(false);
    handling->setToolTip(Modulpanel::ikkeTilgjengeligTekst());
    handling->setProperty("ikkeBygget", true);
}

bool TskjHoved::bygget(const QString &kode) const
{
    const TSkjemaRec *post = m_kontekst.skjemaRegister().FinnSkjema(kode);
    // A screen counts as built when the registry has the code, it is not a report, and the factory
    // knows its screen name; report entries always read as not built here.
    return post && post->Kategori != SkjemaKategori::Rapport && m_fabrikk.kjenner(post->SkjemaNavn);
}

void TskjHoved::byggHandlinger()
{
    QStyle *s = style();
    const auto medIkon = [](QAction *a, const QIcon &ikon) {
        a->setIcon(ikon);
        return a;
    };

    QAction *tilbake = medIkon(lagHandling(QStringLiteral("actTilbake"), QStringLiteral("Historikk, tilbake")),
                               s->standardIcon(QStyle::SP_ArrowBack));
    tilbake->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Left));
    // The history arrows stay disabled until settKommandoer reports a step.
    tilbake->setEnabled(false);
    connect(tilbake, &QAction::triggered, this, [this] { m_navigator.HistorikkTilbake(); });
    QAction *frem = medIkon(lagHandling(QStringLiteral("actFrem"), QStringLiteral("Historikk, frem")),
                            s->standardIcon(QStyle::SP_ArrowForward));
    frem->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Right));
    frem->setEnabled(false);
    connect(frem, &QAction::triggered, this, [this] { m_navigator.HistorikkFrem(); });

    QAction *oversikt = medIkon(lagHandling(QStringLiteral("actVisOversikt"), QStringLiteral("Vis oversikt")),
                                s->standardIcon(QStyle::SP_DirHomeIcon));
    // Without the overview screen the action stays disabled with the not-available hint instead of
    // a handler.
    if (bygget(QStringLiteral("OFS")))
        connect(oversikt, &QAction::triggered, this, &TskjHoved::visOversikt);
    else
        ikkeBygget(oversikt);

    QAction *ny = medIkon(lagHandling(QStringLiteral("actNy"), QStringLiteral("Ny")), s->standardIcon(QStyle::SP_FileIcon));
    ny->setEnabled(false);
    connect(ny, &QAction::triggered, this, &TskjHoved::nyPost);
    QAction *slett = medIkon(lagHandling(QStringLiteral("actSlett"), QStringLiteral("Slett")),
                             s->standardIcon(QStyle::SP_TrashIcon));
    slett->setEnabled(false);
    connect(slett, &QAction::triggered, this, &TskjHoved::slettPost);

    QAction *lagre = medIkon(lagHandling(QStringLiteral("actLagre"), QStringLiteral("Lagre endringer")),
                             s->standardIcon(QStyle::SP_DialogSaveButton));
    // Four shortcuts save: F5, F6 and Alt with either Return or Enter.
    lagre->setShortcuts({QKeySequence(Qt::Key_F5), QKeySequence(Qt::Key_F6), QKeySequence(Qt::ALT | Qt::Key_Return),
                         QKeySequence(Qt::ALT | Qt::Key_Enter)});
    lagre->setEnabled(false);
    connect(lagre, &QAction::triggered, this, &TskjHoved::lagreEndringer);
    QAction *angre = medIkon(lagHandling(QStringLiteral("actAngre"), QStringLiteral("Angre endringer")),
                             s->standardIcon(QStyle::SP_DialogResetButton));
    angre->setEnabled(false);
    connect(angre, &QAction::triggered, this, &TskjHoved::angreEndringer);

    QAction *les = medIkon(lagHandling(QStringLiteral("actLesPaNytt"), QStringLiteral("Les data på nytt")),
                           s->standardIcon(QStyle::SP_BrowserReload));
    connect(les, &QAction::triggered, this, [this] { m_navigator.OppdaterData(); });

    QAction *skriv = medIkon(lagHandling(QStringLiteral("actSkrivUt"), QStringLiteral("Skriv ut")),
                             s->standardIcon(QStyle::SP_FileDialogDetailedView));
    skriv->setEnabled(false);
    connect(skriv, &QAction::triggered, this, &TskjHoved::skrivUt);

    QAction *rapporter = medIkon(lagHandling(QStringLiteral("actVisRapporter"), QStringLiteral("Vis rapporter")),
                                 s->standardIcon(QStyle::SP_FileDialogContentsView));
    if (bygget(QStringLiteral("VRA"))) {
        // Enabled only when the module menu grants reports; tilgangEndret redoes this when rights
        // change.
        rapporter->setEnabled(m_modulmeny.visRapporter());
        connect(rapporter, &QAction::triggered, this, [this] { apneModul(QStringLiteral("VRA")); });
    } else {
        ikkeBygget(rapporter);
    }
    // The trash action is always disabled as not built.
    ikkeBygget(medIkon(lagHandling(QStringLiteral("actSoppel"), QStringLiteral("Vis søppelbøtte")),
                       s->standardIcon(QStyle::SP_DirIcon)));
    QAction *tekstbehandler = medIkon(lagHandling(QStringLiteral("actTekstbehandler"), QStringLiteral("Åpne tekstbehandler")),
                                      s->standardIcon(QStyle::SP_FileDialogListView));
    if (bygget(QStringLiteral("OED")))
        connect(tekstbehandler, &QAction::triggered, this, &TskjHoved::apneTekstbehandler);
    else
        ikkeBygget(tekstbehandler);

    QAction *velger = lagHandling(QStringLiteral("actVisSkjulVelger"), QStringLiteral("Vis/skjul velger"));
    velger->setShortcut(QKeySequence(Qt::Key_F10));
    connect(velger, &QAction::triggered, this, [this] { m_navigator.VisSkjulVelger(); });
    QAction *lukk = lagHandling(QStringLiteral("actLukkSkjema"), QStringLiteral("Lukk skjema"));
    connect(lukk, &QAction::triggered, this, [this] { m_navigator.LukkSkjema(); });
    connect(lagHandling(QStringLiteral("actTilhorendeVelger"), QStringLiteral("Vise tilhørende velger")),
            &QAction::triggered, this, [this] { m_navigator.VisTilhorendeVelger(); });
    connect(lagHandling(QStringLiteral("actTilhorendeSkjema"), QStringLiteral("Vise tilhørende skjema")),
            &QAction::triggered, this, [this] { m_navigator.VisTilhorendeSkjema(); });
    connect(lagHandling(QStringLiteral("actTilhorendeOversikt"), QStringLiteral("Vise tilhørende oversikt")),
            &QAction::triggered, this, [this] { m_navigator.VisTilhorendeOversikt(); });
    connect(lagHandling(QStringLiteral("actLagBokmerke"), QStringLiteral("Lag bokmerke")), &QAction::triggered, this,
            &TskjHoved::LagBokmerke);

    QAction *avslutt = lagHandling(QStringLiteral("actAvslutt"), QStringLiteral("Avslutt Vekra Tiltak"));
    connect(avslutt, &QAction::triggered, this, &QWidget::close);

    QAction *klipp = lagHandling(QStringLiteral("actKlippUt"), QStringLiteral("Klipp ut"));
    klipp->setShortcut(QKeySequence::Cut);
    connect(klipp, &QAction::triggered, this, [this] { klippebord("cut"); });
    QAction *kopier = lagHandling(QStringLiteral("actKopier"), QStringLiteral("Kopier"));
    kopier->setShortcut(QKeySequence::Copy);
    connect(kopier, &QAction::triggered, this, [this] { klippebord("copy"); });
    QAction *lim = lagHandling(QStringLiteral("actLimInn"), QStringLiteral("Lim inn"));
    lim->setShortcut(QKeySequence::Paste);
    connect(lim, &QAction::triggered, this, [this] { klippebord("paste"); });
    // Cut and paste only where the text may change.
    connect(qApp, &QApplication::focusChanged, this, &TskjHoved::oppdaterKlippebord);
    // Sets cut and paste for the widget focused at start, before any focus change.
    oppdaterKlippebord();

    QAction *bruker = lagHandling(QStringLiteral("actInnloggetBruker"), fulltNavn(m_kontekst.bruker()));
    bruker->setEnabled(false);
    QAction *passord = lagHandling(QStringLiteral("actEndrePassord"), QStringLiteral("Endre passord"));
    connect(passord, &QAction::triggered, this, [this] {
        // A new Passordbytte and dialog per use, both on the stack and gone when the dialog
        // closes.
        Passordbytte bytte(m_kontekst.db(), m_kontekst.bruker().Id, m_kontekst.bruker().Navn);
        TfrmEndrePassord dialog(bytte, this);
        dialog.exec();
    });
    QAction *innstillinger = lagHandling(QStringLiteral("actAndreInnstillinger"), QStringLiteral("Andre innstillinger"));
    connect(innstillinger, &QAction::triggered, this, [this] {
        TfrmAndreInnstillinger dialog(m_kontekst.db(), m_kontekst.bruker(), this);
        dialog.exec();
    });
    ikkeBygget(lagHandling(QStringLiteral("actHjelp"), QStringLiteral("Hjelp for Vekra Tiltak")));
    ikkeBygget(lagHandling(QStringLiteral("actVideohjelp"), QStringLiteral("Videohjelp for Vekra Tiltak")));
    ikkeBygget(lagHandling(QStringLiteral("actInternetthjelp"), QStringLiteral("Internetthjelp for Vekra Tiltak")));
    ikkeBygget(lagHandling(QStringLiteral("actFjernhjelp"), QStringLiteral("Veiviser for fjernhjelp i Vekra Tiltak")));
    ikkeBygget(lagHandling(QStringLiteral("actOm"), QStringLiteral("Om Vekra Tiltak")));

    // Escape returns to where a related record was opened from; F2 to F4
    // open the everyday lists without recording a step.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] { m_navigator.HistorikkRetur(); });
    const QList<std::pair<Qt::Key, QString>> hurtig {
        {Qt::Key_F2, QStringLiteral("VKO")}, {Qt::Key_F3, QStringLiteral("VOP")}, {Qt::Key_F4, QStringLiteral("VDT")}};
    for (const auto &[tast, kode] : hurtig) {
        auto *snarvei = new QShortcut(QKeySequence(tast), this);
        snarvei->setObjectName(QStringLiteral("snarvei") + kode);
        // Structured bindings cannot be captured by lambdas before C++20, hence the copy.
        const QString k = kode;
        // dbgListe is the control the list gets focus on.
        connect(snarvei, &QShortcut::activated, this, [this, k] { apneUtenHistorikk(k, QStringLiteral("dbgListe")); });
    }
}

void TskjHoved::byggMenyer()
{
    QMenu *fil = menuBar()->addMenu(QStringLiteral("Fil"));
    QMenu *bruker = fil->addMenu(QStringLiteral("Innlogget bruker"));
    bruker->addAction(handling(QStringLiteral("actInnloggetBruker")));
    bruker->addSeparator();
    bruker->addAction(handling(QStringLiteral("actEndrePassord")));
    bruker->addAction(handling(QStringLiteral("actAndreInnstillinger")));
    fil->addSeparator();
    fil->addAction(handling(QStringLiteral("actSkrivUt")));
    fil->addSeparator();
    fil->addAction(handling(QStringLiteral("actAvslutt")));

    QMenu *rediger = menuBar()->addMenu(QStringLiteral("Rediger"));
    // Checks again on opening, as an editor can turn read-only without any focus change.
    connect(rediger, &QMenu::aboutToShow, this, &TskjHoved::oppdaterKlippebord);
    for (const char *navn : {"actKlippUt", "actKopier", "actLimInn"})
        rediger->addAction(handling(QString::fromLatin1(navn)));
    rediger->addSeparator();
    for (const char *navn : {"actNy", "actSlett", "actLagre", "actAngre"})
        rediger->addAction(handling(QString::fromLatin1(navn)));
    rediger->addSeparator();
    rediger->addAction(handling(QStringLiteral("actTekstbehandler")));

    QMenu *vis = menuBar()->addMenu(QStringLiteral("Vis"));
    for (const char *navn : {"actVisOversikt", "actVisSkjulVelger", "actTilhorendeVelger", "actTilhorendeSkjema",
                             "actTilhorendeOversikt", "actLukkSkjema", "actLesPaNytt", "actLagBokmerke",
                             "actVisRapporter", "actSoppel"})
        vis->addAction(handling(QString::fromLatin1(navn)));

    QMenu *hjelp = menuBar()->addMenu(QStringLiteral("Hjelp"));
    for (const char *navn : {"actHjelp", "actVideohjelp", "actInternetthjelp", "actFjernhjelp", "actOm"})
        hjelp->addAction(handling(QString::fromLatin1(navn)));
    // A disabled entry still tells why.
    for (QMenu *m : {fil, bruker, rediger, vis, hjelp})
        m->setToolTipsVisible(true);
}

void TskjHoved::byggVerktoylinje()
{
    QToolBar *linje = addToolBar(QStringLiteral("Kommandoer"));
    linje->setObjectName(QStringLiteral("tbKommandoer"));
    linje->setMovable(false);
    linje->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    linje->setIconSize(QSize(22, 22));

    // A split button: a click runs the action, the arrow opens a menu rebuilt from the navigator's
    // history each time it shows.
    const auto historikkKnapp = [this, linje](QAction *handling, bool tilbake) {
        auto *knapp = new QToolButton(linje);
        knapp->setDefaultAction(handling);
        knapp->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        knapp->setPopupMode(QToolButton::MenuButtonPopup);
        auto *meny = new QMenu(knapp);
        meny->setObjectName(tilbake ? QStringLiteral("mnuTilbake") : QStringLiteral("mnuFrem"));
        connect(meny, &QMenu::aboutToShow, this, [this, meny, tilbake] { fyllHistorikkmeny(meny, tilbake); });
        knapp->setMenu(meny);
        linje->addWidget(knapp);
        return knapp;
    };
    m_tilbakeKnapp = historikkKnapp(handling(QStringLiteral("actTilbake")), true);
    m_fremKnapp = historikkKnapp(handling(QStringLiteral("actFrem")), false);
    linje->addSeparator();
    linje->addAction(handling(QStringLiteral("actVisOversikt")));
    linje->addSeparator();
    // "New" lists the kinds of record the shown screen offers beside its own
    // ("Ny person", "Nytt firma") under its arrow.
    m_nyKnapp = new QToolButton(linje);
    m_nyKnapp->setObjectName(QStringLiteral("btnNy"));
    m_nyKnapp->setDefaultAction(handling(QStringLiteral("actNy")));
    m_nyKnapp->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // The button starts without a menu; settKommandoer attaches m_nyMeny only while the shown
    // screen offers extra kinds.
    m_nyMeny = new QMenu(m_nyKnapp);
    m_nyMeny->setObjectName(QStringLiteral("mnuNy"));
    connect(m_nyMeny, &QMenu::aboutToShow, this, &TskjHoved::fyllNyMeny);
    linje->addWidget(m_nyKnapp);
    for (const char *navn : {"actSlett", "actLagre", "actAngre"})
        linje->addAction(handling(QString::fromLatin1(navn)));
    linje->addSeparator();
    // The commands that have nothing to act on yet stay in the menus only.
    for (const char *navn : {"actLesPaNytt", "actSkrivUt", "actVisRapporter"})
        linje->addAction(handling(QString::fromLatin1(navn)));

    // The bookmark bar goes on its own row below the command bar.
    addToolBarBreak();
    m_bokmerker = new Bokmerkelinje(this);
    addToolBar(m_bokmerker);
    connect(m_bokmerker, &Bokmerkelinje::apne, this, [this](const QString &kode) { m_navigator.ApneBokmerke(kode); });
    connect(m_bokmerker, &Bokmerkelinje::fjernOnsket, this, &TskjHoved::fjernBokmerke);
}

void TskjHoved::byggRuter()
{
    auto *deler = new QSplitter(Qt::Horizontal, this);
    deler->setObjectName(QStringLiteral("rutedeler"));
    deler->setChildrenCollapsible(false);
    // The menu scrolls on a low screen rather than holding the window's height up.
    auto *rull = new QScrollArea(deler);
    rull->setObjectName(QStringLiteral("modulrull"));
    rull->setWidgetResizable(true);
    rull->setFrameShape(QFrame::NoFrame);
    rull->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_modulpanel = new Modulpanel(m_modulmeny, [this](const QString &kode) { return bygget(kode); }, rull);
    rull->setWidget(m_modulpanel);
    // Room for the panel plus a vertical scrollbar, so the scrollbar never covers the buttons.
    rull->setMinimumWidth(m_modulpanel->sizeHint().width() + rull->verticalScrollBar()->sizeHint().width());
    connect(m_modulpanel, &Modulpanel::apne, this, &TskjHoved::apneModul);
    m_velgerRute = new QStackedWidget(deler);
    m_velgerRute->setObjectName(QStringLiteral("velgerRute"));
    m_velgerRute->setMinimumWidth(200);
    // What the list pane shows when its list was closed.
    m_velgerRute->addWidget(new QWidget(m_velgerRute));
    // Hidden until settVelgerSynlig shows it.
    m_velgerRute->hide();
    m_skjemaRute = new QStackedWidget(deler);
    m_skjemaRute->setObjectName(QStringLiteral("skjemaRute"));
    m_velkomst = lagVelkomstside(fulltNavn(m_kontekst.bruker()), m_skjemaRute);
    // The note that the front page is missing, only while it is.
    if (QWidget *merknad = m_velkomst->findChild<QWidget *>(QStringLiteral("lblIkkeForside")))
        merknad->setVisible(!bygget(QStringLiteral("OFS")));
    m_skjemaRute->addWidget(m_velkomst);
    deler->addWidget(rull);
    deler->addWidget(m_velgerRute);
    deler->addWidget(m_skjemaRute);
    // On resize the menu keeps its width and the form pane grows four times as fast as the list
    // pane; setSizes gives the first widths.
    deler->setStretchFactor(0, 0);
    deler->setStretchFactor(1, 1);
    deler->setStretchFactor(2, 4);
    deler->setSizes({160, 220, 900});
    setCentralWidget(deler);
    statusBar()->showMessage(QStringLiteral("Innlogget som ") + fulltNavn(m_kontekst.bruker()));
}

// --- the panes ---

void TskjHoved::plasser(Skjerm &skjerm, Rute rute)
{
    // A screen that is not a widget is never placed.
    auto *w = dynamic_cast<QWidget *>(&skjerm);
    if (!w)
        return;
    (rute == Rute::Velger ? m_velgerRute : m_skjemaRute)->addWidget(w);
    // A form's own bookmark request goes through the same LagBokmerke as the menu entry.
    if (auto *skjema = qobject_cast<TskjSkjemaBase *>(w))
        connect(skjema, &TskjSkjemaBase::bokmerkeOnsket, this, &TskjHoved::LagBokmerke);
}

void TskjHoved::vis(Skjerm &skjerm, Rute rute, Skjerm *forrige)
{
    Q_UNUSED(forrige);
    if (auto *w = dynamic_cast<QWidget *>(&skjerm))
        (rute == Rute::Velger ? m_velgerRute : m_skjemaRute)->setCurrentWidget(w);
}

void TskjHoved::lukk(Skjerm &skjerm, Rute rute)
{
    Q_UNUSED(skjerm);
    // The closed screen's widget stays in its stack; only the shown page changes, to the welcome
    // page or the blank list page.
    if (rute == Rute::Skjema)
        m_skjemaRute->setCurrentWidget(m_velkomst);
    else
        m_velgerRute->setCurrentIndex(0);
}

void TskjHoved::settVelgerSynlig(bool synlig)
{
    m_velgerRute->setVisible(synlig);
}

void TskjHoved::apneRapport(const TSkjemaRec &rapport, const QString &parametre)
{
    // Reports open through the context's opener when it is set; otherwise the request is logged
    // and the user told.
    if (const auto &apner = m_kontekst.rapport().apneRapport) {
        apner(rapport, parametre);
        return;
    }
    SkrivLogg(QStringLiteral("Rapport ") + rapport.Kode + QStringLiteral(" ble bedt om, men rapportvinduet er ikke bygget"), 2);
    meldingstjeneste().visFeil(QStringLiteral("Rapporter kan ikke vises i denne versjonen ennå."));
}

void TskjHoved::settKommandoer(const Kommandotilstand &k)
{
    // Kept so nyPost, slettPost and fyllNyMeny act on the screen's latest state.
    m_kommandotilstand = k;
    handling(QStringLiteral("actTilbake"))->setEnabled(k.tilbake);
    handling(QStringLiteral("actFrem"))->setEnabled(k.frem);
    // A hint without a command in this build leaves its button disabled.
    const auto hint = [](const QString &tekst, const QString &standard, bool finnes) {
        const QString h = tekst.isEmpty() ? standard : tekst;
        return finnes ? h : h + QStringLiteral(" - ") + Modulpanel::ikkeTilgjengeligTekst();
    };
    QAction *ny = handling(QStringLiteral("actNy"));
    // Example: with ny true and nyTekst empty, nyFinnes is true, so the hint is plain "Ny", while
    // enabling still needs harNy with the empty text.
    const bool nyFinnes = k.nyTekst.isEmpty() || m_kommandoer.harNy(k.nyTekst);
    ny->setEnabled(k.ny && m_kommandoer.harNy(k.nyTekst));
    ny->setToolTip(hint(k.nyTekst, QStringLiteral("Ny"), nyFinnes));
    if (m_nyKnapp) {
        // With no extra kinds the button gets no menu and DelayedPopup, so it acts as a plain
        // button.
        const bool medValg = ny->isEnabled() && !m_kommandoer.nyValg(k.nyTekst).isEmpty();
        m_nyKnapp->setMenu(medValg ? m_nyMeny : nullptr);
        m_nyKnapp->setPopupMode(medValg ? QToolButton::MenuButtonPopup : QToolButton::DelayedPopup);
    }
    QAction *slett = handling(QStringLiteral("actSlett"));
    const bool slettFinnes = k.slettTekst.isEmpty() || m_kommandoer.harSlett(k.slettTekst);
    slett->setEnabled(k.slett && m_kommandoer.harSlett(k.slettTekst));
    slett->setToolTip(hint(k.slettTekst, QStringLiteral("Slett"), slettFinnes));
    handling(QStringLiteral("actSkrivUt"))->setEnabled(k.skrivUt);
}

void TskjHoved::settOpptatt(bool opptatt)
{
    // Override cursors stack, so each busy call needs its matching not-busy call.
    if (opptatt)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

// --- opening screens ---

void TskjHoved::apneModul(const QString &kode, const QString &fokus)
{
    if (!bygget(kode)) {
        statusBar()->showMessage(Modulpanel::ikkeTilgjengeligTekst(), 5000);
        return;
    }
    VisValg valg;
    valg.FokusKontroll = fokus;
    // Painting is held off while the navigator swaps screens, so the in-between states are not
    // drawn.
    setUpdatesEnabled(false);
    m_navigator.VisSkjema(kode, valg);
    setUpdatesEnabled(true);
}

void TskjHoved::apneUtenHistorikk(const QString &kode, const QString &fokus)
{
    if (!bygget(kode)) {
        statusBar()->showMessage(Modulpanel::ikkeTilgjengeligTekst(), 5000);
        return;
    }
    VisValg valg = VisValg::utenHistorikk();
    valg.FokusKontroll = fokus;
    m_navigator.VisSkjema(kode, valg);
}

void TskjHoved::apneTekstbehandler()
{
    // A text editor offers its record to the document editor through the
    // property "tekstbehandlerId" (the journal's note editor: its entry).
    QWidget *w = QApplication::focusWidget();
    // Only a QTextEdit can offer a record; any other focus widget gives 0 and an error.
    const int id = qobject_cast<QTextEdit *>(w) ? w->property("tekstbehandlerId").toInt() : 0;
    if (id <= 0) {
        m_kontekst.meldingstjeneste().visFeil(QStringLiteral("Du må ha valgt ett tekstfelt før du kan åpne editoren"));
        return;
    }
    // The editor's page saves its text when the editor loses the focus.
    w->clearFocus();
    if (!m_kontekst.lagreVentende())
        return;
    VisValg valg;
    valg.SjekkTilgang = false;
    valg.FokusKontroll = QStringLiteral("dwpTekst");
    // E.g. id 42 opens "OED:Id=42" without an access check.
    m_navigator.VisSkjema(QStringLiteral("OED:Id=") + QString::number(id), valg);
}

void TskjHoved::fyllHistorikkmeny(QMenu *meny, bool tilbake)
{
    meny->clear();
    const Navigasjonshistorikk &h = m_navigator.historikk();
    for (int pos : tilbake ? h.tilbakeListe() : h.fremListe()) {
        QAction *a = meny->addAction(bokmerkeikon(h.rad(pos).Kode), h.rad(pos).Tekst);
        // Each entry keeps its position in the history, which HistorikkGaTil jumps to.
        connect(a, &QAction::triggered, this, [this, pos] { m_navigator.HistorikkGaTil(pos); });
    }
}

// --- bookmarks ---

void TskjHoved::lesBokmerker()
{
    const auto liste = Bokmerker::les(m_kontekst.db(), m_kontekst.bruker().Id);
    // A failed read leaves the bar empty without telling the user.
    if (!liste)
        return;
    for (const Bokmerke &b : *liste)
        m_bokmerker->leggTil(b, bokmerkeikon(b.Kode));
}

QIcon TskjHoved::bokmerkeikon(const QString &kode) const
{
    // Only the part before the first colon picks the registry entry: "OED:Id=42" uses "OED".
    return Skjermikon::ikon(m_kontekst.skjemaRegister().FinnSkjema(kode.section(QLatin1Char(':'), 0, 0)));
}

void TskjHoved::LagBokmerke()
{
    const std::optional<Bokmerke> b = m_navigator.bokmerkeForAktivtSkjema();
    // No bookmark for the active screen, or one already on the bar, does nothing.
    if (!b || m_bokmerker->har(b->Kode))
        return;
    // The database is written first; the bar changes only after it succeeds.
    if (!Bokmerker::leggTil(m_kontekst.db(), m_kontekst.bruker().Id, *b)) {
        meldingstjeneste().visFeil(QStringLiteral("Bokmerket kunne ikke lagres."));
        return;
    }
    m_bokmerker->leggTil(*b, bokmerkeikon(b->Kode));
}

void TskjHoved::fjernBokmerke(const QString &kode)
{
    // As with adding: the bar changes only after the database row is gone.
    if (!Bokmerker::fjern(m_kontekst.db(), m_kontekst.bruker().Id, kode)) {
        meldingstjeneste().visFeil(QStringLiteral("Bokmerket kunne ikke fjernes."));
        return;
    }
    m_bokmerker->fjern(kode);
}

// --- commands on the screen shown ---

void TskjHoved::nyPost()
{
    // The status bar explains when there is no command or it did not run.
    if (!m_kommandotilstand.ny || !m_kommandoer.kjorNy(m_kommandotilstand.nyTekst))
        statusBar()->showMessage(Modulpanel::ikkeTilgjengeligTekst(), 5000);
}

void TskjHoved::fyllNyMeny()
{
    m_nyMeny->clear();
    // The menu stays empty while the screen offers no new record.
    if (!m_kommandotilstand.ny)
        return;
    const QString hint = m_kommandotilstand.nyTekst;
    for (const QString &navn : m_kommandoer.nyValg(hint)) {
        QAction *valg = m_nyMeny->addAction(navn);
        connect(valg, &QAction::triggered, this, [this, hint, navn] {
            // The screen may have changed while the menu was open.
            if (m_kommandotilstand.ny && m_kommandotilstand.nyTekst == hint)
                m_kommandoer.kjorNyValg(hint, navn);
        });
    }
}

void TskjHoved::slettPost()
{
    if (!m_kommandotilstand.slett || !m_kommandoer.kjorSlett(m_kommandotilstand.slettTekst))
        statusBar()->showMessage(Modulpanel::ikkeTilgjengeligTekst(), 5000);
}

void TskjHoved::lagreEndringer()
{
    if (!m_kontekst.lagreVentende())
        return;
    // Data is read again after a successful save.
    m_navigator.OppdaterData();
}

void TskjHoved::angreEndringer()
{
    m_sporer.angre();
}

void TskjHoved::skrivUt()
{
    if (auto *skjema = dynamic_cast<TskjSkjemaBase *>(m_navigator.aktivtSkjema()); skjema && skjema->kanSkriveUt())
        skjema->skrivUt();
}

void TskjHoved::klippebord(const char *handling)
{
    QWidget *w = QApplication::focusWidget();
    if (!w)
        return;
    // The editors' own cut and paste do not ask whether they are read-only.
    if (qstrcmp(handling, "copy") != 0 && !tarImotTekst(w))
        return;
    // The slot is called by name, so a focus widget without a cut, copy or paste slot is left
    // unchanged.
    QMetaObject::invokeMethod(w, handling);
}

void TskjHoved::oppdaterKlippebord()
{
    const bool endrer = tarImotTekst(QApplication::focusWidget());
    handling(QStringLiteral("actKlippUt"))->setEnabled(endrer);
    handling(QStringLiteral("actLimInn"))->setEnabled(endrer);
}

// --- timers and closing ---

void TskjHoved::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Only the first show starts the heartbeat and opens the overview.
    if (!m_foersteVisning)
        return;
    m_foersteVisning = false;
    m_timBruker->start();
    if (bygget(QStringLiteral("OFS")))
        visOversikt();
}

void TskjHoved::visOversikt()
{
    // The front page is every user's: opened without history and without access check.
    VisValg valg = VisValg::utenHistorikk();
    valg.SjekkTilgang = false;
    m_navigator.VisSkjema(QStringLiteral("OFS"), valg);
}

void TskjHoved::autoLagre()
{
    m_autoLagring.kjor();
}

void TskjHoved::hjerteslag()
{
    // No beat while one is waiting for an answer.
    m_timBruker->stop();
    // The timer is started again only when the session goes on, so a blocked or ended session gets
    // no further beats.
    switch (m_tilgangsvakt->sjekk()) {
    case Tilgangsvakt::Utfall::Sperret:
        sperretUtlogging();
        return;
    case Tilgangsvakt::Utfall::Lastet:
        // Loaded rules are applied before the inactivity check below.
        tilgangEndret();
        break;
    case Tilgangsvakt::Utfall::Uendret:
        break;
    }
    // The company screen may have changed the inactivity logout since.
    m_hjerteslag->settInaktivitet(m_kontekst.prog().Inaktiv, m_kontekst.prog().InaktivMinutt);
    if (m_hjerteslag->slag() == Hjerteslag::Utfall::Avslutt) {
        automatiskAvslutning();
        return;
    }
    m_timBruker->start();
}

void TskjHoved::tilgangEndret()
{
    // The module menu is computed again from the new rules, then the panel, report action and
    // navigator follow.
    m_modulmeny = Modulmeny::beregn(m_kontekst.tilgang());
    if (m_modulpanel)
        m_modulpanel->oppdater(m_modulmeny);
    if (QAction *rapporter = handling(QStringLiteral("actVisRapporter")); rapporter && bygget(QStringLiteral("VRA")))
        rapporter->setEnabled(m_modulmeny.visRapporter());
    m_navigator.OppdaterTilgang();
}

void TskjHoved::sperretUtlogging()
{
    // m_okt.forkast runs before the message and before Avslutning, which holds the same session,
    // shuts down.
    m_okt.forkast();
    meldingstjeneste().visFeil(QStringLiteral("Brukeren din er sperret. Du blir nå logget ut."));
    automatiskAvslutning();
}

void TskjHoved::automatiskAvslutning()
{
    SkrivLogg(QStringLiteral("!MELDING! - Vekra Tiltak avsluttes automatisk"), 1);
    m_avslutning->SikkerAvslutting();
    lukkModaleVinduer();
    // Set before close so closeEvent tells Avslutning that the close is automatic.
    m_automatiskLukking = true;
    close();
}

void TskjHoved::lukkModaleVinduer()
{
    // A dialog left open would hold the program after its window closed.
    for (int runde = 0; runde < 20; ++runde) {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == this)
            return;
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
        // Hidden outright when reject or close left it on screen.
        if (modal->isVisible())
            modal->hide();
    }
}

void TskjHoved::closeEvent(QCloseEvent *event)
{
    // Avslutning can refuse the close; the window then stays open with its timers running.
    if (!m_avslutning->vedLukking(m_automatiskLukking)) {
        event->ignore();
        return;
    }
    m_timBruker->stop();
    m_timAutoLagre->stop();
    // The frame is saved only after the close is accepted.
    lagrePlassering();
    SkrivLogg(QStringLiteral("Hovedskjema lukkes"), 3);
    event->accept();
}

void TskjHoved::lesPlassering()
{
    QSettings innstillinger(QStringLiteral("VEKRA"), QStringLiteral("Tiltak"));
    const std::optional<Vindusplassering> p = Vindusplassering::les(innstillinger);
    // With no saved frame, or an invalid one, the window gets the first-start frame on the primary
    // screen, or on an empty rectangle when there is no screen.
    if (!p || !p->ramme.isValid()) {
        // Nothing kept of an earlier start: most of the screen.
        const QScreen *skjerm = QGuiApplication::primaryScreen();
        setGeometry(Vindusplassering::forsteStart(skjerm ? skjerm->availableGeometry() : QRect()));
    }
    if (!p)
        return;
    if (p->ramme.isValid()) {
        // The saved frame is fitted to the screen under its centre, or to the primary one; with no
        // screen at all it is used as saved.
        const QScreen *skjerm = QGuiApplication::screenAt(p->ramme.center());
        if (!skjerm)
            skjerm = QGuiApplication::primaryScreen();
        setGeometry(skjerm ? Vindusplassering::innenfor(p->ramme, skjerm->availableGeometry()) : p->ramme);
    }
    if (p->maksimert)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void TskjHoved::lagrePlassering()
{
    Vindusplassering p;
    p.maksimert = isMaximized();
    // A maximized window stores no frame, so the next start uses the first-start frame and
    // maximizes on top of it.
    if (!p.maksimert)
        p.ramme = geometry();
    QSettings innstillinger(QStringLiteral("VEKRA"), QStringLiteral("Tiltak"));
    p.skriv(innstillinger);
}
