/*
 * Shows a document in a Sidevisning inside a scroll area, with buttons to print it, close, or save
 * it as PDF. Printing and PDF both take the document the view holds, so the output matches what
 * was shown. A failed print is reported through the given MeldingsTjeneste. Placement over the
 * main window is left to plasserOver, which must run before exec to take effect when the dialog
 * opens.
 */
#include "tfrmpreview.h"

#include "sidevisning.h"

#include "documents/pdflagring.h"
#include "documents/sidesetter.h"
#include "shell/ui/fildialog.h"

#include "foundation/meldingstjeneste.h"

#include <QHBoxLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

TfrmPreview::TfrmPreview(const Dokument &side, const QString &tittel, MeldingsTjeneste &meldinger, QWidget *parent)
    : QDialog(parent), m_tittel(tittel), m_meldinger(meldinger)
{
    setObjectName(QStringLiteral("TfrmPreview"));
    setWindowTitle(QStringLiteral("Forhåndsvisning"));
    setModal(true);

    m_skrivUt = new QPushButton(QStringLiteral("  Skriv ut"), this);
    m_skrivUt->setObjectName(QStringLiteral("btnSkrivUt"));
    m_lukk = new QPushButton(QStringLiteral("  Lukk forhåndsvisning"), this);
    m_lukk->setObjectName(QStringLiteral("btnLukk"));
    m_pdf = new QPushButton(QStringLiteral("Lagre til pdf"), this);
    m_pdf->setObjectName(QStringLiteral("btnLagrePdf"));
    // No button is auto-default, so Enter neither starts printing nor closes the preview.
    for (QPushButton *k : {m_skrivUt, m_lukk, m_pdf})
        k->setAutoDefault(false);

    auto *knapper = new QHBoxLayout;
    knapper->addWidget(m_skrivUt);
    knapper->addWidget(m_lukk);
    knapper->addWidget(m_pdf);
    knapper->addStretch();

    // Made without a parent; the scroll area takes it over in setWidget.
    m_visning = new Sidevisning;
    m_visning->setObjectName(QStringLiteral("wpTekst"));
    m_visning->settDokument(side);
    auto *rulle = new QScrollArea(this);
    rulle->setWidget(m_visning);
    rulle->setAlignment(Qt::AlignHCenter);
    rulle->setBackgroundRole(QPalette::Dark);

    auto *oppsett = new QVBoxLayout(this);
    oppsett->addLayout(knapper);
    oppsett->addWidget(rulle, 1);

    connect(m_skrivUt, &QPushButton::clicked, this, &TfrmPreview::skrivUt);
    connect(m_lukk, &QPushButton::clicked, this, &QDialog::close);
    connect(m_pdf, &QPushButton::clicked, this, &TfrmPreview::lagrePdf);

    // The width is the view's size hint plus 60 pixels, the height a fixed 800.
    resize(m_visning->sizeHint().width() + 60, 800);
}

void TfrmPreview::plasserOver(QWidget *hovedvindu)
{
    if (!hovedvindu)
        return;
    QWidget *vindu = hovedvindu->window();
    const QRect flate = vindu->geometry();
    // The size is taken from the main window's client area, but the position from its frame
    // corner.
    setGeometry(QRect(vindu->frameGeometry().topLeft() + QPoint(5, 25), flate.size()));
}

void TfrmPreview::skrivUt()
{
    // The printer starts on the document's page layout, which the print dialog may still change.
    QPrinter skriver(QPrinter::HighResolution);
    skriver.setDocName(m_tittel);
    skriver.setPageLayout(m_visning->dokument().sideoppsett().sideformat());
    QPrintDialog dialog(&skriver, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!Sidesetter::skrivUt(m_visning->dokument(), skriver))
        m_meldinger.visFeil(QStringLiteral("Dokumentet kunne ikke skrives ut på %1.").arg(skriver.printerName()));
}

void TfrmPreview::lagrePdf()
{
    const QString fil = Fildialog::lagreSom(this, QStringLiteral("Lagre til pdf"), PdfLagring::forslag(),
                                            PdfLagring::filter());
    // Nothing is saved when no file name comes back.
    if (fil.isEmpty())
        return;
    PdfLagring(m_meldinger).lagre(m_visning->dokument(), fil, m_tittel);
}
