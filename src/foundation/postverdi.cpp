/*
 * Converts a column QVariant to bool, int or trimmed text, with the caller's default for an
 * invalid or NULL value.
 */
#include "postverdi.h"

namespace PostVerdi {

bool logisk(const QVariant &verdi, bool omNull)
{
    if (!verdi.isValid() || verdi.isNull())
        return omNull;
    return verdi.toBool();
}

int heltall(const QVariant &verdi, int omNull)
{
    if (!verdi.isValid() || verdi.isNull())
        return omNull;
    bool ok = false;
    const int tall = verdi.toInt(&ok);
    // A value that does not convert to a number, such as "abc", also gives omNull.
    return ok ? tall : omNull;
}

QString tekst(const QVariant &verdi)
{
    if (!verdi.isValid() || verdi.isNull())
        return {};
    return verdi.toString().trimmed();
}

}
