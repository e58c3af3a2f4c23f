/*
 * Shows one style set from d_Systemstiler: its name as an editable bound field, and its stored
 * value parsed into m_stiler and rendered as a read-only sample. visData parses the value again
 * for each row shown. It shows the loader's message only when the text was unreadable, and sets
 * the heading from the name.
 */
#include "tskjoppsettsystemstiler.h"

#include "shell/ui/feltbinding.h"

#include "documents/stilsettvisning.h"

#include "foundation/datasett.h"
#include "foundation/laststilsett.h"
#include "foundation/postverdi.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTextBrowser>

Datasettbeskrivelse TskjOppsettSystemstiler::datasettbeskrivelse()
{
    // Stilverdi gets an empty caption; it is read into the dataset and shown only through the
    // sample.
    return Datasettbeskrivelse(QStringLiteral("d_Systemstiler"), {{QStringLiteral("Stilnavn"), QStringLiteral("Navn")},
                                                                  {QStringLiteral("Stilverdi"), QString()}});
}

TskjOppsettSystemstiler::TskjOppsettSystemstiler(SkjermKontekst &kontekst, QWidget *parent)
    : TskjSkjemaBase(kontekst, navn(), parent)
{
    lagDatasett(datasettbeskrivelse());

    auto *navnelinje = new QHBoxLayout;
    auto *etikett = new QLabel(QStringLiteral("Navn"), this);
    m_navn = new QLineEdit(this);
    m_navn->setObjectName(QStringLiteral("dtxtStilnavn"));
    // The buddy lets the label's shortcut move focus to the name field.
    etikett->setBuddy(m_navn);
    navnelinje->addWidget(etikett);
    navnelinje->addWidget(m_navn, 1);
    innhold()->addLayout(navnelinje);
    binding().bindTekst(m_navn, QStringLiteral("Stilnavn"));
    // The list shows the new name once the field is left or Enter pressed.
    connect(m_navn, &QLineEdit::editingFinished, this, [this] {
        if (sql()->redigeres())
            visTilhorendeVelger();
    });

    m_merknad = new QLabel(this);
    m_merknad->setObjectName(QStringLiteral("lblStilsettMerknad"));
    m_merknad->setWordWrap(true);
    // The note is red, and stays hidden until a value fails to load.
    m_merknad->setStyleSheet(QStringLiteral("color: #b00000"));
    m_merknad->hide();
    innhold()->addWidget(m_merknad);

    // The sample shows the set; it is never edited here.
    m_visning = new QTextBrowser(this);
    m_visning->setObjectName(QStringLiteral("wptStilsett"));
    // With setOpenLinks(false), clicking a link does not navigate the sample away from its
    // content.
    m_visning->setOpenLinks(false);
    innhold()->addWidget(m_visning, 1);

    settTittel(QStringLiteral("Stilsett"));
}

void TskjOppsettSystemstiler::visData()
{
    // The loader fills m_stiler, which the sample is then built from; the message is set even when
    // it stays hidden.
    const Stilsettlasting r = LastStilsettFraTekst(PostVerdi::tekst(sql()->verdi(QStringLiteral("Stilverdi"))), m_stiler);
    m_merknad->setText(r.melding);
    // The note is shown only for Ulesbart; any other outcome hides it, whatever message it
    // carries.
    m_merknad->setVisible(r.utfall == Stilsettlasting::Utfall::Ulesbart);
    Stilsettvisning::fyll(*m_visning->document(), m_stiler);
    // For example, the name "Standard " gives the heading "Stilsett - Standard".
    settTittel(QStringLiteral("Stilsett - ") + PostVerdi::tekst(sql()->verdi(QStringLiteral("Stilnavn"))).trimmed());
}

void TskjOppsettSystemstiler::skrivebeskyttEkstra(bool kanRedigere)
{
    Q_UNUSED(kanRedigere);
    // The sample is never edited, whatever the user's rights.
    m_visning->setReadOnly(true);
}
