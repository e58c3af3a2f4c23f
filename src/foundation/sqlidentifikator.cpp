/*
 * Accepts 1 to 63 ASCII characters that start with a letter or underscore, with digits after the
 * first: "d_Kontakt2" passes, while "2a" and "k.Navn" fail.
 */
#include "sqlidentifikator.h"

bool SqlIdentifikator::gyldig(const QString &navn)
{
    if (navn.isEmpty() || navn.size() > 63)
        return false;
    for (qsizetype i = 0; i < navn.size(); ++i) {
        const char16_t c = navn.at(i).unicode();
        const bool bokstav = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
        const bool siffer = c >= u'0' && c <= u'9';
        if (!(bokstav || (i > 0 && siffer)))
            return false;
    }
    return true;
}
