/*
 * Version texts are compared as plain strings, and the range test and validity check build on that
 * order. Step bounds and the stored version follow the same rule.
 */
#include "schemaversion.h"

bool SchemaVersion::lower(const QString &a, const QString &b)
{
    // QString orders by UTF-16 code units with a prefix first: exactly the rule.
    return QString::compare(a, b, Qt::CaseSensitive) < 0;
}

// `since` counts as inside and `until` as outside: "v431" is within "v43".."v44", while "v44" is
// not. Two empty bounds accept every version.
bool SchemaVersion::within(const QString &version, const QString &since, const QString &until)
{
    if (!since.isEmpty() && lower(version, since))
        return false;
    if (!until.isEmpty() && !lower(version, until))
        return false;
    return true;
}

bool SchemaVersion::isValid(const QString &version)
{
    // "v" alone, a missing leading "v", or any character outside ASCII 0-9 fails. "v4a" and "V43"
    // are refused.
    if (version.size() < 2 || version.at(0) != QLatin1Char('v'))
        return false;
    for (qsizetype i = 1; i < version.size(); ++i)
        if (version.at(i) < QLatin1Char('0') || version.at(i) > QLatin1Char('9'))
            return false;
    return true;
}
