/*
 * Proxies the journal list for spreadsheet export. Columns in the hidden set are filtered out. For
 * the edit role, each cell becomes the value to write: a cell with a check state becomes a bool,
 * the direction, type and person columns give their display text, and every other column gives its
 * own edit-role value.
 */
#include "loggeksport.h"

#include "participants/logglistemodell.h"

Loggeksport::Loggeksport(QAbstractItemModel &kilde, const QSet<int> &skjulte, QObject *parent)
    : QSortFilterProxyModel(parent), m_skjulte(skjulte)
{
    setSourceModel(&kilde);
}

bool Loggeksport::filterAcceptsColumn(int kolonne, const QModelIndex &) const
{
    return !m_skjulte.contains(kolonne);
}

QVariant Loggeksport::data(const QModelIndex &index, int role) const
{
    if (role != Qt::EditRole)
        return QSortFilterProxyModel::data(index, role);
    const QModelIndex kilde = mapToSource(index);
    const QVariant avkrysset = sourceModel()->data(kilde, Qt::CheckStateRole);
    // Checked gives true; Unchecked or PartiallyChecked give false.
    if (avkrysset.isValid())
        return avkrysset.toInt() == Qt::Checked;
    switch (kilde.column()) {
    case Logglistemodell::Retning:
    case Logglistemodell::Type:
    case Logglistemodell::Person:
        return sourceModel()->data(kilde, Qt::DisplayRole);
    default:
        return sourceModel()->data(kilde, Qt::EditRole);
    }
}
