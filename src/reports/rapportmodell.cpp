/*
 * Shows a Rapportrader as a flat table: settRader swaps in new rows inside a model reset, and
 * every read answers from the stored copy.
 */
#include "rapportmodell.h"

void Rapportmodell::settRader(Rapportrader rader, QStringList titler)
{
    beginResetModel();
    m_rader = std::move(rader);
    m_titler = std::move(titler);
    endResetModel();
}

int Rapportmodell::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rader.rader.size());
}

int Rapportmodell::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rader.kolonner.size());
}

QVariant Rapportmodell::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const QVariantList &rad = m_rader.rader.at(index.row());
    // A short row gives empty cells for its missing columns instead of reading past its end.
    return index.column() < rad.size() ? rad.at(index.column()) : QVariant();
}

QVariant Rapportmodell::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_rader.kolonner.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    // The caption is taken in this order: a non-empty title given to settRader, then the rows' own
    // titler, then the column name.
    return section < m_titler.size() && !m_titler.at(section).isEmpty() ? m_titler.at(section)
                                                                         : m_rader.tittel(section);
}
