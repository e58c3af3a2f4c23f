/*
 * Shows one system template read-only. The dataset reads the name and content from s_MalInnhold,
 * and each visData loads the content into the member document that the text view displays. The
 * view is detached before that document is replaced and attached again after. The destructor
 * deletes the view first, so the view never outlives the document it points to. Editing is blocked
 * at construction and again each time the read-only state is applied.
 */
#include "tskjsystemmal.h"

#include "shell/ui/feltbinding.h"

#include "documents/dokumentformat.h"
#include "documents/feltvisning.h"
#include "foundation/datasett.h"
#include "foundation/postverdi.h"
#include "foundation/stilsamling.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QTextEdit>

namespace {
const QColor Himmelbla = QColor(166, 202, 240);
}

Datasettbeskrivelse TskjSystemmal::datasettbeskrivelse()
{
    return Datasettbeskrivelse(QStringLiteral("s_MalInnhold"),
                               {{QStringLiteral("Navn"), QStringLiteral("Navn")}, {QStringLiteral("Innhold"), QString()}});
}

TskjSystemmal::TskjSystemmal(SkjermKontekst &kontekst, QWidget *parent) : TskjSkjemaBase(kontekst, navn(), parent)
{
    lagDatasett(datasettbeskrivelse());
    sql()->settSkrivebeskyttet(true);
    auto *felt = new QFormLayout;
    m_navn = new QLineEdit(this);
    m_navn->setObjectName(QStringLiteral("dtxtNavn"));
    m_navn->setReadOnly(true);
    felt->addRow(QStringLiteral("Navn"), m_navn);
    innhold()->addLayout(felt);
    binding().bindTekst(m_navn, QStringLiteral("Navn"));
    m_visning = new QTextEdit(this);
    m_visning->setObjectName(QStringLiteral("dwpSystemmal"));
    m_visning->setReadOnly(true);
    m_visning->setDocument(&m_dokument.tekst());
    innhold()->addWidget(m_visning, 1);
    settTittel(QStringLiteral("Systemtekstmaler"));
}

TskjSystemmal::~TskjSystemmal()
{
    // The view shows our document: it goes first.
    delete m_visning;
}

void TskjSystemmal::visData()
{
    // When the id is not above 0, the title shows FlereTekst, an empty document is loaded, and
    // both fields are disabled on Himmelbla.
    const bool en = gjeldendeId() > 0;
    settTittel(QStringLiteral("Systemtekstmaler - ")
               + (en ? PostVerdi::tekst(sql()->verdi(QStringLiteral("Navn"))).trimmed() : FlereTekst));
    // The view is detached first, so it never points at the document while the document is being
    // replaced.
    m_visning->setDocument(nullptr);
    m_dokument = Dokumentformat::last(en ? sql()->verdi(QStringLiteral("Innhold")).toByteArray() : QByteArray());
    kontekst().stiler().brukPa(m_dokument.tekst());
    Feltvisning::vis(m_dokument.tekst(), true, true);
    m_visning->setDocument(&m_dokument.tekst());
    m_navn->setEnabled(en);
    m_visning->setEnabled(en);
    QPalette p = m_visning->palette();
    p.setColor(QPalette::Base, en ? palette().color(QPalette::Base) : Himmelbla);
    m_visning->setPalette(p);
}

void TskjSystemmal::skrivebeskyttEkstra(bool kanRedigere)
{
    Q_UNUSED(kanRedigere);
    // System templates are the program's: never changed here.
    sql()->settSkrivebeskyttet(true);
    m_navn->setReadOnly(true);
    m_visning->setReadOnly(true);
}
