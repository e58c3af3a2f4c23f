// The provider's data tables ("d_"), L to Z.
#include "schemadescription.h"
#include "tablebuilder.h"

namespace {

// These are the same helpers as in the A to K file, each copy kept private to its own file by the
// anonymous namespace.
constexpr ColumnType Char = ColumnType::Char;
constexpr ColumnType CIChar = ColumnType::CIChar;

// Calls softDelete with Char(200) for both type and width pairs, and returns the builder for
// further index calls.
TableBuilder &sd200(TableBuilder &t)
{
    return t.softDelete(Char, 200, Char, 200);
}

// Appends in call order and does not look for a table already there.
void add(SchemaDescription &s, const TableBuilder &t)
{
    s.tables.append(t.build());
}

} // namespace

// Tables are appended in the order written here, after whatever the description already holds;
// nothing is sorted or checked for duplicates.
void addDataTablesLtoZ(SchemaDescription &s)
{
    // A unique index on Id, beside the autoInc column itself, plus plain indexes for looking up by
    // user and by name.
    add(s, TableBuilder("d_Lenker").autoInc("Id").integer("BrukerId").chr("Navn", 50).chr("Verdi", 300)
               .uniqueIndex("ID", "Id").index("BRUKERID", "BrukerId").index("NAVN", "Navn"));
    {
        TableBuilder t("d_Logg");
        // Fourteen id columns come in one call, OldId and EmailId among them, while EpostId
        // further down is text of width 110. Tittel, Notat and Historikk are sensitive, and Notat
        // is a blob, not a memo. The soft-delete pair is CIChar(200) and Char(200), so the first
        // text differs from sd200.
        t.autoInc("Id")
            .integers({"DeltakerId", "KontaktId", "PersonId", "FirmaId", "AvtaleID", "BrukerId", "FraBrukerId",
                       "ProsjektId", "AktivitetId", "SakId", "MappeId", "KategoriId", "OldId", "EmailId"})
            // The journal's texts are case notes about the person.
            .integer("TypeId").integer("Retning").chr("Tittel", 60).sensitive().blob("Notat").sensitive()
            .memo("Historikk").sensitive().chr("FraTil", 100).logical("ErSkjema")
            .timestamp("DatoReg").timestamp("DatoEndret").date("DatoFrist").timestamp("DatoBehandles")
            .date("DatoStart").time("TidStart").date("DatoSlutt").time("TidSlutt").dbl("TidDager").dbl("TidTimer")
            .logicals({"Oppgave", "Flagg", "Privat", "Lest", "Utfort", "Varslet", "KopiSendt", "Sendes_som_epost",
                       "TimeReg", "Faktureres", "Fakturert"})
            .doubles({"ForbrukTimer", "ForbrukMinutt", "ReiseTimer", "ReiseMinutt", "ReiseKM", "ForbrukAnnet"})
            .integer("TimePris").money("AndreKostnader")
            .chr("EpostId", 110).chr("EpostIdFraServer", 60).memo("EpostHeader").integer("DeaseId")
            .softDelete(CIChar, 200, Char, 200)
            .index("DATOFRIST", "DatoFrist").index("DATOREG", "DatoReg").index("DELETED", "Deleted")
            .index("ERSKJEMA", "ErSkjema").index("OPPGAVE", "Oppgave").index("DELTAKERID", "DeltakerId")
            // A contact's journal and an organisation's are read by these.
            .index("KONTAKTID", "KontaktId").index("FIRMAID", "FirmaId");
        add(s, t);
    }
    // Type 1: Hint is relative to the data folder.
    add(s, TableBuilder("d_Logg_Vedlegg").autoInc("Id").integer("LoggId").chr("Tittel", 250).chr("Sti", 500)
               .chr("Hint", 500).integer("Type").logical("Std").index("LOGGID", "LoggId"));
    // D_LONNSTRINN is a unique index on Id named after the table, as D_OPPSETTTIMER is for
    // d_OppsettTimer.
    add(s, TableBuilder("d_Lonnstrinn").autoInc("Id").chr("Navn", 50).integer("Lonn")
               .uniqueIndex("D_LONNSTRINN", "Id").index("NAVN", "Navn"));
    {
        TableBuilder t("d_MalDokument");
        t.autoInc("Id").chr("Navn", 150).integer("FletteDataId").logical("Aktiv").blob("Innhold");
        sd200(t).index("DELETED", "Deleted");
        add(s, t);
    }
    {
        TableBuilder t("d_MalInnhold");
        t.autoInc("Id").chr("Navn", 150).integer("FletteDataId").integer("OrdningId").blob("Innhold")
            .logical("Aktiv").logical("AutoOppdater").integer("SystemMalId").timestamp("SystemMalDatert")
            .chr("SystemMalVersjon", 8).shortInt("Laasing");
        // Soft-delete columns without any index, not even on Deleted.
        sd200(t);
        add(s, t);
    }
    // Kept for old data; nothing in the program reads or writes it.
    add(s, TableBuilder("d_Meldinger").autoInc("Id").integer("FraBrukerId").integer("TilBrukerID")
               .timestamp("Dato").memo("Melding").logical("Lest"));
    // One row. Id is ours, as for d_Bedrift.
    add(s, TableBuilder("d_OppsettBackup").autoInc("Id").logical("DagligBackup").chr("StdMappe", 500)
               .logical("Vedlegg").logical("Bilde"));
    add(s, TableBuilder("d_OppsettTimer").autoInc("Id").chr("Navn", 50).money("TPU").logical("Sperret")
               .uniqueIndex("D_OPPSETTTIMER", "Id").index("NAVN", "Navn"));
    {
        TableBuilder t("d_Ordning");
        t.autoInc("Id").chr("Kode", 4).chr("Navn", 150).logical("SysOrdning").logical("Aktiv").memo("Beskrivelse")
            .chr("Lenke", 200).chr("GruppeKode", 50).chr("GruppeTekst", 150).chr("TiltaksNummer", 20)
            .chr("TilsagnNr", 50).integer("OldId");
        sd200(t).index("AKTIV", "Aktiv").index("DELETED", "Deleted").index("NAVN", "Navn");
        add(s, t);
    }
    // Rows carry a FraDato but no TilDato, unlike d_OrdningSats below.
    add(s, TableBuilder("d_OrdningPlass").autoInc("Id").integer("OrdningId").chr("KommuneNr", 4).date("FraDato")
               .dbl("Endring"));
    // Enhet, StatBelop and KommBelop are integers, so these amounts are whole numbers, unlike the
    // money columns elsewhere.
    add(s, TableBuilder("d_OrdningSats").autoInc("Id").integer("OrdningId").date("FraDato").date("TilDato")
               .integers({"Enhet", "StatBelop", "KommBelop"}));
    // Utvalg: the selection sheet the report window shows (empty: "tabsEksport").
    add(s, TableBuilder("d_Rapport").autoInc("Id").chr("Navn", 200).integers({"Nr", "Papirretning", "Visning", "EierId"})
               .logicals({"Utskrift", "PDF", "Excel", "XML"}).memo("Beskrivelse").memo("SQL").chr("Utvalg", 50));
    // No index is declared, not even on RapportId, so reading one report's rows scans the table.
    add(s, TableBuilder("d_RapportFelt").autoInc("Id").integers({"RapportId", "FlettefeltId", "Nr"})
               .chr("Tittel", 200).logical("Vis").logical("Utvalg").integer("UtvalgId").chr("UtvalgFormatering", 500)
               .integers({"FeltBredde", "Sortering", "SorteringNr"}).chr("Skrift", 200).integer("SkriftStorrelse")
               .logicals({"Fet", "Kursiv", "Understreket", "Grupper", "GrupperingTotal"})
               .integer("GrupperingAggregering"));
    add(s, TableBuilder("d_Relasjon").autoInc("Id").chr("Rolle", 100).logical("Bedrift").integer("RelasjonId")
               .uniqueIndex("ID", "Id").index("RELASJONID", "RelasjonId").index("ROLLE", "Rolle"));
    // Who saved a row through the program last, and when (Lagringsspor):
    // named when another workstation's save is refused.
    add(s, TableBuilder("d_SisteLagring").autoInc("Id").chr("Tabell", 60).integer("RadId").integer("BrukerId")
               .timestamp("Tidspunkt").index("RADID", "RadId"));
    add(s, TableBuilder("d_Stilling").autoInc("Id").chr("Navn", 200).integer("Type").memo("Beskrivelse")
               .logical("Aktiv").index("NAVN", "Navn"));
    add(s, TableBuilder("d_Stilnavn").autoInc("Id").chr("Navn", 50));
    add(s, TableBuilder("d_SystemAvslutt").autoInc("Id").integer("AvsluttBrukerId").logical("Aktiv")
               .timestamp("Dato").integer("BrukerId").chr("Beskjed", 250));
    add(s, TableBuilder("d_Systemstiler").autoInc("Id").chr("Stilnavn", 50).memo("Stilverdi").shortInt("Systemstil"));
    // There is no index and no unique pair, so nothing here stops two rows for the same GruppeId
    // and ModulSkjema.
    add(s, TableBuilder("d_Tilgang").autoInc("Id").integer("GruppeId").chr("ModulSkjema", 3)
               .integer("Avdeling").integer("Eier")
               .logicals({"Vis", "Ny", "Slett", "Rediger", "Logg", "Tiltak", "Bakgrunn", "Diagnose", "Fraver"}));
    // Indexed on Dato and Lonnet but not on AnsattId.
    add(s, TableBuilder("d_Timeforing").autoInc("Id").integer("AnsattId").date("Dato").money("Timer")
               .chr("Beskrivelse", 200).logical("Lonnet").index("DATO", "Dato").index("LONNET", "Lonnet"));
    {
        TableBuilder t("d_Turnus");
        // Navn is only 30 wide here; sd200 adds the soft-delete columns before the four indexes.
        t.autoInc("Id").chr("Navn", 30).integer("AntUker").money("TimPrUke").logical("BedriftTurnus")
            .integer("DeltakerId");
        sd200(t).index("ID", "Id").index("BEDRIFTTURNUS", "BedriftTurnus").index("DELETED", "Deleted")
            .index("DELTAKERID", "DeltakerId");
        add(s, t);
    }
    // No soft-delete columns; StartTid and SluttTid are time-only columns and Timer is money.
    add(s, TableBuilder("d_TurnusRad").autoInc("Id").integer("TurnusId").integer("DagNr").chr("DagNavn", 20)
               .time("StartTid").time("SluttTid").money("Timer").integer("AvdelingId")
               .index("ID", "Id").index("AVDELINGID", "AvdelingId").index("TURNUSID", "TurnusId"));
    // The only table in addDataTables or addDataTablesLtoZ without an autoInc Id. It has a single
    // column, ProgramVersjon, of width 10, and no index.
    add(s, TableBuilder("d_Verifiser").chr("ProgramVersjon", 10));
}
