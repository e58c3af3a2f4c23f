/*
 * Draws a two-row horizontal header. When bands are set, each section is painted in the lower row,
 * and paintEvent then draws each band's title in the upper row across the visible sections it
 * spans. Without bands it behaves as a plain QHeaderView.
 */
#include "bandhode.h"

#include <QPainter>
#include <QStyleOptionHeader>

Bandhode::Bandhode(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(false);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignCenter);
}

void Bandhode::settBand(const QList<Band> &band)
{
    m_band = band;
    // The header's height depends on whether bands are set, so geometry is redone before the
    // repaint.
    updateGeometries();
    viewport()->update();
}

int Bandhode::radhoyde() const
{
    // Each row is one text line plus 8 pixels; with bands the header is twice that, so a 15-pixel
    // font gives 23 per row and 46 in all.
    return fontMetrics().height() + 8;
}

QSize Bandhode::sizeHint() const
{
    QSize s = QHeaderView::sizeHint();
    if (!m_band.isEmpty())
        s.setHeight(2 * radhoyde());
    return s;
}

void Bandhode::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    if (m_band.isEmpty()) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    // The lower row holds the column's own title; the band is drawn over the top.
    QHeaderView::paintSection(painter, rect.adjusted(0, radhoyde(), 0, 0), logicalIndex);
}

void Bandhode::paintEvent(QPaintEvent *event)
{
    QHeaderView::paintEvent(event);
    if (m_band.isEmpty())
        return;
    QPainter p(viewport());
    for (const Band &b : std::as_const(m_band)) {
        // A band reaching outside the columns, or with its last column before its first, is
        // skipped.
        if (b.forste < 0 || b.siste >= count() || b.siste < b.forste)
            continue;
        int venstre = -1;
        int hoyre = -1;
        for (int k = b.forste; k <= b.siste; ++k) {
            if (isSectionHidden(k))
                continue;
            const int x = sectionViewportPosition(k);
            // Sections may be moved, so the leftmost and rightmost visible positions are taken
            // rather than those of the first and last index.
            if (venstre < 0 || x < venstre)
                venstre = x;
            hoyre = std::max(hoyre, x + sectionSize(k));
        }
        // All of the band's columns are hidden, so no band is drawn.
        if (venstre < 0)
            continue;
        QStyleOptionHeader opt;
        initStyleOption(&opt);
        opt.rect = QRect(venstre, 0, hoyre - venstre, radhoyde());
        opt.text = b.tittel;
        opt.textAlignment = Qt::AlignCenter;
        opt.position = QStyleOptionHeader::Middle;
        opt.section = b.forste;
        style()->drawControl(QStyle::CE_Header, &opt, &p, this);
    }
}
