#pragma once

#include "shell/kolonnevalg.h"

#include <QList>
#include <QStyledItemDelegate>
#include <QVariant>

#include <functional>

// Edits a cell by a drop-down of choices (text shown, value stored): the
// module, department and owner of an access rule.
class Valgdelegat : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using Valg = Kolonnevalg;
    using Valgkilde = std::function<QList<Valg>(const QModelIndex &)>;

    explicit Valgdelegat(Valgkilde kilde, QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    Valgkilde m_kilde;
};
