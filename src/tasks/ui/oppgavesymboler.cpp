/*
 * Draws the 16-pixel icons of the task list: arrows or a ring for the direction, and a coloured,
 * lettered square for the kind. Each public function keeps its own static cache keyed by value, so
 * an icon is painted on its first request and reused after that.
 */
#include "oppgavesymboler.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>

namespace {

constexpr int Side = 16;

QIcon tegnPil(int retning)
{
    // Drawing is on a transparent pixmap with a 2-pixel blue pen. Direction 1 points left and
    // direction 2 points right.
    QPixmap bilde(Side, Side);
    bilde.fill(Qt::transparent);
    QPainter p(&bilde);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 90, 160), 2));
    switch (retning) {
    case 1: // in: an arrow pointing left into the box
        p.drawLine(14, 8, 3, 8);
        p.drawLine(3, 8, 7, 4);
        p.drawLine(3, 8, 7, 12);
        break;
    case 2: // out
        p.drawLine(2, 8, 13, 8);
        p.drawLine(13, 8, 9, 4);
        p.drawLine(13, 8, 9, 12);
        break;
    // Only 3 reaches this case through retning(), which returns earlier for any other value.
    default: // own: a ring
        p.drawEllipse(QRectF(3, 3, 10, 10));
        break;
    }
    return QIcon(bilde);
}

QIcon tegnType(int typeId)
{
    // A coloured square with the kind's letter.
    static const QHash<int, std::pair<QChar, QColor>> merker {
        {1, {QLatin1Char('@'), QColor(30, 120, 200)}}, {2, {QLatin1Char('F'), QColor(110, 110, 110)}},
        {3, {QLatin1Char('B'), QColor(150, 100, 40)}}, {4, {QLatin1Char('M'), QColor(60, 140, 60)}},
        {5, {QLatin1Char('T'), QColor(180, 60, 60)}},  {6, {QLatin1Char('S'), QColor(120, 60, 160)}},
        {10, {QLatin1Char('N'), QColor(200, 150, 0)}}, {11, {QLatin1Char('C'), QColor(0, 130, 130)}},
        {12, {QLatin1Char('!'), QColor(90, 90, 160)}}, {13, {QLatin1Char('m'), QColor(40, 160, 120)}},
    };
    const auto it = merker.constFind(typeId);
    // An unknown kind gets a null icon.
    if (it == merker.cend())
        return {};
    QPixmap bilde(Side, Side);
    bilde.fill(Qt::transparent);
    QPainter p(&bilde);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(it->second);
    p.drawRoundedRect(QRectF(1, 1, 14, 14), 3, 3);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPixelSize(11);
    f.setBold(true);
    p.setFont(f);
    // The letter is white, bold and 11 pixels high, centred over the whole 16-by-16 square.
    p.drawText(QRect(0, 0, Side, Side), Qt::AlignCenter, QString(it->first));
    return QIcon(bilde);
}

}

namespace Oppgavesymboler {

QIcon retning(int retning)
{
    // Values outside 1 to 3, such as 0 "Ikke satt", return a null icon and are not cached.
    if (retning < 1 || retning > 3)
        return {};
    static QHash<int, QIcon> ikoner;
    if (!ikoner.contains(retning))
        ikoner.insert(retning, tegnPil(retning));
    return ikoner.value(retning);
}

QIcon type(int typeId)
{
    static QHash<int, QIcon> ikoner;
    // Unknown kinds are cached too, as their null icon.
    if (!ikoner.contains(typeId))
        ikoner.insert(typeId, tegnType(typeId));
    return ikoner.value(typeId);
}

}
