// The step of version 5.6.1.
#include "programsteg.h"
#include "sendterader.h"
#include "upgradeblocks.h"
#include "upgradestep.h"

namespace {

const QString Versjon = QStringLiteral("5.6.1");

void v561(UpgradeBlocks &b)
{
    programSteg(b, Versjon, [&] {
        // The reports: the shipped spreadsheet report and the selections of
        // the user-defined reports; rows the provider made its own stay.
        SendteRader sendte(b);
        sendte.oppdater(QStringLiteral("s_Rapport"));
        sendte.oppdater(QStringLiteral("s_FlettefeltUtvalgDef"));
        sendte.oppdater(QStringLiteral("s_FlettefeltUtvalg"));
        // The key expressions the scheme, department, responsible and NAV
        // office selections filter on, where a field has none of its own.
        const QList<QPair<int, const char *>> nokler = {
            {19, "d_Ordning.Id"}, {22, "d_Avdeling.Id"}, {27, "dans.Id"}, {31, "nav.Id"}};
        for (const auto &[id, nokkel] : nokler)
            b.must(QStringLiteral("UPDATE s_FletteFelt SET NokkelFelt = ? WHERE Id = ? AND COALESCE(NokkelFelt, '') = ''"),
                   {QString::fromLatin1(nokkel), id});
    });
}

} // namespace

QList<UpgradeStep> upgradeStepsV561()
{
    return {{QStringLiteral("v561"), v561}};
}
