#pragma once

#include <QStyledItemDelegate>

class Sporring;

// How a row of the task list is drawn: a flagged task on light orange with
// black text (when not selected), an unread one in bold; direction and kind
// as icons, read and flag as check marks.
class Oppgaveraddelegat : public QStyledItemDelegate
{
    Q_OBJECT

public:
    Oppgaveraddelegat(const Sporring &liste, QObject *parent = nullptr);

    static QColor flaggFarge() { return QColor(255, 196, 136); }

    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    const Sporring &m_liste;
};
