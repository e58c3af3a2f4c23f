// The provider's data tables ("d_"), A to K. Widths the product leaves open
// are chosen here once; screens take their input limits from these.
#include "schemadescription.h"
#include "tablebuilder.h"

namespace {

// These short names let softDelete calls read as softDelete(Char, 200, ...). Being in an anonymous
// namespace, they and the helpers below do not clash with the same-named copies in the L to Z
// file.
constexpr ColumnType Char = ColumnType::Char;
constexpr ColumnType CIChar = ColumnType::CIChar;

// The common soft-delete form: all three texts Char(200).
TableBuilder &sd200(TableBuilder &t)
{
    // Returns the same builder, so callers can keep chaining index calls after the soft-delete
    // columns.
    return t.softDelete(Char, 200, Char, 200);
}

// Appends the built table to s.tables without looking for one of the same name. The order of calls
// here is therefore the order of the tables in the description, and a second call would add a
// duplicate.
void add(SchemaDescription &s, const TableBuilder &t)
{
    s.tables.append(t.build());
}

} // namespace

// Each block makes one builder, chains the columns, then the soft-delete columns where the table
// has them, then the indexes, and appends the result. Tables built in one expression pass a
// temporary TableBuilder to add, which lives until the end of that statement.
void addDataTables(SchemaDescription &s)
{
    {
        TableBuilder t("d_Avdeling");
        // PostNr is four characters wide, as in every table in this file that has one.
        t.autoInc("Id").chr("Navn", 50).memo("Adresse").chr("PostNr", 4).chr("Epost", 50).chr("Internett", 100)
            .chr("Telefon", 20).chr("Telefax", 20).integer("LederId").integer("OldId");
        sd200(t).index("DELETED", "Deleted").index("NAVN", "Navn");
        add(s, t);
    }
    {
        TableBuilder t("d_Avtale");
        t.autoInc("Id").integers({"DeltakerId", "OrdningId", "AvdelingId"}).date("DatoFra").date("DatoTil")
            .integers({"Kontakt1Id", "Kontakt2Id", "SaksbehandlerAetatId", "NAVId", "FastlegeID", "BedriftId",
                       "BedriftKontaktId", "BedriftAnsvarligId", "EndreStatusId"})
            .chr("ArbeidsTid", 250).chr("ArbeidsOppgaver", 100).dbl("TimerPrUke").integer("TPUType")
            .chr("Kommentar", 150).integer("Lonn").date("LonnFraDato").chr("Stilling", 250).integer("StillingId")
            .integer("SluttArsak").memo("Formal").integer("ArbDest").integer("ArbOmrade").integer("OldId");
        // Ten indexes, the most of any table in this file. ANSVARLIG and ARBEIDSLEDER are named
        // for their role, not for the columns Kontakt1Id and Kontakt2Id that they cover.
        sd200(t).index("AVDELINGID", "AvdelingId").index("DATOFRA", "DatoFra").index("DATOTIL", "DatoTil")
            .index("DELETED", "Deleted").index("ORDNINGID", "OrdningId")
            .index("SAKSBEHANDLERAETATID", "SaksbehandlerAetatId")
            // The lists join agreements by participant, responsible staff,
            // supervisor and labour office; without these every lookup
            // scans all agreements once per participant.
            .index("DELTAKERID", "DeltakerId").index("ANSVARLIG", "Kontakt1Id").index("ARBEIDSLEDER", "Kontakt2Id")
            .index("NAVID", "NAVId");
        add(s, t);
    }
    {
        TableBuilder t("d_AvtaleHistorikk");
        // There is no softDelete here, so the indexes follow the columns directly and none is on
        // Deleted.
        t.autoInc("Id").integer("AvtaleId").integer("DeltakerId").date("DatoEndret").chr("Endring", 500)
            .chr("Kommentar", 500).chr("EndretAv", 200)
            .index("ID", "Id").index("AVTALEID", "AvtaleId").index("DELTAKERID", "DeltakerId");
        add(s, t);
    }
    {
        TableBuilder t("d_AvtaleTurnus");
        // Its soft-delete texts are 500 wide, not the 200 of sd200.
        t.autoInc("Id").integers({"DeltakerId", "AvtaleId", "TurnusId"}).chr("TurnusNavn", 150)
            .date("StartDato").date("SluttDato").integer("AntallUker").money("TimerPerUke")
            .logical("Aktive").logical("BedriftTurnus")
            .softDelete(Char, 500, Char, 500)
            .index("DELETED", "Deleted").index("STARTDATO", "StartDato").index("SLUTTDATO", "SluttDato")
            .index("TURNUSID", "TurnusId").index("DELTAKERID", "DeltakerId");
        add(s, t);
    }
    {
        // One row. Id is ours: it gives screens a key to save the row by.
        TableBuilder t("d_Bedrift");
        // No indexes are declared; with a single row there is nothing to search.
        t.autoInc("Id").chr("Navn", 150).memo("Adresse").chr("Adresse2", 30).chr("PostNr", 4).chr("Sted", 50)
            .chr("OrgNr", 20).chr("Telefon", 20).chr("Telefax", 20).chr("TelefonTek", 20).chr("TelefonMobil", 20)
            .varChar("EPost", 50).varChar("EPostTek", 50).chr("Internett", 100).chr("BankKonto", 30)
            .chr("BedriftNr", 30).logical("Lerebedrift").integer("NavKontaktId")
            .money("Arbeidstid").logical("Inaktiv").integer("InaktivMinutt").integer("AktivtStilsett")
            .chr("StdSkrift", 100).money("StdSkriftStorrelse")
            // The protected mail password is longer than the clear one was.
            .chr("EpostServer", 50).chr("EpostBruker", 50).chr("EpostPassord", 250).sensitive().chr("EpostAdresse", 50)
            .chr("VedleggSti", 250).logical("AutoFlyttVedlegg").chr("Bildemappe", 250).logical("AutoFlyttBilder")
            .logical("SlettSoppel").integer("SlettSoppelDager").integer("ForsidePaminnelse");
        add(s, t);
    }
    {
        TableBuilder t("d_Bokmerker");
        t.autoInc("Id").integer("BrukerId").chr("Navn", 100).chr("Kode", 100);
        add(s, t);
    }
    {
        // Passord holds an Argon2id hash text (about 100 characters).
        TableBuilder t("d_Bruker");
        // sensitive() follows the column it marks, here Passord, so the hash is treated like every
        // other sensitive column in change records.
        t.autoInc("Id").chr("Brukernavn", 25).chr("KortNavn", 50).chr("Passord", 255).sensitive().integer("KontaktId")
            .integer("AvdelingId").logical("Sperret").logical("Synlig").logical("Innlogget").shortInt("Tilgang")
            .integers({"GruppeMeny", "GruppeSkjerm", "GruppeUtvalg", "OppgaveKategori"})
            .shortInt("IntervallOppdater").logical("BekreftLagring").logical("Oppdater")
            .chr("EpostHost", 60).chr("EpostUser", 40).chr("EpostAdresse", 80).shortInt("StandardBilagPeriode")
            .integer("StatusId").memo("StatusMelding").logical("LagreEditor").integer("LagreEditorMinutt")
            .logical("FletteKlammer").logical("FletteFarge").logical("SlettSoppel").integer("SlettSoppelDager");
        // Added as its own statement so that since("v552") tags this column alone; the columns
        // chained above carry no version mark.
        t.timestamp("SisteLivstegn").since("v552"); // the heartbeat's time (InnloggetStatus)
        // BRUKERNAVN has no condition, unlike KONTAKT_LEVENDE below, so a soft-deleted row still
        // holds its user name.
        sd200(t).uniqueIndex("BRUKERNAVN", "Brukernavn").index("AVDELINGID", "AvdelingId")
            .index("DELETED", "Deleted").index("SYNLIG", "Synlig");
        add(s, t);
    }
    {
        TableBuilder t("d_BrukerLogg");
        t.autoInc("Id").integer("BrukerId").timestamp("Tidspunkt").integer("Handling");
        add(s, t);
    }
    {
        TableBuilder t("d_Deltaker");
        // Here the soft-delete texts are CIChar. KONTAKT_LEVENDE covers only rows that have a
        // contact and are not deleted, with a NULL Deleted counting as live through COALESCE. For
        // example, contact 7 may have any number of deleted participants and one live one; a
        // second live row for 7 is refused, and rows with KontaktId 0 are never compared.
        t.autoInc("Id").integer("KontaktId").logical("Aktiv").integer("EierId").date("Dato").chr("AnsattNr", 50)
            .softDelete(CIChar, 200, CIChar, 200).index("DELETED", "Deleted").index("KONTAKTID", "KontaktId")
            // One live participant per person; a row without a contact belongs to no one.
            .uniqueIndexWhere("KONTAKT_LEVENDE", "KontaktId", QStringLiteral("KontaktId <> 0 AND COALESCE(Deleted, FALSE) = FALSE"));
        add(s, t);
    }
    {
        TableBuilder t("d_Deltaker_Ansvarlig");
        // The index on DeltakerId is not unique, so several rows may share one participant.
        t.autoInc("Id").integer("DeltakerId").integer("AnsvarligId").index("DELTAKERID", "DeltakerId");
        add(s, t);
    }
    {
        TableBuilder t("d_DeltakerBakgrunn");
        // Only the free description is sensitive; the type and the month and year span are not.
        t.autoInc("Id").integer("DeltakerId").integer("TypeId").chr("Beskrivelse", 200).sensitive()
            .integers({"FraMnd", "FraAr", "TilMnd", "TilAr"});
        sd200(t).index("DELETED", "Deleted");
        add(s, t);
    }
    {
        TableBuilder t("d_DeltakerBistand");
        t.autoInc("Id").integers({"DeltakerId", "TiltakId", "BedriftId", "KontaktId", "AnsvarligId"}).logical("Aktiv")
            .index("ID", "Id").index("BEDRIFTID", "BedriftId").index("DELTAKERID", "DeltakerId")
            .index("TILTAKID", "TiltakId");
        add(s, t);
    }
    {
        TableBuilder t("d_DeltakerTimer");
        // There are no soft-delete columns, because rows are rewritten through the upsert on
        // ANSATTDATO. For example, a second write for AnsattId 12 on the same Dato conflicts with
        // the first row and updates it instead of adding another.
        t.autoInc("Id").integer("AnsattId").date("Dato").money("TimerPlanlagt").money("TimerArbeid")
            .money("TimerGyldig").money("TimerUgyldig").integer("UgyldigGrunn").money("TimerFleksiInn")
            .money("TimerFleksiUt").shortInt("DagerFerie").money("TimeOrd").money("Timer50").money("Timer100")
            .integer("Status").chr("StatusMerknad", 200).index("STATUS", "Status")
            // One row per participant and day: the hours computation writes
            // with an upsert on it.
            .uniqueIndex("ANSATTDATO", QStringList{"AnsattId", "Dato"});
        add(s, t);
    }
    {
        // Three of the four text columns are sensitive; Varig and the ids are not.
        TableBuilder t("d_Diagnose");
        // Health information: the kind, the medical term and the description.
        t.autoInc("Id").integer("DeltakerId").integer("KontaktId").chr("Type", 150).sensitive()
            .chr("MedBeteg", 150).sensitive().logical("Varig").memo("Beskrivelse").sensitive();
        // Indexed by both participant and contact, so these rows can be looked up from either.
        sd200(t).index("ID", "Id").index("DELETED", "Deleted").index("DELTAKERID", "DeltakerId")
            .index("KONTAKTID", "KontaktId");
        add(s, t);
    }

    // Evaluation forms: the product names few columns; the rest is the
    // smallest set that lets an evaluation be defined and answered.
    add(s, TableBuilder("d_Eval_Felt").autoInc("Id").chr("Navn", 50).logical("Aktiv"));
    // Sortering is a Char(5), so sorting on it compares text: "10" comes before "9" unless the
    // values are padded.
    add(s, TableBuilder("d_Eval_Kategori").autoInc("Id").integer("Eval_FeltId").chr("Navn", 100)
               .chr("Sortering", 5).logical("Aktiv"));
    add(s, TableBuilder("d_Eval_Sporsmal").autoInc("Id").integer("Eval_KategoriId").chr("Sporsmal", 300)
               .chr("Sortering", 5).integer("Eval_Verdi_TypeId").integer("Eval_VisningId").integer("Vekting")
               .memo("Forklaring").logical("Aktiv"));
    // Verdi is a money column, so it becomes a Desimal field (see feltType) rather than Flyttall.
    add(s, TableBuilder("d_Eval_Verdi").autoInc("Id").integer("Eval_Verdi_TypeId").money("Verdi").chr("Navn", 50));
    add(s, TableBuilder("d_Eval_Verdi_Type").autoInc("Id").chr("Navn", 50));
    add(s, TableBuilder("d_Eval_Visning").autoInc("Id").chr("Navn", 50));
    // Each row here is what Eval_Felt_VerdiId in the category and question value tables below
    // points to.
    add(s, TableBuilder("d_Eval_Felt_Verdi").autoInc("Id").integer("Eval_FeltId").integer("DeltakerId")
               .date("Dato").integer("BrukerId").memo("Merknad"));
    add(s, TableBuilder("d_Eval_Kategori_Verdi").autoInc("Id").integer("Eval_Felt_VerdiId")
               .integer("Eval_KategoriId").memo("Merknad"));
    add(s, TableBuilder("d_Eval_Sporsmal_Verdi").autoInc("Id").integer("Eval_Felt_VerdiId")
               .integer("Eval_SporsmalId").integer("Eval_VerdiId").money("Verdi").memo("Merknad"));

    {
        TableBuilder t("d_FraverMelding");
        // MeldingBeskrivelse is the sensitive column; EksternId is stored as a double, not an
        // integer.
        t.autoInc("Id").integers({"DeltakerId", "KontaktId", "OrdningId", "MeldingTypeId"})
            .date("MeldingDatoFra").date("MeldingDatoTil").integer("MeldingDager").dbl("MeldingTimer")
            .memo("MeldingBeskrivelse").sensitive().dbl("EksternId");
        sd200(t).index("ID", "Id").index("DELETED", "Deleted").index("DELTAKERID", "DeltakerId")
            .index("MELDINGDATOFRA", "MeldingDatoFra").index("MELDINGDATOTIL", "MeldingDatoTil")
            .index("MELDINGTYPEID", "MeldingTypeId");
        add(s, t);
    }
    add(s, TableBuilder("d_FraverOffFridager").autoInc("ID").date("DatoFra").date("DatoTil").integer("TypeID")
               .chr("Beskrivelse", 200));
    {
        TableBuilder t("d_Gruppe_Tilgang_Grupper");
        t.autoInc("Id").chr("GruppeNavn", 50);
        // Only the soft-delete columns are added, and no index, not even on Deleted.
        sd200(t);
        add(s, t);
    }
    add(s, TableBuilder("d_Gruppe_Utvalg").autoInc("Id").chr("Navn", 50).index("ID", "Id"));
    // Every one of its six columns has an index of its own.
    add(s, TableBuilder("d_Gruppe_Utvalg_Rad").autoInc("Id").integers({"GruppeId", "UtvalgId", "MappeId"})
               .chr("Tekst", 100).integer("Sorter")
               .index("ID", "Id").index("GRUPPEID", "GruppeId").index("MAPPEID", "MappeId")
               .index("SORTER", "Sorter").index("TEKST", "Tekst").index("UTVALGID", "UtvalgId"));
    {
        TableBuilder t("d_Grupper");
        t.autoInc("Id").chr("Tekst", 50).memo("Merknad");
        sd200(t).index("DELETED", "Deleted").index("TEKST", "Tekst");
        add(s, t);
    }
    {
        TableBuilder t("d_Kontakt");
        // The soft-delete texts here are CIChar(100) and Char(200), the only table in this file
        // whose two soft-delete widths differ. The birth date and PersonNr are marked sensitive,
        // as are the five free texts and Merknad.
        t.autoInc("Id").logical("Person").chr("Fornavn", 200).chr("Etternavn", 200).chr("Kallenavn", 20)
            .chr("Tittel", 80).chr("OpprNavn", 50).chr("Kode", 10).chr("Status", 6).integer("FirmaId")
            .integer("EierId")
            .date("Fodselsdato").sensitive().chr("PersonNr", 15).sensitive()
            .chr("Kjonn", 1).chr("StatsBorgerKode", 3).integer("Land")
            .chr("KontaktBilde", 250)
            .memo("Adresse").memo("Adresse2").chr("PostNr", 4).memo("GmlAdresse").chr("Tlfpriv", 30)
            .chr("Tlfarb", 30).chr("Telefax", 30).chr("Mobil", 30).chr("Mobil2", 30).chr("Faks2", 30)
            .chr("Epost", 60).chr("Epost2", 60).chr("Web", 100).chr("GiroNr", 20).chr("KundeNr", 20)
            // The free texts and the comment may hold anything about the person.
            .chr("Fri1", 30).sensitive().chr("Fri2", 30).sensitive().chr("Fri3", 30).sensitive()
            .chr("Fri4", 30).sensitive().chr("Fri5", 30).sensitive()
            .memo("Merknad").sensitive().integer("KId")
            .integers({"ImportCustomerId", "ImportContactId", "ImportEmployeeId"})
            .softDelete(CIChar, 100, Char, 200)
            .index("DELETED", "Deleted").index("ETTERNAVN", "Etternavn").index("FORNAVN", "Fornavn")
            .index("PERSON", "Person");
        add(s, t);
    }
    {
        TableBuilder t("d_KontaktGruppe");
        t.autoInc("Id").integer("KontaktId").integer("GruppeId").chr("Merknad", 100);
        sd200(t).index("DELETED", "Deleted").index("GRUPPEID", "GruppeId").index("KONTAKTID", "KontaktId");
        add(s, t);
    }
    {
        TableBuilder t("d_KontaktRelasjon");
        // Navn is 500 wide and Epost 200, far wider than the matching columns of d_Kontakt (Epost
        // 60).
        t.autoInc("Id").integers({"KontaktFraId", "KontaktTilId", "RelasjonId"}).chr("Rolle", 150)
            .chr("Navn", 500).chr("TlfPriv", 50).chr("TlfArb", 50).chr("Mobil", 50).chr("Epost", 200);
        sd200(t).index("DELETED", "Deleted");
        add(s, t);
    }
}
