#pragma once

#include <QIdentityProxyModel>

// How the journal grid shows the list's columns: captions, check boxes
// for the flags, the direction as text and the time as dd.MM.yyyy HH:mm.
// Read-only; the columns a page does not show are hidden by the page.
class Logglistevisning : public QIdentityProxyModel
{
    Q_OBJECT

public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The column of the list by name (-1 when not there).
    int kolonne(const QString &navn) const;

private:
    QString navn(int kolonne) const;
};
