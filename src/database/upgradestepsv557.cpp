// The step of version 5.5.7.
#include "programsteg.h"
#include "upgradeblocks.h"
#include "upgradestep.h"

namespace {

const QString Versjon = QStringLiteral("5.5.7");

// The rows of a participant and day that stand beside the one that stays:
// the row edited by hand (Status 2) stays, else the newest (highest Id); of
// several edited by hand the newest of them.
const QString Overtallige = QStringLiteral(
    "SELECT t.* FROM d_DeltakerTimer t JOIN ("
    "SELECT AnsattId, Dato, COALESCE(MAX(CASE WHEN Status = 2 THEN Id END), MAX(Id)) AS Beholdt "
    "FROM d_DeltakerTimer WHERE AnsattId IS NOT NULL AND Dato IS NOT NULL "
    "GROUP BY AnsattId, Dato HAVING COUNT(*) > 1) g ON g.AnsattId = t.AnsattId AND g.Dato = t.Dato "
    "WHERE t.Id <> g.Beholdt");

// Older versions and two workstations computing at once could store a
// participant's day twice. One row per participant and day stays; the others
// are kept in a table of their own, so nothing typed by hand is lost, and the
// unique index keeps it so from now on.
void enTimeradPerDag(UpgradeBlocks &b)
{
    const int antall = b.valueOf(QStringLiteral("SELECT COUNT(*) FROM (") + Overtallige + QStringLiteral(") x")).toInt();
    if (antall > 0) {
        const QString tabell = QStringLiteral("d_DeltakerTimer");
        QString beholdt = tabell + QLatin1Char('_') + b.tag();
        for (int n = 2; b.tableExists(beholdt); ++n)
            beholdt = tabell + QLatin1Char('_') + b.tag() + QLatin1Char('_') + QString::number(n);
        // The name is made here of a described table and the step's tag.
        b.must(QStringLiteral("CREATE TABLE %1 AS %2").arg(b.ddl().identifier(beholdt), Overtallige));
        b.must(QStringLiteral("DELETE FROM d_DeltakerTimer WHERE Id IN (SELECT Id FROM %1)").arg(b.ddl().identifier(beholdt)));
        b.kept(beholdt);
        b.logg(QStringLiteral("!MELDING! - %1 doble timeføringer er flyttet fra d_DeltakerTimer til %2").arg(antall).arg(beholdt));
    }
    b.nyIndeks(QStringLiteral("d_DeltakerTimer"), QStringLiteral("ANSATTDATO"));
}

void v557(UpgradeBlocks &b)
{
    programSteg(b, Versjon, [&] {
        enTimeradPerDag(b);
    });
}

} // namespace

QList<UpgradeStep> upgradeStepsV557()
{
    return {{QStringLiteral("v557"), v557}};
}
