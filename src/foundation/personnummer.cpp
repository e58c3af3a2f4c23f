#include "personnummer.h"

#include <array>

bool SjekkPersonNr(const QString &tekst)
{
    constexpr int Lengde = 11;
    if (tekst.size() < Lengde)
        return false;
    std::array<int, Lengde> d {};
    for (int i = 0; i < Lengde; ++i) {
        const QChar c = tekst.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        d[i] = c.unicode() - '0';
    }
    static constexpr std::array<int, 10> vekter1 {3, 7, 6, 1, 8, 9, 4, 5, 2, 1};
    static constexpr std::array<int, 11> vekter2 {5, 4, 3, 2, 7, 6, 5, 4, 3, 2, 1};
    int sum1 = 0;
    for (int i = 0; i < 10; ++i)
        sum1 += vekter1[i] * d[i];
    int sum2 = 0;
    for (int i = 0; i < Lengde; ++i)
        sum2 += vekter2[i] * d[i];
    return sum1 % 11 == 0 && sum2 % 11 == 0;
}
