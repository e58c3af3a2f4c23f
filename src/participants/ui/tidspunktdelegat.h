#pragma once

#include <QStyledItemDelegate>

// Edits a time stamp cell (a journal entry's "Dato") as "dd.MM.yyyy HH:mm",
// whatever the workstation's locale, with a calendar to pick the day from.
class Tidspunktdelegat : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
};
