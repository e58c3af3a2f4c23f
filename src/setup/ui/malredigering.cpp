/*
 * Builds a template editor widget with a toolbar (protection toggle, print, preview), a grey page
 * area holding a Dokumentredigering over the member Dokument, a merge-field list beside it, and a
 * word count below. Oppdater loads the bound row's Innhold bytes into the document, applies the
 * session styles, protects the fields and refills the field list from FletteDataId. User edits
 * flow back through tekstEndret, which writes the serialized document into Innhold. The m_laster
 * flag marks changes made by the code itself so they are not written back. oppdaterTilstand
 * recomputes the enabled and read-only states from skrivbar after each change.
 */
#include "malredigering.h"

#include "shell/skjermkontekst.h"
#include "shell/ui/rutenett.h"

#include "documents/dokumentformat.h"
#include "documents/feltvisning.h"
#include "documents/ordtelling.h"
#include "documents/ui/beskyttelsesknapp.h"
#include "documents/ui/dokumentredigering.h"
#include "documents/ui/redigeringskommandoer.h"
#include "documents/ui/skrivutskjema.h"
#include "foundation/datasett.h"
#include "foundation/meldingstjeneste.h"
#include "foundation/postverdi.h"
#include "foundation/stilsamling.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QSplitter>
#include <QStandardItemModel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Column names in the bound row: Innhold holds the stored template bytes, and FletteDataId holds
// the Id of the data source whose fields are listed.
const QString Innhold = QStringLiteral("Innhold");
const QString FletteDataId = QStringLiteral("FletteDataId");

}

Malredigering::Malredigering(SkjermKontekst &kontekst, const QString &skjemaNavn, QWidget *parent)
    : QWidget(parent), m_kontekst(kontekst), m_skjemaNavn(skjemaNavn)
{
    setObjectName(QStringLiteral("Malredigering"));
    bygg();
}

Malredigering::~Malredigering()
{
    // The commands act on the editor, which shows our document: both go first.
    delete m_kommandoer;
    delete m_redigering;
}

void Malredigering::bygg()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *topp = new QWidget(this);
    auto *linje = new QHBoxLayout(topp);
    linje->setContentsMargins(0, 2, 0, 2);
    m_beskyttelse = Beskyttelsesknapp::lag(topp);
    linje->addWidget(m_beskyttelse);
    m_skrivUt = new QToolButton(topp);
    m_skrivUt->setObjectName(QStringLiteral("btnSkrivUt"));
    m_skrivUt->setText(QStringLiteral("Skriv ut"));
    linje->addWidget(m_skrivUt);
    m_forhandsvisning = new QToolButton(topp);
    m_forhandsvisning->setObjectName(QStringLiteral("btnForhandsvisning"));
    m_forhandsvisning->setText(QStringLiteral("Forhåndsvisning"));
    linje->addWidget(m_forhandsvisning);
    linje->addStretch(1);
    layout->addWidget(topp);

    auto *deler = new QSplitter(Qt::Horizontal, this);
    auto *sidevisning = new QWidget(deler);
    sidevisning->setObjectName(QStringLiteral("pnlSide"));
    sidevisning->setAutoFillBackground(true);
    QPalette gra = sidevisning->palette();
    gra.setColor(QPalette::Window, QColor(128, 128, 128));
    sidevisning->setPalette(gra);
    auto *side = new QHBoxLayout(sidevisning);
    side->setContentsMargins(16, 16, 16, 0);
    m_redigering = new Dokumentredigering(sidevisning);
    m_redigering->setObjectName(QStringLiteral("dwpMal"));
    // The editor is pointed at the empty member document here, so it has a document before the
    // first Oppdater.
    m_redigering->setDocument(&m_dokument.tekst());
    m_redigering->settSide(m_dokument.sideoppsett());
    side->addStretch(1);
    side->addWidget(m_redigering);
    side->addStretch(1);
    // The commands are built around the existing editor, so this must follow its creation. They
    // sit in the outer layout between the toolbar and the splitter.
    m_kommandoer = new Redigeringskommandoer(*m_redigering, this);
    layout->addWidget(m_kommandoer);

    m_feltliste = new Rutenett(deler);
    m_feltliste->setObjectName(QStringLiteral("dbgFletteFelt"));
    m_feltmodell = new QStandardItemModel(0, 1, m_feltliste);
    m_feltmodell->setHorizontalHeaderLabels({QStringLiteral("Flettefelt")});
    m_feltliste->setModel(m_feltmodell);
    m_feltliste->settTomTekst(Malfelter::TomTekst);
    m_feltliste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_feltliste->verticalHeader()->hide();
    m_feltliste->setMinimumWidth(170);
    deler->addWidget(sidevisning);
    deler->addWidget(m_feltliste);
    // With stretch 4 to 1, when the splitter grows by 500 pixels the page gets about 400 and the
    // field list about 100.
    deler->setStretchFactor(0, 4);
    deler->setStretchFactor(1, 1);
    layout->addWidget(deler, 1);

    m_ord = new QLabel(this);
    m_ord->setObjectName(QStringLiteral("lblAntallOrd"));
    layout->addWidget(m_ord);

    // The toggle's checked state becomes the new protection flag directly.
    connect(m_beskyttelse, &QToolButton::clicked, this, [this](bool pa) { settBeskyttet(pa); });
    connect(m_skrivUt, &QToolButton::clicked, this, [this] {
        QPrinter skriver;
        QPrintDialog dialog(&skriver, this);
        // Prints the document in memory, including edits that have not been saved, whereas preview
        // reads the stored row.
        if (dialog.exec() == QDialog::Accepted)
            m_dokument.tekst().print(&skriver);
    });
    connect(m_forhandsvisning, &QToolButton::clicked, this, [this] { forhandsvis(); });
    // settInnFelt itself refuses the insert while protection is on or the editor is read-only.
    connect(m_feltliste, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) { settInnFelt(i.row()); });
    connect(m_redigering, &QTextEdit::textChanged, this, [this] { tekstEndret(); });
    // Starts with no bound row: the word count of the empty document, and everything read-only
    // because skrivbar needs a row.
    visOrd();
    oppdaterTilstand();
}

void Malredigering::bind(Datasett *datasett)
{
    // Being a QPointer, the member reads as null once the Datasett is destroyed. Nothing is
    // reloaded here, so the host must call Oppdater.
    m_datasett = datasett;
}

void Malredigering::Oppdater()
{
    m_laster = true;
    // The editor is detached while m_dokument is replaced, then reattached to the new text further
    // down.
    m_redigering->setDocument(nullptr);
    // Without a bound Datasett or a current row, an empty byte array is loaded, which gives an
    // empty template.
    const QByteArray bytes = m_datasett && m_datasett->harRad() ? m_datasett->verdi(Innhold).toByteArray() : QByteArray();
    m_dokument = Dokumentformat::last(bytes);
    // The session's style set gives the template's paragraphs their look.
    m_kontekst.stiler().brukPa(m_dokument.tekst());
    // Loading and styling are not user edits. Clearing the modified flag keeps tekstEndret from
    // writing them back, and clearing the undo stacks keeps Undo from reverting the load.
    m_dokument.settUendret();
    m_dokument.tekst().clearUndoRedoStacks();
    m_redigering->setDocument(&m_dokument.tekst());
    m_redigering->settSide(m_dokument.sideoppsett());
    // m_laster stayed true through the load, so any textChanged fired meanwhile returned early in
    // tekstEndret.
    m_laster = false;
    // Every refresh protects the fields again.
    m_beskyttet = true;
    visBeskyttelse();
    fyllFletteFelt();
    // The caret goes to the start and then to the first field, so typing begins inside a field.
    m_redigering->moveCursor(QTextCursor::Start);
    m_redigering->tilForsteFelt();
    visOrd();
    oppdaterTilstand();
}

void Malredigering::fyllFletteFelt()
{
    // With no current row the data source is 0.
    const int dataId = m_datasett && m_datasett->harRad() ? PostVerdi::heltall(m_datasett->verdi(FletteDataId)) : 0;
    QString feil;
    // A load error is shown, but the list is still filled with whatever hent returned.
    m_felter = Malfelter::hent(m_kontekst.db(), dataId, &feil);
    if (!feil.isEmpty())
        m_kontekst.meldingstjeneste().visFeil(feil);
    // Clearing first makes a refill replace the rows instead of appending to them.
    m_feltmodell->setRowCount(0);
    for (const Malfelt &f : m_felter) {
        auto *rad = new QStandardItem(f.flettenavn);
        rad->setToolTip(f.beskrivelse);
        m_feltmodell->appendRow(rad);
    }
    oppdaterTilstand();
}

void Malredigering::settKanRedigere(bool kanRedigere)
{
    m_kanRedigere = kanRedigere;
    oppdaterTilstand();
}

bool Malredigering::skrivbar() const
{
    // All four must hold. A template that fails lesbar stays read-only even with the write right.
    return m_datasett && m_datasett->harRad() && m_kanRedigere && m_dokument.lesbar();
}

void Malredigering::settBeskyttet(bool beskyttet)
{
    m_beskyttet = beskyttet;
    visBeskyttelse();
    oppdaterTilstand();
}

void Malredigering::visBeskyttelse()
{
    // Brackets and background are shown, not stored: no edit of the row.
    m_laster = true;
    // The modified state is remembered before the field display changes the formatting. If the
    // document was unchanged, the flag is reset afterwards, so showing the brackets is not taken
    // as an edit. Pending edits keep the document modified.
    const bool endret = m_dokument.endret();
    Feltvisning::vis(m_dokument.tekst(), m_beskyttet, true);
    if (!endret)
        m_dokument.settUendret();
    // Cleared so that Undo cannot strip the shown brackets and background.
    m_dokument.tekst().clearUndoRedoStacks();
    m_laster = false;
    m_redigering->settBeskyttet(m_beskyttet);
}

bool Malredigering::settInnFelt(int rad)
{
    // Rejects out-of-range rows (an invalid index gives -1). It also rejects any insert while
    // protected or not writable.
    if (rad < 0 || rad >= m_felter.size() || m_beskyttet || !skrivbar())
        return false;
    QTextCursor markor = m_redigering->textCursor();
    Malfelter::settInn(markor, m_felter.at(rad), m_kontekst.stiler());
    m_redigering->setTextCursor(markor);
    // The new field shows like the others.
    visBeskyttelse();
    // Writes once more after visBeskyttelse, because its formatting changes were skipped while
    // m_laster was set. The row then holds the final text.
    tekstEndret();
    m_redigering->setFocus();
    return true;
}

void Malredigering::tekstEndret()
{
    // The word count follows every change, including loads and changes to the field display.
    visOrd();
    // Nothing is written during loading or field display, without a current row, when the document
    // is unchanged, or while read-only.
    if (m_laster || !m_datasett || !m_datasett->harRad() || !m_dokument.endret() || !skrivbar())
        return;
    // The whole document is serialized and stored on each accepted change.
    m_datasett->settVerdi(Innhold, Dokumentformat::lagre(m_dokument));
}

void Malredigering::forhandsvis()
{
    // Without a current row there is no stored template to preview.
    if (!m_datasett || !m_datasett->harRad())
        return;
    // The print reads the stored row: SkrivUtSkjema saves the pending edit first.
    SkrivUtSkjema(m_kontekst, m_skjemaNavn, PostVerdi::heltall(m_datasett->verdi(QStringLiteral("Id")), 0), false, window());
}

void Malredigering::visOrd()
{
    m_ord->setText(QStringLiteral("Antall ord: ") + QString::number(Ordtelling::antall(m_dokument.tekst())));
}

void Malredigering::oppdaterTilstand()
{
    const bool kan = skrivbar();
    m_redigering->setReadOnly(!kan);
    m_beskyttelse->setEnabled(kan);
    Beskyttelsesknapp::vis(*m_beskyttelse, m_beskyttet);
    // Printing depends only on the document, and preview only on having a row, not on the write
    // right.
    m_skrivUt->setEnabled(m_dokument.kanSkrivesUt());
    m_forhandsvisning->setEnabled(m_datasett && m_datasett->harRad());
    m_feltliste->setEnabled(kan);
    // The commands are refreshed last, so they see the read-only state just set.
    m_kommandoer->oppdater();
}
