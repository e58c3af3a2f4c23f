#pragma once

#include "rapportrader.h"

#include <QAbstractTableModel>

// A report's rows as a table model: the preview grid and the spreadsheet
// export read it. Captions are the column names unless given.
class Rapportmodell : public QAbstractTableModel
{
public:
    explicit Rapportmodell(QObject *parent = nullptr) : QAbstractTableModel(parent) {}

    void settRader(Rapportrader rader, QStringList titler = {});
    const Rapportrader &rader() const { return m_rader; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    Rapportrader m_rader;
    QStringList m_titler;
};
