// The step of version 5.5.6.
#include "programsteg.h"
#include "sendterader.h"
#include "upgradeblocks.h"
#include "upgradestep.h"

namespace {

const QString Versjon = QStringLiteral("5.5.6");

void v556(UpgradeBlocks &b)
{
    programSteg(b, Versjon, [&] {
        // The saved selections of the contact and participant lists sort names
        // in Norwegian order (… Z, Æ, Ø, Å); a selection the provider changed
        // keeps its own order.
        SendteRader(b).oppdater(QStringLiteral("s_Utvalg"), {QStringLiteral("SQL")});
    });
}

} // namespace

QList<UpgradeStep> upgradeStepsV556()
{
    return {{QStringLiteral("v556"), v556}};
}
