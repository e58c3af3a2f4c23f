/*
 * Shows a Dokument as printed pages, with page and zoom controls. The preview widget draws onto an
 * owned QPrinter and asks for pages through paintRequested. tegn answers by laying out the current
 * report with Sidesetter, and with no report the preview stays empty. Every navigation or zoom
 * step goes through gaTilSide or settZoom, which clamp the value, and oppdaterFelt then writes the
 * page and zoom in effect back into the two fields.
 */
#include "forhandsvisning.h"

#include "documents/sidesetter.h"

#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

// The printer is created before the preview widget, which keeps a pointer to it for its whole
// life.
Forhandsvisning::Forhandsvisning(QWidget *parent) : QWidget(parent), m_skriver(std::make_unique<QPrinter>())
{
    auto *lag = new QVBoxLayout(this);
    lag->setContentsMargins(0, 0, 0, 0);
    auto *linje = new QHBoxLayout;
    lag->addLayout(linje);
    m_visning = new QPrintPreviewWidget(m_skriver.get(), this);
    m_visning->setObjectName(QStringLiteral("ppViewer"));
    lag->addWidget(m_visning, 1);
    // Each updatePreview leads back here through paintRequested, which redraws the pages from
    // m_rapport.
    connect(m_visning, &QPrintPreviewWidget::paintRequested, this, &Forhandsvisning::tegn);
    connect(m_visning, &QPrintPreviewWidget::previewChanged, this, &Forhandsvisning::oppdaterFelt);

    const auto knapp = [&](const QString &tekst, const char *navn, auto handling) {
        auto *k = new QPushButton(tekst, this);
        k->setObjectName(QLatin1String(navn));
        connect(k, &QPushButton::clicked, this, handling);
        linje->addWidget(k);
    };
    knapp(QStringLiteral("Første side"), "btnForste", [this] { gaTilSide(1); });
    knapp(QStringLiteral("Forrige side"), "btnForrige", [this] { gaTilSide(side() - 1); });
    m_side = new QLineEdit(QStringLiteral("1"), this);
    m_side->setObjectName(QStringLiteral("txtSide"));
    // The validators limit typing, but an empty field still gives toInt 0, which gaTilSide and
    // settZoom clamp to 1 and 10.
    m_side->setValidator(new QIntValidator(1, 99999, m_side));
    m_side->setMaximumWidth(60);
    connect(m_side, &QLineEdit::returnPressed, this, [this] { gaTilSide(m_side->text().toInt()); });
    linje->addWidget(m_side);
    knapp(QStringLiteral("Neste side"), "btnNeste", [this] { gaTilSide(side() + 1); });
    knapp(QStringLiteral("Siste side"), "btnSiste", [this] { gaTilSide(sideantall()); });
    linje->addSpacing(20);
    knapp(QStringLiteral("Hele siden"), "btnHeleSiden", [this] {
        m_visning->fitInView();
        oppdaterFelt();
    });
    knapp(QStringLiteral("Sidebredde"), "btnSidebredde", [this] {
        m_visning->fitToWidth();
        oppdaterFelt();
    });
    knapp(QStringLiteral("100 %"), "btn100", [this] { settZoom(100); });
    m_zoom = new QLineEdit(QStringLiteral("100"), this);
    m_zoom->setObjectName(QStringLiteral("txtZoom"));
    m_zoom->setValidator(new QIntValidator(10, 400, m_zoom));
    m_zoom->setMaximumWidth(60);
    connect(m_zoom, &QLineEdit::returnPressed, this, [this] { settZoom(m_zoom->text().toInt()); });
    linje->addWidget(m_zoom);
    linje->addStretch();
}

Forhandsvisning::~Forhandsvisning() = default;

void Forhandsvisning::visRapport(Dokument rapport)
{
    m_rapport = std::move(rapport);
    // The page layout is set before updatePreview so the pages come out in the report's format.
    m_skriver->setPageLayout(m_rapport->sideoppsett().sideformat());
    m_visning->updatePreview();
    gaTilSide(1);
}

void Forhandsvisning::tom()
{
    m_rapport.reset();
    // With the report gone, tegn draws nothing and the preview is empty.
    m_visning->updatePreview();
}

void Forhandsvisning::tegn(QPrinter *skriver)
{
    if (m_rapport)
        Sidesetter::skrivUt(*m_rapport, *skriver);
}

int Forhandsvisning::sideantall() const { return m_visning->pageCount(); }
int Forhandsvisning::side() const { return m_visning->currentPage(); }

void Forhandsvisning::gaTilSide(int side)
{
    // Example: with 5 pages, 7 goes to 5 and 0 goes to 1. With no pages the range is 1 to 1.
    m_visning->setCurrentPage(qBound(1, side, qMax(1, sideantall())));
    oppdaterFelt();
}

void Forhandsvisning::settZoom(int prosent)
{
    m_visning->setZoomMode(QPrintPreviewWidget::CustomZoom);
    // Example: 250 gives a factor of 2.5, and 500 is cut to 4.0.
    m_visning->setZoomFactor(qBound(10, prosent, 400) / 100.0);
    oppdaterFelt();
}

void Forhandsvisning::oppdaterFelt()
{
    m_side->setText(QString::number(qMax(1, side())));
    // After fitInView or fitToWidth the factor is the one the widget chose, so 0.873 shows as 87.
    m_zoom->setText(QString::number(qRound(m_visning->zoomFactor() * 100)));
}
