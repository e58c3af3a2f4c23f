/*
 * Drives the journal page shared by participant and contact forms. It holds a button row, the grid
 * on the journal list model, and, below a splitter, the title field, attachment buttons and a
 * stack showing either the note editor or a message label. visEier sets the owner and builds the
 * Loggforing and Loggnotat objects. friskOpp reloads the list and chooses an entry, which visValgt
 * opens into the editor. The note is saved through lagreNotat before reloads, selection changes
 * and actions, on hide and focus loss, and after three idle seconds. m_fyller mutes the grid's
 * signals while the list is refilled.
 */
#include "loggside.h"

#include "loggeksport.h"
#include "malvelger.h"
#include "notatredigering.h"
#include "tidspunktdelegat.h"

#include "participants/logglistemodell.h"
#include "participants/loggregler.h"
#include "participants/loggskjema.h"

#include "shell/oppslagtjeneste.h"
#include "shell/skjemanavigator.h"
#include "shell/ui/bandhode.h"
#include "shell/ui/rutenett.h"
#include "shell/ui/valgdelegat.h"

#include "access/tbrukerinfo.h"
#include "documents/feltvisning.h"
#include "documents/ui/skrivutskjema.h"
#include "foundation/knappesett.h"
#include "foundation/meldingstjeneste.h"
#include "foundation/redigeringssporer.h"
#include "foundation/regnearkeksport.h"
#include "foundation/tprog.h"

#include <QAction>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// True only for a yes answer; any other answer gives false. The remaining message values are
// passed through as they stand.
bool spor(MeldingsTjeneste &meldinger, const QString &tekst, const QString &tittel)
{
    return meldinger.visMelding(Melding {tekst, tittel, 4, QStringLiteral("IDNo"), 0}) == SvarJa;
}

}

Loggside::Loggside(SkjermKontekst &kontekst, Loggeier::Slag slag, QWidget *parent)
    : QWidget(parent), m_kontekst(kontekst), m_slag(slag)
{
    // The kind is fixed here; visEier later overwrites whatever kind it is given with this one.
    m_eier.slag = slag;
    setObjectName(QStringLiteral("tsLoggforing"));
    byggSkjema();
}

Loggside::~Loggside()
{
    // Stops the idle-save timer and saves any pending note text before the editor is destroyed.
    m_lagring->stop();
    lagreNotat();
    // The editor shows documents this page owns: it goes first.
    delete m_notat;
}

void Loggside::byggSkjema()
{
    auto *layout = new QVBoxLayout(this);
    auto *knapper = new QHBoxLayout;
    const auto lagKnapp = [this, knapper](const QString &tekst, const QString &navn) {
        auto *k = new QPushButton(tekst, this);
        k->setObjectName(navn);
        knapper->addWidget(k);
        return k;
    };
    m_ny = lagKnapp(QStringLiteral("Ny logg"), QStringLiteral("btnNyLogg"));
    m_nyttSkjema = lagKnapp(QStringLiteral("Nytt skjema"), QStringLiteral("btnNyttSkjema"));
    // Nytt skjema and Kopi av are only shown on a participant page; on a contact page they exist
    // but stay hidden.
    m_nyttSkjema->setVisible(m_slag == Loggeier::Slag::Deltaker);
    m_kopi = lagKnapp(QStringLiteral("Kopi av"), QStringLiteral("btnKopiAv"));
    m_kopi->setVisible(m_slag == Loggeier::Slag::Deltaker);
    m_slett = lagKnapp(QStringLiteral("Slett logg"), QStringLiteral("btnSlettLogg"));
    m_las = lagKnapp(QStringLiteral("Lås"), QStringLiteral("btnLas"));
    // Checkable so its pressed state can show whether the current entry is private;
    // oppdaterKnapper sets it from the list's Privat value.
    m_las->setCheckable(true);
    // Participant pages print and contact pages preview; both go to skrivUt.
    m_skrivUt = lagKnapp(m_slag == Loggeier::Slag::Deltaker ? QStringLiteral("Skriv ut") : QStringLiteral("Forhåndsvisning"),
                         QStringLiteral("btnSkrivUt"));
    knapper->addStretch(1);
    layout->addLayout(knapper);

    auto *deler = new QSplitter(Qt::Vertical, this);
    byggRutenett(deler);

    auto *bunn = new QWidget(deler);
    auto *bunnLayout = new QVBoxLayout(bunn);
    bunnLayout->setContentsMargins(0, 0, 0, 0);
    m_vedleggslinje = new QWidget(bunn);
    m_vedleggslinje->setObjectName(QStringLiteral("pnlVedlegg"));
    auto *linje = new QHBoxLayout(m_vedleggslinje);
    linje->setContentsMargins(0, 0, 0, 0);
    linje->addWidget(new QLabel(QStringLiteral("Tittel"), m_vedleggslinje));
    m_tittel = new QLineEdit(m_vedleggslinje);
    m_tittel->setObjectName(QStringLiteral("edtTittel"));
    m_tittel->setMaxLength(60);
    m_tittel->setMinimumWidth(260);
    linje->addWidget(m_tittel);
    // Only a finished edit (Enter or focus leaving) is written to the list, not each keystroke.
    connect(m_tittel, &QLineEdit::editingFinished, this, &Loggside::endreTittel);
    m_vedlegg = new QPushButton(QStringLiteral("Vedlegg"), m_vedleggslinje);
    m_vedlegg->setObjectName(QStringLiteral("btnVedlegg"));
    linje->addWidget(m_vedlegg);
    m_vedleggsknapper = new QHBoxLayout;
    linje->addLayout(m_vedleggsknapper);
    linje->addStretch(1);
    bunnLayout->addWidget(m_vedleggslinje);

    m_bunn = new QStackedWidget(bunn);
    m_notat = new Notatredigering(m_bunn);
    // The empty placeholder document means no entry is open. notatVises and the textChanged
    // handler test for it.
    m_notat->setDocument(&m_tomtDokument);
    m_bunntekst = new QLabel(m_bunn);
    m_bunntekst->setObjectName(QStringLiteral("lblLoggInfo"));
    m_bunntekst->setAlignment(Qt::AlignCenter);
    m_bunntekst->setWordWrap(true);
    m_bunn->addWidget(m_notat);
    // Single-shot timer restarted on each text change, so the note is saved three seconds after
    // the last keystroke.
    m_lagring = new QTimer(this);
    m_lagring->setSingleShot(true);
    m_lagring->setInterval(3000);
    connect(m_lagring, &QTimer::timeout, this, [this] { lagreNotat(); });
    connect(m_notat, &QTextEdit::textChanged, this, [this] {
        // Changes while read-only or on the placeholder must not schedule a save. setDocument
        // swapping documents also emits textChanged.
        if (!m_notat->isReadOnly() && m_notat->document() != &m_tomtDokument)
            m_lagring->start();
    });
    // Lets eventFilter save the note as soon as the editor loses focus.
    m_notat->installEventFilter(this);
    m_bunn->addWidget(m_bunntekst);
    bunnLayout->addWidget(m_bunn, 1);
    deler->addWidget(m_rutenett);
    deler->addWidget(bunn);
    layout->addWidget(deler, 1);

    connect(m_ny, &QPushButton::clicked, this, &Loggside::nyLogg);
    connect(m_nyttSkjema, &QPushButton::clicked, this, &Loggside::nyttSkjema);
    connect(m_kopi, &QPushButton::clicked, this, &Loggside::kopier);
    connect(m_slett, &QPushButton::clicked, this, &Loggside::slettLogg);
    connect(m_las, &QPushButton::clicked, this, [this](bool last) { settLast(last); });
    connect(m_vedlegg, &QPushButton::clicked, this, &Loggside::velgVedlegg);
    connect(m_skrivUt, &QPushButton::clicked, this, &Loggside::skrivUt);

    // File, template and agreement choices are held as function members, which velgVedlegg and
    // nyttSkjema call.
    m_filvalg = [this] {
        return QFileDialog::getOpenFileNames(this, QStringLiteral("Vedlegg"), QString(), QStringLiteral("Alle filer (*)"));
    };
    // A plain template choice until the template lookup is there.
    m_malvalg = [this](int) {
        Loggforing forer = loggforing();
        return Malvelger::velg(Loggskjema(m_kontekst.forbindelse(), forer, m_eier.deltakerId).maler(), this);
    };
    m_avtalevalg = [this](int deltakerId) { return m_kontekst.oppslag().VelgTiltaksordning(deltakerId); };
    // Until an owner is set, the bottom shows the no-entries text.
    visTom(QStringLiteral("Ingen loggføring"), false);
}

void Loggside::byggRutenett(QWidget *forelder)
{
    m_liste = new Logglistemodell(m_kontekst.forbindelse(), m_kontekst.bruker().Id, this);
    // The grid's edits are the main window's to save and undo.
    m_kontekst.forberedLagring(m_liste->datasett());
    m_kontekst.sporer().spor(&m_liste->datasett());

    m_rutenett = new Rutenett(forelder);
    m_rutenett->setObjectName(QStringLiteral("dbgLogg"));
    // Band titles are only set on participant pages, since the time and travel columns they span
    // are hidden on contact pages (see skjulKolonner).
    if (m_slag == Loggeier::Slag::Deltaker) {
        auto *hode = new Bandhode(m_rutenett);
        hode->settBand({{QStringLiteral("Informasjon"), Logglistemodell::Dato, Logglistemodell::Bruker},
                        {QStringLiteral("Tidsforbruk"), Logglistemodell::ForbrukTimer, Logglistemodell::ForbrukMinutt},
                        {QStringLiteral("Reise"), Logglistemodell::ReiseTimer, Logglistemodell::ReiseKM}});
        m_rutenett->setHorizontalHeader(hode);
    }
    m_rutenett->setModel(m_liste);
    m_rutenett->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_rutenett->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A double click opens a task; a cell is edited by a click on the chosen row or by typing.
    m_rutenett->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed
                                | QAbstractItemView::AnyKeyPressed);
    m_rutenett->settTomTekst(QStringLiteral("ingen loggføringer funnet"));
    // Header clicks are turned off, so clicking the header neither sorts nor selects columns.
    m_rutenett->horizontalHeader()->setSectionsClickable(false);
    // Each choice column gets its own delegate. The delegate looks up the column's choices from
    // the list when an editor opens, so choices loaded by a later reload are used.
    const auto valg = [this](int kolonne) {
        return new Valgdelegat([this, kolonne](const QModelIndex &) { return m_liste->kolonner().value(kolonne).valg; },
                               m_rutenett);
    };
    m_rutenett->setItemDelegateForColumn(Logglistemodell::Retning, valg(Logglistemodell::Retning));
    m_rutenett->setItemDelegateForColumn(Logglistemodell::Type, valg(Logglistemodell::Type));
    m_rutenett->setItemDelegateForColumn(Logglistemodell::Person, valg(Logglistemodell::Person));
    m_rutenett->setItemDelegateForColumn(Logglistemodell::Dato, new Tidspunktdelegat(m_rutenett));
    m_rutenett->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *eksport = new QAction(QStringLiteral("Eksport til Excel"), m_rutenett);
    m_rutenett->addAction(eksport);
    connect(eksport, &QAction::triggered, this, [this] {
        const QString fil = QFileDialog::getSaveFileName(this, QStringLiteral("Eksport til Excel"),
                                                         QStringLiteral("EksportLoggliste.xlsx"),
                                                         QStringLiteral("Excel (*.xlsx);;Alle filer (*)"));
        // Cancelling the save dialog gives an empty name and nothing is written. A non-empty
        // result from eksporter is shown as an error.
        if (fil.isEmpty())
            return;
        const QString feil = eksporter(fil);
        if (!feil.isEmpty())
            m_kontekst.meldingstjeneste().visFeil(feil);
    });
    connect(m_rutenett, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
        // Only entries marked as a task open on double click, through the navigator with the
        // entry's id; id 42 gives SOP:Id=42.
        if (m_liste->verdi(i.row(), QStringLiteral("Oppgave")).toBool())
            m_kontekst.navigator().VisSkjema(QStringLiteral("SOP:Id=%1").arg(m_liste->id(i.row())));
    });
    connect(m_rutenett->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        // While friskOpp refills the list, the selection moves without saving the note or opening
        // an entry.
        if (m_fyller)
            return;
        lagreNotat();
        visValgt();
    });
    // A title edited in the grid, or an edit undone, shows in the title field;
    // a lock changed there in the button.
    connect(m_liste, &QAbstractItemModel::dataChanged, this, [this] {
        if (m_fyller)
            return;
        visTittel();
        oppdaterKnapper();
    });
}

void Loggside::visTittel()
{
    // The field is cleared when no entry is shown, the shown entry is no longer in the list, or
    // the entry is blocked.
    const int rad = m_liste->radForId(m_vistLogg);
    if (m_vistLogg <= 0 || rad < 0 || m_sperret) {
        m_tittel->clear();
        return;
    }
    const QString tittel = m_liste->verdi(rad, QStringLiteral("Tittel")).toString();
    // Setting the same text again would still reset the field's cursor; comparing first leaves an
    // unchanged field alone.
    if (m_tittel->text() != tittel)
        m_tittel->setText(tittel);
}

void Loggside::endreTittel()
{
    const int rad = m_liste->radForId(m_vistLogg);
    // Nothing is written for a missing row, a read-only field or an unchanged title, so
    // editingFinished fired by plain focus loss saves nothing.
    if (rad < 0 || m_tittel->isReadOnly() || m_tittel->text() == m_liste->verdi(rad, QStringLiteral("Tittel")).toString())
        return;
    // One value: the title goes through the grid's edit, which is saved at once here.
    if (!m_liste->setData(m_liste->index(rad, Logglistemodell::Tittel), m_tittel->text()) || !m_liste->lagreEndring())
        visTittel();
}

Loggforing Loggside::loggforing() const
{
    const TBrukerInfo &b = m_kontekst.bruker();
    // Each call builds a new Loggforing for the current owner and the user's id, full name and
    // access.
    return Loggforing(m_kontekst.forbindelse(), m_eier, {b.Id, b.FulltNavn, b.Tilgang});
}

Loggvedlegg Loggside::vedlegg() const
{
    // Built afresh on each call from the program's data folder and the paths read from its
    // settings file.
    return Loggvedlegg(m_kontekst.forbindelse(), m_kontekst.bruker().Id, m_kontekst.prog().DataMappe,
                       Loggvedlegg::stierFra(m_kontekst.prog().Innstillingsfil));
}

void Loggside::visEier(const Loggeier &eier)
{
    lagreNotat();
    // The incoming owner is compared with the previous one before m_eier is replaced. Only a
    // different owner forgets the shown entry, so refreshing the same owner keeps it chosen.
    const bool annen = eier.slag != m_eier.slag || eier.deltakerId != m_eier.deltakerId || eier.kontaktId != m_eier.kontaktId;
    m_eier = eier;
    // The page's own kind wins over the kind in eier.
    m_eier.slag = m_slag;
    // The editor is moved to the placeholder first, so it never shows a document of the note logic
    // being replaced.
    m_notat->setDocument(&m_tomtDokument);
    // The old note logic goes before m_forer is replaced, because it was built on the old
    // Loggforing.
    m_notatLogikk.reset();
    m_forer = std::make_unique<Loggforing>(loggforing());
    m_notatLogikk = std::make_unique<Loggnotat>(m_kontekst.forbindelse(), *m_forer, m_kontekst.bruker().Id);
    m_liste->settBruker(m_kontekst.bruker().Id);
    if (annen)
        m_vistLogg = 0;
    friskOpp();
}

void Loggside::friskOpp()
{
    if (!m_forer)
        return;
    // Remembers the current entry, or else the one last shown, so the same entry is chosen again
    // after the reload if it is still there.
    const int husket = valgtLogg() > 0 ? valgtLogg() : m_vistLogg;
    lagreNotat();
    // Mutes the grid's selection and data handlers while the model is rebuilt.
    m_fyller = true;
    m_liste->friskOpp(m_eier);
    skjulKolonner();
    m_rutenett->resizeColumnsToContents();
    // The time columns wide enough for their band's title and a typed value.
    for (int k = Logglistemodell::ForbrukTimer; k <= Logglistemodell::ReiseKM; ++k)
        m_rutenett->setColumnWidth(k, std::max(m_rutenett->columnWidth(k), 44));
    m_fyller = false;
    // An empty list shows the no-entries text and leaves the buttons in their no-entry state.
    if (m_liste->antall() == 0) {
        m_vistLogg = 0;
        visTom(QStringLiteral("Ingen loggføring"), false);
        oppdaterKnapper();
        return;
    }
    // If the remembered entry is gone, or none was remembered, the entry in row 0 is chosen
    // instead.
    if (!(husket > 0 && velgLogg(husket))) {
        // A leftover multi-row selection from before the reload is cleared before falling back to
        // row 0.
        if (husket > 0)
            m_rutenett->clearSelection();
        velgLogg(m_liste->verdi(0, QStringLiteral("Id")).toInt());
    }
}

void Loggside::skjulKolonner()
{
    // Person is hidden on participant pages and for person owners. Privat and every column from
    // ForbrukTimer on are hidden on contact pages; a contact page that is not a person's shows
    // Person but not Privat.
    const bool deltaker = m_slag == Loggeier::Slag::Deltaker;
    for (int k = 0; k < Logglistemodell::AntallKolonner; ++k) {
        bool skjul = false;
        if (k == Logglistemodell::Person)
            skjul = deltaker || m_eier.erPerson;
        else if (k == Logglistemodell::Privat || k >= Logglistemodell::ForbrukTimer)
            skjul = !deltaker;
        m_rutenett->setColumnHidden(k, skjul);
    }
}

int Loggside::valgtLogg() const
{
    const QModelIndex i = m_rutenett->currentIndex();
    // Id of the current row, or 0 when there is no current index.
    return i.isValid() ? m_liste->verdi(i.row(), QStringLiteral("Id")).toInt() : 0;
}

QList<int> Loggside::valgteLogger() const
{
    QList<int> ider;
    for (const QModelIndex &i : m_rutenett->selectionModel()->selectedRows())
        ider << m_liste->verdi(i.row(), QStringLiteral("Id")).toInt();
    // With no whole rows selected, the current entry alone is used, so Slett also works on just
    // the focused row.
    if (ider.isEmpty() && valgtLogg() > 0)
        ider << valgtLogg();
    return ider;
}

bool Loggside::velgLogg(int loggId)
{
    for (int r = 0; r < m_liste->antall(); ++r) {
        if (m_liste->verdi(r, QStringLiteral("Id")).toInt() == loggId) {
            // ClearAndSelect with Rows replaces any multi-selection by the whole found row.
            m_rutenett->selectionModel()->setCurrentIndex(m_liste->index(r, 0),
                                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            // If the row did not change (the same row now holds another entry after a reload), no
            // currentRowChanged fires, so the entry is opened here. If the handler already opened
            // it, m_vistLogg matches and it is not opened twice.
            if (m_vistLogg != loggId)
                visValgt();
            return true;
        }
    }
    return false;
}

void Loggside::visTom(const QString &tekst, bool fet)
{
    m_notat->setDocument(&m_tomtDokument);
    m_bunntekst->setText(tekst);
    QFont f = m_bunntekst->font();
    f.setBold(fet);
    m_bunntekst->setFont(f);
    m_bunn->setCurrentWidget(m_bunntekst);
    m_vedleggslinje->setVisible(false);
    m_vedlegg->setEnabled(false);
    // Attachment buttons are deleted too, so none from the previous entry remain.
    for (QToolButton *k : vedleggsknapper())
        delete k;
}

bool Loggside::notatVises() const
{
    // True only while the editor is on top and holds a real entry's document.
    return m_bunn->currentWidget() == m_notat && m_notat->document() != &m_tomtDokument;
}

void Loggside::visValgt()
{
    const int id = valgtLogg();
    m_vistLogg = id;
    // The blocked flag is cleared first and set again only when opening fails because the entry is
    // blocked.
    m_sperret = false;
    if (!m_notatLogikk || id <= 0) {
        visTom(QString(), false);
        oppdaterKnapper();
        return;
    }
    // The editor lets go of the previous document before apne replaces what the note logic holds.
    m_notat->setDocument(&m_tomtDokument);
    if (!m_notatLogikk->apne(id)) {
        m_sperret = m_notatLogikk->sperret();
        // A failed open shows the blocked message in bold when the entry is blocked, and otherwise
        // an empty label.
        visTom(m_sperret ? Loggregler::SperretMelding : QString(), m_sperret);
        oppdaterKnapper();
        return;
    }
    Dokument &dokument = m_notatLogikk->dokument();
    QTextDocument &tekst = dokument.tekst();
    const TBrukerInfo &b = m_kontekst.bruker();
    // An empty note takes the user's font, with its size when the stored size parses as a positive
    // number; 0 or non-numeric text keeps the font's default size.
    if (tekst.isEmpty() && !b.Skrift.isEmpty()) {
        QFont skrift(b.Skrift);
        if (b.SkriftStorrelse.toDouble() > 0)
            skrift.setPointSizeF(b.SkriftStorrelse.toDouble());
        tekst.setDefaultFont(skrift);
    }
    Feltvisning::vis(tekst, b.FletteKlammer, b.FletteFarge);
    // Marked unchanged after the fields are shown, so the display formatting alone does not count
    // as an edit to save.
    dokument.settUendret();
    m_notat->setDocument(&tekst);
    m_notat->settBeskyttet(m_notatLogikk->erSkjema());
    visTittel();
    m_bunn->setCurrentWidget(m_notat);
    m_vedleggslinje->setVisible(true);
    // An unreadable document still gets its title and attachment line, but the label with the
    // document's message covers the editor.
    if (!dokument.lesbar()) {
        m_bunntekst->setText(dokument.melding());
        m_bunn->setCurrentWidget(m_bunntekst);
    }
    fyllVedlegg();
    oppdaterKnapper();
}

void Loggside::oppdaterKnapper()
{
    // har means an entry is shown. endre gates every writing action, and leggTil or slette add
    // their own condition; with endre true and slette false, Slett stays off while Lås still
    // works.
    const bool har = m_vistLogg > 0;
    const bool skriv = m_rettigheter.endre;
    m_ny->setEnabled(m_forer && skriv && m_rettigheter.leggTil);
    m_nyttSkjema->setEnabled(m_forer && skriv && m_rettigheter.leggTil);
    m_kopi->setEnabled(har && skriv && m_rettigheter.leggTil && !m_sperret);
    m_slett->setEnabled(har && skriv && m_rettigheter.slette);
    m_las->setEnabled(har && skriv && !m_sperret);
    // On a blocked entry the lock button is hidden, not just disabled.
    m_las->setVisible(!m_sperret);
    m_skrivUt->setEnabled(har && !m_sperret);
    const int rad = m_rutenett->currentIndex().row();
    // Taken from the grid's current row: Privat true checks the button and labels it Lås opp.
    const bool last = rad >= 0 && m_liste->verdi(rad, QStringLiteral("Privat")).toBool();
    m_las->setChecked(last);
    m_las->setText(last ? QStringLiteral("Lås opp") : QStringLiteral("Lås"));
    m_vedlegg->setEnabled(har && skriv && !m_sperret);
    // The note is read-only without endre, on a blocked entry, without note logic, or when the
    // note logic reports it write-protected.
    m_notat->setReadOnly(!skriv || m_sperret || !m_notatLogikk || m_notatLogikk->skrivebeskyttet());
    m_tittel->setReadOnly(!skriv || m_sperret || !har);
}

void Loggside::settRettigheter(const Radrettigheter &rettigheter)
{
    m_rettigheter = rettigheter;
    // The grid is read again as read-only or editable: the entry shown stays chosen.
    const int vist = m_vistLogg;
    m_liste->settRettigheter(rettigheter);
    if (vist > 0 && valgtLogg() != vist)
        velgLogg(vist);
    oppdaterKnapper();
    // Attachment buttons are rebuilt so their remove action follows the new endre right.
    fyllVedlegg();
}

QList<QToolButton *> Loggside::vedleggsknapper() const
{
    // Only the tool buttons that fyllVedlegg puts directly on the attachment line match; the
    // Vedlegg push button does not.
    return m_vedleggslinje->findChildren<QToolButton *>(QString(), Qt::FindDirectChildrenOnly);
}

QPushButton *Loggside::knapp(const QString &objektnavn) const
{
    return findChild<QPushButton *>(objektnavn);
}

void Loggside::fyllVedlegg()
{
    // Old buttons are removed first, so each call rebuilds the row from the stored attachments.
    for (QToolButton *k : vedleggsknapper())
        delete k;
    if (m_vistLogg <= 0 || m_sperret)
        return;
    const bool deltaker = m_slag == Loggeier::Slag::Deltaker;
    QFileIconProvider ikoner;
    for (const Loggvedlegg::Vedlegg &v : vedlegg().les(m_vistLogg)) {
        auto *k = new QToolButton(m_vedleggslinje);
        k->setObjectName(QStringLiteral("btnVedlegg%1").arg(v.id));
        k->setText(v.tittel);
        k->setToolTip(v.hint);
        // The title is treated as a file name, so its extension picks the icon.
        k->setIcon(ikoner.icon(QFileInfo(v.tittel)));
        k->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        k->setPopupMode(QToolButton::MenuButtonPopup);
        auto *meny = new QMenu(k);
        QAction *fjern = meny->addAction(deltaker ? QStringLiteral("Fjern vedlegg") : QStringLiteral("Slett"));
        // The remove action stays visible but disabled without endre; fjernVedlegg checks endre
        // again.
        fjern->setEnabled(m_rettigheter.endre);
        k->setMenu(meny);
        // Only the id is captured, since v lives only for this loop pass.
        const int id = v.id;
        connect(k, &QToolButton::clicked, this, [this, id] { apneVedlegg(id); });
        connect(fjern, &QAction::triggered, this, [this, id] { fjernVedlegg(id); });
        m_vedleggsknapper->addWidget(k);
    }
}

void Loggside::hideEvent(QHideEvent *event)
{
    // Leaving the page saves the note before it is hidden.
    lagreNotat();
    QWidget::hideEvent(event);
}

bool Loggside::eventFilter(QObject *objekt, QEvent *event)
{
    // Focus leaving the editor saves at once instead of waiting for the timer.
    if (objekt == m_notat && event->type() == QEvent::FocusOut)
        lagreNotat();
    return QWidget::eventFilter(objekt, event);
}

bool Loggside::lagreNotat()
{
    // Any pending timed save is cancelled, since this call saves now.
    m_lagring->stop();
    // With no open entry there is nothing to save, and callers may go on.
    if (!m_notatLogikk || m_notatLogikk->loggId() <= 0)
        return true;
    const int fra = m_notatLogikk->loggId();
    switch (m_notatLogikk->lagre()) {
    case Loggnotat::Utfall::Lagret:
    case Loggnotat::Utfall::Uendret:
        return true;
    case Loggnotat::Utfall::LagretSomKopi: {
        // The user's text is in the copy now; the entry shows what is stored.
        m_notat->setDocument(&m_tomtDokument);
        // The original entry is reopened so the editor can show its stored text. m_vistLogg is
        // reset so that velgLogg opens the copy afresh.
        m_notatLogikk->apne(fra);
        m_vistLogg = 0;
        const int kopi = m_notatLogikk->kopiId();
        // Reload and selection of the copy are queued, so they run after the caller returns;
        // lagreNotat is itself called from friskOpp and the selection handler. The false return
        // stops the calling action.
        QMetaObject::invokeMethod(this, [this, kopi] {
            friskOpp();
            velgLogg(kopi);
        }, Qt::QueuedConnection);
        return false;
    }
    case Loggnotat::Utfall::Feilet:
        return false;
    }
    return false;
}

bool Loggside::lagreForHandling()
{
    // Pending grid edits are saved first and the note only if that succeeds; either failing stops
    // the action.
    return m_kontekst.lagreVentende() && lagreNotat();
}

void Loggside::nyLogg()
{
    if (!m_forer || !lagreForHandling())
        return;
    const int id = m_forer->nyLogg();
    // A non-positive id means nothing was created.
    if (id <= 0)
        return;
    // Clearing m_vistLogg makes velgLogg open the new entry even when the current row did not
    // change.
    m_vistLogg = 0;
    friskOpp();
    velgLogg(id);
    m_rutenett->setFocus();
}

void Loggside::nyttSkjema()
{
    if (!m_forer || m_slag != Loggeier::Slag::Deltaker || !lagreForHandling())
        return;
    Loggskjema skjema(m_kontekst.forbindelse(), *m_forer, m_eier.deltakerId);
    skjema.settBrukerNavn(m_kontekst.bruker().FulltNavn);
    // The template and agreement choices are the function members set in byggSkjema.
    const int id = skjema.opprett(m_malvalg, m_avtalevalg);
    if (id <= 0)
        return;
    friskOpp();
    velgLogg(id);
    // The document editor ("OED:Id=") is not there yet: the form opens in the page's editor.
    m_notat->setFocus();
    emit apneDokument(id);
}

void Loggside::kopier()
{
    if (!m_forer || valgtLogg() <= 0 || !lagreForHandling())
        return;
    // The copy is made from the current entry only, not from a multi-selection.
    const int id = m_forer->kopier(valgtLogg());
    if (id <= 0)
        return;
    friskOpp();
    velgLogg(id);
}

void Loggside::slettLogg()
{
    // Ids come from the selected rows, or else the current entry, and are read before any save.
    const QList<int> ider = valgteLogger();
    if (!m_forer || ider.isEmpty() || !lagreForHandling())
        return;
    QList<Loggregler::Post> poster;
    for (int id : ider)
        poster << m_forer->post(id);
    MeldingsTjeneste &meldinger = m_kontekst.meldingstjeneste();
    // The whole set is checked at once; if kanSlette refuses it, nothing is deleted.
    if (!Loggregler::kanSlette(poster, m_kontekst.bruker().Id, m_kontekst.bruker().Tilgang)) {
        meldinger.visFeil(Loggregler::SletteMelding);
        return;
    }
    bool ja = false;
    // Contact pages name the current row's title. Participant pages choose the singular or plural
    // question by the number of ids, so three selected rows get the plural one.
    if (m_slag == Loggeier::Slag::Kontakt) {
        const int rad = m_rutenett->currentIndex().row();
        ja = spor(meldinger, QStringLiteral("Vil du slette loggen \"") + m_liste->verdi(rad, QStringLiteral("Tittel")).toString()
                                 + QStringLiteral("\"?"),
                  QStringLiteral("Slette logg"));
    } else if (ider.size() == 1) {
        ja = spor(meldinger, QStringLiteral("Er du sikker på at du vil slette loggføringen?"), QStringLiteral("Slette loggføring"));
    } else {
        ja = spor(meldinger, QStringLiteral("Er du sikker på at du vil slette merkede loggføringer?"),
                  QStringLiteral("Slette merkede loggføringer"));
    }
    if (!ja)
        return;
    // The editor and the note logic let go of the entry (apne with 0) before the rows are deleted.
    m_notat->setDocument(&m_tomtDokument);
    m_notatLogikk->apne(0);
    m_vistLogg = 0;
    m_forer->slett(ider);
    friskOpp();
}

void Loggside::settLast(bool last)
{
    const int id = valgtLogg();
    // Pending grid edits and the note are saved before the lock changes; any failing save stops
    // the change.
    if (!m_forer || id <= 0 || !m_liste->lagreEndring() || !lagreNotat())
        return;
    m_forer->settPrivat(id, last);
    // Resetting m_vistLogg makes the reload reopen the entry with its new private state.
    m_vistLogg = 0;
    friskOpp();
}

void Loggside::velgVedlegg()
{
    if (m_vistLogg <= 0 || !m_filvalg)
        return;
    leggTilVedlegg(m_filvalg());
}

void Loggside::leggTilVedlegg(const QStringList &filer)
{
    // Nothing is attached without a shown, unblocked entry, the endre right and at least one file;
    // a cancelled file dialog gives an empty list.
    if (m_vistLogg <= 0 || m_sperret || !m_rettigheter.endre || filer.isEmpty())
        return;
    // The buttons and the list are refreshed only when leggTil reports something added, and the
    // shown entry is chosen again after the reload.
    if (!vedlegg().leggTil(m_vistLogg, filer).isEmpty()) {
        fyllVedlegg();
        m_liste->friskOpp(m_eier);
        velgLogg(m_vistLogg);
    }
}

void Loggside::apneVedlegg(int vedleggId)
{
    // The attachment is found again by id in a freshly read list, so an id no longer there does
    // nothing.
    for (const Loggvedlegg::Vedlegg &v : vedlegg().les(m_vistLogg)) {
        if (v.id == vedleggId) {
            const FilApner apner(m_kontekst.meldingstjeneste(), m_apner);
            vedlegg().apne(v, apner);
            return;
        }
    }
}

void Loggside::fjernVedlegg(int vedleggId)
{
    if (!m_rettigheter.endre)
        return;
    const bool deltaker = m_slag == Loggeier::Slag::Deltaker;
    if (!spor(m_kontekst.meldingstjeneste(),
              deltaker ? QStringLiteral("Er du sikker på du slette koblingen til filen?")
                       : QStringLiteral("Vil du slette koblingen til filen?"),
              QStringLiteral("Slett vedlegg")))
        return;
    // Buttons are rebuilt only when the removal succeeded.
    if (vedlegg().fjern(vedleggId))
        fyllVedlegg();
}

QString Loggside::eksporter(const QString &fil) const
{
    // Columns hidden in the grid are left out of the export, so the file holds what the page
    // shows.
    QSet<int> skjulte;
    for (int k = 0; k < m_liste->columnCount(); ++k) {
        if (m_rutenett->isColumnHidden(k))
            skjulte.insert(k);
    }
    // The proxy lives only for this call. The call writes the file and returns an error text,
    // which the caller treats as success when empty.
    const Loggeksport visning(*m_liste, skjulte);
    return EksporterRegneark(visning, fil);
}

void Loggside::skrivUt()
{
    // Unsaved note edits are stored before the current entry is printed.
    lagreNotat();
    SkrivUtLoggforing(m_kontekst, valgtLogg(), true, this);
}
