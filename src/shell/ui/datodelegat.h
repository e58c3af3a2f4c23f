#pragma once

#include <QStyledItemDelegate>

// The one delegate every grid (Rutenett) draws its cells with: a date shows
// as "dd.MM.yyyy" and a time stamp as "dd.MM.yyyy hh:mm" whatever the
// engine hands back (ISO text from SQLite, a date or date-time from
// PostgreSQL) and whatever the workstation's locale. Other values are drawn
// as usual, and editing is the standard one.
class DatoDelegat : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QString displayText(const QVariant &value, const QLocale &locale) const override;
    // The text a cell value shows as; empty when the value is no date.
    static QString datotekst(const QVariant &value);
};
