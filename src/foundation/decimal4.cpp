/*
 * Implements the conversions and rounding arithmetic of Decimal4 on its count of ten-thousandths.
 * roundedDivide is the single rounding step behind multiplication, division and toNorsk. It works
 * on magnitudes in 128-bit integers so the product of two raw values does not overflow, and
 * returns zero for a zero divisor. parse and fromVariant bring raw values in; toString and toNorsk
 * turn them back into text.
 */
#include "decimal4.h"

#include <QRegularExpression>

#include <cmath>

namespace {
std::int64_t roundedDivide(__int128 numerator, __int128 denominator)
{
    if (denominator == 0)
        return 0;
    // The sign comes from both operands, then magnitudes are divided: (2n + d) / 2d is n/d + 1/2
    // rounded down, so n=12350, d=100 gives 24800/200 = 124.
    const bool negative = (numerator < 0) != (denominator < 0);
    if (numerator < 0) numerator = -numerator;
    if (denominator < 0) denominator = -denominator;
    __int128 q = (numerator * 2 + denominator) / (denominator * 2);
    return std::int64_t(negative ? -q : q);
}
}

Decimal4 Decimal4::fromDouble(double value)
{
    // The value is scaled first, so llround rounds at the fourth decimal: 1.23456 becomes raw
    // 12346.
    return fromRaw(std::int64_t(std::llround(value * Scale)));
}

std::optional<Decimal4> Decimal4::parse(const QString &text)
{
    // Groups: sign, whole digits, decimals after '.' or ','; surrounding spaces are allowed,
    // grouping separators are not.
    static const QRegularExpression re(QStringLiteral("^\\s*([+-]?)(\\d*)(?:[.,](\\d*))?\\s*$"));
    const auto m = re.match(text);
    // Both digit groups empty means no digits at all, so "", "." and "-" are refused while "12."
    // and ".5" are accepted.
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        return std::nullopt;
    bool ok = true;
    const QString whole = m.captured(2);
    std::int64_t raw = whole.isEmpty() ? 0 : whole.toLongLong(&ok) * Scale;
    if (!ok)
        return std::nullopt;
    QString frac = m.captured(3);
    // Digits beyond the fourth are rounded, not cut.
    std::int64_t fracRaw = 0;
    if (!frac.isEmpty()) {
        // Short decimals are padded and long ones cut to four: "5" gives 5000, "12345" gives 1234
        // and then 1235 from the fifth digit; a carry as in 0.99995 simply adds into the whole
        // part through raw.
        const QString first4 = frac.left(4).leftJustified(4, QLatin1Char('0'));
        fracRaw = first4.toLongLong();
        if (frac.size() > 4 && frac.at(4) >= QLatin1Char('5'))
            ++fracRaw;
    }
    raw += fracRaw;
    // The sign is applied last, to the combined magnitude, so "-0.5" gives raw -5000.
    if (m.captured(1) == QLatin1String("-"))
        raw = -raw;
    return fromRaw(raw);
}

Decimal4 Decimal4::fromVariant(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return fromInt(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(value.toDouble());
    default:
        // A stored Decimal4 is taken as is; anything else, such as decimal text, goes through
        // parse, and unreadable text gives zero.
        if (value.canConvert<Decimal4>() && value.typeId() == qMetaTypeId<Decimal4>())
            return value.value<Decimal4>();
        return parse(value.toString()).value_or(Decimal4());
    }
}

QString Decimal4::toString() const
{
    const bool negative = m_raw < 0;
    // Negating m_raw + 1 and adding one back keeps the smallest int64 from overflowing when its
    // magnitude is taken.
    const std::uint64_t a = negative ? std::uint64_t(-(m_raw + 1)) + 1 : std::uint64_t(m_raw);
    QString s = QString::number(a / Scale);
    const auto frac = a % Scale;
    if (frac) {
        QString f = QString::number(frac).rightJustified(4, QLatin1Char('0'));
        // Trailing zeros are dropped: raw 125000 gives "12.5", raw 1 gives "0.0001".
        while (f.endsWith(QLatin1Char('0')))
            f.chop(1);
        s += QLatin1Char('.') + f;
    }
    return negative ? QLatin1Char('-') + s : s;
}

QString Decimal4::toNorsk(int decimals) const
{
    // The raw value is first rounded to the wanted precision: with 2 decimals it is divided by
    // 100, so raw 12345 becomes 123 and prints "1,23", raw 12350 becomes 124 and prints "1,24".
    decimals = std::clamp(decimals, 0, 4);
    std::int64_t div = 1;
    for (int i = decimals; i < 4; ++i)
        div *= 10;
    const std::int64_t rounded = roundedDivide(m_raw, div);
    const bool negative = rounded < 0;
    const std::uint64_t a = negative ? std::uint64_t(-rounded) : std::uint64_t(rounded);
    std::uint64_t unit = 1;
    for (int i = 0; i < decimals; ++i)
        unit *= 10;
    QString s = QString::number(a / unit);
    if (decimals > 0)
        s += QLatin1Char(',') + QString::number(a % unit).rightJustified(decimals, QLatin1Char('0'));
    return negative ? QLatin1Char('-') + s : s;
}

Decimal4 Decimal4::operator*(Decimal4 o) const
{
    // The raw product carries eight decimals; dividing by Scale brings it back to four, e.g. 1.5 ×
    // 2 is 15000 × 20000 / 10000 = 30000.
    return fromRaw(roundedDivide(__int128(m_raw) * o.m_raw, Scale));
}

Decimal4 Decimal4::operator/(Decimal4 o) const
{
    // The dividend is scaled up first so the quotient keeps four decimals; a zero divisor yields
    // zero through roundedDivide.
    return fromRaw(roundedDivide(__int128(m_raw) * Scale, o.m_raw));
}
