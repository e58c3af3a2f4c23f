#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>

// Fixed-point value with four decimals (hours, money, per cent). Stored as a
// count of ten-thousandths so sums and comparisons are exact.
class Decimal4
{
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Decimal4() = default;
    static constexpr Decimal4 fromRaw(std::int64_t raw) { Decimal4 d; d.m_raw = raw; return d; }
    static constexpr Decimal4 fromInt(std::int64_t whole) { return fromRaw(whole * Scale); }
    // Rounds half away from zero to four decimals.
    static Decimal4 fromDouble(double value);
    // Accepts "1234.5678", "1234,5678", "-0.5", "12"; nullopt on anything else.
    static std::optional<Decimal4> parse(const QString &text);
    // Reads a database value: integer, floating point or decimal text.
    static Decimal4 fromVariant(const QVariant &value);

    constexpr std::int64_t raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / Scale; }
    // Decimal text with '.' and no trailing zeros beyond what is needed ("12.5", "0.0001").
    QString toString() const;
    // Text with exactly `decimals` decimals and ',' as used in Norwegian texts.
    QString toNorsk(int decimals = 2) const;

    constexpr Decimal4 operator+(Decimal4 o) const { return fromRaw(m_raw + o.m_raw); }
    constexpr Decimal4 operator-(Decimal4 o) const { return fromRaw(m_raw - o.m_raw); }
    constexpr Decimal4 &operator+=(Decimal4 o) { m_raw += o.m_raw; return *this; }
    constexpr Decimal4 &operator-=(Decimal4 o) { m_raw -= o.m_raw; return *this; }
    Decimal4 operator*(Decimal4 o) const;
    // Division rounded half away from zero; division by zero gives zero.
    Decimal4 operator/(Decimal4 o) const;
    constexpr auto operator<=>(const Decimal4 &) const = default;
    constexpr bool isZero() const { return m_raw == 0; }

private:
    std::int64_t m_raw = 0;
};

Q_DECLARE_METATYPE(Decimal4)
