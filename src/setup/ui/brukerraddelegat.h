#pragma once

#include <QColor>
#include <QStyledItemDelegate>

class Sporring;

// How a row of the users list is drawn: an incomplete user (the list's
// Ufullstendig column) on salmon with black text while not selected.
class Brukerraddelegat : public QStyledItemDelegate
{
    Q_OBJECT

public:
    Brukerraddelegat(const Sporring &liste, QObject *parent = nullptr);

    static QColor ufullstendigFarge() { return QColor(250, 128, 114); }
    // The row's user is incomplete.
    bool ufullstendig(int rad) const;

    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    const Sporring &m_liste;
};
