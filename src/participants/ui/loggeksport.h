#pragma once

#include <QSet>
#include <QSortFilterProxyModel>

// The journal grid as "Eksport til Excel" writes it: the columns the grid
// shows, each cell as the grid shows it (the text of a type, direction or
// person, a tick as true or false), dates and numbers as values.
class Loggeksport : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    Loggeksport(QAbstractItemModel &kilde, const QSet<int> &skjulte, QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::EditRole) const override;

protected:
    bool filterAcceptsColumn(int kolonne, const QModelIndex &forelder) const override;

private:
    QSet<int> m_skjulte;
};
