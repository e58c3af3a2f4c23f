/*
 * Checks the data module's lookup lists against a new database for each test. Before every test,
 * init builds the tables and rows that the lists read. Each test then builds a TdmData on that
 * database, calls InitSQL with a fixed day and reads lists through oppslag. Log lines caught by
 * TestLogg show which lists were opened and when. That makes the order of InitSQL, writes through
 * KjorSql and a list's first oppslag part of what is checked. cleanup releases the database, so no
 * test sees rows written by another.
 */
#include "testdatabase.h"

#include "foundation/tdmdata.h"

#include <QtTest>

// The shared lookup lists of the data module, opened at login, on a small
// schema with only the columns the lists read.
class TestTdmData : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> base;
    // The day handed to InitSQL. The agreements in init are placed around it: agreement 3 ends on
    // this day and agreement 4 the day before. That decides who counts as running in the
    // case-officer, responsible and supervisor lists.
    const QDate idag{2014, 9, 3};

    // The lists over the whole register, filled on first use instead of at login.
    static QStringList vedForsteBruk()
    {
        // Must stay a subset of rekkefolge() in the same relative order. The login test removes
        // these names from that list and later expects first use to open them in exactly this
        // order.
        return {"sqlLkUpFirma", "sqlLkUpAnsatt", "sqlLUKontakt", "sqlLkUpDeltaker", "sqlLkUpDeltKontakt",
                "sqlLkUpSaksbehandler", "sqlLkPersonal", "sqlLkBistandBedrift", "sqlLkAnsvarlig", "sqlLkArbeidsleder",
                "sqlLkNAV"};
    }

    // The lists in the order they must open, written out independently of the code.
    static QStringList rekkefolge()
    {
        // The grouping of the rows has no effect. Group boundaries are checked separately through
        // the log lines that come before sqlLkUpKjonn and sqlLkLand.
        return {
            "sqlPostNrSted",
            "sqlLkUpOrdning", "sqlLULoggType", "sqlLUBruker", "sqlLkUpFirma",
            "sqlLkUpAnsatt", "sqlLUKontakt", "sqlLkUpKjonn", "sqlLkAvdeling",
            "sqlLkUpRelasjoner", "sqlLkUpGrupper", "sqlLkUpFletteData", "sqlLkUpFletteFelt",
            "sqlLkUpAlle_Ordning", "sqlLkUpTema", "sqlLkUpDeltaker", "sqlOppslagKommune", "sqlLkUpSkjema",
            "sqlLkUpDeltKontakt", "sqlSluttArsak",
            "sqlLkUpSaksbehandler", "sqlLkTPUType", "sqlLkUpStilling",
            "sqlLkKontaktGruppe", "sqlLkPersonal", "sqlLkTiltak", "sqlLkTilgangsgruppe", "sqlLkStilling", "sqlLkLonn",
            "sqlLkTimer", "sqlRapportTopp", "sqlLkBistandBedrift", "sqlLkAnsvarlig", "sqlLkArbeidsleder",
            "sqlLkLand", "sqlLkTurnus", "sqlLkArbOmrade", "sqlLkArbDest", "sqlLkNAV",
        };
    }

    // Reads one column row by row as strings. A name that oppslag does not know gives a null
    // pointer and so an empty list, which makes an unknown list compare like an empty one. Going
    // through oppslag fills a list left for first use, so calling this is itself a first use.
    QStringList verdierI(const TdmData &dm, const QString &oppslag, const QString &kolonne) const
    {
        QStringList verdier;
        const Sporring *s = dm.oppslag(oppslag);
        for (int rad = 0; s && rad < s->antall(); ++rad)
            verdier << s->verdi(rad, kolonne).toString();
        return verdier;
    }

private slots:
    // QtTest calls this before each test, so every test starts from exactly these rows. A list
    // whose table is missing cannot open.
    void init()
    {
        base = std::make_unique<TestDatabase>();
        // Rows are chosen to hit edge cases. A NULL or FALSE Deleted counts as not deleted, while
        // TRUE hides the row. Scheme 11 has a NULL Aktiv. Stavanger's name ends in a blank.
        // Contact 4 has a NULL Person and a NULL first name. Company 4 appears twice in
        // d_DeltakerBistand, and BedriftId 0 matches no contact.
        QVERIFY(base->kjor(QStringLiteral(
            "CREATE TABLE s_Poststed (PostNr CHAR(4), Poststed CHAR(50), KommuneNr CHAR(4));\n"
            "INSERT INTO s_Poststed VALUES ('0155', 'OSLO', '0301');\n"
            "CREATE TABLE s_Kommune (Kommunenr CHAR(4), Kommunenavn CHAR(50));\n"
            "INSERT INTO s_Kommune VALUES ('1103', 'Stavanger ');\n"
            "INSERT INTO s_Kommune VALUES ('0301', 'Oslo');\n"
            "CREATE TABLE d_Ordning (Id INTEGER PRIMARY KEY, Kode CHAR(4), Navn CHAR(150), Aktiv BOOLEAN, Deleted BOOLEAN);\n"
            "INSERT INTO d_Ordning VALUES (1, 'AB', 'Arbeid med bistand', TRUE, NULL);\n"
            "INSERT INTO d_Ordning VALUES (10, 'ANS', 'Ansatte', TRUE, FALSE);\n"
            "INSERT INTO d_Ordning VALUES (11, 'GML', 'Gammel ordning', NULL, NULL);\n"
            "INSERT INTO d_Ordning VALUES (12, 'SL', 'Slettet ordning', TRUE, TRUE);\n"
            "CREATE TABLE s_LoggType (Id INTEGER, Tekst CHAR(50), DokumentMalId INTEGER);\n"
            "CREATE TABLE d_Kontakt (Id INTEGER PRIMARY KEY, Person BOOLEAN, Fornavn CHAR(200), Etternavn CHAR(200), Deleted BOOLEAN);\n"
            "INSERT INTO d_Kontakt VALUES (1, TRUE, 'Kari', 'Hansen', NULL);\n"
            "INSERT INTO d_Kontakt VALUES (2, FALSE, '', 'NAV Oslo', FALSE);\n"
            "INSERT INTO d_Kontakt VALUES (3, TRUE, 'Per', 'Olsen', NULL);\n"
            "INSERT INTO d_Kontakt VALUES (4, NULL, NULL, 'Firma AS', NULL);\n"
            "INSERT INTO d_Kontakt VALUES (5, TRUE, 'Slettet', 'Person', TRUE);\n"
            "CREATE TABLE d_Deltaker (Id INTEGER PRIMARY KEY, KontaktId INTEGER, Aktiv BOOLEAN, Deleted BOOLEAN);\n"
            "INSERT INTO d_Deltaker VALUES (1, 1, TRUE, NULL);\n"
            "INSERT INTO d_Deltaker VALUES (2, 3, TRUE, FALSE);\n"
            "INSERT INTO d_Deltaker VALUES (3, 5, TRUE, TRUE);\n"
            "CREATE TABLE d_Bruker (Id INTEGER PRIMARY KEY, Brukernavn CHAR(25), KontaktId INTEGER, Deleted BOOLEAN);\n"
            "INSERT INTO d_Bruker VALUES (1, 'kari', 1, NULL);\n"
            "INSERT INTO d_Bruker VALUES (2, 'admin', NULL, NULL);\n"
            "CREATE TABLE d_Avtale (Id INTEGER PRIMARY KEY, DeltakerId INTEGER, OrdningId INTEGER, DatoFra DATE, DatoTil DATE,"
            " Kontakt1Id INTEGER, Kontakt2Id INTEGER, SaksbehandlerAetatId INTEGER, NAVId INTEGER, Deleted BOOLEAN);\n"
            // Kari is staff twice over; Per has one running and one ended agreement.
            "INSERT INTO d_Avtale VALUES (1, 1, 10, '2010-01-01', NULL, NULL, NULL, NULL, NULL, NULL);\n"
            "INSERT INTO d_Avtale VALUES (2, 1, 10, '2012-01-01', NULL, NULL, NULL, NULL, NULL, FALSE);\n"
            "INSERT INTO d_Avtale VALUES (3, 2, 1, '2014-01-01', '2014-09-03', 1, NULL, 3, 2, NULL);\n"
            "INSERT INTO d_Avtale VALUES (4, 2, 1, '2013-01-01', '2014-09-02', NULL, 1, 1, 4, NULL);\n"
            "CREATE TABLE d_Avdeling (Id INTEGER PRIMARY KEY, Navn CHAR(50), Deleted BOOLEAN);\n"
            "INSERT INTO d_Avdeling VALUES (1, 'Verksted', NULL);\n"
            "INSERT INTO d_Avdeling VALUES (2, 'Kontor', FALSE);\n"
            "INSERT INTO d_Avdeling VALUES (3, 'Nedlagt', TRUE);\n"
            "CREATE TABLE d_Relasjon (Id INTEGER, Rolle CHAR(50), Bedrift BOOLEAN);\n"
            "CREATE TABLE d_Grupper (Id INTEGER, Tekst CHAR(50), Deleted BOOLEAN);\n"
            "INSERT INTO d_Grupper VALUES (1, 'Leverandører', NULL);\n"
            "INSERT INTO d_Grupper VALUES (2, 'Borte', TRUE);\n"
            "CREATE TABLE s_FletteData (Id INTEGER, SqlTekst TEXT);\n"
            "CREATE TABLE s_FletteFelt (Id INTEGER, FletteNavn CHAR(30));\n"
            "CREATE TABLE s_MalTema (Id INTEGER, Navn CHAR(50));\n"
            "CREATE TABLE s_Skjema (Kode CHAR(3), Navn CHAR(50), LstTilgang BOOLEAN);\n"
            "CREATE VIEW s_LkUpDeltKontakt AS SELECT d.Id, d.KontaktId AS KId,"
            " TRIM(COALESCE(TRIM(k.Fornavn), '') || ' ' || COALESCE(TRIM(k.Etternavn), '')) AS KontaktNavn, a.OrdningId"
            " FROM d_Deltaker d JOIN d_Kontakt k ON k.Id = d.KontaktId LEFT JOIN d_Avtale a ON a.DeltakerId = d.Id"
            " WHERE COALESCE(d.Deleted, FALSE) = FALSE;\n"
            "CREATE TABLE s_SluttArsak (Id INTEGER, Sluttarsak CHAR(50));\n"
            "CREATE TABLE d_Bedrift (Navn CHAR(150), Arbeidstid NUMERIC);\n"
            "INSERT INTO d_Bedrift VALUES ('Vekst AS', 37.5);\n"
            "CREATE TABLE d_OppsettTimer (Id INTEGER, Navn CHAR(50), TPU NUMERIC);\n"
            "INSERT INTO d_OppsettTimer VALUES (1, 'Ansatt på tiltaksordning', 35);\n"
            "CREATE TABLE d_Stilling (Id INTEGER, Navn CHAR(200));\n"
            "CREATE TABLE d_Gruppe_Tilgang_Grupper (Id INTEGER, GruppeNavn CHAR(50), Deleted BOOLEAN);\n"
            "CREATE TABLE d_Lonnstrinn (Id INTEGER, Navn CHAR(50), Lonn INTEGER);\n"
            "CREATE TABLE d_MalDokument (Id INTEGER, Navn CHAR(100), Innhold BLOB, Deleted BOOLEAN);\n"
            "INSERT INTO d_MalDokument VALUES (1, 'Rapport, topptekst stående', X'01', NULL);\n"
            "INSERT INTO d_MalDokument VALUES (2, 'Journalskjema', X'02', NULL);\n"
            "CREATE TABLE d_DeltakerBistand (Id INTEGER, DeltakerId INTEGER, BedriftId INTEGER);\n"
            "INSERT INTO d_DeltakerBistand VALUES (1, 2, 4);\n"
            "INSERT INTO d_DeltakerBistand VALUES (2, 1, 4);\n"
            "INSERT INTO d_DeltakerBistand VALUES (3, 1, 0);\n"
            "CREATE TABLE s_Land (Id INTEGER, Land CHAR(50));\n"
            "CREATE TABLE d_Turnus (Id INTEGER, Navn CHAR(30), Deleted BOOLEAN);\n"
            "CREATE TABLE s_ArbOmrade (Id INTEGER, Tittel CHAR(50));\n"
            "CREATE TABLE s_ArbDest (Id INTEGER, Tittel CHAR(50));\n"
            "CREATE TABLE d_Stilnavn (Id INTEGER, Stilnavn CHAR(50))")));
    }
    // Releasing the database here keeps rows written by one test out of the next.
    void cleanup() { base.reset(); }

    // A line starting with *** anywhere in the start fails the test. Lines starting with "SQL
    // startet: " give the opened lists in the order they opened.
    void opensEveryListInOrderWithItsLogLines()
    {
        // Login is expected to open every list in rekkefolge except those left for first use,
        // still in rekkefolge's order.
        QStringList vedLogin = rekkefolge();
        for (const QString &navn : vedForsteBruk())
            vedLogin.removeOne(navn);
        // Made before TdmData so that the lines InitSQL writes are caught.
        TestLogg logg(3);
        TdmData dm(base->navn());
        // The module's own error text becomes the failure message, so a failed start shows why.
        QVERIFY2(dm.InitSQL(idag), qPrintable(dm.feilmelding()));

        QStringList apnet;
        QStringList rammer;
        for (const QString &tekst : logg.tekster()) {
            QVERIFY2(!tekst.startsWith(QStringLiteral("***")), qPrintable(tekst));
            // The prefix "SQL startet: " is 13 characters long, so mid(13) leaves just the list
            // name.
            if (tekst.startsWith(QStringLiteral("SQL startet: ")))
                apnet << tekst.mid(13);
            else if (tekst.startsWith(QStringLiteral("Starter")) || tekst.startsWith(QStringLiteral("Ferdig")))
                rammer << tekst;
        }
        QCOMPARE(apnet, vedLogin);
        QCOMPARE(rammer, (QStringList{
                             "Starter InitSQL ..",
                             "Starter Initiering av lookup-SQLer DEL 1",
                             "Starter Initiering av lookup-SQLer DEL 2",
                             "Starter Initiering av lookup-SQLer DEL 3",
                             "Starter Initiering av lookup-SQLer DEL 4",
                             "Starter initiering av lookup-SQLer DEL 5",
                             "Starter initiering av lookup-SQLer DEL 6",
                             "Starter initiering av lookup-SQLer DEL 7",
                             "Ferdig med initiering av lookup-SQLer",
                         }));
        // Each group line comes right before the first list of its group.
        const QStringList alle = logg.tekster();
        // The line right after each group line must be the first list that the group opens. If the
        // group line is missing, indexOf gives -1 and the comparison reads the first log line
        // instead.
        QCOMPARE(alle[alle.indexOf("Starter Initiering av lookup-SQLer DEL 2") + 1], QStringLiteral("SQL startet: sqlLkUpKjonn"));
        QCOMPARE(alle[alle.indexOf("Starter initiering av lookup-SQLer DEL 7") + 1], QStringLiteral("SQL startet: sqlLkLand"));

        // Asking for a list left for first use fills it, with the log lines of login.
        for (const QString &navn : rekkefolge() + QStringList{"sqlStillist", "sqlPostNrInfo"}) {
            // sqlStillist and sqlPostNrInfo are not in rekkefolge but must exist and be open too.
            // Asking for a first-use list here is what fills it.
            QVERIFY2(dm.oppslag(navn), qPrintable(navn));
            QVERIFY2(dm.oppslag(navn)->erApen(), qPrintable(navn));
        }
        // Only lines logged after the snapshot count, which are the fills triggered above. Each
        // name is asked for twice, so an exact match with vedForsteBruk also shows that each list
        // is filled only once.
        QStringList senere;
        for (const QString &tekst : logg.tekster().mid(alle.size()))
            if (tekst.startsWith(QStringLiteral("SQL startet: ")))
                senere << tekst.mid(13);
        QCOMPARE(senere, vedForsteBruk());
        // Stavanger is stored with a trailing blank and is expected trimmed. The list is ordered
        // by number, so 0301 comes before 1103.
        QCOMPARE(dm.kommuner(), (QList<Kommune>{{"0301", "Oslo"}, {"1103", "Stavanger"}}));
        // Postcode 0155 lies in kommune 0301, so the info row is expected to carry the joined name
        // Oslo.
        QCOMPARE(dm.oppslag("sqlPostNrInfo")->verdi(0, "Kommunenavn").toString(), QStringLiteral("Oslo"));
    }

    void listContents_data()
    {
        QTest::addColumn<QString>("oppslag");
        QTest::addColumn<QString>("kolonne");
        QTest::addColumn<QStringList>("verdier");
        // Each name carries its code in brackets, and rows are sorted by name. SL is listed
        // although it is deleted, since only Aktiv decides here. GML, with a NULL Aktiv, is left
        // out.
        QTest::newRow("schemes: active, name with code") << "sqlLkUpOrdning" << "Navn"
                                                        << QStringList{"Ansatte (ANS)", "Arbeid med bistand (AB)", "Slettet ordning (SL)"};
        // A head row comes before rows ordered by name: Ansatte, Arbeid med bistand, then Slettet
        // ordning. That puts ANS before AB, and GML is absent again.
        QTest::newRow("all schemes: head row first") << "sqlLkUpAlle_Ordning" << "Kode" << QStringList{"<Ikke satt>", "ANS", "AB", "SL"};
        // Unlike sqlLkUpOrdning, the deleted SL scheme is expected to be gone here.
        QTest::newRow("schemes for selection: not deleted") << "sqlLkTiltak" << "Navn"
                                                            << QStringList{"<Alle>", "Ansatte (ANS)", "Arbeid med bistand (AB)"};
        // User admin has no KontaktId. It is expected with an empty full name, sorted first.
        QTest::newRow("users: full name, none without staff row") << "sqlLUBruker" << "FulltNavn" << QStringList{"", "Kari Hansen"};
        // Contact 2 has Person FALSE and contact 4 a NULL Person, and both count as organisations.
        QTest::newRow("organisations, NULL person included") << "sqlLkUpFirma" << "Etternavn" << QStringList{"Firma AS", "NAV Oslo"};
        // Kari's two agreements on scheme 10 (ANS) must still give a single row.
        QTest::newRow("staff once each") << "sqlLkUpAnsatt" << "Navn" << QStringList{"Kari Hansen"};
        // Organisations show the surname alone and persons show "surname, first name". Deleted
        // contact 5 is left out.
        QTest::newRow("contacts: surname, first name") << "sqlLUKontakt" << "Navn"
                                                       << QStringList{"Firma AS", "Hansen, Kari", "NAV Oslo", "Olsen, Per"};
        QTest::newRow("gender constants in order") << "sqlLkUpKjonn" << "Tekst" << QStringList{"Mann", "Kvinne", "-"};
        // Kontor and Verksted follow the two fixed choices sorted by name. Nedlagt, which has
        // Deleted TRUE, is left out.
        QTest::newRow("departments after the two choices") << "sqlLkAvdeling" << "Navn"
                                                           << QStringList{"Alle avdelinger", "Egne avdelinger", "Kontor", "Verksted"};
        // Participant 3 has Deleted TRUE.
        QTest::newRow("participants not deleted") << "sqlLkUpDeltaker" << "Id" << QStringList{"1", "2"};
        // Agreement 3 ends on idag and still counts, so its officer, contact 3, is in. Agreement 4
        // ended the day before, so Kari, its officer, is out.
        QTest::newRow("case officers of running agreements") << "sqlLkUpSaksbehandler" << "SaksNavn" << QStringList{"Per Olsen"};
        // The company's Arbeidstid of 37.5 comes before the 35 from d_OppsettTimer.
        QTest::newRow("hour types: company standard first") << "sqlLkTPUType" << "TPU" << QStringList{"37.5", "35"};
        QTest::newRow("contact groups not deleted") << "sqlLkKontaktGruppe" << "Tekst" << QStringList{"< ALLE >", "Leverandører"};
        QTest::newRow("staff list: surname first") << "sqlLkPersonal" << "Navn" << QStringList{"Hansen, Kari", "Olsen, Per"};
        QTest::newRow("report headers only") << "sqlRapportTopp" << "Navn" << QStringList{"Rapport, topptekst stående"};
        // Company 4 is linked twice but listed once. BedriftId 0 matches no contact and gives no
        // row.
        QTest::newRow("assisting companies once each") << "sqlLkBistandBedrift" << "Navn" << QStringList{"< ALLE >", "Firma AS"};
        // Agreement 3 is running and has Kontakt1Id 1, which is Kari.
        QTest::newRow("responsible staff of running agreements") << "sqlLkAnsvarlig" << "AnsNavn" << QStringList{"Kari Hansen"};
        // Kontakt2Id is set only on agreement 4, which ended before idag.
        QTest::newRow("supervisors: ended agreement left out") << "sqlLkArbeidsleder" << "ArbNavn" << QStringList{};
        // NAVId 2 and 4 give these two rows. Contact 2 has an empty first name and contact 4 a
        // NULL one, and neither name may start with a blank.
        QTest::newRow("labour offices without leading blank") << "sqlLkNAV" << "Navn"
                                                             << QStringList{"- Alle avdelinger -", "Firma AS", "NAV Oslo"};
        // The view joins each participant to each of their agreements. Both remaining participants
        // have two, so each name appears twice.
        QTest::newRow("participants with contact names") << "sqlLkUpDeltKontakt" << "KontaktNavn"
                                                         << QStringList{"Kari Hansen", "Kari Hansen", "Per Olsen", "Per Olsen"};
    }
    void listContents()
    {
        QFETCH(QString, oppslag);
        QFETCH(QString, kolonne);
        QFETCH(QStringList, verdier);
        TdmData dm(base->navn());
        // Each row builds its own module, so the lists are filled from init's rows only.
        QVERIFY(dm.InitSQL(idag));
        QCOMPARE(verdierI(dm, oppslag, kolonne), verdier);
    }

    // "Today" is a bound value: the next day the ended agreement's officer drops out too.
    void todayIsBound()
    {
        TdmData dm(base->navn());
        QVERIFY(dm.InitSQL(idag.addDays(-1)));
        // The day before idag, agreement 4 (officer 1, Kari) still runs, as does agreement 3
        // (officer 3, Per), so both appear.
        QCOMPARE(verdierI(dm, "sqlLkUpSaksbehandler", "SaksNavn"), (QStringList{"Kari Hansen", "Per Olsen"}));
        // A second InitSQL on the same module takes the new day. The day after idag, both
        // agreements have ended, so no officer is left.
        QVERIFY(dm.InitSQL(idag.addDays(1)));
        QCOMPARE(verdierI(dm, "sqlLkUpSaksbehandler", "SaksNavn"), QStringList{});
    }

    // A list left for first use reads the register when first asked for, not
    // at login: a contact added in between is in it, and it is read only once.
    void registerListsFilledOnFirstUse()
    {
        TdmData dm(base->navn());
        QVERIFY(dm.InitSQL(idag));
        // Written after login but before the list is first asked for.
        QVERIFY(dm.KjorSql(QStringLiteral("INSERT INTO d_Kontakt (Id, Person, Fornavn, Etternavn) VALUES (6, TRUE, 'Ola', 'Aas')")));
        // Made only now, so it catches just the fill's lines.
        TestLogg logg(2);
        // Ola Aas is expected last, after Olsen, as Norwegian sorting treats Aa as Å.
        QCOMPARE(verdierI(dm, "sqlLUKontakt", "Navn"),
                 (QStringList{"Firma AS", "Hansen, Kari", "NAV Oslo", "Olsen, Per", "Aas, Ola"}));
        QCOMPARE(verdierI(dm, "sqlLUKontakt", "Navn").size(), 5);
        // Exactly one start and one finish line across both reads shows that the second read did
        // not fill the list again.
        QCOMPARE(logg.tekster(), (QStringList{"SQL startet: sqlLUKontakt", "SQL ferdig: sqlLUKontakt"}));
        // Re-reading one not yet filled leaves it for first use, which reads the change.
        QVERIFY(dm.venterPaForsteBruk("sqlLkPersonal"));
        QVERIFY(dm.KjorSql(QStringLiteral("INSERT INTO d_Deltaker (Id, KontaktId) VALUES (4, 6)")));
        // Refreshing a list that has not yet been filled must succeed but leave it waiting, as the
        // next check shows.
        QVERIFY(dm.oppdaterOppslag("sqlLkPersonal"));
        QVERIFY(dm.venterPaForsteBruk("sqlLkPersonal"));
        // The participant added after login shows up, so the list was read at first use.
        QCOMPARE(verdierI(dm, "sqlLkPersonal", "Navn"), (QStringList{"Hansen, Kari", "Olsen, Per", "Aas, Ola"}));
        QVERIFY(!dm.venterPaForsteBruk("sqlLkPersonal"));
        // A second InitSQL leaves it for first use again.
        QVERIFY(dm.KjorSql(QStringLiteral("INSERT INTO d_Kontakt (Id, Person, Fornavn, Etternavn) VALUES (7, FALSE, '', 'Ærlig AS')")));
        // After this, sqlLUKontakt waits for first use again and reads both new contacts.
        QVERIFY(dm.InitSQL(idag));
        // Ærlig comes before Aas, again following Norwegian sorting with Aa as Å.
        QCOMPARE(verdierI(dm, "sqlLUKontakt", "Navn"),
                 (QStringList{"Firma AS", "Hansen, Kari", "NAV Oslo", "Olsen, Per", "Ærlig AS", "Aas, Ola"}));
    }

    void failedListStaysEmptyAndStartGoesOn()
    {
        // Dropped before the module exists, so only sqlLkTurnus can fail.
        QVERIFY(base->kjor(QStringLiteral("DROP TABLE d_Turnus")));
        TestLogg logg(1);
        TdmData dm(base->navn());
        QVERIFY(dm.InitSQL(idag));
        // The failed list stays present but closed and empty rather than being absent.
        QVERIFY(!dm.oppslag("sqlLkTurnus")->erApen());
        QCOMPARE(dm.oppslag("sqlLkTurnus")->antall(), 0);
        // The later list sqlLkNAV still opens, so the start went on past the failure.
        QVERIFY(dm.oppslag("sqlLkNAV")->erApen());
        const QStringList tekster = logg.tekster();
        QCOMPARE(tekster.size(), 1);
        // The error line names the list and then its query after a line break.
        QVERIFY(tekster[0].startsWith(QStringLiteral("*** Feil ved aktivering av sql: sqlLkTurnus\nSpørring: SELECT * FROM d_Turnus")));
    }

    void failureInTheLastStepsFailsTheStart()
    {
        // d_Stilnavn is what sqlStillist reads. Its failure must fail the whole start, unlike the
        // failure of sqlLkTurnus.
        QVERIFY(base->kjor(QStringLiteral("DROP TABLE d_Stilnavn")));
        TestLogg logg(3);
        TdmData dm(base->navn());
        QVERIFY(!dm.InitSQL(idag));
        // The error message begins with the name of the failing list.
        QVERIFY(dm.feilmelding().startsWith(QStringLiteral("sqlStillist: ")));
        QVERIFY(!logg.tekster().contains(QStringLiteral("Ferdig med initiering av lookup-SQLer")));
    }

    void refreshedListShowsNewRows()
    {
        TdmData dm(base->navn());
        QVERIFY(dm.InitSQL(idag));
        // Positional values are bound in order to the two question marks.
        QVERIFY(dm.KjorSql(QStringLiteral("INSERT INTO d_Avdeling (Id, Navn) VALUES (?, ?)"), QVariantList{4, QStringLiteral("Butikk")}));
        // Named values bind by key: "id" fills :id.
        QCOMPARE(dm.DLookup("Navn", "d_Avdeling", "Id = :id", QVariantMap{{"id", 4}}), QStringLiteral("Butikk"));
        // Refreshing an open list rereads it, so Butikk now appears, sorted before Kontor.
        QVERIFY(dm.oppdaterOppslag("sqlLkAvdeling"));
        QCOMPARE(verdierI(dm, "sqlLkAvdeling", "Navn"),
                 (QStringList{"Alle avdelinger", "Egne avdelinger", "Butikk", "Kontor", "Verksted"}));
        // An unknown list name gives false rather than an empty success.
        QVERIFY(!dm.oppdaterOppslag("sqlFinnesIkke"));
    }
};

QTEST_GUILESS_MAIN(TestTdmData)
#include "tst_tdmdata.moc"
