/*
 * Wraps one program step's work between start and finish lines, written to the log and to progress
 * position 360.
 */
#include "programsteg.h"

#include "upgradeblocks.h"

void programSteg(UpgradeBlocks &b, const QString &versjon, const std::function<void()> &arbeid)
{
    constexpr int Posisjon = 360;
    b.logg(QStringLiteral("Begynner oppdatering til versjon ") + versjon);
    b.mld(QStringLiteral("Finner oppdateringer for versjon ") + versjon, Posisjon);
    arbeid();
    const QString ferdig = QStringLiteral("Oppdatering til versjon %1 fullført").arg(versjon);
    b.mld(ferdig, Posisjon);
    b.logg(ferdig);
}
