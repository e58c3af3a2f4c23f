// The step of version 5.5.9.
#include "programsteg.h"
#include "sendterader.h"
#include "upgradeblocks.h"
#include "upgradestep.h"

namespace {

const QString Versjon = QStringLiteral("5.5.9");

void v559(UpgradeBlocks &b)
{
    programSteg(b, Versjon, [&] {
        // The system text templates of "Standard malsett": those missing by
        // Id are added; a row the database already holds stays as it is, so
        // own templates imported from it (SystemMalId) keep pointing at it.
        SendteRader(b).oppdater(QStringLiteral("s_MalInnhold"));
    });
}

} // namespace

QList<UpgradeStep> upgradeStepsV559()
{
    return {{QStringLiteral("v559"), v559}};
}
