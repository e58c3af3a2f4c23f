#include "demopersonnr.h"

#include "demorandom.h"

#include <array>

namespace {

struct Range
{
    int low;
    int high;
};

// Individual numbers by birth year: 1854-1899 500-749, 1900-1999 000-499,
// 1940-1999 also 900-999, 2000-2039 500-999.
QList<Range> ranges(int year)
{
    if (year >= 1854 && year <= 1899)
        return {{500, 749}};
    if (year >= 1900 && year <= 1939)
        return {{0, 499}};
    if (year >= 1940 && year <= 1999)
        return {{0, 499}, {900, 999}};
    if (year >= 2000 && year <= 2039)
        return {{500, 999}};
    return {};
}

// The check digit for the weights, or -1 when the remainder gives 10 (no
// number exists with those digits).
int checkDigit(const std::array<int, 11> &digits, const int *weights, int count)
{
    int sum = 0;
    for (int i = 0; i < count; ++i)
        sum += weights[i] * digits[i];
    const int k = 11 - sum % 11;
    return k == 11 ? 0 : (k == 10 ? -1 : k);
}

} // namespace

QString DemoPersonNr::lag(const QDate &fodt, bool mann, DemoRandom &random, Slag slag)
{
    const QList<Range> rs = ranges(fodt.year());
    if (rs.isEmpty())
        return {};
    static constexpr int w1[] = {3, 7, 6, 1, 8, 9, 4, 5, 2};
    static constexpr int w2[] = {5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
    const QString date = fodt.toString(QStringLiteral("ddMMyy"));
    std::array<int, 11> d {};
    for (int i = 0; i < 6; ++i)
        d[i] = date.at(i).digitValue();
    if (slag == Slag::DNummer)
        d[0] += 4;
    else if (slag == Slag::HNummer)
        d[2] += 4;
    // About one individual number in five fails a check digit; a handful of
    // tries always finds one.
    for (;;) {
        const Range &r = rs.at(random.below(int(rs.size())));
        int individual = random.between(r.low, r.high);
        if ((individual % 2 == 1) != mann)
            individual = individual < r.high ? individual + 1 : individual - 1;
        d[6] = individual / 100;
        d[7] = individual / 10 % 10;
        d[8] = individual % 10;
        if (slag == Slag::Regel2032) {
            // The digit that leaves the chosen remainder of the weighted
            // first ten (the tenth weighs 1); none when it would be 10.
            int sum = 0;
            for (int i = 0; i < 9; ++i)
                sum += w1[i] * d[i];
            const int rest = random.between(1, 3);
            d[9] = ((rest - sum) % 11 + 11) % 11;
            if (d[9] > 9)
                continue;
        } else {
            d[9] = checkDigit(d, w1, 9);
            if (d[9] < 0)
                continue;
        }
        d[10] = checkDigit(d, w2, 10);
        if (d[10] < 0)
            continue;
        QString out;
        out.reserve(11);
        for (int digit : d)
            out += QLatin1Char(char('0' + digit));
        return out;
    }
}
