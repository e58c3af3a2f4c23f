#pragma once

#include "database/schemaupgrade.h"

#include <QStringList>

// The tags of the upgrade steps from `forste` to the newest, in order: what
// an upgrade of a database one step before `forste` runs. Tests name where a
// run starts; the steps added later join by themselves.
inline QStringList stegFra(const QString &forste)
{
    QStringList tagger;
    bool med = false;
    for (const UpgradeStep &s : SchemaUpgrade::steps()) {
        med = med || s.tag == forste;
        if (med)
            tagger << s.tag;
    }
    return tagger;
}
