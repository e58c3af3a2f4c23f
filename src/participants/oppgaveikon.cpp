/*
 * Maps a journal row's task and done flags to a state, and draws that state as a 16 by 16 icon: an
 * outlined box, orange when open, and green with a tick when done.
 */
#include "oppgaveikon.h"

#include "foundation/postverdi.h"

#include <QPainter>
#include <QPixmap>

namespace Oppgaveikon {

Tilstand tilstand(const QVariant &oppgave, const QVariant &utfort)
{
    if (PostVerdi::logisk(utfort))
        return Utfort;
    // Done is checked first, so a row marked done counts as done even without the task flag.
    return PostVerdi::logisk(oppgave) ? Apen : Ingen;
}

QIcon ikon(Tilstand tilstand)
{
    if (tilstand == Ingen)
        return {};
    QPixmap bilde(16, 16);
    bilde.fill(Qt::transparent);
    QPainter p(&bilde);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor farge = tilstand == Utfort ? QColor(46, 125, 50) : QColor(230, 124, 0);
    p.setPen(QPen(farge, 1.5));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(2.5, 2.5, 11, 11), 2, 2);
    if (tilstand == Utfort) {
        p.setPen(QPen(farge, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(5, 8.5), QPointF(7.2, 10.8), QPointF(11.5, 5.2)}));
    }
    return QIcon(bilde);
}

}
