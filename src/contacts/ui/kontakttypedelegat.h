#pragma once

#include <QIcon>
#include <QStyledItemDelegate>

// The kind column of the contact list: the person image for Person true,
// the organisation image for false, nothing for an empty Person; the
// description ("Person", "Bedrift") as the tooltip. Other columns are drawn
// as usual.
class KontaktTypeDelegat : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit KontaktTypeDelegat(QObject *parent = nullptr);

    // The kind shown in a cell: 1 person, 0 organisation, -1 none or another column.
    static int type(const QModelIndex &index);
    static QIcon personBilde();
    static QIcon bedriftBilde();

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;
};
