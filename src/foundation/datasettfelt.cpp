/*
 * Describes one column of a dataset and converts its values. normaliser coerces any driver or user
 * value to the field's type, tilSql turns a value into one that can be bound, and tekst turns it
 * into display text. likeVerdier compares two values with nulls handled first. Datasett calls
 * normaliser whenever it shows or sets a value and tilSql for every bound parameter, so both
 * engines receive the same types.
 */
#include "datasettfelt.h"

#include "dateformats.h"
#include "decimal4.h"

#include <QDateTime>

namespace {

// Accepts a QDateTime, a QDate (taken as the start of that day) or text. In text shaped
// "yyyy-MM-dd hh:mm", the blank at position 10 becomes 'T' so the ISO parser accepts it. A bare
// 10-character date falls back to the start of its day.
QDateTime lesTidspunkt(const QVariant &verdi)
{
    if (verdi.typeId() == QMetaType::QDateTime)
        return verdi.toDateTime();
    if (verdi.typeId() == QMetaType::QDate)
        return verdi.toDate().startOfDay();
    QString tekst = verdi.toString().trimmed();
    if (tekst.size() > 10 && tekst.at(10) == QLatin1Char(' '))
        tekst[10] = QLatin1Char('T');
    QDateTime dt = QDateTime::fromString(tekst, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(tekst, Qt::ISODate);
    if (!dt.isValid() && tekst.size() == 10)
        dt = QDate::fromString(tekst, Qt::ISODate).startOfDay();
    return dt;
}

} // namespace

DatasettFelt DatasettFelt::beskriv(const QString &navn, const QString &etikett, FeltType type)
{
    DatasettFelt felt;
    felt.navn = navn;
    felt.etikett = etikett.isEmpty() ? navn : etikett;
    felt.type = type;
    return felt;
}

// An explicit sensitiv setting wins. Otherwise the name decides, case-insensitively, by containing
// passord, password or personnr.
bool DatasettFelt::hemmelig() const
{
    if (sensitiv)
        return *sensitiv;
    return navn.contains(QLatin1String("passord"), Qt::CaseInsensitive)
        || navn.contains(QLatin1String("password"), Qt::CaseInsensitive)
        || navn.contains(QLatin1String("personnr"), Qt::CaseInsensitive);
}

QVariant DatasettFelt::normaliser(const QVariant &verdi) const
{
    // Boolean fields never come out null: null gives false. Text counts as true only for "true",
    // "t" or "1" after trimming and lowercasing, so "T" is true and "yes" is false.
    if (type == FeltType::Logisk) {
        if (verdi.isNull())
            return false;
        if (verdi.typeId() == QMetaType::QString) {
            const QString t = verdi.toString().trimmed().toLower();
            return t == QLatin1String("true") || t == QLatin1String("t") || t == QLatin1String("1");
        }
        return verdi.toBool();
    }
    // For every other type, a null stays null before any conversion is tried.
    if (verdi.isNull())
        return QVariant();
    switch (type) {
    case FeltType::Tekst:
    case FeltType::Memo:
        return verdi.toString();
    case FeltType::Heltall:
        return verdi.toLongLong();
    case FeltType::Flyttall:
        return verdi.toDouble();
    case FeltType::Desimal:
        if (verdi.typeId() == qMetaTypeId<Decimal4>())
            return verdi;
        return QVariant::fromValue(Decimal4::fromVariant(verdi));
    case FeltType::Dato: {
        if (verdi.typeId() == QMetaType::QDate)
            return verdi;
        if (verdi.typeId() == QMetaType::QDateTime)
            return verdi.toDateTime().date();
        // Text dates use only their first 10 characters, so a timestamp string keeps its date.
        // Unreadable text becomes null.
        const QDate d = QDate::fromString(verdi.toString().trimmed().left(10), Qt::ISODate);
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case FeltType::Tid: {
        if (verdi.typeId() == QMetaType::QTime)
            return verdi;
        if (verdi.typeId() == QMetaType::QDateTime)
            return verdi.toDateTime().time();
        const QString t = verdi.toString().trimmed();
        // The parse tries with milliseconds first, then plain ISO; anything else becomes null.
        QTime tid = QTime::fromString(t, Qt::ISODateWithMs);
        if (!tid.isValid())
            tid = QTime::fromString(t, Qt::ISODate);
        return tid.isValid() ? QVariant(tid) : QVariant();
    }
    case FeltType::Tidspunkt: {
        const QDateTime dt = lesTidspunkt(verdi);
        return dt.isValid() ? QVariant(dt) : QVariant();
    }
    case FeltType::Blob:
        return verdi.toByteArray();
    case FeltType::Logisk:
    case FeltType::Ukjent:
        break;
    }
    // Values of type Ukjent pass through unchanged.
    return verdi;
}

QVariant DatasettFelt::tilSql(const QVariant &verdi) const
{
    const QVariant v = normaliser(verdi);
    if (v.isNull()) {
        // A typed NULL so both drivers bind the right column type.
        switch (type) {
        case FeltType::Heltall: return QVariant(QMetaType::fromType<qlonglong>());
        case FeltType::Flyttall:
        case FeltType::Desimal: return QVariant(QMetaType::fromType<double>());
        case FeltType::Dato: return QVariant(QMetaType::fromType<QDate>());
        case FeltType::Tid: return QVariant(QMetaType::fromType<QTime>());
        case FeltType::Tidspunkt: return QVariant(QMetaType::fromType<QDateTime>());
        case FeltType::Blob: return QVariant(QMetaType::fromType<QByteArray>());
        default: return QVariant(QMetaType::fromType<QString>());
        }
    }
    // Dates and times go in as QDate/QTime/QDateTime; the drivers write ISO text.
    if (type == FeltType::Desimal)
        return v.value<Decimal4>().toDouble();
    return v;
}

QString DatasettFelt::tekst(const QVariant &verdi) const
{
    const QVariant v = normaliser(verdi);
    switch (type) {
    case FeltType::Logisk: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case FeltType::Dato: return v.toDate().toString(Datoformat::Kort);
    case FeltType::Tid: return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    case FeltType::Tidspunkt: return v.toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    // Decimal and floating-point text use a comma as the separator. Floats keep up to 15
    // significant digits, so 2.5 shows as "2,5".
    case FeltType::Desimal: return v.value<Decimal4>().toString().replace(QLatin1Char('.'), QLatin1Char(','));
    case FeltType::Flyttall: return QString::number(v.toDouble(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
    default: return v.toString();
    }
}

bool DatasettFelt::likeVerdier(const QVariant &a, const QVariant &b)
{
    // Two nulls are equal, and a null never equals a non-null value of any type. Otherwise
    // QVariant's own comparison decides.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a == b;
}
