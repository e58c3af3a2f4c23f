/*
 * Draws the contact list's kind column as a small icon instead of text. type() checks that the
 * model is a Kolonnetitler and that the cell is in its Person column, then maps the raw value to
 * 1, 0 or -1. paint() and helpEvent() both use that value, so the icon and the tooltip always
 * agree. The two icons are drawn by code into 16-pixel pixmaps once and then reused.
 */
#include "kontakttypedelegat.h"

#include "shell/ui/kolonnetitler.h"

#include "foundation/sqlvalue.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

namespace {

// Width and height in pixels of both icons, and of the area each is centred in.
constexpr int Side = 16;

// The pixmap starts transparent, so only what the drawing function paints shows over the cell
// background.
QIcon tegn(const std::function<void(QPainter &)> &tegning)
{
    QPixmap bilde(Side, Side);
    bilde.fill(Qt::transparent);
    QPainter p(&bilde);
    p.setRenderHint(QPainter::Antialiasing);
    tegning(p);
    return QIcon(bilde);
}

}

KontaktTypeDelegat::KontaktTypeDelegat(QObject *parent) : QStyledItemDelegate(parent)
{
}

int KontaktTypeDelegat::type(const QModelIndex &index)
{
    // Cells of any other model, or of any column other than Person, give -1.
    const auto *titler = qobject_cast<const Kolonnetitler *>(index.model());
    if (!titler || index.column() != titler->kolonne(QStringLiteral("Person")))
        return -1;
    // EditRole is read to get the stored value rather than display text. A null or invalid value
    // means no kind.
    const QVariant verdi = index.data(Qt::EditRole);
    if (verdi.isNull() || !verdi.isValid())
        return -1;
    return SqlValue::toLogical(verdi) ? 1 : 0;
}

QIcon KontaktTypeDelegat::personBilde()
{
    // The function-local static draws the icon on the first call only. Later calls return the same
    // QIcon.
    static const QIcon bilde = tegn([](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 90, 160));
        p.drawEllipse(QRectF(5, 1, 6, 6));
        QPainterPath kropp;
        kropp.addRoundedRect(QRectF(2.5, 8, 11, 8), 4, 4);
        p.drawPath(kropp);
    });
    return bilde;
}

QIcon KontaktTypeDelegat::bedriftBilde()
{
    static const QIcon bilde = tegn([](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(120, 80, 40));
        p.drawRect(QRectF(2, 3, 8, 13));
        p.drawRect(QRectF(10, 8, 4, 8));
        p.setBrush(QColor(250, 230, 150));
        for (int rad = 0; rad < 3; ++rad) {
            p.drawRect(QRectF(3.5, 4.5 + rad * 3.5, 2, 2));
            p.drawRect(QRectF(6.5, 4.5 + rad * 3.5, 2, 2));
        }
    });
    return bilde;
}

void KontaktTypeDelegat::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const int t = type(index);
    // The column test is repeated here and not taken from t, because t is also -1 for an empty
    // Person cell, which must still be drawn as an empty kind cell.
    const auto *titler = qobject_cast<const Kolonnetitler *>(index.model());
    if (!titler || index.column() != titler->kolonne(QStringLiteral("Person"))) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The background and selection as usual, no text.
    QStyleOptionViewItem tom = option;
    initStyleOption(&tom, index);
    tom.text.clear();
    QStyle *stil = tom.widget ? tom.widget->style() : QApplication::style();
    stil->drawPrimitive(QStyle::PE_PanelItemViewItem, &tom, painter, tom.widget);
    // An empty Person cell keeps its background and gets no icon.
    if (t < 0)
        return;
    const QIcon bilde = t == 1 ? personBilde() : bedriftBilde();
    const QRect felt = QRect(QPoint(0, 0), QSize(Side, Side));
    // The icon is centred in the cell and follows the layout direction.
    bilde.paint(painter, QStyle::alignedRect(option.direction, Qt::AlignCenter, felt.size(), option.rect));
}

bool KontaktTypeDelegat::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                                   const QModelIndex &index)
{
    const int t = type(index);
    // Only tooltip events on cells with a kind are taken here. Everything else, including tooltips
    // on other columns, goes to the base class.
    if (event && event->type() == QEvent::ToolTip && t >= 0) {
        QToolTip::showText(event->globalPos(), t == 1 ? QStringLiteral("Person") : QStringLiteral("Bedrift"), view);
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}
