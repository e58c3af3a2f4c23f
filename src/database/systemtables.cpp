// The system tables ("s_"): reference data and the description of the
// program itself. Their rows ship with fixed keys, written explicitly; the
// keys are AutoInc all the same, because the administration tool and the
// upgrade also add rows without one, and a plain Integer key would number
// such a row on SQLite and refuse it on PostgreSQL.
#include "schemadescription.h"
#include "tablebuilder.h"

namespace {

// Builds the TableDef at once and appends it, so the order of the add() calls is the order of
// s.tables.
void add(SchemaDescription &s, const TableBuilder &t)
{
    s.tables.append(t.build());
}

} // namespace

// Appends the system tables to s.tables after any tables already there. None of these tables sets
// since or until, so each one exists at every version.
void addSystemTables(SchemaDescription &s)
{
    // Reference data.
    add(s, TableBuilder("s_Poststed").chr("PostNr", 4).key().chr("Poststed", 50).chr("KommuneNr", 4)
               .index("POSTSTED", "Poststed"));
    // Like s_Poststed, s_Kommune is keyed by a four-character code marked with key() rather than
    // by an AutoInc Id.
    add(s, TableBuilder("s_Kommune").chr("Kommunenr", 4).key().chr("Kommunenavn", 50)
               .index("KOMMUNENAVN", "Kommunenavn"));
    // s_Land and s_SluttArsak index Id without uniqueness. s_Ar declares both of its indexes
    // unique, so two rows for the same month number are refused.
    add(s, TableBuilder("s_Land").autoInc("Id").chr("Land", 100).chr("LandKode", 3)
               .index("ID", "Id").index("LAND", "Land"));
    add(s, TableBuilder("s_Ar").autoInc("Id").integer("Maned").chr("ManedNavn", 20)
               .uniqueIndex("ID", "Id").uniqueIndex("MANED", "Maned"));
    add(s, TableBuilder("s_SluttArsak").autoInc("Id").chr("Sluttarsak", 100)
               .index("ID", "Id").index("SLUTTARSAK", "Sluttarsak"));
    add(s, TableBuilder("s_ArbDest").autoInc("Id").chr("Tittel", 100));
    add(s, TableBuilder("s_ArbOmrade").autoInc("Id").chr("Tittel", 100));
    // Exactly one row: the FROM source of constant rows.
    add(s, TableBuilder("s_Union").chr("Kode", 10).chr("Tekst", 50).uniqueIndex("KODE", "Kode"));
    add(s, TableBuilder("s_FraverType").autoInc("Id").chr("Tekst", 50));

    // The program's description of itself.
    add(s, TableBuilder("s_Skjema").autoInc("Id").chr("Kode", 10).chr("Navn", 100).chr("SkjemaNavn", 100)
               .logical("Ny").chr("NyTekst", 100).logical("Slett").chr("SlettTekst", 100)
               .logical("VisVideo").chr("VideoTekst", 100).integer("IkonNr").logical("LstTilgang")
               .index("LSTTILGANG", "LstTilgang"));
    add(s, TableBuilder("s_Utvalg").autoInc("Id").chr("Skjema", 50).chr("Tekst", 100).chr("Utvalg", 50)
               .memo("SQL").chr("Merknad", 250).chr("FokusFelt", 50));
    add(s, TableBuilder("s_LoggType").autoInc("Id").chr("Tekst", 50).integer("DokumentMalId")
               .index("TEKST", "Tekst"));
    add(s, TableBuilder("s_Hjelp").autoInc("Id").chr("Nr", 20).chr("Tittel", 100).chr("TittelSok", 100)
               .memo("Stikkord").memo("Tekst").logical("Innhold").chr("Info", 50).chr("SkjemaInfo", 50)
               .logical("Skjule").index("SKJULE", "Skjule"));
    // logicals() adds its names in the listed order: Utskrift through XML follow Utvalg, and
    // UtvDato through UtvTiltak follow Hurtigliste.
    add(s, TableBuilder("s_Rapport").autoInc("Id").chr("Kode", 10).chr("Navn", 50).chr("Tittel", 150)
               .memo("Beskrivelse").chr("Utvalg", 50).logicals({"Utskrift", "XLS", "PDF", "XML"})
               .memo("Sporring").integer("Papirretning").integer("Visning").logical("Synlig").logical("Fil")
               .logical("Hurtigliste")
               .logicals({"UtvDato", "UtvDeltaker", "UtvPersonale", "UtvTiltak"})
               .index("SYNLIG", "Synlig"));
    // integers() and logicals() expand in place, so TableDef::columns runs Id, RapportId,
    // FlettefeltId, Nr, Tittel and so on, in the order written here.
    add(s, TableBuilder("s_RapportFelt").autoInc("Id").integers({"RapportId", "FlettefeltId", "Nr"})
               .chr("Tittel", 200).logical("Vis").logical("Utvalg").integer("UtvalgId").chr("UtvalgFormatering", 500)
               .integers({"FeltBredde", "Sortering", "SorteringNr"}).chr("Skrift", 200).integer("SkriftStorrelse")
               .logicals({"Fet", "Kursiv", "Understreket", "Grupper", "GrupperingTotal"})
               .integer("GrupperingAggregering"));

    // Templates and the merge-field catalogue.
    add(s, TableBuilder("s_MalTema").autoInc("Id").chr("Navn", 100).memo("Beskrivelse"));
    // Datert is the only Timestamp column and Laasing the only ShortInt column among the system
    // tables.
    add(s, TableBuilder("s_MalInnhold").autoInc("Id").chr("Navn", 30).blob("Innhold").integer("OrdningId")
               .integer("FletteDataId").integer("MalTemaId").timestamp("Datert").chr("Versjon", 8).shortInt("Laasing"));
    add(s, TableBuilder("s_FletteData").autoInc("Id").chr("Navn", 100).memo("SqlTekst"));
    add(s, TableBuilder("s_FletteTema").autoInc("Id").chr("Navn", 100));
    // This table has neither an AutoInc column nor a key, only two Integer link columns, so
    // hasAutoInc() is false and keyColumn() is null for it.
    add(s, TableBuilder("s_FletteDataTema").integer("FletteDataId").integer("FletteTemaId"));
    add(s, TableBuilder("s_FletteFelt").autoInc("Id").chr("FletteNavn", 30).chr("FletteTittel", 100)
               .integer("TemaId").chr("Beskrivelse", 90).logical("Skjult").chr("Felt", 500).chr("Tabell", 40)
               .chr("TabellKort", 10).logical("Flerlinje").integer("Feltstorrelse").chr("NokkelFelt", 500)
               .logical("TillattSortering"));
    add(s, TableBuilder("s_FlettefeltUtvalg").autoInc("Id").integer("FletteFeltId").integer("UtvalgDefId")
               .chr("Navn", 50).memo("SQL").chr("Kilde", 500).chr("Felt", 100));
    add(s, TableBuilder("s_FlettefeltUtvalgDef").autoInc("Id").chr("Tittel", 100).integer("Type"));

    // Named by the upgrade and the administration tool; the program reads none of their columns.
    add(s, TableBuilder("s_SkjermObjekt").autoInc("Id").chr("SkjemaKode", 10).chr("Navn", 100));
    // SkjermObjektId is a plain Integer, and no index or key ties it to s_SkjermObjekt in this
    // description.
    add(s, TableBuilder("s_SkjermObjektEgenskap").autoInc("Id").integer("SkjermObjektId")
               .chr("Egenskap", 100).chr("Verdi", 250));
    add(s, TableBuilder("s_TemaType").autoInc("Id").chr("Navn", 100));
    add(s, TableBuilder("s_TilgangsType").autoInc("Id").chr("Navn", 100));
}
