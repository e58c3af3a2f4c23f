// Tables the upgrade removes. The product never used their columns after
// they went, so each has the small plausible form it needs to exist in an
// older database and be carried through the upgrade.
#include "olderforms.h"
#include "schemahistory.h"
#include "tablebuilder.h"

namespace {

// Stamps the builder's table with the steps it exists between, builds it and hands the result to a
// SchemaHistory over s as an older table. The builder is taken by value, so the chained temporary
// from each caller is finished here.
void dropped(SchemaDescription &s, TableBuilder t, const QString &since, const QString &until)
{
    // Both bounds go on the table itself, not on its columns. Every caller here passes an until
    // step, and only d_FraverMeldingVedlegg passes a since step.
    t.tableSince(since).tableUntil(until);
    // A fresh SchemaHistory is made for each table, so dropped keeps no state between calls.
    SchemaHistory(s).olderTable(t.build());
}

} // namespace

// Registers each removed table with just the columns needed to carry it. Most end at step v5; the
// last four end at v51 or v52.
void addDroppedTables(SchemaDescription &s)
{
    // The shared end step for every table removed at v5.
    const QString v5 = QStringLiteral("v5");

    // Column names keep their mixed case. chr takes a width, e.g. 50 for Navn, and the other types
    // take none.
    dropped(s, TableBuilder("d_Arbeidstid").autoInc("Id").integer("DeltakerId").chr("Navn", 50).dbl("TimerPrUke"), {}, v5);
    dropped(s, TableBuilder("d_Arbeidstid_Rad").autoInc("Id").integer("ArbeidstidId").integer("DagNr")
                   .time("StartTid").time("SluttTid"), {}, v5);
    dropped(s, TableBuilder("d_Avtale_EndretStatus").autoInc("Id").integer("AvtaleId").integer("StatusId").date("Dato")
                   .chr("Kommentar", 250), {}, v5);
    dropped(s, TableBuilder("d_Bruker_ProgOppsett").autoInc("Id").integer("BrukerId").chr("Navn", 50).memo("Verdi"), {}, v5);
    dropped(s, TableBuilder("d_Bruker_Status").autoInc("Id").chr("Tekst", 50), {}, v5);
    dropped(s, TableBuilder("d_DatoUnntak").autoInc("Id").date("Dato").chr("Beskrivelse", 100), {}, v5);
    // The one table here with a start step: it exists only in databases from v41 up to v5.
    dropped(s, TableBuilder("d_FraverMeldingVedlegg").autoInc("Id").integer("MeldingId").chr("Tittel", 250)
                   .chr("Sti", 500).chr("Hint", 500), QStringLiteral("v41"), v5);
    dropped(s, TableBuilder("d_Gruppe_Meny").autoInc("Id").chr("Navn", 50), {}, v5);
    dropped(s, TableBuilder("d_Gruppe_Meny_Mappe").autoInc("Id").integer("GruppeId").chr("Navn", 50).integer("Sorter"), {}, v5);
    dropped(s, TableBuilder("d_Gruppe_Meny_Rad").autoInc("Id").integer("MappeId").chr("SkjemaKode", 10).integer("Sorter"), {}, v5);
    dropped(s, TableBuilder("d_Logg_Kategori").autoInc("Id").chr("Tekst", 50), {}, v5);
    dropped(s, TableBuilder("d_Logg_Mappe").autoInc("Id").integer("BrukerId").chr("Navn", 50), {}, v5);
    dropped(s, TableBuilder("d_NummerSerie").autoInc("Id").chr("Navn", 50).integer("Neste"), {}, v5);
    dropped(s, TableBuilder("d_OppsettEtikett").autoInc("Id").chr("Navn", 50).dbl("Bredde").dbl("Hoyde")
                   .integer("Kolonner").integer("Rader"), {}, v5);
    dropped(s, TableBuilder("d_OrdningRapport").autoInc("Id").integer("OrdningId").integer("RapportId"), {}, v5);
    dropped(s, TableBuilder("s_Avtale_Status").autoInc("Id").chr("Tekst", 50), {}, v5);
    dropped(s, TableBuilder("s_AvtaleOrdning").autoInc("Id").chr("Kode", 4).chr("Navn", 100), {}, v5);
    // The one table here without an autoInc Id. Its key is the two-wide Fylkenr character column,
    // marked by key() after it.
    dropped(s, TableBuilder("s_Fylke").chr("Fylkenr", 2).key().chr("Fylkenavn", 50), {}, v5);
    dropped(s, TableBuilder("s_Ordning").autoInc("Id").chr("Kode", 4).chr("Navn", 100), {}, v5);
    dropped(s, TableBuilder("s_OrdningSats").autoInc("Id").integer("OrdningId").date("FraDato").integer("Sats"), {}, v5);
    dropped(s, TableBuilder("s_RapportKategori").autoInc("Id").chr("Navn", 100), {}, v5);
    dropped(s, TableBuilder("s_RapportKategoriRad").autoInc("Id").integer("KategoriId").integer("RapportId")
                   .integer("Sorter"), {}, v5);
    dropped(s, TableBuilder("s_RapportOppsett").autoInc("Id").integer("RapportId").chr("Navn", 50).memo("Verdi"), {}, v5);
    dropped(s, TableBuilder("s_RapportUtvalg").autoInc("Id").integer("RapportId").integer("UtvalgId"), {}, v5);
    // s_GruppeSkjerm and s_GruppeSkjermRad are separate names from s_Gruppe_Skjerm and
    // s_Gruppe_Skjerm_Rad below, which last until v52 and v51.
    dropped(s, TableBuilder("s_GruppeSkjerm").autoInc("Id").chr("Navn", 50), {}, v5);
    dropped(s, TableBuilder("s_GruppeSkjermRad").autoInc("Id").integer("GruppeId").chr("SkjemaKode", 10), {}, v5);

    // Day rows of the shift plans before the plans became templates (d_Turnus) at v51.
    dropped(s, TableBuilder("d_AvtaleTurnusRad").autoInc("Id").integer("AvtaleTurnusId").integer("DagNr")
                   .time("StartTid").time("SluttTid").money("Timer").since("v5").integer("AvdelingId").since("v5"),
            {}, QStringLiteral("v51"));
    // Ends at v51, along with d_AvtaleTurnusRad. That is the step at which d_Turnus and
    // d_TurnusRad start (see olderdatatablesltoz.cpp).
    dropped(s, TableBuilder("d_BedriftTurnusRad").autoInc("Id").chr("Navn", 50).integer("DagNr").time("StartTid")
                   .time("SluttTid"), {}, QStringLiteral("v51"));
    dropped(s, TableBuilder("s_Gruppe_Skjerm_Rad").autoInc("Id").integer("GruppeId").chr("SkjemaKode", 10)
                   .logical("Vis"), {}, QStringLiteral("v51"));
    // Outlives its row table s_Gruppe_Skjerm_Rad by one step, lasting until v52.
    dropped(s, TableBuilder("s_Gruppe_Skjerm").autoInc("Id").chr("Navn", 50), {}, QStringLiteral("v52"));
}
