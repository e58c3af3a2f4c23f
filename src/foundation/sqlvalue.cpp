/*
 * Converts between Qt values and the forms stored in either database. Outgoing values become ISO
 * text, Decimal4 text or a bool, and an invalid date or time becomes a null that keeps the text
 * type. Incoming values are read whether the driver returns Qt date types or text.
 */
#include "sqlvalue.h"

namespace {
const QString TimestampFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

QVariant nullText()
{
    // A null that still carries the QString type, so an invalid date or time is bound as a
    // text-typed NULL.
    return QVariant(QMetaType::fromType<QString>());
}
}

QVariant SqlValue::date(const QDate &d)
{
    return d.isValid() ? QVariant(d.toString(Qt::ISODate)) : nullText();
}

QVariant SqlValue::time(const QTime &t)
{
    // Milliseconds are dropped: 08:15:00.500 gives "08:15:00".
    return t.isValid() ? QVariant(t.toString(QStringLiteral("HH:mm:ss"))) : nullText();
}

QVariant SqlValue::timestamp(const QDateTime &dt)
{
    // Converted to local time first, so a UTC value is stored as the workstation's clock time.
    return dt.isValid() ? QVariant(dt.toLocalTime().toString(TimestampFormat)) : nullText();
}

QVariant SqlValue::money(Decimal4 value)
{
    return QVariant(value.toString());
}

QVariant SqlValue::logical(bool value)
{
    return QVariant(value);
}

QDate SqlValue::toDate(const QVariant &v)
{
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate();
    case QMetaType::QDateTime:
        return v.toDateTime().date();
    default:
        // Text such as "2014-03-09 08:15:00" is cut to its first 10 characters before parsing.
        return QDate::fromString(v.toString().left(10), Qt::ISODate);
    }
}

QTime SqlValue::toTime(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QTime)
        return v.toTime();
    const QString s = v.toString();
    // Tries the form with milliseconds first, then the form without.
    QTime t = QTime::fromString(s, Qt::ISODateWithMs);
    if (!t.isValid())
        t = QTime::fromString(s, Qt::ISODate);
    return t;
}

QDateTime SqlValue::toTimestamp(const QVariant &v)
{
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return v.toDateTime();
    case QMetaType::QDate:
        return v.toDate().startOfDay();
    default: {
        QString s = v.toString();
        // The space after the date becomes the ISO "T", so "2014-03-09 08:15:00" is read as
        // "2014-03-09T08:15:00"; a bare "2014-03-09" falls through to the date-only case and
        // starts at midnight.
        if (s.size() > 10 && s.at(10) == QLatin1Char(' '))
            s[10] = QLatin1Char('T');
        QDateTime dt = QDateTime::fromString(s, Qt::ISODateWithMs);
        if (!dt.isValid())
            dt = QDateTime::fromString(s, Qt::ISODate);
        if (!dt.isValid()) {
            const QDate d = QDate::fromString(s, Qt::ISODate);
            if (d.isValid())
                dt = d.startOfDay();
        }
        return dt;
    }
    }
}

Decimal4 SqlValue::toMoney(const QVariant &v)
{
    return Decimal4::fromVariant(v);
}

bool SqlValue::toLogical(const QVariant &v, bool whenNull)
{
    if (v.isNull())
        return whenNull;
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool();
    case QMetaType::QString: {
        const QString s = v.toString().trimmed().toLower();
        // Accepts "t", "true" and "1", ignoring case and surrounding blanks; any other text, "yes"
        // included, is false.
        return s == QLatin1String("t") || s == QLatin1String("true") || s == QLatin1String("1");
    }
    default:
        // Other types count as true when their integer value is non-zero.
        return v.toLongLong() != 0;
    }
}

QString SqlValue::toText(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}
