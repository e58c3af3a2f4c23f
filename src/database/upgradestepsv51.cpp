// The steps of versions 5.1 to 5.5.2.
#include "enginecatalog.h"
#include "schemaversion.h"
#include "upgradeblocks.h"
#include "upgradestep.h"

#include "foundation/datorutiner.h"
#include "foundation/sqlvalue.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Builds the schema steps from 5.1 through 5.5.2 as plain functions over one UpgradeBlocks object,
// which every step both reads and changes: its connection, its ddl() generator, the version stored
// when the run began, and its mld and logg calls. Small helpers wrap the repeated pieces: begin
// and end frame a step with messages, replace calls importerTabell once per table, addColumns
// calls nyttFelt once per column, and insertScheme writes a system row to d_Ordning.
// upgradeStepsV51 pairs each step function with its key, in list order. Several data moves are
// guarded by NOT EXISTS, IS NULL or a catalog check, so a row or index already in place is not
// added a second time.
void begin(UpgradeBlocks &b, const QString &dotted, int position, bool findFor = false)
{
    // With findFor, mld is called before logg and its text reads "for" instead of "til". Both
    // branches log the same text.
    if (findFor) {
        b.mld(QStringLiteral("Finner oppdateringer for versjon ") + dotted, position);
        b.logg(QStringLiteral("Begynner oppdatering til versjon ") + dotted);
    } else {
        b.logg(QStringLiteral("Begynner oppdatering til versjon ") + dotted);
        b.mld(QStringLiteral("Finner oppdateringer til versjon ") + dotted, position);
    }
}

// Sends one text to both mld and logg, with the step's dotted version filled in, for example
// "5.3.1".
void end(UpgradeBlocks &b, const QString &dotted, int position)
{
    const QString text = QStringLiteral("Oppdatering til versjon %1 fullført").arg(dotted);
    b.mld(text, position);
    b.logg(text);
}

// The source name is the table name with its first character doubled: "s_Land" is imported from
// "ss_Land" and "d_Turnus" from "dd_Turnus". v51 uses the same form for dd_DeltakerBistand.
void replace(UpgradeBlocks &b, const QStringList &tables)
{
    for (const QString &t : tables)
        b.importerTabell(t, t.left(1) + t);
}

void addColumns(UpgradeBlocks &b, const QString &table, const QStringList &columns)
{
    for (const QString &c : columns)
        b.nyttFelt(table, c);
}

// Writes one d_Ordning row with SysOrdning set and Aktiv as given. Only Kode is passed as the key
// list to nyPost.
void insertScheme(UpgradeBlocks &b, const QString &code, const QString &name, bool active)
{
    b.nyPost(QStringLiteral("d_Ordning"),
             {QStringLiteral("Kode"), QStringLiteral("Navn"), QStringLiteral("SysOrdning"), QStringLiteral("Aktiv")},
             {code, name, SqlValue::logical(true), SqlValue::logical(active)}, {QStringLiteral("Kode")});
}

// Step 5.1 replaces the form, report and evaluation tables, moves agreement companies into
// d_DeltakerBistand, drops three tables and adds columns to six tables.
void v51(UpgradeBlocks &b)
{
    begin(b, QStringLiteral("5.1"), 277);
    // Employee numbers may hold letters.
    b.touch(QStringLiteral("d_Deltaker"));
    replace(b, {"s_Skjema", "s_Utvalg", "d_Gruppe_Utvalg", "d_Gruppe_Utvalg_Rad", "s_Rapport", "s_MalInnhold",
                "s_FletteFelt", "s_SluttArsak"});
    b.mld(QStringLiteral("Erstatter tabeller for evaluering"), 280);
    replace(b, {"d_Eval_Kategori", "d_Eval_Sporsmal", "d_Eval_Felt", "d_Eval_Verdi", "d_Eval_Verdi_Type",
                "d_Eval_Visning", "d_Eval_Felt_Verdi", "d_Eval_Kategori_Verdi", "d_Eval_Sporsmal_Verdi"});
    replace(b, {"s_ArbDest", "s_ArbOmrade", "s_Land", "d_Bokmerker", "d_Turnus", "d_TurnusRad"});
    b.mld(QStringLiteral("Oppdaterer bistand i tiltak"), 283);
    // The companies of the agreements move to d_DeltakerBistand. Also when
    // version 5.0 made that table empty earlier in this same run: otherwise
    // a database coming from before 5.0 would never get its companies moved.
    const bool missing = !b.tableExists(QStringLiteral("d_DeltakerBistand"));
    // Importing when the table is absent gives the INSERT below a table to write to. The flag is
    // kept so that the INSERT also runs in that case, whatever the stored version.
    if (missing)
        b.importerTabell(QStringLiteral("d_DeltakerBistand"), QStringLiteral("dd_DeltakerBistand"));
    // Writes one row per agreement that has both a participant and a company. A missing contact or
    // responsible id becomes 0, and NOT EXISTS on TiltakId skips agreements already moved, so a
    // rerun adds nothing. Example: agreement 12 with DeltakerId 5, BedriftId 8 and no contact
    // gives (5, 8, true, 0, responsible or 0, 12).
    if (missing || SchemaVersion::lower(b.storedAtStart(), QStringLiteral("v5")))
        b.must(QStringLiteral("INSERT INTO d_DeltakerBistand (DeltakerId, BedriftId, Aktiv, KontaktId, AnsvarligId, TiltakId) "
                              "SELECT DeltakerId, BedriftId, ?, COALESCE(BedriftKontaktId, 0), "
                              "COALESCE(BedriftAnsvarligId, 0), Id FROM d_Avtale a "
                              "WHERE DeltakerId IS NOT NULL AND DeltakerId <> 0 AND BedriftId IS NOT NULL AND BedriftId <> 0 "
                              "AND NOT EXISTS (SELECT 1 FROM d_DeltakerBistand x WHERE x.TiltakId = a.Id)"),
               {SqlValue::logical(true)});
    b.slettTabell(QStringLiteral("d_AvtaleTurnusRad"));
    b.slettTabell(QStringLiteral("d_BedriftTurnusRad"));
    b.slettTabell(QStringLiteral("s_Gruppe_Skjerm_Rad"));
    b.mld(QStringLiteral("Nye felt for brukere, bedrift og logg"), 285);
    addColumns(b, QStringLiteral("d_Bruker"),
               {"LagreEditor", "LagreEditorMinutt", "SlettSoppel", "SlettSoppelDager", "FletteKlammer", "FletteFarge"});
    addColumns(b, QStringLiteral("d_Bedrift"),
               {"Lerebedrift", "SlettSoppel", "SlettSoppelDager", "BankKonto", "BedriftNr", "TilsagnNr"});
    addColumns(b, QStringLiteral("d_Logg"), {"ForbrukTimer", "ForbrukMinutt", "ReiseTimer", "ReiseMinutt", "ForbrukAnnet"});
    addColumns(b, QStringLiteral("d_Avtale"), {"ArbDest", "ArbOmrade"});
    addColumns(b, QStringLiteral("d_AvtaleTurnus"), {"BedriftTurnus", "TurnusId"});
    addColumns(b, QStringLiteral("d_DeltakerTimer"), {"Status"});
    end(b, QStringLiteral("5.1"), 288);
}

// Step 5.2 adds user and log columns, passes d_Logg, d_Tilgang and d_Bedrift columns through
// endreFelt, resets GruppeUtvalg, adds five schemes and replaces nine system tables.
void v52(UpgradeBlocks &b)
{
    begin(b, QStringLiteral("5.2"), 289);
    b.nyttFelt(QStringLiteral("d_Bruker"), QStringLiteral("Synlig"));
    b.nyttFelt(QStringLiteral("d_Logg"), QStringLiteral("ReiseKM"));
    b.slettTabell(QStringLiteral("s_Gruppe_Skjerm"));
    b.endreFelt(QStringLiteral("d_Logg"), QStringLiteral("TidDager"), QStringLiteral("TidDager"));
    b.endreFelt(QStringLiteral("d_Logg"), QStringLiteral("TidTimer"), QStringLiteral("TidTimer"));
    b.endreFelt(QStringLiteral("d_Tilgang"), QStringLiteral("Bakgrunn"), QStringLiteral("Bakgrunn"));
    b.endreFelt(QStringLiteral("d_Tilgang"), QStringLiteral("Tiltak"), QStringLiteral("Tiltak"));
    b.mld(QStringLiteral("Oppdaterer utvalgsgrupper"), 295);
    // Sets the flag to 1 for every user, including rows where it is NULL. A plain "<> 1" test
    // would skip those rows, because comparing NULL yields no match.
    b.plain(QStringLiteral("UPDATE d_Bruker SET GruppeUtvalg = 1 WHERE GruppeUtvalg IS NULL OR GruppeUtvalg <> 1"));
    // Account and company numbers did not fit a whole number; the old values are wrong and go.
    b.plain(QStringLiteral("UPDATE d_Bedrift SET BankKonto = NULL, BedriftNr = NULL"));
    // The values are cleared before the columns go through endreFelt, so endreFelt meets only
    // NULLs in them.
    b.endreFelt(QStringLiteral("d_Bedrift"), QStringLiteral("BankKonto"), QStringLiteral("BankKonto"));
    b.endreFelt(QStringLiteral("d_Bedrift"), QStringLiteral("BedriftNr"), QStringLiteral("BedriftNr"));
    b.mld(QStringLiteral("Oppdaterer ordninger"), 300);
    // AVKS is renamed in place first. The insertScheme call for AVKS below uses the same name.
    b.plain(QStringLiteral("UPDATE d_Ordning SET Navn = ? WHERE Kode = ?"),
            {QStringLiteral("Avklaring, skjermet"), QStringLiteral("AVKS")});
    insertScheme(b, QStringLiteral("JK"), QStringLiteral("Jobbklubb"), true);
    insertScheme(b, QStringLiteral("AMO"), QStringLiteral("Opplæring"), true);
    insertScheme(b, QStringLiteral("AMBK"), QStringLiteral("Kvalifisering i AMB"), true);
    insertScheme(b, QStringLiteral("AMBT"), QStringLiteral("Tilrettelagt arbeid i AMB"), true);
    insertScheme(b, QStringLiteral("AVKS"), QStringLiteral("Avklaring, skjermet"), true);
    b.mld(QStringLiteral("Erstatter systemtabeller"), 305);
    replace(b, {"s_FletteData", "s_FletteFelt", "s_MalInnhold", "s_Rapport", "s_Skjema", "s_Utvalg", "d_BrukerLogg",
                "d_FraverOffFridager", "d_Meldinger"});
    end(b, QStringLiteral("5.2"), 313);
}

// Step 5.2.1 replaces three system tables again from their doubled-letter sources.
void v521(UpgradeBlocks &b)
{
    begin(b, QStringLiteral("5.2.1"), 314, true);
    replace(b, {"s_Rapport", "s_FletteFelt", "s_Land"});
    end(b, QStringLiteral("5.2.1"), 318);
}

// Step 5.2.2 writes only its start and end messages.
void v522(UpgradeBlocks &b)
{
    begin(b, QStringLiteral("5.2.2"), 319, true);
    end(b, QStringLiteral("5.2.2"), 322);
}

// Step 5.3 seeds d_Relasjon roles, turns d_Kontakt.Land from a name into an s_Land key, drops
// LandKode, adds four schemes and replaces the report tables.
void v53(UpgradeBlocks &b)
{
    begin(b, QStringLiteral("5.3"), 323, true);
    // The system tables were taken out of the old engine's dictionary here;
    // on these engines they are ordinary tables and stay where they are.
    if (SchemaVersion::lower(b.storedAtStart(), QStringLiteral("v522")))
        b.mld(QStringLiteral("Fjerner alle systemtabeller fra databasen"), 323);

    // Each pair is a role and its Bedrift flag. Rolle and Bedrift together form the key list, so
    // "Primærkontakt" appears twice, once with true and once with false, as two distinct keys.
    const QList<QPair<QString, bool>> roles{
        {QStringLiteral("Saksbehandler"), true}, {QStringLiteral("Ergoterapeut"), true},
        {QStringLiteral("Spesialist"), true},    {QStringLiteral("Annen behandler"), true},
        {QStringLiteral("Primærkontakt"), true}, {QStringLiteral("Barnevern"), true},
        {QStringLiteral("Fosterforeldre"), true}, {QStringLiteral("Psykiatrisk team"), true},
        {QStringLiteral("Primærkontakt"), false}};
    for (const auto &[role, company] : roles)
        b.nyPost(QStringLiteral("d_Relasjon"), {QStringLiteral("Rolle"), QStringLiteral("Bedrift")},
                 {role, SqlValue::logical(company)}, {QStringLiteral("Rolle"), QStringLiteral("Bedrift")});
    // Rows with no RelasjonId take their own Id; rows that already have a value keep it.
    b.must(QStringLiteral("UPDATE d_Relasjon SET RelasjonId = Id WHERE RelasjonId IS NULL"));

    // Land becomes the country's key in s_Land. The old text held a name and
    // LandKode the country code; both are looked up before the code goes, so
    // a contact keeps its country.
    // (An older program's half-finished run may have dropped the code already.)
    if (b.columnExists(QStringLiteral("d_Kontakt"), QStringLiteral("LandKode"))) {
        // Codes are trimmed and upper-cased on the contact side and upper-cased on the s_Land
        // side, so " ab " matches a stored "AB".
        const QString code = QStringLiteral("UPPER(TRIM(d_Kontakt.LandKode))");
        // MIN(s.Id) picks one key when several s_Land rows share a code. The EXISTS test leaves
        // Land untouched when no code matches, instead of setting it to NULL. The key is cast to
        // text because Land is still a text column until endreFelt below.
        b.must(QStringLiteral("UPDATE d_Kontakt SET Land = CAST((SELECT MIN(s.Id) FROM s_Land s WHERE UPPER(s.LandKode) = %1) "
                              "AS VARCHAR(50)) "
                              "WHERE LandKode IS NOT NULL AND TRIM(LandKode) <> '' "
                              "AND EXISTS (SELECT 1 FROM s_Land s WHERE UPPER(s.LandKode) = %1)")
                   .arg(code));
        // Contacts without a code are matched on the country name, trimmed and passed through
        // vt_upper on both sides. Names with no match keep their old text.
        b.must(QStringLiteral("UPDATE d_Kontakt SET Land = CAST((SELECT MIN(s.Id) FROM s_Land s "
                              "WHERE vt_upper(TRIM(s.Land)) = vt_upper(TRIM(d_Kontakt.Land))) AS VARCHAR(50)) "
                              "WHERE (LandKode IS NULL OR TRIM(LandKode) = '') AND Land IS NOT NULL "
                              "AND EXISTS (SELECT 1 FROM s_Land s WHERE vt_upper(TRIM(s.Land)) = vt_upper(TRIM(d_Kontakt.Land)))"));
    }
    b.endreFelt(QStringLiteral("d_Kontakt"), QStringLiteral("Land"), QStringLiteral("Land"));
    b.slettFelt(QStringLiteral("d_Kontakt"), QStringLiteral("LandKode"));

    insertScheme(b, QStringLiteral("ARR"), QStringLiteral("Arbeidsrettet rehabilitering"), true);
    insertScheme(b, QStringLiteral("OPF"), QStringLiteral("Oppfølging"), true);
    insertScheme(b, QStringLiteral("LNV"), QStringLiteral("Aktivitet tilknyttet Læringsnettverket"), false);
    insertScheme(b, QStringLiteral("IA"), QStringLiteral("Funksjonsvurdering"), true);
    replace(b, {"d_Rapport", "d_RapportFelt"});
    end(b, QStringLiteral("5.3"), 324);
}

// Step 5.3.1 copies each relation's role onto d_KontaktRelasjon and refreshes two views.
void v531(UpgradeBlocks &b)
{
    begin(b, QStringLiteral("5.3.1"), 325, true);
    b.nyttFelt(QStringLiteral("d_KontaktRelasjon"), QStringLiteral("Rolle"));
    // Only rows with a nonzero RelasjonId and an empty or NULL Rolle are filled, so roles already
    // set survive a rerun. A RelasjonId with no matching d_Relasjon row makes the subquery yield
    // NULL.
    b.must(QStringLiteral("UPDATE d_KontaktRelasjon SET Rolle = (SELECT r.Rolle FROM d_Relasjon r "
                           "WHERE r.Id = d_KontaktRelasjon.RelasjonId) "
                           "WHERE RelasjonId IS NOT NULL AND RelasjonId <> 0 AND (Rolle IS NULL OR Rolle = '')"));
    b.oppdaterView(QStringLiteral("s_FravMld"));
    b.oppdaterView(QStringLiteral("s_TimFrav"));
    end(b, QStringLiteral("5.3.1"), 326);
}

// Step 5.3.2 adds two font columns to d_Bedrift and rebuilds the BRUKERNAVN index on d_Bruker
// after checking for repeated user names.
void v532(UpgradeBlocks &b)
{
    begin(b, QStringLiteral("5.3.2"), 327, true);
    b.nyttFelt(QStringLiteral("d_Bedrift"), QStringLiteral("StdSkrift"));
    b.nyttFelt(QStringLiteral("d_Bedrift"), QStringLiteral("StdSkriftStorrelse"));
    // A unique index cannot be made over names that repeat; which account to
    // keep is the administrator's decision, so the step stops and says which.
    QSqlQuery q(b.db());
    // The WHERE clause leaves out NULL names, so several users without a name raise no complaint.
    // Names are trimmed only for the message.
    if (!q.exec(QStringLiteral("SELECT Brukernavn FROM d_Bruker WHERE Brukernavn IS NOT NULL "
                               "GROUP BY Brukernavn HAVING COUNT(*) > 1")))
        b.fail(q.lastError().text());
    QStringList twice;
    while (q.next())
        twice << q.value(0).toString().trimmed();
    if (!twice.isEmpty())
        b.fail(QStringLiteral("Brukernavnene %1 finnes flere ganger i d_Bruker. Gi brukerne ulike navn og start "
                              "programmet igjen.").arg(twice.join(QStringLiteral(", "))));
    // The old index is dropped before a new one with the same tag is made.
    b.slettIndeks(QStringLiteral("d_Bruker"), QStringLiteral("BRUKERNAVN"));
    b.nyIndeks(QStringLiteral("d_Bruker"), QStringLiteral("BRUKERNAVN"));
    end(b, QStringLiteral("5.3.2"), 330);
}

// The tables whose indexes version 5.3.3 creates, in the product's order.
const QStringList indexedAtV533{
    "d_FraverMelding", "d_AvtaleTurnus", "d_Avdeling", "d_Avtale", "d_AvtaleHistorikk", "d_Bruker",
    "d_DeltakerBakgrunn", "d_DeltakerBistand", "d_DeltakerTimer", "d_Diagnose", "d_Gruppe_Utvalg",
    "d_Gruppe_Utvalg_Rad", "d_Grupper", "d_Kontakt", "d_KontaktGruppe", "d_KontaktRelasjon", "d_Logg",
    "d_Lonnstrinn", "d_MalDokument", "d_OppsettTimer", "d_Ordning", "d_Stilling", "d_Timeforing", "d_Turnus",
    "d_TurnusRad", "s_Hjelp", "s_Kommune", "s_Land", "s_LoggType", "s_Poststed", "s_Rapport", "s_Skjema",
    "s_SluttArsak"};

// Step 5.3.3 creates, for each listed table, the indexes that the target definition marks with
// since "v533", skipping any that the live database already has.
void v533(UpgradeBlocks &b)
{
    begin(b, QStringLiteral("5.3.3"), 331, true);
    EngineCatalog live;
    QString error;
    // Only the listed tables are read into live. A failed read is passed to fail with the error
    // text.
    if (!EngineCatalog::read(b.db(), &live, &error, indexedAtV533))
        b.fail(error);
    for (int n = 0; n < indexedAtV533.size(); ++n) {
        const QString &table = indexedAtV533.at(n);
        // l is null when the live catalog has no such table; in that case every v533 index of that
        // table is created.
        const EngineCatalog::Table *l = live.table(table);
        for (const IndexDef &i : b.targetTable(table).indexes) {
            if (i.since != QLatin1String("v533"))
                continue;
            // The name looked for is the stored form of the table name, an underscore and the tag,
            // compared case-insensitively with the live index names. For example, tag X on d_Logg
            // is looked up as storedName("d_Logg_X").
            const QString name = b.ddl().storedName(table + QLatin1Char('_') + i.tag);
            if (l && std::any_of(l->indexes.begin(), l->indexes.end(),
                                 [&](const EngineCatalog::Index &li) { return li.name.compare(name, Qt::CaseInsensitive) == 0; }))
                continue;
            // Only the first nine tables, d_FraverMelding through d_DeltakerTimer, get a log line
            // for each index created; the rest are created without one.
            if (n < 9)
                b.logg(QStringLiteral("Oppretter ny indeks for %1 i %2").arg(i.column, table));
            b.nyIndeks(table, i.tag);
        }
    }
    end(b, QStringLiteral("5.3.3"), 333);
}

// Step 5.3.4 links journal rows to a contact, adds import columns and OldId to four tables, and
// replaces d_SystemAvslutt.
void v534(UpgradeBlocks &b)
{
    begin(b, QStringLiteral("5.3.4"), 334, true);
    b.nyttFelt(QStringLiteral("d_Logg"), QStringLiteral("KontaktId"));
    // Journal entries belong to the contact PersonId named; a task's PersonId
    // is a staff row, whose contact it now points to.
    b.must(QStringLiteral("UPDATE d_Logg SET KontaktId = PersonId "
                           "WHERE (Oppgave IS NULL OR Oppgave = FALSE) AND PersonId IS NOT NULL AND PersonId <> 0 "
                           "AND KontaktId IS NULL"));
    // The first update covers rows that are not tasks and this one covers only Oppgave = TRUE, so
    // no row is written twice. Both skip rows that already have a KontaktId, which keeps a rerun
    // from changing them. A task whose PersonId has no d_Deltaker row gets NULL.
    b.must(QStringLiteral("UPDATE d_Logg SET KontaktId = (SELECT d.KontaktId FROM d_Deltaker d WHERE d.Id = d_Logg.PersonId) "
                           "WHERE Oppgave = TRUE AND PersonId > 0 AND KontaktId IS NULL"));
    b.mld(QStringLiteral("Nye felt for import"), 336);
    addColumns(b, QStringLiteral("d_Kontakt"), {"ImportCustomerId", "ImportContactId", "ImportEmployeeId"});
    for (const char *t : {"d_Avdeling", "d_Logg", "d_Avtale", "d_Ordning"})
        b.nyttFelt(QString::fromLatin1(t), QStringLiteral("OldId"));
    b.nyttFelt(QStringLiteral("d_Logg"), QStringLiteral("EmailId"));
    replace(b, {"d_SystemAvslutt"});
    end(b, QStringLiteral("5.3.4"), 337);
}

// Step 5.4 names the day of each shift row, moves the grant number from d_Bedrift to d_Ordning and
// passes bookmark and backup columns through endreFelt.
void v540(UpgradeBlocks &b)
{
    begin(b, QStringLiteral("5.4"), 338, true);
    b.nyttFelt(QStringLiteral("d_TurnusRad"), QStringLiteral("DagNavn"));
    QVariantList names;
    // Seven values are bound in order, one for each placeholder in the CASE below.
    for (int day = 0; day < 7; ++day)
        names << Ukedag(day);
    // DagNr % 7 maps any day number onto the seven names: DagNr 9 gives 9 % 7 = 2 and so the third
    // value, Ukedag(2). Negative numbers are caught first and get an empty text, since their
    // remainder would be negative and match no WHEN.
    b.must(QStringLiteral("UPDATE d_TurnusRad SET DagNavn = CASE WHEN DagNr < 0 THEN '' ELSE CASE DagNr % 7 "
                           "WHEN 0 THEN ? WHEN 1 THEN ? WHEN 2 THEN ? WHEN 3 THEN ? WHEN 4 THEN ? WHEN 5 THEN ? "
                           "WHEN 6 THEN ? END END WHERE DagNr IS NOT NULL"),
            names);
    // The grant number moves from the company to each scheme; the company's
    // value is written to the log so that it can be entered on the schemes.
    QVariant grant;
    // The grant number is logged only when plain reports success and MAX yields a non-blank text.
    // It has to be read here, before slettFelt drops the column.
    if (b.plain(QStringLiteral("SELECT MAX(TilsagnNr) FROM d_Bedrift"), {}, nullptr, &grant)
        && !grant.toString().trimmed().isEmpty())
        b.logg(QStringLiteral("!MELDING! - Tilsagnsnummeret %1 i bedriftsoppsettet fjernes; det føres nå per ordning")
                   .arg(grant.toString().trimmed()));
    b.slettFelt(QStringLiteral("d_Bedrift"), QStringLiteral("TilsagnNr"));
    b.nyttFelt(QStringLiteral("d_Ordning"), QStringLiteral("TilsagnNr"));
    // These two calls also rename: SkjemaNavn becomes Navn and SkjemaKode becomes Kode.
    b.endreFelt(QStringLiteral("d_Bokmerker"), QStringLiteral("SkjemaNavn"), QStringLiteral("Navn"));
    b.endreFelt(QStringLiteral("d_Bokmerker"), QStringLiteral("SkjemaKode"), QStringLiteral("Kode"));
    b.endreFelt(QStringLiteral("d_OppsettBackup"), QStringLiteral("StdMappe"), QStringLiteral("StdMappe"));
    // Only users with no value get the flag; a stored false stays false.
    b.plain(QStringLiteral("UPDATE d_Bruker SET FletteKlammer = ? WHERE FletteKlammer IS NULL"), {SqlValue::logical(true)});
    b.plain(QStringLiteral("UPDATE d_Bruker SET FletteFarge = ? WHERE FletteFarge IS NULL"), {SqlValue::logical(true)});
    end(b, QStringLiteral("5.4"), 345);
}

// Step 5.5 adds EksternId and FastlegeID, and copies the name and numbers of each relation's
// source contact onto d_KontaktRelasjon.
void v550(UpgradeBlocks &b)
{
    b.nyttFelt(QStringLiteral("d_FraverMelding"), QStringLiteral("EksternId"));
    // Each new column is filled from the contact that KontaktFraId names. The name joins first and
    // last name with one space and is then trimmed, so a contact with only a last name gets no
    // leading space. Rows whose contact is gone are left as they were.
    addColumns(b, QStringLiteral("d_KontaktRelasjon"), {"Navn", "TlfPriv", "TlfArb", "Mobil", "Epost"});
    // The related person's name and numbers are kept on the relation row.
    b.must(QStringLiteral(
        "UPDATE d_KontaktRelasjon SET "
        "Navn = (SELECT TRIM(COALESCE(k.Fornavn, '') || ' ' || COALESCE(k.Etternavn, '')) FROM d_Kontakt k WHERE k.Id = d_KontaktRelasjon.KontaktFraId), "
        "TlfPriv = (SELECT k.Tlfpriv FROM d_Kontakt k WHERE k.Id = d_KontaktRelasjon.KontaktFraId), "
        "TlfArb = (SELECT k.Tlfarb FROM d_Kontakt k WHERE k.Id = d_KontaktRelasjon.KontaktFraId), "
        "Mobil = (SELECT k.Mobil FROM d_Kontakt k WHERE k.Id = d_KontaktRelasjon.KontaktFraId), "
        "Epost = (SELECT k.Epost FROM d_Kontakt k WHERE k.Id = d_KontaktRelasjon.KontaktFraId) "
        "WHERE EXISTS (SELECT 1 FROM d_Kontakt k WHERE k.Id = d_KontaktRelasjon.KontaktFraId)"));
    b.nyttFelt(QStringLiteral("d_Avtale"), QStringLiteral("FastlegeID"));
    end(b, QStringLiteral("5.5"), 360);
}

// References to a renamed column, bracketed or quoted, by its new name.
QString renameReferences(QString text, const QList<QPair<QString, QString>> &renamed)
{
    // Each pair replaces both "[from]" and "\"from\"", case-insensitively, with the bare new name,
    // so the quotes are dropped: "[e-post]" becomes "EPost". "[E-PostTek]" is not touched by the
    // E-Post pair, because that pair's bracketed form needs the closing bracket right after
    // "E-Post".
    for (const auto &[from, to] : renamed) {
        text.replace(QLatin1Char('[') + from + QLatin1Char(']'), to, Qt::CaseInsensitive);
        text.replace(QLatin1Char('"') + from + QLatin1Char('"'), to, Qt::CaseInsensitive);
    }
    return text;
}

// A stored query's bracketed names ("[Navn]", "[Fullt navn]") in standard
// SQL quoting, written as the engine stores names, so the query still finds
// its columns on PostgreSQL, which folds names to lower case. A bracket
// without its pair becomes a double quote.
QString standardQuoting(const DdlGenerator &ddl, const QString &sql)
{
    // Matches a bracket pair whose inside holds no bracket or line break. The pattern is static,
    // so it is compiled only once.
    static const QRegularExpression bracketed(QStringLiteral("\\[([^\\[\\]\\r\\n]*)\\]"));
    QString out;
    qsizetype last = 0;
    auto it = bracketed.globalMatch(sql);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // Text between matches is copied unchanged, and each bracketed name is replaced by
        // ddl.identifier of its inside. For "SELECT [Fullt navn] FROM t", "SELECT " and " FROM t"
        // stay as they are and only the name is swapped.
        out += sql.mid(last, m.capturedStart() - last);
        out += ddl.identifier(m.captured(1));
        last = m.capturedEnd();
    }
    out += sql.mid(last);
    // Any bracket still left is unpaired, or its pair spans a line break or another bracket. Each
    // one becomes a double quote, so "a [b" ends as "a \"b".
    out.replace(QLatin1Char('['), QLatin1Char('"'));
    out.replace(QLatin1Char(']'), QLatin1Char('"'));
    return out;
}

// Step 5.5.1 renames five columns in d_Bedrift and d_DeltakerBakgrunn, passes the two password
// columns through endreFelt, and rewrites the texts in d_Rapport.SQL and s_FletteFelt.Felt to use
// the new names.
void v551(UpgradeBlocks &b)
{
    const QList<QPair<QString, QString>> renamedCompany{{QStringLiteral("E-Post"), QStringLiteral("EPost")},
                                                        {QStringLiteral("E-PostTek"), QStringLiteral("EPostTek")},
                                                        {QStringLiteral("ForsidePåminnelse"), QStringLiteral("ForsidePaminnelse")}};
    const QList<QPair<QString, QString>> renamedBackground{{QStringLiteral("FraÅr"), QStringLiteral("FraAr")},
                                                           {QStringLiteral("TilÅr"), QStringLiteral("TilAr")}};
    for (const auto &[from, to] : renamedCompany)
        b.endreFelt(QStringLiteral("d_Bedrift"), from, to);
    for (const auto &[from, to] : renamedBackground)
        b.endreFelt(QStringLiteral("d_DeltakerBakgrunn"), from, to);
    // The password and the mail password now hold a hash and a protected
    // text, longer than the clear values the columns were made for.
    b.endreFelt(QStringLiteral("d_Bruker"), QStringLiteral("Passord"), QStringLiteral("Passord"));
    b.endreFelt(QStringLiteral("d_Bedrift"), QStringLiteral("EpostPassord"), QStringLiteral("EpostPassord"));

    // Stored queries and merge fields that name the renamed columns.
    const QList<QPair<QString, QString>> renamed = renamedCompany + renamedBackground;
    const QList<QPair<QString, QString>> texts{{QStringLiteral("d_Rapport"), QStringLiteral("SQL")},
                                               {QStringLiteral("s_FletteFelt"), QStringLiteral("Felt")}};
    for (const auto &[table, column] : texts) {
        const DdlGenerator &ddl = b.ddl();
        QSqlQuery q(b.db());
        // The table and column names go through ddl.identifier, just as the stored queries do in
        // standardQuoting.
        if (!q.exec(QStringLiteral("SELECT Id, %1 FROM %2").arg(ddl.identifier(column), ddl.identifier(table))))
            b.fail(q.lastError().text());
        QList<QPair<QVariant, QString>> changed;
        // d_Rapport texts get the renames and then standard quoting. s_FletteFelt texts get only
        // the renames.
        while (q.next()) {
            const QString before = q.value(1).toString();
            QString after = renameReferences(before, renamed);
            if (table == QLatin1String("d_Rapport"))
                after = standardQuoting(ddl, after);
            // Only rows whose text actually changed are written back.
            if (after != before)
                changed << qMakePair(q.value(0), after);
        }
        // The updates wait until the SELECT is finished and its result released, so they never run
        // against the table while its rows are still being read.
        q.finish();
        for (const auto &[id, text] : changed)
            b.must(QStringLiteral("UPDATE %1 SET %2 = ? WHERE Id = ?").arg(ddl.identifier(table), ddl.identifier(column)),
                   {text, id});
    }
    b.mld(QStringLiteral("Oppdatering til versjon 5.5.1 fullført"), 360);
    b.logg(QStringLiteral("Oppdatering til versjon 5.5.1 fullført"));
}

// Step 5.5.2 adds SisteLivstegn to d_Bruker and four key indexes: DELTAKERID on three tables and
// KONTAKTID on d_Deltaker.
void v552(UpgradeBlocks &b)
{
    begin(b, QStringLiteral("5.5.2"), 360);
    // The heartbeat's time, so a workstation that stopped without closing
    // no longer counts as logged in.
    b.nyttFelt(QStringLiteral("d_Bruker"), QStringLiteral("SisteLivstegn"));
    // A participant's journal, shift plans and responsible staff, and a
    // contact's participant row, are read by key when a record opens.
    for (const char *table : {"d_Logg", "d_AvtaleTurnus", "d_Deltaker_Ansvarlig"})
        b.nyIndeks(QString::fromLatin1(table), QStringLiteral("DELTAKERID"));
    b.nyIndeks(QStringLiteral("d_Deltaker"), QStringLiteral("KONTAKTID"));
    end(b, QStringLiteral("5.5.2"), 360);
}

} // namespace

// Keys use the form that SchemaVersion::lower compares in this file ("v522"), not the dotted form
// used in the messages: step v540 reports "5.4".
QList<UpgradeStep> upgradeStepsV51()
{
    return {{QStringLiteral("v51"), v51},   {QStringLiteral("v52"), v52},   {QStringLiteral("v521"), v521},
            {QStringLiteral("v522"), v522}, {QStringLiteral("v53"), v53},   {QStringLiteral("v531"), v531},
            {QStringLiteral("v532"), v532}, {QStringLiteral("v533"), v533}, {QStringLiteral("v534"), v534},
            {QStringLiteral("v540"), v540}, {QStringLiteral("v550"), v550}, {QStringLiteral("v551"), v551},
            {QStringLiteral("v552"), v552}};
}
