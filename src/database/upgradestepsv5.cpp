// The step of version 5.0: the largest one. Its statements are plain ones
// whose failures are ignored; each is announced in the progress window.
#include "upgradeblocks.h"
#include "upgradestep.h"

#include "foundation/logfile.h"
#include "foundation/sqlvalue.h"

namespace {

// Moves the bar one position for each announced statement, from 50 on.
class Announcer
{
public:
    // Each call moves the bar on before showing the text: starting at 50, the first statement
    // shows 51, and after 225 calls the bar stays at 275; the step's own closing message uses 276.
    explicit Announcer(UpgradeBlocks &b) : m_b(b) {}
    void operator()(const QString &text) { m_b.mld(text, m_position < 275 ? ++m_position : 275); }

private:
    UpgradeBlocks &m_b;
    int m_position = 50;
};

// Each is removed with dropTableQuietly, so a provider table that holds rows is kept under a
// versioned name instead, without log lines.
const QStringList droppedTables{
    "d_Arbeidstid", "d_Arbeidstid_Rad", "d_Avtale_EndretStatus", "d_Bruker_ProgOppsett", "d_Bruker_Status",
    "d_DatoUnntak", "d_FraverMeldingVedlegg", "d_Gruppe_Meny", "d_Gruppe_Meny_Mappe", "d_Gruppe_Meny_Rad",
    "d_Logg_Kategori", "d_Logg_Mappe", "d_NummerSerie", "d_OppsettEtikett", "d_OrdningRapport", "s_Avtale_Status",
    "s_AvtaleOrdning", "s_Fylke", "s_Ordning", "s_OrdningSats", "s_RapportKategori", "s_RapportKategoriRad",
    "s_RapportOppsett", "s_RapportUtvalg", "s_GruppeSkjerm", "s_GruppeSkjermRad"};

void dropIndex(UpgradeBlocks &b, Announcer &say, const QString &table, const QString &tag)
{
    say(QStringLiteral("Fjerner indeksen %1.%2").arg(table, tag));
    b.slettIndeks(table, tag);
}

// Builds only the index of this tag described for v5; with no match nothing is created, but the
// statement is still announced and the table touched so its shape is checked after the step.
void createIndex(UpgradeBlocks &b, Announcer &say, const QString &table, const QString &tag)
{
    say(QStringLiteral("Oppretter ny indeks %1.%2").arg(table, tag));
    const TableDef &t = b.targetTable(table);
    for (const IndexDef &i : t.indexes)
        if (i.tag == tag)
            b.plain(b.ddl().createIndex(t, i));
    b.touch(table);
}

// A column missing from the description ends the step through fail, which does not return, so c is
// never null where it is used; columns already added in this call go with the rollback.
void addColumns(UpgradeBlocks &b, Announcer &say, const QString &table, const QStringList &columns)
{
    const TableDef &t = b.targetTable(table);
    for (const QString &name : columns) {
        const ColumnDef *c = t.column(name);
        if (!c)
            b.fail(QStringLiteral("Skjemabeskrivelsen for versjon v5 mangler kolonnen %1.%2.").arg(table, name));
        say(QStringLiteral("Ny kolonne %1 i tabellen %2").arg(c->name, table));
        b.plain(b.ddl().addColumn(table, *c));
    }
    b.touch(table);
}

// Appended to the column lists of many tables in (f), so each of them gets all five.
const QStringList softDelete{"Deleted", "DeletedBy", "DeletedDate", "DeletedName", "DeletedFrom"};

// Types and widths change when the step's tables are brought to their
// described form; the statement itself has nothing to do on these engines.
void changeColumns(UpgradeBlocks &b, Announcer &say, const QString &table, const QStringList &columns)
{
    // Announces each column and touches the table; the check after the step does the actual
    // change.
    for (const QString &c : columns)
        say(QStringLiteral("Endrer kolonne %1 fra %2").arg(c, table));
    b.touch(table);
}

// Three announcements without a statement, which only move the bar three positions.
void tableProperties(Announcer &say, const QString &table)
{
    for (int part = 1; part <= 3; ++part)
        say(QStringLiteral("Endrer tabellegenskaper for %1, del %2").arg(table).arg(part));
}

void dataRows(UpgradeBlocks &b, Announcer &say)
{
    const DbEngine engine = b.engine();
    // On PostgreSQL the date placeholder sits in a SELECT list and gets its DATE type from the
    // cast; the other engines take the plain placeholder.
    const QString dateParam = engine == DbEngine::PostgreSQL ? QStringLiteral("CAST(? AS DATE)") : QStringLiteral("?");

    // The rows that carry the provider's data over must come along, or the step fails.
    say(QStringLiteral("Oppdaterer turnus med timer per uke"));
    // One rota named "Turnus", starting today, for each agreement with a participant and nonzero
    // hours, e.g. agreement 7 with TimerPrUke 37.5 gives AvtaleId 7 and TimerPerUke 37.5000; the
    // NOT EXISTS makes a second run add nothing.
    b.must(QStringLiteral("INSERT INTO d_AvtaleTurnus (DeltakerId, TurnusNavn, StartDato, AvtaleId, TimerPerUke) "
                           "SELECT a.DeltakerId, CAST(? AS VARCHAR(150)), %1, a.Id, CAST(a.TimerPrUke AS NUMERIC(19,4)) "
                           "FROM d_Avtale a "
                           "WHERE a.DeltakerId IS NOT NULL AND a.DeltakerId <> 0 "
                           "AND a.TimerPrUke IS NOT NULL AND a.TimerPrUke <> 0 "
                           "AND NOT EXISTS (SELECT 1 FROM d_AvtaleTurnus t WHERE t.AvtaleId = a.Id)")
                .arg(dateParam),
            {QStringLiteral("Turnus"), SqlValue::date(b.today())});

    say(QStringLiteral("Oppdaterer tilknyttning mellom bedrifter og personer"));
    // Links each contact to its company when FirmaId is above zero; a pair already present is
    // skipped.
    b.must(QStringLiteral("INSERT INTO d_KontaktRelasjon (KontaktFraId, KontaktTilId) "
                           "SELECT k.Id, k.FirmaId FROM d_Kontakt k "
                           "WHERE k.FirmaId IS NOT NULL AND k.FirmaId > 0 "
                           "AND NOT EXISTS (SELECT 1 FROM d_KontaktRelasjon r "
                           "WHERE r.KontaktFraId = k.Id AND r.KontaktTilId = k.FirmaId)"));

    say(QStringLiteral("Oppdaterer topptekst for rapporter"));
    const QList<QPair<QString, QString>> headers{
        {QStringLiteral("Rapport, topptekst stående"), QStringLiteral("!OPPDATERINGSFEIL! - Får ikke oppdatert stående topptekst")},
        {QStringLiteral("Rapport, topptekst liggende"), QStringLiteral("!OPPDATERINGSFEIL! - Får ikke oppdatert liggende topptekst")}};
    // The failure text is logged at level 3 when the count query fails, or when the template is
    // missing and its insert fails; a template already present leaves the table unchanged.
    for (const auto &[name, failure] : headers) {
        QVariant existing;
        if (!b.plain(QStringLiteral("SELECT COUNT(*) FROM d_MalDokument WHERE Navn = ?"), {name}, nullptr, &existing)
            || (existing.toInt() == 0
                && !b.plain(QStringLiteral("INSERT INTO d_MalDokument (Navn, FletteDataId, Aktiv) VALUES (?, ?, ?)"),
                            {name, 5, SqlValue::logical(true)})))
            SkrivLogg(failure, 3);
    }

    say(QStringLiteral("Oppdaterer timegrupper"));
    const QList<QPair<QString, QString>> plans{{QStringLiteral("Ordinært ansatt"), QStringLiteral("37.5")},
                                               {QStringLiteral("Ansatt på tiltaksordning"), QStringLiteral("35")}};
    // A failing count query skips the insert without a log line; the hours are fixed text, e.g.
    // "37.5" bound as money 37.5.
    for (const auto &[name, hours] : plans) {
        QVariant existing;
        if (b.plain(QStringLiteral("SELECT COUNT(*) FROM d_OppsettTimer WHERE Navn = ?"), {name}, nullptr, &existing)
            && existing.toInt() == 0)
            b.plain(QStringLiteral("INSERT INTO d_OppsettTimer (Navn, TPU) VALUES (?, ?)"),
                    {name, SqlValue::money(*Decimal4::parse(hours))});
    }
}

// The order holds: dataRows in (h) writes AvtaleId and TimerPerUke of d_AvtaleTurnus, which only
// exist after (f) added them.
void v5(UpgradeBlocks &b)
{
    b.logg(QStringLiteral("Begynner oppdatering til versjon 5.0"));
    b.mld(QStringLiteral("Finner oppdateringer til versjon 5.0"), 50);
    Announcer say(b);

    // (a) Tables the program no longer uses.
    for (const QString &t : droppedTables) {
        say(QStringLiteral("Fjerner tabellen ") + t);
        b.dropTableQuietly(t);
    }

    // (b) Indexes built anew.
    dropIndex(b, say, "d_Gruppe_Utvalg", "ID");
    // The three d_Relasjon indexes are dropped and then rebuilt from the v5 description.
    for (const char *tag : {"ID", "RELASJONID", "ROLLE"})
        dropIndex(b, say, "d_Relasjon", tag);
    for (const char *tag : {"ID", "RELASJONID", "ROLLE"})
        createIndex(b, say, "d_Relasjon", tag);
    dropIndex(b, say, "s_Ar", "ID");
    createIndex(b, say, "s_Ar", "ID");
    createIndex(b, say, "s_Ar", "MANED");
    // Announcement only; no statement follows it.
    say(QStringLiteral("Endrer tabellegenskaper på s_Ar"));
    dropIndex(b, say, "s_FletteFelt", "FLETTENAVN");
    dropIndex(b, say, "s_FletteFelt", "TEMAID");
    for (const char *tag : {"BEDRIFTID", "BEDRIFTKONTAKTID", "ENDRESTATUSID", "KONTAKT1ID", "KONTAKT2ID", "ORDNINGID",
                            "SAKSBEHANDLERAETATID"})
        dropIndex(b, say, "d_Avtale", tag);
    dropIndex(b, say, "d_Gruppe_Utvalg_Rad", "ID");
    dropIndex(b, say, "d_Gruppe_Utvalg_Rad", "SORTER");
    dropIndex(b, say, "d_Tilgang", "ID");
    dropIndex(b, say, "d_Tilgang", "MODULSKJEMA");
    dropIndex(b, say, "s_SluttArsak", "ID");
    dropIndex(b, say, "s_Union", "KODE");
    createIndex(b, say, "s_Union", "KODE");
    dropIndex(b, say, "s_Union", "TEKST");

    // (c) New tables; their engine properties have no counterpart here.
    for (const char *t : {"d_DeltakerBistand", "d_Lenker", "d_Stilling"}) {
        const QString table = QString::fromLatin1(t);
        say(QStringLiteral("Oppretter ny tabell ") + table);
        const TableDef &def = b.targetTable(table);
        // When CREATE TABLE fails, for instance because the table exists, its indexes are not
        // created here; touch lets the check after the step complete the shape.
        if (b.plain(b.ddl().createTable(def)))
            for (const QString &sql : b.ddl().createIndexes(def))
                b.plain(sql);
        b.touch(table);
        tableProperties(say, table);
    }

    // (d) The old system's keys.
    for (const char *t : {"d_Avtale", "d_Bruker", "d_Deltaker", "d_Kontakt", "d_Logg"}) {
        say(QStringLiteral("Fjerner kolonne GmlId fra %1").arg(QLatin1String(t)));
        // A table without GmlId just logs the failed block; touch still has its shape checked.
        b.plain(b.ddl().dropColumn(QString::fromLatin1(t), QStringLiteral("GmlId")));
        b.touch(QString::fromLatin1(t));
    }

    // (e) Columns in their final form.
    changeColumns(b, say, "d_Avtale", {"Stilling", "SluttArsak", "Formal"});
    changeColumns(b, say, "d_AvtaleTurnus", {"TurnusNavn", "StartDato", "SluttDato"});
    changeColumns(b, say, "d_Bedrift", {"Bildemappe", "AutoFlyttBilder"});
    changeColumns(b, say, "d_Bruker", {"AvdelingId"});
    changeColumns(b, say, "d_Deltaker", {"AnsattNr", "Dato"});
    changeColumns(b, say, "d_Kontakt", {"EierId", "KontaktBilde", "Adresse2", "Mobil2", "Faks2", "Epost2"});
    changeColumns(b, say, "d_Lonnstrinn", {"Navn"});
    changeColumns(b, say, "d_OppsettTimer", {"Navn"});

    // (f) New columns and indexes.
    addColumns(b, say, "d_Avtale", QStringList{"TPUType", "StillingId", "NAVId"} + softDelete);
    addColumns(b, say, "d_AvtaleTurnus", QStringList{"AvtaleId", "AntallUker", "TimerPerUke", "Aktive"} + softDelete);
    addColumns(b, say, "d_Bedrift", {"Adresse2", "TelefonTek", "TelefonMobil", "E-postTek", "EpostServer", "EpostBruker",
                                     "EpostPassord", "EpostAdresse", "Inaktiv", "InaktivMinutt"});
    addColumns(b, say, "d_Bruker", QStringList{"Innlogget"} + softDelete);
    addColumns(b, say, "d_OppsettTimer", {"Sperret"});
    addColumns(b, say, "d_AvtaleTurnusRad", {"Timer", "AvdelingId"});
    say(QStringLiteral("Opprettet detaljert tilgangstyring for personalmodul"));
    addColumns(b, say, "d_Tilgang", {"Logg", "Tiltak", "Bakgrunn", "Diagnose", "Fraver"});
    for (const char *t : {"d_Deltaker", "d_Kontakt", "d_Logg", "d_Avdeling", "d_DeltakerBakgrunn", "d_Diagnose",
                          "d_FraverMelding", "d_Gruppe_Tilgang_Grupper", "d_Grupper", "d_KontaktGruppe",
                          "d_KontaktRelasjon", "d_MalDokument", "d_MalInnhold", "d_Ordning"})
        addColumns(b, say, QString::fromLatin1(t), softDelete);
    // The DELETED indexes come after the Deleted columns they cover were added above.
    for (const char *t : {"d_Deltaker", "d_Kontakt", "d_Logg"})
        createIndex(b, say, QString::fromLatin1(t), "DELETED");
    createIndex(b, say, "d_Lonnstrinn", "D_LONNSTRINN");
    createIndex(b, say, "d_OppsettTimer", "D_OPPSETTTIMER");

    // (g) Indexes that go, and the views.
    dropIndex(b, say, "d_Gruppe_Utvalg_Rad", "UTVALGID");
    dropIndex(b, say, "d_Tilgang", "ID");
    dropIndex(b, say, "d_Tilgang", "MODULSKJEMA");
    // Each view is dropped and recreated from its v5 description; a failed drop does not stop the
    // create.
    for (const char *v : {"s_FravMld", "s_LkUpDeltKontakt", "s_LkUpSaksBeh", "s_TimFrav"}) {
        const QString view = QString::fromLatin1(v);
        say(QStringLiteral("Fjerner gammel view ") + view);
        b.plain(b.ddl().dropView(view));
        say(QStringLiteral("Oppretter ny view ") + view);
        b.plain(b.ddl().createView(*b.target().view(view)));
    }

    // (h) Data that follows the new columns.
    dataRows(b, say);

    // (i) System tables of version 5.
    const QList<QPair<QString, QString>> replaced{
        {QStringLiteral("s_Rapport"), QStringLiteral("Erstatter systemtabell for rapporter")},
        {QStringLiteral("s_FletteData"), QStringLiteral("Erstatter systemtabell for flettedata, del 1")},
        {QStringLiteral("s_FletteFelt"), QStringLiteral("Erstatter systemtabell for flettedata, del 2")},
        {QStringLiteral("s_Hjelp"), QStringLiteral("Erstatter systemtabell for hjelp")},
        {QStringLiteral("s_Skjema"), QStringLiteral("Erstatter systemtabell for skjematikk")},
        {QStringLiteral("s_Utvalg"), QStringLiteral("Erstatter systemtabell for utvalg")},
        {QStringLiteral("d_Stilling"), QStringLiteral("Erstatter systemtabell for stilling")},
        {QStringLiteral("d_Lenker"), QStringLiteral("Erstatter systemtabell for lenker")}};
    for (const auto &[table, message] : replaced) {
        say(message);
        // The copy gets "d" in front for d_ tables and "s" otherwise: d_Stilling from dd_Stilling,
        // s_Rapport from ss_Rapport; d_Stilling and d_Lenker were only created in (c).
        b.importerTabell(table, (table.startsWith(QLatin1String("d_")) ? QStringLiteral("d") : QStringLiteral("s")) + table);
    }

    // 276 is one past the Announcer's last position, so the bar ends beyond any announced
    // statement.
    b.mld(QStringLiteral("Oppdatering til versjon 5.0 fullført"), 276);
    b.logg(QStringLiteral("Oppdatering til versjon 5.0 fullført"));
}

} // namespace

// Version 5.0 is a single step, run in one transaction with writing its tag.
QList<UpgradeStep> upgradeStepsV5()
{
    return {{QStringLiteral("v5"), v5}};
}
