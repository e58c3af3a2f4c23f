/*
 * Formats date and time-stamp cell values in the program's fixed forms and edits date cells as
 * plain text. datotekst decides what counts as a date: a QDate, a QDateTime, or ISO-shaped text.
 * displayText falls back to the base delegate when datotekst returns empty. Editing is taken over
 * only for cells whose EditRole value has the QDate type: createEditor gives a frameless line
 * edit, setEditorData fills it, and setModelData parses it through tolk and TilDato, refusing bad
 * text with a message.
 */
#include "datodelegat.h"

#include "foundation/dateformats.h"
#include "foundation/datorutiner.h"
#include "foundation/meldingstjeneste.h"
#include "foundation/sqlvalue.h"

#include <QLineEdit>
#include <QRegularExpression>

namespace {

bool erDatocelle(const QModelIndex &index)
{
    // The type, not the value, is checked, so a null QVariant typed QDate also counts as a date
    // cell.
    return index.data(Qt::EditRole).typeId() == QMetaType::QDate;
}

}

QString DatoDelegat::datotekst(const QVariant &value)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(Datoformat::Kort);
    case QMetaType::QDateTime:
        return value.toDateTime().toString(Datoformat::DatoTid);
    case QMetaType::QString: {
        // SQLite hands dates and time stamps back as ISO text; only text of
        // exactly that form is taken for one.
        static const QRegularExpression dato(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
        // "2014-03-05 14:30" and "2014-03-05T14:30:15.5" match; "2014-3-5" matches neither and
        // falls back to the base delegate's text.
        static const QRegularExpression tid(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}[T ]\\d{2}:\\d{2}(:\\d{2}(\\.\\d+)?)?$"));
        const QString tekst = value.toString();
        if (dato.match(tekst).hasMatch()) {
            const QDate d = SqlValue::toDate(tekst);
            // A failed parse gives empty, so displayText shows the raw text instead.
            return d.isValid() ? d.toString(Datoformat::Kort) : QString();
        }
        if (tid.match(tekst).hasMatch()) {
            const QDateTime dt = SqlValue::toTimestamp(tekst);
            return dt.isValid() ? dt.toString(Datoformat::DatoTid) : QString();
        }
        return {};
    }
    default:
        return {};
    }
}

QString DatoDelegat::displayText(const QVariant &value, const QLocale &locale) const
{
    const QString tekst = datotekst(value);
    return tekst.isEmpty() ? QStyledItemDelegate::displayText(value, locale) : tekst;
}

std::optional<QVariant> DatoDelegat::tolk(const QString &tekst, const QDate &idag)
{
    const QString t = tekst.trimmed();
    // An empty text clears the date with a null QVariant typed QDate, which is not the nullopt of
    // a refused text.
    if (t.isEmpty())
        return QVariant(QMetaType::fromType<QDate>());
    const QDate d = TilDato(t, idag);
    if (!d.isValid())
        return std::nullopt;
    return QVariant(d);
}

QWidget *DatoDelegat::createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!erDatocelle(index))
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto *felt = new QLineEdit(parent);
    felt->setFrame(false);
    felt->setPlaceholderText(QStringLiteral("dd.mm.åååå"));
    return felt;
}

void DatoDelegat::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *felt = qobject_cast<QLineEdit *>(editor);
    if (!felt || !erDatocelle(index)) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    const QDate d = index.data(Qt::EditRole).toDate();
    felt->setText(d.isValid() ? d.toString(Datoformat::Kort) : QString());
}

void DatoDelegat::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *felt = qobject_cast<QLineEdit *>(editor);
    if (!felt || !erDatocelle(index)) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    const std::optional<QVariant> verdi = tolk(felt->text());
    if (!verdi) {
        meldingstjeneste().visFeil(QStringLiteral("\"") + felt->text().trimmed()
                                   + QStringLiteral("\" er ikke en gyldig dato. Skriv datoen som dd.mm.åååå."));
        return;
    }
    // An unchanged date is not an edit.
    if (verdi->toDate() != index.data(Qt::EditRole).toDate())
        model->setData(index, *verdi, Qt::EditRole);
}
