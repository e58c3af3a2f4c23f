// The step of version 5.5.5.
#include "sendterader.h"
#include "upgradeblocks.h"
#include "upgradestep.h"

namespace {

const QString Versjon = QStringLiteral("5.5.5");

void v555(UpgradeBlocks &b)
{
    b.logg(QStringLiteral("Begynner oppdatering til versjon ") + Versjon);
    b.mld(QStringLiteral("Finner oppdateringer for versjon ") + Versjon, 360);
    // The saved selections of the contact and participant lists sort names
    // in Norwegian order (… Z, Æ, Ø, Å); a selection the provider changed
    // keeps its own order.
    SendteRader(b).oppdater(QStringLiteral("s_Utvalg"), {QStringLiteral("SQL")});
    const QString ferdig = QStringLiteral("Oppdatering til versjon %1 fullført").arg(Versjon);
    b.mld(ferdig, 360);
    b.logg(ferdig);
}

} // namespace

QList<UpgradeStep> upgradeStepsV555()
{
    return {{QStringLiteral("v555"), v555}};
}
