// The step of version 5.6.0.
#include "programsteg.h"
#include "sendterader.h"
#include "upgradeblocks.h"
#include "upgradestep.h"

namespace {

const QString Versjon = QStringLiteral("5.6.0");

void v560(UpgradeBlocks &b)
{
    programSteg(b, Versjon, [&] {
        // The task list's saved selections, granted to the selection group
        // "Standard"; rows the provider made its own stay as they are.
        SendteRader sendte(b);
        sendte.oppdater(QStringLiteral("s_Utvalg"));
        sendte.oppdater(QStringLiteral("d_Gruppe_Utvalg_Rad"));
    });
}

} // namespace

QList<UpgradeStep> upgradeStepsV560()
{
    return {{QStringLiteral("v560"), v560}};
}
