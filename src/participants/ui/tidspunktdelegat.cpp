/*
 * Edits a timestamp cell with a QDateTimeEdit in a fixed day.month.year hour:minute format with a
 * calendar popup. The stored value is read through SqlValue::toTimestamp, and the editor writes
 * back only when the minute has changed.
 */
#include "tidspunktdelegat.h"

#include "foundation/sqlvalue.h"

#include <QDateTimeEdit>

QWidget *Tidspunktdelegat::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *felt = new QDateTimeEdit(parent);
    felt->setDisplayFormat(QStringLiteral("dd.MM.yyyy HH:mm"));
    felt->setCalendarPopup(true);
    felt->setFrame(false);
    return felt;
}

void Tidspunktdelegat::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *felt = qobject_cast<QDateTimeEdit *>(editor);
    const QDateTime tid = SqlValue::toTimestamp(index.data(Qt::EditRole));
    // An empty or unreadable stored value opens the editor at the current time.
    if (felt)
        felt->setDateTime(tid.isValid() ? tid : QDateTime::currentDateTime());
}

void Tidspunktdelegat::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *felt = qobject_cast<QDateTimeEdit *>(editor);
    if (!felt)
        return;
    // The same minute as stored is no change: seconds are not shown.
    const QDateTime var = SqlValue::toTimestamp(index.data(Qt::EditRole));
    const QDateTime ny = felt->dateTime();
    // Closing the editor without changing the minute leaves the model untouched, so no edit is
    // recorded; when the stored value is invalid, the new time is always written.
    if (var.isValid() && var.toString(QStringLiteral("yyyyMMddHHmm")) == ny.toString(QStringLiteral("yyyyMMddHHmm")))
        return;
    model->setData(index, ny, Qt::EditRole);
}
