/*
 * Shows a document's pages stacked vertically on a grey background, laid out by a Sidesetter that
 * works on the widget's own copy of the document. Setting the document or the scale resizes the
 * widget to sizeHint, so a surrounding scroll area can scroll it, and then schedules a repaint.
 */
#include "sidevisning.h"

#include "documents/sidesetter.h"

#include <QPaintEvent>
#include <QPainter>

Sidevisning::Sidevisning(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(128, 128, 128));
    setPalette(p);
}

Sidevisning::~Sidevisning() = default;

void Sidevisning::settDokument(const Dokument &dokument)
{
    // The old paginator goes first, as it works on m_dokument, which is overwritten next.
    m_sider.reset();
    m_dokument = dokument;
    // The copy is ours alone: it is laid out itself, not copied again.
    m_sider = std::make_unique<Sidesetter>(m_dokument, this, Sidesetter::IStedet {});
    setFixedSize(sizeHint());
    update();
}

void Sidevisning::settSkala(double skala)
{
    // A zero or negative scale falls back to 100 %.
    m_skala = skala > 0 ? skala : 1.0;
    setFixedSize(sizeHint());
    update();
}

int Sidevisning::antallSider() const
{
    return m_sider ? m_sider->antallSider() : 0;
}

QSizeF Sidevisning::sidestorrelse() const
{
    return m_sider ? m_sider->sidestorrelse() : QSizeF();
}

QSize Sidevisning::sizeHint() const
{
    const QSizeF side = sidestorrelse() * m_skala;
    const int n = antallSider();
    // Each page is followed by Avstand, with Avstand above the first and on both sides: two pages
    // of 800 x 1100 px at scale 1 give 832 x 2248.
    return QSize(int(side.width()) + 2 * Avstand, n * (int(side.height()) + Avstand) + Avstand);
}

void Sidevisning::paintEvent(QPaintEvent *event)
{
    if (!m_sider)
        return;
    QPainter maler(this);
    const QSizeF side = sidestorrelse() * m_skala;
    const int hoyde = int(side.height()) + Avstand;
    for (int i = 0; i < antallSider(); ++i) {
        const QRect ramme(Avstand, Avstand + i * hoyde, int(side.width()), int(side.height()));
        // Pages outside the area being repainted are skipped.
        if (!event->rect().intersects(ramme))
            continue;
        maler.fillRect(ramme.translated(3, 3), QColor(64, 64, 64));
        maler.fillRect(ramme, Qt::white);
        maler.save();
        // The clip is set before scaling, so it is the on-screen page frame; save and restore keep
        // each page's transform from adding to the next.
        maler.translate(ramme.topLeft());
        maler.setClipRect(QRect(QPoint(0, 0), ramme.size()));
        maler.scale(m_skala, m_skala);
        m_sider->tegnSide(maler, i);
        maler.restore();
    }
}
