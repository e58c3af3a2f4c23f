// The step of version 5.5.6.
#include "sendterader.h"
#include "upgradeblocks.h"
#include "upgradestep.h"

namespace {

const QString Versjon = QStringLiteral("5.5.6");

void v556(UpgradeBlocks &b)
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

QList<UpgradeStep> upgradeStepsV556()
{
    return {{QStringLiteral("v556"), v556}};
}
