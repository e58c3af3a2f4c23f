/*
 * Formats any value that SqlValue::toDate can read as "dd.MM.yyyy" and leaves all other values to
 * the default text.
 */
#include "datodelegat.h"

#include "foundation/sqlvalue.h"

QString DatoDelegat::displayText(const QVariant &value, const QLocale &locale) const
{
    const QDate dato = SqlValue::toDate(value);
    if (dato.isValid())
        return dato.toString(QStringLiteral("dd.MM.yyyy"));
    return QStyledItemDelegate::displayText(value, locale);
}
