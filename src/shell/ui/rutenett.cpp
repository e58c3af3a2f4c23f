/*
 * A QTableView set up for single-row selection with the shared date delegate, which paints a hint
 * over its viewport while the model is missing or has no rows.
 */
#include "rutenett.h"

#include "datodelegat.h"

#include <QHeaderView>
#include <QPainter>

Rutenett::Rutenett(QWidget *parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAlternatingRowColors(true);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Dates alike in every grid and on both engines.
    setItemDelegate(new DatoDelegat(this));
}

void Rutenett::settTomTekst(const QString &tekst)
{
    m_tomTekst = tekst;
    // Repaints at once so a changed hint shows without waiting for other paint events.
    viewport()->update();
}

bool Rutenett::viserTomTekst() const
{
    // An empty hint is never drawn, whatever the row count.
    return !m_tomTekst.isEmpty() && (!model() || model()->rowCount() == 0);
}

void Rutenett::paintEvent(QPaintEvent *event)
{
    // The table paints first so the hint lies on top of its background.
    QTableView::paintEvent(event);
    if (!viserTomTekst())
        return;
    QPainter p(viewport());
    p.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    // The text sits 8 px in from the sides and bottom and 12 px below the top.
    const QRect flate = viewport()->rect().adjusted(8, 12, -8, -8);
    p.drawText(flate, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, m_tomTekst);
}
