/*
 * Builds the journal-entry editor: a button row, a yellow panel for notes in an older format, a
 * stacked view that holds either the editable page or the printed pages at a zoom, and a status
 * bar with the word count and the zoom slider. OppdaterChange saves what is pending, then loads
 * the owner (Loggforing) and the note (Loggnotat) for m_loggId, and visDokument hangs the note's
 * text on the editor. Before any text is swapped, the spelling check, the menu and the editor are
 * let go and the editor is pointed at the empty m_tomt, so nothing still refers to a text that is
 * about to be replaced. oppdaterTilstand derives every button's state from m_notat, m_kanRedigere
 * and m_beskyttet.
 */
#include "tskjeditor.h"

#include "participants/editortittel.h"

#include "shell/skjemanavigator.h"
#include "shell/skjemaregister.h"
#include "shell/skjermfabrikk.h"

#include "access/tbrukerinfo.h"
#include "documents/eksterntdokument.h"
#include "documents/feltvisning.h"
#include "documents/ordtelling.h"
#include "documents/staveinnstillinger.h"
#include "documents/stavekontroll.h"
#include "documents/stavemarkering.h"
#include "documents/stavetjeneste.h"
#include "documents/ui/dokumentmeny.h"
#include "documents/ui/beskyttelsesknapp.h"
#include "documents/ui/dokumentredigering.h"
#include "documents/ui/sidevisning.h"
#include "documents/zoomtrinn.h"
#include "documents/ui/redigeringskommandoer.h"
#include "documents/ui/skrivutskjema.h"
#include "foundation/knappesett.h"
#include "foundation/meldingstjeneste.h"
#include "foundation/tprog.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QSlider>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Object name of the editing widget; fokusKontroll reports it and settFokus accepts it in any
// letter case.
const QString Redigering = QStringLiteral("dwpTekst");

}

TskjEditor::TskjEditor(SkjermKontekst &kontekst, QWidget *parent) : QWidget(parent), m_kontekst(kontekst)
{
    setObjectName(navn());
    bygg();
    // The file choosers are kept as functions so that settFilvalg and settApnevalg can replace
    // them; the buttons treat an empty path as a cancel.
    m_filvalg = [this] {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Lagre til eksternt dokument"), QString(),
                                            QStringLiteral("Vekra Tiltak-dokument (*.vtd);;OpenDocument-tekst (*.odt);;"
                                                           "HTML (*.html *.htm);;PDF (*.pdf);;Alle filer (*)"));
    };
    m_apnevalg = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Åpne eksternt dokument"), QString(),
                                            QStringLiteral("Dokumenter (*.vtd *.html *.htm *.md *.txt *.rtf);;"
                                                           "Alle filer (*)"));
    };
}

TskjEditor::~TskjEditor()
{
    // The editor shows a document the journal logic owns: it goes first,
    // after the spelling check and the commands that act on it.
    fjernStavekontroll();
    // The menu and the commands were built on a reference to m_redigering, so they are deleted
    // before it.
    delete m_meny;
    delete m_kommandoer;
    delete m_redigering;
}

void TskjEditor::bygg()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *topp = new QWidget(this);
    auto *linje = new QHBoxLayout(topp);
    m_lagreOgLukk = new QPushButton(QStringLiteral("Lagre og lukk"), topp);
    m_lagreOgLukk->setObjectName(QStringLiteral("btnLagreOgLukk"));
    linje->addWidget(m_lagreOgLukk);
    m_beskyttelse = Beskyttelsesknapp::lag(topp);
    linje->addWidget(m_beskyttelse);
    m_eksternt = new QPushButton(QStringLiteral("Lagre til eksternt dokument"), topp);
    m_eksternt->setObjectName(QStringLiteral("btnLagreEksternt"));
    linje->addWidget(m_eksternt);
    m_apneEksternt = new QPushButton(QStringLiteral("&Åpne eksternt dokument"), topp);
    m_apneEksternt->setObjectName(QStringLiteral("btnApneEksternt"));
    linje->addWidget(m_apneEksternt);
    // Both save the entry and show it as it prints: "Skriv ut" on the page
    // without header, "Forhåndsvisning" in its log type's letterhead.
    m_skrivUt = new QPushButton(QStringLiteral("Skriv ut"), topp);
    m_skrivUt->setObjectName(QStringLiteral("btnSkrivUt"));
    linje->addWidget(m_skrivUt);
    m_forhandsvisning = new QPushButton(QStringLiteral("Forhåndsvisning"), topp);
    m_forhandsvisning->setObjectName(QStringLiteral("btnForhandsvisning"));
    linje->addWidget(m_forhandsvisning);
    m_overskrift = new QLabel(topp);
    m_overskrift->setObjectName(QStringLiteral("lblOverskrift"));
    QFont f = m_overskrift->font();
    f.setBold(true);
    // The heading is bold and 1.2 times the font size, e.g. 10 pt becomes 12 pt.
    f.setPointSizeF(f.pointSizeF() * 1.2);
    m_overskrift->setFont(f);
    linje->addSpacing(12);
    linje->addWidget(m_overskrift, 1);
    layout->addWidget(topp);

    m_eldrePanel = new QWidget(this);
    m_eldrePanel->setObjectName(QStringLiteral("pnlEldreFormat"));
    m_eldrePanel->setAutoFillBackground(true);
    QPalette gul = m_eldrePanel->palette();
    gul.setColor(QPalette::Window, QColor(255, 255, 200));
    m_eldrePanel->setPalette(gul);
    auto *eldre = new QHBoxLayout(m_eldrePanel);
    m_eldreTekst = new QLabel(m_eldrePanel);
    m_eldreTekst->setObjectName(QStringLiteral("lblEldreFormat"));
    m_eldreTekst->setWordWrap(true);
    eldre->addWidget(m_eldreTekst, 1);
    m_gjorRedigerbar = new QPushButton(QStringLiteral("Gjør redigerbar"), m_eldrePanel);
    m_gjorRedigerbar->setObjectName(QStringLiteral("btnGjorRedigerbar"));
    eldre->addWidget(m_gjorRedigerbar);
    // The panel stays hidden until visDokument meets a note that is not readable.
    m_eldrePanel->setVisible(false);
    layout->addWidget(m_eldrePanel);

    // The page on the grey of the page view.
    auto *sidevisning = new QWidget(this);
    sidevisning->setObjectName(QStringLiteral("pnlSide"));
    sidevisning->setAutoFillBackground(true);
    QPalette gra = sidevisning->palette();
    gra.setColor(QPalette::Window, QColor(128, 128, 128));
    sidevisning->setPalette(gra);
    auto *side = new QHBoxLayout(sidevisning);
    side->setContentsMargins(16, 16, 16, 0);
    m_redigering = new Dokumentredigering(sidevisning);
    m_redigering->setObjectName(Redigering);
    // The editor always has a document: the empty m_tomt until a note is shown, and again whenever
    // one is being swapped.
    m_redigering->setDocument(&m_tomt);
    m_redigering->settSide(Sideoppsett {});
    m_kommandoer = new Redigeringskommandoer(*m_redigering, this);
    // Both are inserted at index 1 after the button row and the older-format panel are in: the
    // commands go between them, then the menu goes in front of the commands, giving buttons, menu,
    // commands, panel, views and status bar.
    layout->insertWidget(1, m_kommandoer);
    m_meny = new Dokumentmeny(*m_redigering, this);
    layout->insertWidget(1, m_meny);
    side->addStretch(1);
    side->addWidget(m_redigering);
    side->addStretch(1);
    // Index 0 is the editable page on grey and index 1 the scrolled print pages; settZoom picks
    // between them.
    m_visninger = new QStackedWidget(this);
    m_visninger->addWidget(sidevisning);
    m_siderRull = new QScrollArea(m_visninger);
    m_siderRull->setObjectName(QStringLiteral("pnlSider"));
    m_siderRull->setAlignment(Qt::AlignHCenter);
    m_siderRull->setBackgroundRole(QPalette::Dark);
    m_sider = new Sidevisning(m_siderRull);
    m_siderRull->setWidget(m_sider);
    m_visninger->addWidget(m_siderRull);
    layout->addWidget(m_visninger, 1);

    auto *statuslinje = new QStatusBar(this);
    statuslinje->setSizeGripEnabled(false);
    m_status = new QLabel(statuslinje);
    m_ord = new QLabel(statuslinje);
    m_ord->setObjectName(QStringLiteral("lblAntallOrd"));
    statuslinje->addWidget(m_status, 1);
    statuslinje->addWidget(m_ord);
    m_zoom = new QSlider(Qt::Horizontal, statuslinje);
    m_zoom->setObjectName(QStringLiteral("sldZoom"));
    // Slider positions are Zoomtrinn steps; only Zoomtrinn::Standard shows the editable text.
    m_zoom->setRange(Zoomtrinn::Forste, Zoomtrinn::Siste);
    m_zoom->setPageStep(1);
    m_zoom->setFixedWidth(140);
    m_zoom->setValue(Zoomtrinn::Standard);
    m_zoometikett = new QLabel(Zoomtrinn::trinn(Zoomtrinn::Standard).etikett, statuslinje);
    m_zoometikett->setObjectName(QStringLiteral("lblZoom"));
    m_zoometikett->setMinimumWidth(40);
    statuslinje->addPermanentWidget(m_zoom);
    statuslinje->addPermanentWidget(m_zoometikett);
    layout->addWidget(statuslinje);
    connect(m_zoom, &QSlider::valueChanged, this, &TskjEditor::settZoom);
    connect(m_meny, &Dokumentmeny::delValgt, this, [this] { visOrd(); });
    // Needs m_meny, because the spelling submenu is added to it.
    byggStavevalg();

    connect(m_lagreOgLukk, &QPushButton::clicked, this, &TskjEditor::lagreOgLukk);
    connect(m_skrivUt, &QPushButton::clicked, this, [this] { visUtskrift(false); });
    connect(m_forhandsvisning, &QPushButton::clicked, this, [this] { visUtskrift(true); });
    // The toggle's checked state goes to settBeskyttet, which ignores it for a note that is not a
    // form and puts the toggle back through oppdaterTilstand.
    connect(m_beskyttelse, &QToolButton::clicked, this, [this](bool pa) { settBeskyttet(pa); });
    connect(m_gjorRedigerbar, &QPushButton::clicked, this, &TskjEditor::gjorRedigerbar);
    connect(m_eksternt, &QPushButton::clicked, this, [this] {
        const QString fil = m_filvalg ? m_filvalg() : QString();
        if (fil.isEmpty())
            return;
        // For a file type that does not keep merge fields, the user is warned first and any answer
        // other than SvarOk cancels the save.
        if (!Eksterntdokument::beholderFlettefelt(Eksterntdokument::filtype(fil))
            && m_kontekst.meldingstjeneste().visMelding({Eksterntdokument::FlettefeltAdvarsel,
                                                         QStringLiteral("Lagre til eksternt dokument"), 1,
                                                         QStringLiteral("IDOk")})
                   != SvarOk)
            return;
        const QString feil = lagreEksternt(fil);
        if (!feil.isEmpty())
            m_kontekst.meldingstjeneste().visFeil(feil);
    });
    connect(m_apneEksternt, &QPushButton::clicked, this, [this] {
        const QString fil = m_apnevalg ? m_apnevalg() : QString();
        if (fil.isEmpty())
            return;
        const QString feil = apneEksternt(fil);
        if (!feil.isEmpty())
            m_kontekst.meldingstjeneste().visFeil(feil);
    });
    connect(m_redigering, &QTextEdit::textChanged, this, [this] { visOrd(); });
    // Counts the empty document once, so the label is set before any note is shown.
    visOrd();
}

QPushButton *TskjEditor::knapp(const QString &objektnavn) const
{
    return findChild<QPushButton *>(objektnavn);
}

void TskjEditor::settPostFilter(const Postfilter &filter)
{
    // An empty filter means id 0. A change of id saves the shown note while m_notat still belongs
    // to the old id; the new note is loaded only by OppdaterChange.
    const int id = filter.tom() ? 0 : filter.verdi();
    if (id != m_loggId)
        lagre();
    m_loggId = id;
}

Postfilter TskjEditor::postFilter() const
{
    // Id 0 or below gives an empty filter.
    return m_loggId > 0 ? Postfilter(QStringLiteral("Id"), m_loggId) : Postfilter();
}

QString TskjEditor::fokusKontroll() const
{
    return m_redigering->hasFocus() ? Redigering : QString();
}

void TskjEditor::settFokus(const QString &kontroll, bool merkAlt)
{
    Q_UNUSED(merkAlt);
    // An empty control name also puts focus on the editor.
    if (kontroll.isEmpty() || kontroll.compare(Redigering, Qt::CaseInsensitive) == 0)
        m_redigering->setFocus();
}

void TskjEditor::OppdaterChange(Oppdatering hva)
{
    Q_UNUSED(hva);
    // The entry as it is stored now; what is pending is saved first.
    lagre();
    // The check, the menu and the editor refer to the note's text, which is destroyed when m_notat
    // is reset below.
    fjernStavekontroll();
    m_meny->settDokument(nullptr);
    m_redigering->setDocument(&m_tomt);
    // The note is dropped before the owner because it was built on a reference to *m_forer.
    m_notat.reset();
    m_forer.reset();
    const TBrukerInfo &b = m_kontekst.bruker();
    if (m_loggId > 0) {
        // Without an owner, or when the note cannot be opened, m_notat stays null and the editor
        // shows the empty document.
        if (const std::optional<Loggeier> eier = Loggforing::eierAv(m_kontekst.forbindelse(), m_loggId)) {
            m_forer = std::make_unique<Loggforing>(m_kontekst.forbindelse(), *eier,
                                                   Loggforing::Bruker {b.Id, b.FulltNavn, b.Tilgang});
            m_notat = std::make_unique<Loggnotat>(m_kontekst.forbindelse(), *m_forer, b.Id);
            if (!m_notat->apne(m_loggId))
                m_notat.reset();
        }
    }
    // A form opens protected with the toggle enabled; any other entry
    // unprotected, the toggle disabled.
    m_beskyttet = m_notat && m_notat->erSkjema();
    visDokument();
    if (const std::optional<QString> tittel = Editortittel::hent(m_kontekst.db(), m_loggId)) {
        m_tittel = *tittel;
        m_overskrift->setText(m_tittel);
    }
    m_redigering->setFocus();
}

void TskjEditor::visDokument()
{
    fjernStavekontroll();
    m_meny->settDokument(nullptr);
    m_redigering->setDocument(&m_tomt);
    m_eldrePanel->setVisible(false);
    if (m_notat) {
        Dokument &dokument = m_notat->dokument();
        Feltvisning::vis(dokument.tekst(), m_beskyttet, m_beskyttet);
        // Marked unchanged so that showing the fields alone does not count as an edit for lagre.
        dokument.settUendret();
        // Showing the fields is no edit the user can undo.
        dokument.tekst().clearUndoRedoStacks();
        m_redigering->setDocument(&dokument.tekst());
        m_redigering->settSide(dokument.sideoppsett());
        // An unreadable note gets the yellow panel instead of a spelling check and the menu; "Gjør
        // redigerbar" only shows for a note from the older format.
        if (!dokument.lesbar()) {
            m_eldreTekst->setText(dokument.melding());
            m_gjorRedigerbar->setVisible(dokument.fraEldreFormat());
            m_eldrePanel->setVisible(true);
        } else {
            kobleStavekontroll(dokument.tekst());
            m_meny->settDokument(&dokument);
        }
    }
    m_redigering->settBeskyttet(m_beskyttet);
    m_redigering->moveCursor(QTextCursor::Start);
    // Each shown note starts with the cursor at the start and then on its first field.
    m_redigering->tilForsteFelt();
    oppdaterTilstand();
    visOrd();
}

void TskjEditor::kobleStavekontroll(QTextDocument &dokument)
{
    // The spelling service is made only on the first call, from the user's data folder and name;
    // later documents reuse it.
    if (!m_stavetjeneste)
        m_stavetjeneste = std::make_unique<Stavetjeneste>(
            Staveordbok::Oppsett::norsk(m_kontekst.prog().DataMappe, m_kontekst.bruker().Navn),
            m_kontekst.meldingstjeneste());
    Staveordbok *ordbok = m_stavetjeneste->ordbok();
    // Without a dictionary there is no check, and oppdaterTilstand then disables both spelling
    // actions.
    if (!ordbok)
        return;
    m_stavekontroll = std::make_unique<Stavekontroll>(dokument, *ordbok);
    // Read per user name from the same settings that lagreStavevalg writes.
    const Staveinnstillinger valg =
        Staveinnstillinger::les(QSettings(QStringLiteral("VEKRA"), QStringLiteral("Tiltak")), m_kontekst.bruker().Navn);
    m_automatisk->setChecked(valg.automatisk);
    m_autokorriger->setChecked(valg.autokorriger);
    m_stavekontroll->settAktiv(valg.automatisk);
    m_stavekontroll->settAutokorrigering(valg.autokorriger);
    // The underlining is created with the document as parent and held through QPointer, so it can
    // be deleted here or go with the document without leaving a dangling pointer.
    m_stavemarkering = new Stavemarkering(&dokument, *m_stavekontroll);
    m_redigering->settStavekontroll(m_stavekontroll.get());
}

void TskjEditor::byggStavevalg()
{
    QMenu *meny = m_meny->addMenu(QStringLiteral("Stavekontroll"));
    m_automatisk = meny->addAction(QStringLiteral("Automatisk stavekontroll"));
    m_autokorriger = meny->addAction(QStringLiteral("Autokorriger feilstavede ord"));
    m_autokorriger->setToolTip(QStringLiteral("Retter et feilstavet ord når ordlisten har nøyaktig ett forslag"));
    // Both actions share one handler: it gives both states to the check when there is one, and
    // saves both to the settings even when there is none.
    for (QAction *a : {m_automatisk, m_autokorriger}) {
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this] {
            if (m_stavekontroll) {
                m_stavekontroll->settAktiv(m_automatisk->isChecked());
                m_stavekontroll->settAutokorrigering(m_autokorriger->isChecked());
            }
            lagreStavevalg();
        });
    }
}

void TskjEditor::lagreStavevalg()
{
    QSettings innstillinger(QStringLiteral("VEKRA"), QStringLiteral("Tiltak"));
    Staveinnstillinger {m_automatisk->isChecked(), m_autokorriger->isChecked()}.skriv(innstillinger,
                                                                                      m_kontekst.bruker().Navn);
}

void TskjEditor::fjernStavekontroll()
{
    m_redigering->settStavekontroll(nullptr);
    // The underlining goes before the check it asks.
    delete m_stavemarkering.data();
    m_stavekontroll.reset();
}

void TskjEditor::Skrivebeskytt(bool kanRedigere)
{
    m_kanRedigere = kanRedigere;
    // The right alone does not decide; oppdaterTilstand combines it with the note's own read-only
    // flag and the protection.
    oppdaterTilstand();
}

void TskjEditor::oppdaterTilstand()
{
    const bool har = m_notat != nullptr;
    // Writable needs a note, the edit right and a note that is not read-only. A read-only note
    // still allows external save and printing but not opening an external document.
    const bool skrivbar = har && m_kanRedigere && !m_notat->skrivebeskyttet();
    m_redigering->setReadOnly(!skrivbar);
    // "Lagre og lukk" stays usable even without a note, so the screen can always be left.
    m_lagreOgLukk->setEnabled(true);
    m_eksternt->setEnabled(har);
    const bool kanSkrivesUt = har && m_notat->dokument().kanSkrivesUt();
    m_skrivUt->setEnabled(kanSkrivesUt);
    m_forhandsvisning->setEnabled(kanSkrivesUt);
    m_apneEksternt->setEnabled(skrivbar && !m_beskyttet);
    m_gjorRedigerbar->setEnabled(har && m_kanRedigere);
    // The protection toggle only works for forms.
    m_beskyttelse->setEnabled(har && m_notat->erSkjema());
    Beskyttelsesknapp::vis(*m_beskyttelse, m_beskyttet);
    m_kommandoer->oppdater();
    m_meny->oppdater();
    m_automatisk->setEnabled(m_stavekontroll != nullptr);
    m_autokorriger->setEnabled(m_stavekontroll != nullptr);
}

void TskjEditor::settZoom(int posisjon)
{
    const Zoomtrinn trinn = Zoomtrinn::trinn(posisjon);
    // Called from the slider too; setValue only when the position differs, so the valueChanged
    // connection does not call this again.
    if (m_zoom->value() != posisjon)
        m_zoom->setValue(posisjon);
    m_zoometikett->setText(trinn.etikett);
    // Without a note the editable page stays shown at every step.
    const bool redigerer = posisjon == Zoomtrinn::Standard || !m_notat;
    if (!redigerer) {
        // The pages are drawn from a copy with the fields removed, so the note itself keeps its
        // fields; e.g. moving to any step but Standard switches to index 1, and back to Standard
        // returns to the editor at index 0.
        Dokument kopi = m_notat->dokument();
        Feltvisning::fjern(kopi.tekst());
        m_sider->settDokument(kopi);
        m_sider->settSkala(trinn.skala);
    }
    m_visninger->setCurrentIndex(redigerer ? 0 : 1);
}

void TskjEditor::visOrd()
{
    // Counts whatever the editor shows, so the empty document gives 0 words.
    m_ord->setText(QStringLiteral("Antall ord: ") + QString::number(Ordtelling::antall(*m_redigering->document())));
}

void TskjEditor::settBeskyttet(bool beskyttet)
{
    // For a note that is not a form nothing changes except that the button states are set again.
    if (!m_notat || !m_notat->erSkjema()) {
        oppdaterTilstand();
        return;
    }
    m_beskyttet = beskyttet;
    Dokument &dokument = m_notat->dokument();
    // Re-showing the fields must not mark the text as edited: an unchanged text is marked
    // unchanged again, while one already edited stays changed.
    const bool endret = dokument.endret();
    Feltvisning::vis(dokument.tekst(), m_beskyttet, m_beskyttet);
    if (!endret)
        dokument.settUendret();
    // Undo is cleared so that undo cannot bring back the other field view.
    dokument.tekst().clearUndoRedoStacks();
    m_redigering->settBeskyttet(m_beskyttet);
    oppdaterTilstand();
}

void TskjEditor::gjorRedigerbar()
{
    // When the document refuses the change, the panel stays and nothing else moves.
    if (!m_notat || !m_kanRedigere || !m_notat->dokument().gjorRedigerbar())
        return;
    m_eldrePanel->setVisible(false);
    oppdaterTilstand();
    m_redigering->setFocus();
}

QString TskjEditor::lagreEksternt(const QString &fil)
{
    if (!m_notat)
        return QStringLiteral("Ingen tekst å lagre.");
    // Written from a copy without the fields; the shown note is left as it is.
    Dokument kopi = m_notat->dokument();
    Feltvisning::fjern(kopi.tekst());
    return Eksterntdokument::lagreSom(kopi, fil);
}

QString TskjEditor::apneEksternt(const QString &fil)
{
    // The same conditions that disable the "Åpne eksternt dokument" button, checked again for
    // direct calls.
    if (!m_notat || m_redigering->isReadOnly() || m_beskyttet)
        return QStringLiteral("Teksten kan ikke endres.");
    Eksterntdokument::Apnet apnet = Eksterntdokument::apne(fil);
    // A file that cannot be read leaves the shown note untouched and returns the reason.
    if (!apnet.dokument)
        return apnet.melding;
    // The editor lets go of the text before it is replaced.
    fjernStavekontroll();
    m_meny->settDokument(nullptr);
    m_redigering->setDocument(&m_tomt);
    m_notat->dokument() = *apnet.dokument;
    visDokument();
    // Set after visDokument, which marks the text unchanged; without it lagre would skip the new
    // text.
    m_notat->dokument().tekst().setModified(true);
    return {};
}

bool TskjEditor::lagre()
{
    // Having no stored note to write counts as success.
    if (!m_notat || m_notat->loggId() <= 0)
        return true;
    switch (m_notat->lagre()) {
    case Loggnotat::Utfall::Lagret:
    case Loggnotat::Utfall::Uendret:
        return true;
    // After a conflict the stored version is opened again; if that fails, the note is dropped and
    // the editor shows the empty document.
    case Loggnotat::Utfall::LagretSomKopi:
        // The user's text is in the copy now; the entry shows what is stored.
        fjernStavekontroll();
        m_meny->settDokument(nullptr);
        m_redigering->setDocument(&m_tomt);
        if (!m_notat->apne(m_loggId))
            m_notat.reset();
        visDokument();
        return false;
    case Loggnotat::Utfall::Feilet:
        return false;
    }
    // Any value outside the listed cases counts as not saved.
    return false;
}

void TskjEditor::visUtskrift(bool medTopptekst)
{
    // The print reads the stored entry: the text goes in first. A text kept
    // as a conflict copy is not printed; the user was told where it went.
    if (lagre())
        SkrivUtSkjema(m_kontekst, navn(), m_loggId, medTopptekst, window());
}

void TskjEditor::lagreOgLukk()
{
    // The screen stays only when saving failed and no copy was made; a text kept as a conflict
    // copy (kopiId not 0) still leaves.
    if (!lagre() && m_notat && m_notat->kopiId() == 0)
        return;
    Skjemanavigator &navigator = m_kontekst.navigator();
    // Goes back in history first; when the screen shown then has a code not starting with 'O', its
    // list chooser is shown as well.
    if (navigator.historikk().kanGaTilbake() && navigator.HistorikkTilbake() == Skjemanavigator::Resultat::Vist) {
        const TSkjemaRec *vist = navigator.aktivtSkjemaPost();
        if (vist && !vist->Kode.startsWith(QLatin1Char('O'), Qt::CaseInsensitive))
            navigator.VisTilhorendeVelger();
        return;
    }
    // Without a history the front page "OFS" is shown without adding to history, but only when it
    // is registered and the factory can build it; otherwise the screen is closed.
    const TSkjemaRec *forside = m_kontekst.skjemaRegister().FinnSkjema(QStringLiteral("OFS"));
    if (forside && m_kontekst.fabrikk().kjenner(forside->SkjemaNavn)
        && navigator.VisSkjema(QStringLiteral("OFS"), VisValg::utenHistorikk()) == Skjemanavigator::Resultat::Vist)
        return;
    navigator.LukkSkjema();
}

void TskjEditor::hideEvent(QHideEvent *event)
{
    // Leaving the screen in any way saves the pending text first.
    lagre();
    QWidget::hideEvent(event);
}
