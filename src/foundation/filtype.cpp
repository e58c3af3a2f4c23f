/*
 * Maps a file name to an icon number by comparing its last four characters, in lower case, with a
 * fixed table; the first match wins, and 11 is the fallback.
 */
#include "filtype.h"

#include <QLatin1StringView>

int FilType(const QString &filnavn)
{
    struct Slutt
    {
        QLatin1StringView tegn;
        int ikon;
    };
    // Entries are four characters long because only four are compared, so the longer endings
    // appear without their dot: "jpeg" and "html".
    static constexpr Slutt tabell[] = {
        {QLatin1StringView(".txt"), 6}, {QLatin1StringView(".rtf"), 6}, {QLatin1StringView(".doc"), 6},
        {QLatin1StringView(".xls"), 10},
        {QLatin1StringView(".bmp"), 4},
        {QLatin1StringView(".jpg"), 5}, {QLatin1StringView("jpeg"), 5}, {QLatin1StringView(".gif"), 5},
        {QLatin1StringView(".pdf"), 8},
        {QLatin1StringView(".htm"), 7}, {QLatin1StringView("html"), 7},
        {QLatin1StringView(".mdb"), 2}, {QLatin1StringView(".rar"), 2},
        {QLatin1StringView(".zip"), 3},
    };
    // A name shorter than four characters is compared whole; "Bilde.JPEG" gives "jpeg" and so 5.
    const QString slutt = filnavn.right(4).toLower();
    for (const Slutt &s : tabell) {
        if (slutt == s.tegn)
            return s.ikon;
    }
    return 11;
}
