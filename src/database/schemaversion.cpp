#include "schemaversion.h"

bool SchemaVersion::lower(const QString &a, const QString &b)
{
    // QString orders by UTF-16 code units with a prefix first: exactly the rule.
    return QString::compare(a, b, Qt::CaseSensitive) < 0;
}

bool SchemaVersion::within(const QString &version, const QString &since, const QString &until)
{
    if (!since.isEmpty() && lower(version, since))
        return false;
    if (!until.isEmpty() && !lower(version, until))
        return false;
    return true;
}
