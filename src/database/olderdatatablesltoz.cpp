// Older forms of the provider's data tables, L to Z (see olderdatatables.cpp).
#include "olderforms.h"
#include "schemahistory.h"

namespace {

constexpr ColumnType Integer = ColumnType::Integer;
constexpr ColumnType Char = ColumnType::Char;

// The same helper as in olderdatatables.cpp. It sits in this file's anonymous namespace, so the
// two definitions do not clash.
ColumnDef col(const QString &name, ColumnType type, int width, const QString &since, const QString &until)
{
    return SchemaHistory::column(name, type, width, since, until);
}

void oldKeyColumn(SchemaHistory &h, const QString &table)
{
    // d_Logg is the only table in this file with the GmlId column, which ends at v5.
    h.droppedColumn(table, QStringLiteral("Id"), col(QStringLiteral("GmlId"), Integer, 0, {}, QStringLiteral("v5")));
}

} // namespace

// Applies the same scheme as addOlderDataTables to the tables named L to Z, on its own
// SchemaHistory over s.
void addOlderDataTablesLtoZ(SchemaDescription &s)
{
    SchemaHistory h(s);

    h.tableSince("d_Lenker", "v5");

    oldKeyColumn(h, "d_Logg");
    // The time columns were Integer until v52, the same step that added ReiseKM.
    h.softDeleteSince("d_Logg", "v5")
        // The time columns counted whole days and hours until v52.
        .olderColumn("d_Logg", "TidDager", col("TidDager", Integer, 0, {}, "v52"))
        .olderColumn("d_Logg", "TidTimer", col("TidTimer", Integer, 0, {}, "v52"))
        .columnsSince("d_Logg", {"ForbrukTimer", "ForbrukMinutt", "ReiseTimer", "ReiseMinutt", "ForbrukAnnet"}, "v51")
        .columnsSince("d_Logg", {"ReiseKM"}, "v52")
        .columnsSince("d_Logg", {"KontaktId", "OldId", "EmailId"}, "v534")
        .indexesSince("d_Logg", {"DELETED"}, "v5")
        .indexesSince("d_Logg", {"DATOFRIST", "DATOREG", "ERSKJEMA", "OPPGAVE"}, "v533")
        .indexesSince("d_Logg", {"DELTAKERID"}, "v552")
        .indexesSince("d_Logg", {"KONTAKTID", "FIRMAID"}, "v555");

    h.columnsSince("d_Logg_Vedlegg", {"Std"}, "v44").indexesSince("d_Logg_Vedlegg", {"LOGGID"}, "v555");

    // The D_LONNSTRINN tag, which is the table name in upper case, dates from v5 and NAVN from
    // v533. Navn was 200 wide from the table's start at v40 until v5.
    h.tableSince("d_Lonnstrinn", "v40")
        .olderColumn("d_Lonnstrinn", "Navn", col("Navn", Char, 200, "v40", "v5"))
        .indexesSince("d_Lonnstrinn", {"D_LONNSTRINN"}, "v5").indexesSince("d_Lonnstrinn", {"NAVN"}, "v533");

    h.softDeleteSince("d_MalDokument", "v5").indexesSince("d_MalDokument", {"DELETED"}, "v533");

    // Navn had two older forms in a row: 50 wide until v40, then 100 wide from v40 until v431.
    // Each form's until step meets the next one's since step.
    h.olderColumn("d_MalInnhold", "Navn", col("Navn", Char, 50, {}, "v40"))
        .olderColumn("d_MalInnhold", "Navn", col("Navn", Char, 100, "v40", "v431"))
        .softDeleteSince("d_MalInnhold", "v5");

    h.tableSince("d_Meldinger", "v52");

    h.columnsSince("d_OppsettBackup", {"Vedlegg", "Bilde"}, "v44")
        .olderColumn("d_OppsettBackup", "StdMappe", col("StdMappe", Char, 250, {}, "v540"));

    // Built like d_Lonnstrinn: the same start step, the same 200-wide Navn until v5, and a tag
    // named after the table at v5.
    h.tableSince("d_OppsettTimer", "v40")
        .olderColumn("d_OppsettTimer", "Navn", col("Navn", Char, 200, "v40", "v5"))
        .columnsSince("d_OppsettTimer", {"Sperret"}, "v5")
        .indexesSince("d_OppsettTimer", {"D_OPPSETTTIMER"}, "v5").indexesSince("d_OppsettTimer", {"NAVN"}, "v533");

    // TilsagnNr arrives here at v540, the step at which it is dropped from d_Bedrift.
    h.columnsSince("d_Ordning", {"Aktiv"}, "v41").columnsSince("d_Ordning", {"TiltaksNummer"}, "v44")
        .softDeleteSince("d_Ordning", "v5").columnsSince("d_Ordning", {"OldId"}, "v534")
        .columnsSince("d_Ordning", {"TilsagnNr"}, "v540")
        .indexesSince("d_Ordning", {"AKTIV", "DELETED", "NAVN"}, "v533");

    h.tableSince("d_Rapport", "v53").tableSince("d_RapportFelt", "v53");

    // Here the older and current forms of ID, RELASJONID and ROLLE meet at v5, so these indexes
    // change definition at that one step.
    h.indexesSince("d_Relasjon", {"ID", "RELASJONID", "ROLLE"}, "v5")
        .olderIndex("d_Relasjon", SchemaHistory::index("ID", "Id", false, {}, "v5"))
        .olderIndex("d_Relasjon", SchemaHistory::index("RELASJONID", "RelasjonId", false, {}, "v5"))
        .olderIndex("d_Relasjon", SchemaHistory::index("ROLLE", "Rolle", false, {}, "v5"));

    h.tableSince("d_SisteLagring", "v553");

    h.tableSince("d_Stilling", "v5").indexesSince("d_Stilling", {"NAVN"}, "v533");
    h.tableSince("d_SystemAvslutt", "v534");

    // The older ID and MODULSKJEMA indexes end at v5, and no current form of them is recorded
    // here.
    h.columnsSince("d_Tilgang", {"Logg", "Tiltak", "Bakgrunn", "Diagnose", "Fraver"}, "v5")
        .olderIndex("d_Tilgang", SchemaHistory::index("ID", "Id", false, {}, "v5"))
        .olderIndex("d_Tilgang", SchemaHistory::index("MODULSKJEMA", "ModulSkjema", false, {}, "v5"));

    h.indexesSince("d_Timeforing", {"DATO", "LONNET"}, "v533");

    h.tableSince("d_Turnus", "v51").indexesSince("d_Turnus", {"ID", "BEDRIFTTURNUS", "DELETED", "DELTAKERID"}, "v533");
    // d_Turnus and d_TurnusRad start at v51, the step at which d_AvtaleTurnusRad and
    // d_BedriftTurnusRad end in droppedtables.cpp.
    h.tableSince("d_TurnusRad", "v51").columnsSince("d_TurnusRad", {"DagNavn"}, "v540")
        .indexesSince("d_TurnusRad", {"ID", "AVDELINGID", "TURNUSID"}, "v533");
}
