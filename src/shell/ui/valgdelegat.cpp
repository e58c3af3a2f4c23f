/*
 * Lets a view edit a cell through a combo box filled, cell by cell, by the choice source given at
 * construction. When the editor opens it selects the model's stored value, and when a choice is
 * made it writes the chosen value back to the model.
 */
#include "valgdelegat.h"

#include <QComboBox>

Valgdelegat::Valgdelegat(Valgkilde kilde, QObject *parent) : QStyledItemDelegate(parent), m_kilde(std::move(kilde)) {}

QWidget *Valgdelegat::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    auto *boks = new QComboBox(parent);
    for (const Valg &v : m_kilde(index))
        boks->addItem(v.tekst, v.verdi);
    // A choice takes effect at once, like the grid's check boxes.
    connect(boks, &QComboBox::activated, this, [this, boks] {
        // commitData is a signal of the delegate and this is const here, hence the cast; emitting
        // it makes the view call setModelData without waiting for the editor to close.
        emit const_cast<Valgdelegat *>(this)->commitData(boks);
    });
    return boks;
}

void Valgdelegat::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *boks = static_cast<QComboBox *>(editor);
    const QVariant verdi = index.data(Qt::EditRole);
    for (int i = 0; i < boks->count(); ++i) {
        // Values are compared as strings, so an int 3 in the model matches an item stored as "3".
        if (boks->itemData(i).toString() == verdi.toString()) {
            boks->setCurrentIndex(i);
            return;
        }
    }
    // With no match nothing is selected, and setModelData then writes nothing.
    boks->setCurrentIndex(-1);
}

void Valgdelegat::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *boks = static_cast<QComboBox *>(editor);
    if (boks->currentIndex() >= 0)
        model->setData(index, boks->currentData(), Qt::EditRole);
}
