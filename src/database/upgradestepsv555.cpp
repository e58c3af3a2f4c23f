// The step of version 5.5.5.
#include "programsteg.h"
#include "sendterader.h"
#include "upgradeblocks.h"
#include "upgradestep.h"

namespace {

const QString Versjon = QStringLiteral("5.5.5");

void v555(UpgradeBlocks &b)
{
    programSteg(b, Versjon, [&] {
        SendteRader sendte(b);
        // The merge-field catalogue: the database keeps its own rows, which its
        // templates and reports name, and gets the shipped ones it lacks. Data
        // source 5 gets the text that also finds a contact's journal entries
        // where it still holds the one an earlier version set.
        sendte.oppdater(QStringLiteral("s_FletteData"), {QStringLiteral("SqlTekst")});
        for (const char *tabell : {"s_FletteTema", "s_FletteDataTema", "s_FletteFelt"})
            sendte.oppdater(QString::fromLatin1(tabell));
        // Journal types "Status" and "SMS".
        sendte.oppdater(QStringLiteral("s_LoggType"));
        // A contact's and an organisation's journal, and the attachments of an entry.
        b.nyIndeks(QStringLiteral("d_Logg"), QStringLiteral("KONTAKTID"));
        b.nyIndeks(QStringLiteral("d_Logg"), QStringLiteral("FIRMAID"));
        b.nyIndeks(QStringLiteral("d_Logg_Vedlegg"), QStringLiteral("LOGGID"));
    });
}

} // namespace

QList<UpgradeStep> upgradeStepsV555()
{
    return {{QStringLiteral("v555"), v555}};
}
