#include "datodelegat.h"

#include "foundation/dateformats.h"
#include "foundation/sqlvalue.h"

#include <QRegularExpression>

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
        static const QRegularExpression tid(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}[T ]\\d{2}:\\d{2}(:\\d{2}(\\.\\d+)?)?$"));
        const QString tekst = value.toString();
        if (dato.match(tekst).hasMatch()) {
            const QDate d = SqlValue::toDate(tekst);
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
