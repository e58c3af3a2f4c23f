#pragma once

#include <QStyledItemDelegate>

// Shows a date column as "dd.MM.yyyy" whatever the engine hands back (ISO
// text from SQLite, a date from PostgreSQL).
class DatoDelegat : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QString displayText(const QVariant &value, const QLocale &locale) const override;
};
