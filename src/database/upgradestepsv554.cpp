// The step of version 5.5.4.
#include "programsteg.h"
#include "sendterader.h"
#include "upgradeblocks.h"
#include "upgradestep.h"

namespace {

const QString Versjon = QStringLiteral("5.5.4");

void v554(UpgradeBlocks &b)
{
    programSteg(b, Versjon, [&] {
        SendteRader sendte(b);
        // End reasons, work areas and occupations: the agreement page's lists
        // were empty on a database that had none.
        for (const char *tabell : {"s_SluttArsak", "s_ArbDest", "s_ArbOmrade"})
            sendte.oppdater(QString::fromLatin1(tabell));
        // The selections of the participant list now keep participants whose
        // agreements are all deleted.
        sendte.oppdater(QStringLiteral("s_Utvalg"), {QStringLiteral("SQL")});
        b.oppdaterView(QStringLiteral("s_LkUpDeltKontakt"));
    });
}

} // namespace

QList<UpgradeStep> upgradeStepsV554()
{
    return {{QStringLiteral("v554"), v554}};
}
