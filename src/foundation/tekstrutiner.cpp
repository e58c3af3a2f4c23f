/*
 * Small text helpers for stamping a history line, counting substrings and checking a country code.
 */
#include "tekstrutiner.h"

#include "dateformats.h"

#include <algorithm>

QString HistorikkLinje(const QString &gammel, const QString &ny, const QString &navn, const QDateTime &naa)
{
    constexpr int NavneBredde = 13;
    QString tekst = gammel;
    if (!tekst.isEmpty())
        tekst += QLatin1Char('\n');
    tekst += naa.toString(Datoformat::DatoTid) + QStringLiteral(" - ") + navn + QLatin1Char(':');
    // Pads the name to 13 characters after the colon: "abc" gets 10 blanks, while a name of 13 or
    // more characters gets none.
    tekst += QString(std::max<qsizetype>(0, NavneBredde - navn.size()), QLatin1Char(' '));
    tekst += ny;
    return tekst;
}

int AntallForekomster(const QString &del, const QString &tekst)
{
    if (del.isEmpty())
        return 0;
    int antall = 0;
    qsizetype fra = 0;
    while ((fra = tekst.indexOf(del, fra)) >= 0) {
        ++antall;
        // Skipping the whole match keeps the count non-overlapping: "aa" in "aaaa" counts 2, not
        // 3.
        fra += del.size();
    }
    return antall;
}

bool ErLandKode(const QString &tekst)
{
    static const char *const koder[] = {
        "AU", "BE", "CA", "DK", "FI", "FR", "GR", "IE", "IT", "JP", "LU", "MX", "NL", "NZ",
        "NO", "PL", "PT", "SK", "ES", "GB", "CH", "SE", "KR", "TR", "DE", "HU", "US", "AT",
    };
    // The whole text must equal a code, ignoring only letter case, so "no" passes but " NO" does
    // not.
    return std::any_of(std::begin(koder), std::end(koder), [&](const char *kode) {
        return tekst.compare(QLatin1StringView(kode), Qt::CaseInsensitive) == 0;
    });
}
