/*
 * Computes the Norwegian public holidays. Easter Sunday is derived arithmetically, the movable
 * feasts are offsets from it, and these are joined with the fixed dates and sorted.
 */
#include "helligdager.h"

#include <algorithm>

namespace Helligdager {

QDate paaskedag(int ar)
{
    // The Gregorian rules start in 1583; an earlier year gives an invalid date, which forAr turns
    // into an empty list.
    if (ar < 1583)
        return {};
    // The Gregorian computus (Meeus, Jones, Butcher).
    const int a = ar % 19;
    const int b = ar / 100;
    const int c = ar % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    // Worked for 2024: a=10, b=20, h=4, l=5, m=0. So h + l + 114 = 123, the month is 123 / 31 = 3
    // and the day is 123 % 31 + 1 = 31, which is 31 March.
    const int maned = (h + l - 7 * m + 114) / 31;
    const int dag = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(ar, maned, dag);
}

QList<Helligdag> forAr(int ar)
{
    const QDate paaske = paaskedag(ar);
    if (!paaske.isValid())
        return {};
    // Offsets from Easter Sunday: -3 and -2 are the Thursday and Friday before, +1 is Monday, +39
    // is Ascension Thursday, and +49 and +50 are Whit Sunday and Monday.
    QList<Helligdag> dager {
        {QDate(ar, 1, 1), QStringLiteral("Nyttårsdag")},
        {paaske.addDays(-3), QStringLiteral("Skjærtorsdag")},
        {paaske.addDays(-2), QStringLiteral("Langfredag")},
        {paaske, QStringLiteral("Første påskedag")},
        {paaske.addDays(1), QStringLiteral("Andre påskedag")},
        {QDate(ar, 5, 1), QStringLiteral("Arbeidernes dag")},
        {paaske.addDays(39), QStringLiteral("Kristi himmelfartsdag")},
        {QDate(ar, 5, 17), QStringLiteral("Grunnlovsdag")},
        {paaske.addDays(49), QStringLiteral("Første pinsedag")},
        {paaske.addDays(50), QStringLiteral("Andre pinsedag")},
        {QDate(ar, 12, 25), QStringLiteral("Første juledag")},
        {QDate(ar, 12, 26), QStringLiteral("Andre juledag")},
    };
    // Ascension Day falls on 1 May or 17 May in some years; both stay.
    std::stable_sort(dager.begin(), dager.end(), [](const Helligdag &x, const Helligdag &y) { return x.dato < y.dato; });
    return dager;
}

}
