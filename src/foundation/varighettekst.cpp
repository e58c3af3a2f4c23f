/*
 * Splits the span between two dates into years, months, weeks and days. Each smaller unit is
 * counted from what is left after the larger one, and the non-zero parts are joined into Norwegian
 * text.
 */
#include "varighettekst.h"

#include <cmath>

namespace {

constexpr double DagerPerAar = 365.25;
constexpr double DagerPerMaaned = 30.4375;

// Whole units of elapsed time between the dates, stepped back when moving by
// that many calendar units would pass `til` (two 31-day months are 62 days,
// more than two elapsed months of 30.4375).
template<typename Flytt>
int heleEnheter(const QDate &fra, const QDate &til, double dagerPerEnhet, Flytt flytt)
{
    // The floor of elapsed days over the unit length is only an upper bound; the loop then lowers
    // it until moving fra by that many calendar units stays on or before til.
    int antall = int(std::floor(double(fra.daysTo(til)) / dagerPerEnhet));
    while (antall > 0 && flytt(fra, antall) > til)
        --antall;
    return antall;
}

} // namespace

QString VarighetTekst(const QDate &til, const QDate &fra)
{
    if (!til.isValid() || (fra.isValid() && til <= fra))
        return QStringLiteral("Løpende");
    if (!fra.isValid())
        return {};

    QDate fra2 = fra;
    // Example: 2023-01-01 to 2024-01-01 is 365 days, and 365/365.25 floors to 0 years. 365/30.4375
    // floors to 11 months, which ends on 2023-12-01. The 31 days left give 4 weeks and 3 days.
    const int aar = heleEnheter(fra2, til, DagerPerAar, [](const QDate &d, int n) { return d.addYears(n); });
    fra2 = fra2.addYears(aar);
    const int maaneder = heleEnheter(fra2, til, DagerPerMaaned, [](const QDate &d, int n) { return d.addMonths(n); });
    fra2 = fra2.addMonths(maaneder);
    const int uker = int(fra2.daysTo(til) / 7);
    fra2 = fra2.addDays(7 * qint64(uker));
    const int dager = int(fra2.daysTo(til));

    QString tekst;
    if (aar > 0)
        tekst += QString::number(aar) + QStringLiteral(" år, ");
    if (maaneder > 0)
        tekst += QString::number(maaneder) + QStringLiteral(" mnd, ");
    if (uker == 1)
        tekst += QStringLiteral("1 uke, ");
    else if (uker > 1)
        tekst += QString::number(uker) + QStringLiteral(" uker, ");
    if (dager == 1)
        tekst += QStringLiteral("1 dag");
    else if (dager > 1)
        tekst += QString::number(dager) + QStringLiteral(" dager");

    // With no day part the text ends in ", ", so chop removes it. The last comma left then becomes
    // " og": "2 år, 3 mnd, 1 uke" becomes "2 år, 3 mnd og 1 uke".
    if (dager == 0)
        tekst.chop(2);
    const qsizetype sisteKomma = tekst.lastIndexOf(QLatin1Char(','));
    if (sisteKomma >= 0)
        tekst.replace(sisteKomma, 1, QStringLiteral(" og"));
    return tekst;
}
