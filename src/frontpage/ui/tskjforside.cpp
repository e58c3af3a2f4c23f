/*
 * Builds the front page on the screen's connection: three tabs of tasks, events and links on the
 * left, and overview, the two distributions and the user list on the right. lesData refreshes
 * every panel for the clock's date, and decides from the "VBR" rights whether the user tab shows
 * and its timer runs. Double clicks and clicks lead to opening forms, filtered lists or files. The
 * link tab adds, deletes and edits links, and the user tab can log another user out.
 */
#include "tskjforside.h"

#include "fordelingsdiagram.h"

#include "frontpage/brukeroversikt.h"
#include "frontpage/fjernutlogging.h"
#include "frontpage/hovedoversikt.h"
#include "frontpage/lenker.h"
#include "frontpage/mineoppgaver.h"
#include "frontpage/viktigehendelser.h"

#include "shell/skjemanavigator.h"
#include "shell/visvalg.h"
#include "shell/ui/fildialog.h"
#include "shell/ui/rutenett.h"

#include "access/tbrukerinfo.h"
#include "access/tilgangsregler.h"
#include "foundation/filapner.h"
#include "foundation/knappesett.h"
#include "foundation/meldingstjeneste.h"
#include "foundation/tprog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The page is everyone's: its own links stay editable and its buttons
// usable whatever rights the form code carries.
void alltidAktiv(QWidget *w)
{
    // Marks the page and the children that exist at this moment; widgets created later are not
    // marked, which is why the constructor calls this last.
    w->setProperty("alltidAktiv", true);
    for (QWidget *barn : w->findChildren<QWidget *>())
        barn->setProperty("alltidAktiv", true);
}

// The text column `strekk` takes the room left; the others fit their contents.
Rutenett *lagRutenett(QWidget *forelder, const QString &navn, QAbstractItemModel *modell, const QString &tomTekst,
                      int strekk)
{
    // The grids are read-only and select one whole row at a time.
    auto *r = new Rutenett(forelder);
    r->setObjectName(navn);
    r->setModel(modell);
    r->settTomTekst(tomTekst);
    r->setSelectionBehavior(QAbstractItemView::SelectRows);
    r->setSelectionMode(QAbstractItemView::SingleSelection);
    r->setEditTriggers(QAbstractItemView::NoEditTriggers);
    r->verticalHeader()->hide();
    QHeaderView *hode = r->horizontalHeader();
    // With the last section's stretch off, only column `strekk` takes the free room.
    hode->setStretchLastSection(false);
    hode->setSectionResizeMode(QHeaderView::ResizeToContents);
    hode->setSectionResizeMode(strekk, QHeaderView::Stretch);
    return r;
}

QPushButton *knapp(QWidget *forelder, const QString &navn, const QString &tekst)
{
    auto *k = new QPushButton(tekst, forelder);
    k->setObjectName(navn);
    return k;
}

}

TskjForside::TskjForside(SkjermKontekst &kontekst, Klokke klokke, QWidget *parent)
    : TskjSkjemaBase(kontekst, navn(), parent), m_klokke(std::move(klokke))
{
    const QString forbindelse = kontekst.forbindelse();
    m_oppgaver = new MineOppgaver(forbindelse, this);
    m_hendelser = new ViktigeHendelser(forbindelse, this);
    m_oversikt = new Hovedoversikt(forbindelse, this);
    m_perOrdning = new Fordeling(Fordeling::Slag::Ordning, forbindelse, this);
    m_perAvdeling = new Fordeling(Fordeling::Slag::Avdeling, forbindelse, this);
    m_lenker = new Lenker(forbindelse, this);
    // The user list gets the page's clock, so both go by the same time.
    m_brukere = new Brukeroversikt(forbindelse, [this] { return naa(); }, this);

    const TProg &prog = kontekst.prog();
    m_versjon = new QLabel(QStringLiteral("Versjon ") + prog.Versjon + QStringLiteral(" (Datert ") + prog.Datert
                               + QLatin1Char(')'),
                           this);
    m_versjon->setObjectName(QStringLiteral("lblVersjon"));
    innhold()->addWidget(m_versjon);
    const QString bedrift = kontekst.bruker().BedriftNavn.trimmed();
    // A blank company name gives the general title.
    settTittel(bedrift.isEmpty() ? QStringLiteral("Hovedoversikt for bedriften") : QStringLiteral("Hovedoversikt for ") + bedrift);

    auto *deler = new QSplitter(Qt::Horizontal, this);
    m_venstre = new QTabWidget(deler);
    m_venstre->setObjectName(QStringLiteral("pgcVenstre"));
    m_rutenettOppgaver = lagRutenett(m_venstre, QStringLiteral("dbgOppgaver"), m_oppgaver, MineOppgaver::tomTekst(),
                                     MineOppgaver::Tittel);
    connect(m_rutenettOppgaver, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) { apneOppgave(i.row()); });
    m_venstre->addTab(m_rutenettOppgaver, QStringLiteral("Mine oppgaver"));
    m_venstre->addTab(lagRutenett(m_venstre, QStringLiteral("dbgHendelser"), m_hendelser, ViktigeHendelser::tomTekst(),
                                  ViktigeHendelser::Hendelse),
                      QStringLiteral("Viktige hendelser"));
    m_venstre->addTab(lagLenkeside(), QStringLiteral("Lenker"));

    m_hoyre = new QTabWidget(deler);
    m_hoyre->setObjectName(QStringLiteral("pgcOversikt"));
    m_hoyre->addTab(lagRutenett(m_hoyre, QStringLiteral("dbgOversikt"), m_oversikt, Hovedoversikt::tomTekst(),
                                Hovedoversikt::Tekst),
                    QStringLiteral("Hovedoversikt"));
    m_hoyre->addTab(lagFordelingsside(m_perOrdning, QStringLiteral("dbgOrdning")), QStringLiteral("Per tiltaksordning"));
    m_hoyre->addTab(lagFordelingsside(m_perAvdeling, QStringLiteral("dbgAvdeling")), QStringLiteral("Per avdeling"));
    m_brukerside = lagBrukerside();
    m_hoyre->addTab(m_brukerside, QStringLiteral("Brukeroversikt"));
    // The user tab exists from the start but stays hidden until lesData finds the rights.
    m_hoyre->setTabVisible(m_hoyre->indexOf(m_brukerside), false);
    // The left side takes two fifths of the width and the right side three fifths.
    deler->setStretchFactor(0, 2);
    deler->setStretchFactor(1, 3);
    innhold()->addWidget(deler, 1);

    m_timBrukere = new QTimer(this);
    m_timBrukere->setObjectName(QStringLiteral("timBrukere"));
    // Seconds are turned into milliseconds; the timer only starts in lesData.
    m_timBrukere->setInterval(Brukeroversikt::IntervallSekunder * 1000);
    connect(m_timBrukere, &QTimer::timeout, this, &TskjForside::oppdaterBrukere);

    alltidAktiv(this);
}

QWidget *TskjForside::lagFordelingsside(Fordeling *modell, const QString &rutenettNavn)
{
    // The splitter has no parent until the tab widget takes it over.
    auto *side = new QSplitter(Qt::Vertical);
    const QString tom = Fordeling::tomTekst();
    Rutenett *rutenett = lagRutenett(side, rutenettNavn, modell, tom, Fordeling::Navn);
    rutenett->setToolTip(QStringLiteral("Klikk på en rad for å vise de ansatte"));
    // The kind is captured by value, so each page's handlers reach their own model.
    const Fordeling::Slag slag = modell->slag();
    // A click on a grid row and a click on a bar both lead to the same list of employees.
    connect(rutenett, &QAbstractItemView::clicked, this, [this, slag](const QModelIndex &i) { apneFordeling(slag, i.row()); });
    auto *diagram = new Fordelingsdiagram(modell, Fordeling::Navn, Fordeling::Besatt, Fordeling::Venteliste, side);
    diagram->setObjectName(rutenettNavn + QStringLiteral("Diagram"));
    connect(diagram, &Fordelingsdiagram::radValgt, this, [this, slag](int rad) { apneFordeling(slag, rad); });
    side->addWidget(rutenett);
    side->addWidget(diagram);
    // Room enough for every scheme's name beside its bar.
    side->setStretchFactor(0, 2);
    side->setStretchFactor(1, 3);
    return side;
}

QWidget *TskjForside::lagLenkeside()
{
    auto *side = new QWidget;
    auto *lag = new QVBoxLayout(side);
    lag->setContentsMargins(0, 0, 0, 0);
    auto *knapper = new QHBoxLayout;
    QPushButton *ny = knapp(side, QStringLiteral("btnNyLenke"), QStringLiteral("Ny lenke"));
    QPushButton *slett = knapp(side, QStringLiteral("btnSlettLenke"), QStringLiteral("Slett lenke"));
    QPushButton *mappe = knapp(side, QStringLiteral("btnVelgMappe"), QStringLiteral("Velg mappe"));
    connect(ny, &QPushButton::clicked, this, &TskjForside::nyLenke);
    connect(slett, &QPushButton::clicked, this, &TskjForside::slettLenke);
    connect(mappe, &QPushButton::clicked, this, &TskjForside::velgMappe);
    knapper->addWidget(ny);
    knapper->addWidget(slett);
    knapper->addWidget(mappe);
    knapper->addStretch(1);
    lag->addLayout(knapper);
    m_rutenettLenker = lagRutenett(side, QStringLiteral("dbgLenker"), m_lenker, Lenker::tomTekst(), Lenker::Lenke);
    // Double click opens the link; a name or address is edited by typing or F2.
    m_rutenettLenker->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                                      | QAbstractItemView::SelectedClicked);
    // Single cells are selected here instead of whole rows, so one cell can be edited.
    m_rutenettLenker->setSelectionBehavior(QAbstractItemView::SelectItems);
    // The user can resize the name column from 160 pixels, while the address column stretches.
    m_rutenettLenker->horizontalHeader()->setSectionResizeMode(Lenker::Navn, QHeaderView::Interactive);
    m_rutenettLenker->setColumnWidth(Lenker::Navn, 160);
    connect(m_rutenettLenker, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) { apneLenke(i.row()); });
    lag->addWidget(m_rutenettLenker, 1);
    return side;
}

QWidget *TskjForside::lagBrukerside()
{
    auto *side = new QWidget;
    auto *lag = new QVBoxLayout(side);
    lag->setContentsMargins(0, 0, 0, 0);
    auto *knapper = new QHBoxLayout;
    QPushButton *oppdater = knapp(side, QStringLiteral("btnOppdaterListe"), QStringLiteral("Oppdater liste"));
    QPushButton *loggUt = knapp(side, QStringLiteral("btnLoggUtBruker"), QStringLiteral("Logg ut bruker"));
    connect(oppdater, &QPushButton::clicked, this, &TskjForside::oppdaterBrukere);
    connect(loggUt, &QPushButton::clicked, this, &TskjForside::loggUtBruker);
    knapper->addWidget(oppdater);
    knapper->addWidget(loggUt);
    knapper->addStretch(1);
    lag->addLayout(knapper);
    m_rutenettBrukere = lagRutenett(side, QStringLiteral("dbgBrukere"), m_brukere, Brukeroversikt::tomTekst(),
                                    Brukeroversikt::Navn);
    // Names are read whole; the counts give way.
    m_rutenettBrukere->horizontalHeader()->setSectionResizeMode(Brukeroversikt::Navn, QHeaderView::ResizeToContents);
    // After the names, the last column takes what room is left.
    m_rutenettBrukere->horizontalHeader()->setStretchLastSection(true);
    lag->addWidget(m_rutenettBrukere, 1);
    return side;
}

QDateTime TskjForside::naa() const
{
    // Without a given clock the system time is used, so a fixed clock can stand in for it.
    return m_klokke ? m_klokke() : QDateTime::currentDateTime();
}

int TskjForside::valgtRad(Rutenett *rutenett) const
{
    const QModelIndex i = rutenett->currentIndex();
    // -1 when the grid has no current cell.
    return i.isValid() ? i.row() : -1;
}

void TskjForside::lesData(Oppdatering hva)
{
    Q_UNUSED(hva);
    const TBrukerInfo &bruker = kontekst().bruker();
    // One date for every panel, so they all count the same day.
    const QDate idag = naa().date();
    m_oppgaver->oppdater(bruker.Id);
    m_hendelser->oppdater(kontekst().tilgang(), idag);
    m_oversikt->oppdater(idag);
    m_perOrdning->oppdater(idag);
    m_perAvdeling->oppdater(idag);
    m_lenker->oppdater(bruker.Id);

    const TilgangsRegler &regler = kontekst().tilgang();
    const QString modul = QStringLiteral("VBR");
    // The user tab needs both access to module "VBR" and the Vis right, for the user's department
    // and contact.
    m_visBrukere = regler.harTilgang(modul, bruker.AvdelingId, bruker.KontaktId)
        && regler.rettigheter(modul, bruker.AvdelingId, bruker.KontaktId).Vis;
    m_hoyre->setTabVisible(m_hoyre->indexOf(m_brukerside), m_visBrukere);
    if (m_visBrukere) {
        m_brukere->oppdater();
        // Starting the timer again restarts its interval; losing the rights stops the timer.
        m_timBrukere->start();
    } else {
        m_timBrukere->stop();
    }
    // Only a full reload brings both sides back to their first tab.
    if (hva == Oppdatering::LastPaNytt) {
        m_venstre->setCurrentIndex(0);
        m_hoyre->setCurrentIndex(0);
    }
    m_rutenettOppgaver->setFocus(Qt::OtherFocusReason);
}

void TskjForside::apneOppgave(int rad)
{
    const QString kode = m_oppgaver->skjemaKode(rad);
    // A row without a task id gives an empty code, and then nothing opens.
    if (!kode.isEmpty())
        kontekst().navigator().VisSkjema(kode);
}

void TskjForside::apneFordeling(Fordeling::Slag slag, int rad)
{
    const Fordeling &modell = slag == Fordeling::Slag::Ordning ? *m_perOrdning : *m_perAvdeling;
    // Rows out of range, such as -1, are ignored.
    if (rad < 0 || rad >= modell.rowCount())
        return;
    VisValg valg = VisValg::utenHistorikk();
    // The list opens without history. Side names the selection, and VelgerVerdi is the chooser
    // name, "=" and the row's id.
    valg.Side = QStringLiteral("UtvalgId=") + QString::number(Fordeling::utvalgId(slag));
    valg.VelgerVerdi = Fordeling::velger(slag) + QLatin1Char('=') + QString::number(modell.id(rad));
    kontekst().navigator().VisSkjema(QStringLiteral("VDT"), valg);
}

void TskjForside::nyLenke()
{
    // Pending changes are saved first; if that fails, no link is added.
    if (!kontekst().lagreVentende())
        return;
    const int rad = m_lenker->ny();
    if (rad < 0) {
        kontekst().meldingstjeneste().visFeil(QStringLiteral("Lenken kunne ikke legges til."));
        return;
    }
    // The new row's name cell becomes current, so typing replaces the placeholder name.
    m_rutenettLenker->setCurrentIndex(m_lenker->index(rad, Lenker::Navn));
}

void TskjForside::slettLenke()
{
    const int rad = valgtRad(m_rutenettLenker);
    if (rad < 0)
        return;
    Melding m;
    m.tekst = Lenker::sporsmalSlett();
    m.tittel = Lenker::tittelSlett();
    // "IDNo" makes the negative answer the default, and only SvarJa goes on to delete.
    m.knapper = 4;
    m.standardKnapp = QStringLiteral("IDNo");
    if (kontekst().meldingstjeneste().visMelding(m) != SvarJa)
        return;
    // The model has already reloaded, so the grid matches the table even when this error shows.
    if (!m_lenker->slett(rad))
        kontekst().meldingstjeneste().visFeil(QStringLiteral("Lenken kunne ikke slettes."));
}

void TskjForside::velgMappe()
{
    const int rad = valgtRad(m_rutenettLenker);
    if (rad < 0)
        return;
    // The dialog starts from the row's present address.
    const QString mappe = Fildialog::velgMappe(this, QStringLiteral("Velg mappe"), m_lenker->lenke(rad));
    // An empty answer means the dialog was cancelled.
    if (mappe.isEmpty())
        return;
    if (!m_lenker->settLenke(rad, mappe)) {
        kontekst().meldingstjeneste().visFeil(QStringLiteral("Lenken kunne ikke lagres."));
        return;
    }
    // After a saved folder the navigator is asked to refresh the data.
    kontekst().navigator().OppdaterData();
}

void TskjForside::apneLenke(int rad)
{
    const QString lenke = m_lenker->lenke(rad).trimmed();
    // Addresses that are only blanks are not opened.
    if (!lenke.isEmpty())
        ApneFil(lenke);
}

void TskjForside::oppdaterBrukere()
{
    // Timer ticks and clicks do nothing without the rights.
    if (m_visBrukere)
        m_brukere->oppdater();
}

void TskjForside::loggUtBruker()
{
    const int rad = valgtRad(m_rutenettBrukere);
    if (!m_visBrukere || rad < 0)
        return;
    const TBrukerInfo &bruker = kontekst().bruker();
    // The logout is done in the name of the signed-in user, by full name or else by user name; the
    // selected row's id names the user to log out.
    const QString navn = bruker.FulltNavn.trimmed().isEmpty() ? bruker.Navn : bruker.FulltNavn;
    const FjernUtlogging utlogging(kontekst().db(), bruker.Id, navn);
    const FjernUtlogging::Utfall utfall = utlogging.loggUt(m_brukere->id(rad), naa());
    Melding m;
    m.tekst = FjernUtlogging::melding(utfall);
    m.tittel = QStringLiteral("Logg ut bruker");
    // The outcome's text is shown, whatever the outcome was.
    kontekst().meldingstjeneste().visMelding(m);
}
