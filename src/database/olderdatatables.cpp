// How the provider's data tables looked before the current version: the
// versions at which columns, indexes and tables appeared, and the forms
// columns had before the upgrade changed them. Versions are the upgrade's
// step tags; a database older than every step is version "v3".
#include "olderforms.h"
#include "schemahistory.h"

namespace {

// Short names for the types written most often in the col() calls below; Date and AutoInc stay
// spelled out.
constexpr ColumnType Integer = ColumnType::Integer;
constexpr ColumnType Char = ColumnType::Char;
constexpr ColumnType Timestamp = ColumnType::Timestamp;

// Forwards to SchemaHistory::column. In this file every non-Char column passes width 0, and Char
// columns pass their length, e.g. Endring 250.
ColumnDef col(const QString &name, ColumnType type, int width, const QString &since, const QString &until)
{
    return SchemaHistory::column(name, type, width, since, until);
}

// The key the product's conversion tool kept from the system before; gone at v5.
void oldKeyColumn(SchemaHistory &h, const QString &table)
{
    // GmlId, an integer column with no start step, ends at v5 on each table this is called for:
    // d_Avtale, d_Bruker, d_Deltaker and d_Kontakt.
    h.droppedColumn(table, QStringLiteral("Id"), col(QStringLiteral("GmlId"), Integer, 0, {}, QStringLiteral("v5")));
}

} // namespace

// Each call names a table with one of two things. It is either the step at which listed columns,
// indexes or the table itself appeared, or an older column or index form with the step at which
// that form ends.
void addOlderDataTables(SchemaDescription &s)
{
    // One SchemaHistory over s serves every call, and its methods chain, so each table's steps fit
    // in one statement.
    SchemaHistory h(s);

    h.softDeleteSince("d_Avdeling", "v5").columnsSince("d_Avdeling", {"OldId"}, "v534")
        .indexesSince("d_Avdeling", {"DELETED", "NAVN"}, "v533");

    oldKeyColumn(h, "d_Avtale");
    h.columnsSince("d_Avtale", {"Stilling", "SluttArsak"}, "v40")
        .columnsSince("d_Avtale", {"Formal"}, "v42")
        .columnsSince("d_Avtale", {"TPUType", "StillingId", "NAVId"}, "v5").softDeleteSince("d_Avtale", "v5")
        .columnsSince("d_Avtale", {"ArbDest", "ArbOmrade"}, "v51")
        .columnsSince("d_Avtale", {"OldId"}, "v534")
        .columnsSince("d_Avtale", {"FastlegeID"}, "v550")
        .indexesSince("d_Avtale", {"AVDELINGID", "DATOFRA", "DATOTIL", "DELETED", "ORDNINGID", "SAKSBEHANDLERAETATID",
                                   "DELTAKERID", "ANSVARLIG", "ARBEIDSLEDER", "NAVID"},
                      "v533");
    // Indexes that d_Avtale had only until v5, given as (tag, column) pairs. ORDNINGID and
    // SAKSBEHANDLERAETATID also appear in the v533 list above, so those tags are absent between v5
    // and v533.
    const QList<QPair<QString, QString>> linkIndexesBeforeV5{
        {"BEDRIFTID", "BedriftId"}, {"BEDRIFTKONTAKTID", "BedriftKontaktId"}, {"ENDRESTATUSID", "EndreStatusId"},
        {"KONTAKT1ID", "Kontakt1Id"}, {"KONTAKT2ID", "Kontakt2Id"}, {"ORDNINGID", "OrdningId"},
        {"SAKSBEHANDLERAETATID", "SaksbehandlerAetatId"}};
    // Arguments follow IndexDef's field order: tag, column, unique, since, until. For example,
    // {"BEDRIFTID", "BedriftId"} becomes a non-unique BEDRIFTID index over BedriftId, with since
    // left empty, ending at v5.
    for (const auto &[tag, column] : linkIndexesBeforeV5)
        h.olderIndex("d_Avtale", SchemaHistory::index(tag, column, false, {}, "v5"));

    // Created anew at v42; the form before had fewer and shorter columns.
    h.tableSince("d_AvtaleHistorikk", "v42").indexesSince("d_AvtaleHistorikk", {"ID", "AVTALEID", "DELTAKERID"}, "v533");
    {
        // The form before v42 is built as a plain TableDef with until v42, meeting the current
        // table that starts at that step. It has five columns, with Endring 250 wide and EndretAv
        // 50 wide.
        TableDef t;
        t.name = "d_AvtaleHistorikk";
        t.until = "v42";
        t.columns = {col("Id", ColumnType::AutoInc, 0, {}, {}), col("AvtaleId", Integer, 0, {}, {}),
                     col("DatoEndret", ColumnType::Date, 0, {}, {}), col("Endring", Char, 250, {}, {}),
                     col("EndretAv", Char, 50, {}, {})};
        h.olderTable(t);
    }

    // TurnusNavn (50 wide) and the two date columns as Timestamp end at v5. That is the same step
    // that added AvtaleId, AntallUker, TimerPerUke and Aktive.
    h.olderColumn("d_AvtaleTurnus", "TurnusNavn", col("TurnusNavn", Char, 50, {}, "v5"))
        .olderColumn("d_AvtaleTurnus", "StartDato", col("StartDato", Timestamp, 0, {}, "v5"))
        .olderColumn("d_AvtaleTurnus", "SluttDato", col("SluttDato", Timestamp, 0, {}, "v5"))
        .columnsSince("d_AvtaleTurnus", {"AvtaleId", "AntallUker", "TimerPerUke", "Aktive"}, "v5")
        .softDeleteSince("d_AvtaleTurnus", "v5")
        .columnsSince("d_AvtaleTurnus", {"BedriftTurnus", "TurnusId"}, "v51")
        .indexesSince("d_AvtaleTurnus", {"DELETED", "STARTDATO", "SLUTTDATO", "TURNUSID"}, "v533")
        .indexesSince("d_AvtaleTurnus", {"DELTAKERID"}, "v552");

    // The second argument names the current column and the ColumnDef gives its older form, so
    // renames show here: EPost was E-Post and ForsidePaminnelse was ForsidePåminnelse until v551.
    // EPostTek and EpostPassord had that older form only from v5. TilsagnNr is dropped at v540,
    // the step at which d_Ordning gains a TilsagnNr column.
    h.olderColumn("d_Bedrift", "Navn", col("Navn", Char, 100, {}, "v43"))
        .olderColumn("d_Bedrift", "EPost", col("E-Post", Char, 50, {}, "v551"))
        .olderColumn("d_Bedrift", "EPostTek", col("E-postTek", Char, 50, "v5", "v551"))
        .olderColumn("d_Bedrift", "ForsidePaminnelse", col(QStringLiteral("ForsidePåminnelse"), Integer, 0, {}, "v551"))
        .olderColumn("d_Bedrift", "EpostPassord", col("EpostPassord", Char, 50, "v5", "v551"))
        .olderColumn("d_Bedrift", "BankKonto", col("BankKonto", Integer, 0, "v51", "v52"))
        .olderColumn("d_Bedrift", "BedriftNr", col("BedriftNr", Integer, 0, "v51", "v52"))
        .droppedColumn("d_Bedrift", "BedriftNr", col("TilsagnNr", Char, 50, "v51", "v540"))
        .columnsSince("d_Bedrift", {"VedleggSti", "AutoFlyttVedlegg", "Bildemappe", "AutoFlyttBilder"}, "v44")
        .columnsSince("d_Bedrift", {"Adresse2", "TelefonTek", "TelefonMobil", "EpostServer", "EpostBruker",
                                    "EpostAdresse", "Inaktiv", "InaktivMinutt"}, "v5")
        .columnsSince("d_Bedrift", {"Lerebedrift", "SlettSoppel", "SlettSoppelDager"}, "v51")
        .columnsSince("d_Bedrift", {"StdSkrift", "StdSkriftStorrelse"}, "v532");

    // Both columns had other names from the table's start at v51 until v540: Navn was SkjemaNavn
    // (50 wide) and Kode was SkjemaKode (20 wide).
    h.tableSince("d_Bokmerker", "v51")
        .olderColumn("d_Bokmerker", "Navn", col("SkjemaNavn", Char, 50, "v51", "v540"))
        .olderColumn("d_Bokmerker", "Kode", col("SkjemaKode", Char, 20, "v51", "v540"));

    oldKeyColumn(h, "d_Bruker");
    // BRUKERNAVN is both an older index on Brukernavn ending at v532 and a current index starting
    // at v532, so its definition changes at that step. Passord was 25 wide until v551.
    h.olderColumn("d_Bruker", "Passord", col("Passord", Char, 25, {}, "v551"))
        .columnsSince("d_Bruker", {"AvdelingId"}, "v33")
        .columnsSince("d_Bruker", {"Innlogget"}, "v5").softDeleteSince("d_Bruker", "v5")
        .columnsSince("d_Bruker", {"LagreEditor", "LagreEditorMinutt", "SlettSoppel", "SlettSoppelDager",
                                   "FletteKlammer", "FletteFarge"}, "v51")
        .columnsSince("d_Bruker", {"Synlig"}, "v52")
        .indexesSince("d_Bruker", {"BRUKERNAVN"}, "v532")
        .olderIndex("d_Bruker", SchemaHistory::index("BRUKERNAVN", "Brukernavn", false, {}, "v532"))
        .indexesSince("d_Bruker", {"AVDELINGID", "DELETED", "SYNLIG"}, "v533");

    h.tableSince("d_BrukerLogg", "v52");

    oldKeyColumn(h, "d_Deltaker");
    // AnsattNr existed only from v40 to v51. The DELETED index here dates from v5, while
    // d_Avtale's came only at v533.
    h.olderColumn("d_Deltaker", "AnsattNr", col("AnsattNr", Integer, 0, "v40", "v51"))
        .columnsSince("d_Deltaker", {"Dato"}, "v42")
        .softDeleteSince("d_Deltaker", "v5").indexesSince("d_Deltaker", {"DELETED"}, "v5")
        .indexesSince("d_Deltaker", {"KONTAKTID"}, "v552").indexesSince("d_Deltaker", {"KONTAKT_LEVENDE"}, "v553");
    // Only an index is recorded for this table, added at v552.
    h.indexesSince("d_Deltaker_Ansvarlig", {"DELTAKERID"}, "v552");

    // Until v551 the year columns had the letter Å in their names, the same step as d_Bedrift's
    // renames.
    h.olderColumn("d_DeltakerBakgrunn", "FraAr", col(QStringLiteral("FraÅr"), Integer, 0, {}, "v551"))
        .olderColumn("d_DeltakerBakgrunn", "TilAr", col(QStringLiteral("TilÅr"), Integer, 0, {}, "v551"))
        .softDeleteSince("d_DeltakerBakgrunn", "v5").indexesSince("d_DeltakerBakgrunn", {"DELETED"}, "v533");

    h.tableSince("d_DeltakerBistand", "v5")
        .indexesSince("d_DeltakerBistand", {"ID", "BEDRIFTID", "DELTAKERID", "TILTAKID"}, "v533");

    h.columnsSince("d_DeltakerTimer", {"UgyldigGrunn"}, "v40").columnsSince("d_DeltakerTimer", {"Status"}, "v51")
        .indexesSince("d_DeltakerTimer", {"STATUS"}, "v533")
        .indexesSince("d_DeltakerTimer", {"ANSATTDATO"}, "v557");

    h.softDeleteSince("d_Diagnose", "v5").indexesSince("d_Diagnose", {"ID", "DELETED", "DELTAKERID", "KONTAKTID"}, "v533");

    // All nine d_Eval_ tables start at v51.
    for (const char *t : {"d_Eval_Felt", "d_Eval_Kategori", "d_Eval_Sporsmal", "d_Eval_Verdi", "d_Eval_Verdi_Type",
                          "d_Eval_Visning", "d_Eval_Felt_Verdi", "d_Eval_Kategori_Verdi", "d_Eval_Sporsmal_Verdi"})
        h.tableSince(t, "v51");

    h.softDeleteSince("d_FraverMelding", "v5").columnsSince("d_FraverMelding", {"EksternId"}, "v550")
        .indexesSince("d_FraverMelding", {"ID", "DELETED", "DELTAKERID", "MELDINGDATOFRA", "MELDINGDATOTIL",
                                          "MELDINGTYPEID"}, "v533");
    h.tableSince("d_FraverOffFridager", "v52");
    h.softDeleteSince("d_Gruppe_Tilgang_Grupper", "v5");

    // ID had an older index over Id until v5 and a current one from v533, leaving a gap between
    // the two steps.
    h.indexesSince("d_Gruppe_Utvalg", {"ID"}, "v533")
        .olderIndex("d_Gruppe_Utvalg", SchemaHistory::index("ID", "Id", false, {}, "v5"));
    // Three tags here follow the same pattern: the older forms end at v5 and the current ones
    // start at v533.
    h.indexesSince("d_Gruppe_Utvalg_Rad", {"ID", "GRUPPEID", "MAPPEID", "SORTER", "TEKST", "UTVALGID"}, "v533")
        .olderIndex("d_Gruppe_Utvalg_Rad", SchemaHistory::index("ID", "Id", false, {}, "v5"))
        .olderIndex("d_Gruppe_Utvalg_Rad", SchemaHistory::index("SORTER", "Sorter", false, {}, "v5"))
        .olderIndex("d_Gruppe_Utvalg_Rad", SchemaHistory::index("UTVALGID", "UtvalgId", false, {}, "v5"));

    h.softDeleteSince("d_Grupper", "v5").indexesSince("d_Grupper", {"DELETED", "TEKST"}, "v533");

    oldKeyColumn(h, "d_Kontakt");
    // Land was 50 wide until v53, and a 3-wide LandKode column ended at that same step.
    h.olderColumn("d_Kontakt", "Land", col("Land", Char, 50, {}, "v53"))
        .droppedColumn("d_Kontakt", "Land", col("LandKode", Char, 3, {}, "v53"))
        .columnsSince("d_Kontakt", {"EierId", "KontaktBilde", "Adresse2", "Mobil2", "Faks2", "Epost2"}, "v44")
        .softDeleteSince("d_Kontakt", "v5")
        .columnsSince("d_Kontakt", {"ImportCustomerId", "ImportContactId", "ImportEmployeeId"}, "v534")
        .indexesSince("d_Kontakt", {"DELETED"}, "v5")
        .indexesSince("d_Kontakt", {"ETTERNAVN", "FORNAVN", "PERSON"}, "v533");

    h.softDeleteSince("d_KontaktGruppe", "v5").indexesSince("d_KontaktGruppe", {"DELETED", "GRUPPEID", "KONTAKTID"}, "v533");

    h.columnsSince("d_KontaktRelasjon", {"Rolle"}, "v531")
        .columnsSince("d_KontaktRelasjon", {"Navn", "TlfPriv", "TlfArb", "Mobil", "Epost"}, "v550")
        .softDeleteSince("d_KontaktRelasjon", "v5").indexesSince("d_KontaktRelasjon", {"DELETED"}, "v533");
}
