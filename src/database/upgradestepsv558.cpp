// The step of version 5.5.8.
#include "programsteg.h"
#include "sendterader.h"
#include "upgradeblocks.h"
#include "upgradestep.h"

namespace {

const QString Versjon = QStringLiteral("5.5.8");

void v558(UpgradeBlocks &b)
{
    programSteg(b, Versjon, [&] {
        // The evaluation setup ("SEV") opened from the evaluation list.
        SendteRader(b).oppdater(QStringLiteral("s_Skjema"));
    });
}

} // namespace

QList<UpgradeStep> upgradeStepsV558()
{
    return {{QStringLiteral("v558"), v558}};
}
