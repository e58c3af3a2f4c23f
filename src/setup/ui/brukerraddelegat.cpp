/*
 * Paints users-list rows whose Ufullstendig value is non-zero on a fixed background, reading the
 * flag from the list's query by row number.
 */
#include "brukerraddelegat.h"

#include "foundation/sporring.h"

Brukerraddelegat::Brukerraddelegat(const Sporring &liste, QObject *parent)
    : QStyledItemDelegate(parent), m_liste(liste)
{
}

bool Brukerraddelegat::ufullstendig(int rad) const
{
    // Rows outside 0 to antall()-1 count as complete, so a view row past the query's end draws
    // normally.
    return rad >= 0 && rad < m_liste.antall() && m_liste.verdi(rad, QStringLiteral("Ufullstendig")).toInt() != 0;
}

void Brukerraddelegat::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // Selected rows keep the normal selection colours.
    if (ufullstendig(index.row()) && !(option->state & QStyle::State_Selected)) {
        option->backgroundBrush = ufullstendigFarge();
        option->palette.setColor(QPalette::Text, Qt::black);
    }
}
