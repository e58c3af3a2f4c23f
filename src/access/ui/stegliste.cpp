/*
 * Shows the start-up steps as a grid with one mark image and one text for each step, and keeps
 * each step's mark in m_merker. Every change goes through vis, which redraws the image and
 * restyles the text. settGjeldende only moves marks forward: steps before the current one become
 * done, the current one becomes working, and later steps keep their mark. merkFeilet turns any
 * working step into failed.
 */
#include "stegliste.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// The size in logical pixels, used for both the drawing and the fixed label size.
constexpr int Bildestorrelse = 18;

// The marks are drawn rather than loaded, so they are sharp at any scale.
QPixmap tegnMerke(Stegliste::Merke merke, qreal skala)
{
    // The pixel size is scaled, and the ratio is set, so drawing stays in logical coordinates 0 to
    // 18. At scale 2, for example, the image is 36 by 36 pixels.
    QPixmap bilde(QSize(Bildestorrelse, Bildestorrelse) * skala);
    bilde.setDevicePixelRatio(skala);
    bilde.fill(Qt::transparent);
    QPainter p(&bilde);
    p.setRenderHint(QPainter::Antialiasing);
    // Outline marks are inset by 2; filled marks widen this by 1 on each side.
    const QRectF ramme(2, 2, Bildestorrelse - 4, Bildestorrelse - 4);
    switch (merke) {
    case Stegliste::Merke::Venter:
        p.setPen(QPen(QColor(255, 255, 255, 90), 1.6));
        p.drawEllipse(ramme);
        break;
    case Stegliste::Merke::Arbeider:
        p.setPen(QPen(QColor(255, 255, 255, 70), 2.4));
        p.drawEllipse(ramme);
        p.setPen(QPen(QColor(255, 214, 102), 2.4, Qt::SolidLine, Qt::RoundCap));
        // Qt angles are in sixteenths of a degree. The arc starts at 12 o'clock and sweeps 270
        // degrees clockwise, because the sweep is negative.
        p.drawArc(ramme, 90 * 16, -270 * 16);
        break;
    case Stegliste::Merke::Ferdig: {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(76, 175, 80));
        p.drawEllipse(ramme.adjusted(-1, -1, 1, 1));
        QPainterPath hake;
        hake.moveTo(5.2, 9.4);
        hake.lineTo(7.9, 12.0);
        hake.lineTo(12.9, 6.4);
        p.setPen(QPen(Qt::white, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(hake);
        break;
    }
    case Stegliste::Merke::Feilet: {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(229, 57, 53));
        p.drawEllipse(ramme.adjusted(-1, -1, 1, 1));
        p.setPen(QPen(Qt::white, 2.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(6.2, 6.2), QPointF(11.8, 11.8));
        p.drawLine(QPointF(11.8, 6.2), QPointF(6.2, 11.8));
        break;
    }
    }
    return bilde;
}

} // namespace

Stegliste::Stegliste(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("stegliste"));
    auto *rutenett = new QGridLayout(this);
    rutenett->setContentsMargins(0, 0, 0, 0);
    rutenett->setHorizontalSpacing(10);
    rutenett->setVerticalSpacing(9);
    for (int i = 0; i < AntallOppstartsSteg; ++i) {
        m_bilder[i] = new QLabel(this);
        m_bilder[i]->setFixedSize(Bildestorrelse, Bildestorrelse);
        m_tekster[i] = new QLabel(oppstartsStegTekst(static_cast<OppstartsSteg>(i)), this);
        m_tekster[i]->setObjectName(QStringLiteral("steg%1").arg(i));
        rutenett->addWidget(m_bilder[i], i, 0);
        rutenett->addWidget(m_tekster[i], i, 1);
        m_merker[i] = Merke::Venter;
        vis(i);
    }
    rutenett->setColumnStretch(1, 1);
}

void Stegliste::settGjeldende(OppstartsSteg steg)
{
    const int gjeldende = indeks(steg);
    for (int i = 0; i < AntallOppstartsSteg; ++i) {
        // With current index 2, steps 0 and 1 become done, step 2 becomes working, and steps 3 to
        // 5 keep their mark. Only steps whose mark changes are redrawn.
        const Merke ny = i < gjeldende ? Merke::Ferdig : i == gjeldende ? Merke::Arbeider : m_merker[i];
        if (ny != m_merker[i]) {
            m_merker[i] = ny;
            vis(i);
        }
    }
}

void Stegliste::merkFeilet()
{
    for (int i = 0; i < AntallOppstartsSteg; ++i)
        if (m_merker[i] == Merke::Arbeider) {
            m_merker[i] = Merke::Feilet;
            vis(i);
        }
}

void Stegliste::vis(int i)
{
    // The image is drawn at the device pixel ratio in effect when vis runs.
    m_bilder[i]->setPixmap(tegnMerke(m_merker[i], devicePixelRatioF()));
    const bool aktiv = m_merker[i] == Merke::Arbeider;
    // Waiting steps are dimmed, and the working step is bold.
    const char *farge = m_merker[i] == Merke::Venter ? "rgba(255,255,255,150)" : "white";
    m_tekster[i]->setStyleSheet(QStringLiteral("color: %1; font-weight: %2;")
                                    .arg(QLatin1String(farge), aktiv ? QStringLiteral("bold") : QStringLiteral("normal")));
}
