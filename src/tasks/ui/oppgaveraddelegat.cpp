/*
 * Styles the task list's cells from the list's query rows and the model's column titles. Row
 * styling reads the row's Lest and Flagg values from the Sporring. Column styling needs a
 * Kolonnetitler model to find the Retning, TypeId, Lest and Flagg columns. Other columns keep the
 * default drawing.
 */
#include "oppgaveraddelegat.h"

#include "oppgavesymboler.h"

#include "tasks/oppgaveregler.h"

#include "shell/ui/kolonnetitler.h"

#include "foundation/sporring.h"
#include "foundation/sqlvalue.h"

Oppgaveraddelegat::Oppgaveraddelegat(const Sporring &liste, QObject *parent)
    : QStyledItemDelegate(parent), m_liste(liste)
{
}

void Oppgaveraddelegat::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const int rad = index.row();
    // Rows the query does not hold get only the default style.
    if (rad < 0 || rad >= m_liste.antall())
        return;
    if (!SqlValue::toLogical(m_liste.verdi(rad, QStringLiteral("Lest"))))
        option->font.setBold(true);
    // The flag colour is skipped on selected rows so the selection colour stays visible.
    if (SqlValue::toLogical(m_liste.verdi(rad, QStringLiteral("Flagg"))) && !(option->state & QStyle::State_Selected)) {
        option->backgroundBrush = flaggFarge();
        option->palette.setColor(QPalette::Text, Qt::black);
    }
    const auto *titler = qobject_cast<const Kolonnetitler *>(index.model());
    // Models other than Kolonnetitler get only the row styling.
    if (!titler)
        return;
    const int kolonne = index.column();
    if (kolonne == titler->kolonne(QStringLiteral("Retning")) || kolonne == titler->kolonne(QStringLiteral("TypeId"))) {
        const bool retning = kolonne == titler->kolonne(QStringLiteral("Retning"));
        // EditRole gives the stored number, which picks the icon. The text is cleared so only the
        // icon shows.
        const int verdi = index.data(Qt::EditRole).toInt();
        option->icon = retning ? Oppgavesymboler::retning(verdi) : Oppgavesymboler::type(verdi);
        option->features |= QStyleOptionViewItem::HasDecoration;
        option->text.clear();
    } else if (kolonne == titler->kolonne(QStringLiteral("Lest")) || kolonne == titler->kolonne(QStringLiteral("Flagg"))) {
        option->features |= QStyleOptionViewItem::HasCheckIndicator;
        // NULL and false both draw unchecked.
        option->checkState = SqlValue::toLogical(index.data(Qt::EditRole)) ? Qt::Checked : Qt::Unchecked;
        option->text.clear();
    }
}
