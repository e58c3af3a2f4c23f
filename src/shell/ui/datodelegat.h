#pragma once

#include <QDate>
#include <QStyledItemDelegate>

#include <optional>

// The one delegate every grid (Rutenett) draws its cells with: a date shows
// as "dd.MM.yyyy" and a time stamp as "dd.MM.yyyy hh:mm" whatever the
// engine hands back (ISO text from SQLite, a date or date-time from
// PostgreSQL) and whatever the workstation's locale. A cell whose edit value
// is a date (also an empty one) is typed as text in the program's date form,
// with the quick entries of TilDato ("0503", "5,3,2014"); a text that is no
// date is refused with a message and the cell keeps its value. Other values
// are drawn and edited as usual.
class DatoDelegat : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QString displayText(const QVariant &value, const QLocale &locale) const override;
    // The text a cell value shows as; empty when the value is no date.
    static QString datotekst(const QVariant &value);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

    // The value a typed date text gives: the date, a NULL date for an empty
    // text, nullopt for a text that is no date.
    static std::optional<QVariant> tolk(const QString &tekst, const QDate &idag = QDate::currentDate());
};
