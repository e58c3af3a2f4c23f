/*
 * Tests the loading of access rules and the participant and contact lists they open. All tests
 * share one small database built once in initTestCase. TilgangLaster::les reads a group's rules as
 * an optional list: empty for an unknown group, absent on a failed read. TilgangsRegler combines
 * rules with the user's department and staff id. TilgangDeltakere and TilgangKontakter turn that
 * into sorted visible ids, and IdBetingelse::iListe turns ids back into an SQL condition. Data
 * rows give the expected ids for each rule shape, traced against the seeded rows.
 */
#include "support/loggfanger.h"
#include "support/skissedatabase.h"

#include "foundation/idbetingelse.h"
#include "access/tilgangdeltakere.h"
#include "access/tilgangkontakter.h"
#include "access/tilganglaster.h"

#include <QtTest>

// Lets TTilgang lists serve as QTest data columns.
Q_DECLARE_METATYPE(TTilgang)

namespace {

// The user: department 3, staff row 100. Another staff member is 200.
constexpr int EgenAvdeling = 3;
// Matched in the seed data against d_Deltaker_Ansvarlig.AnsvarligId and d_Kontakt.EierId.
constexpr int EgenPerson = 100;

// Builds a rule with only module, scope and Vis set; every other right keeps its
// default-constructed value.
TTilgang regel(const QString &modul, int avdeling, int eier, bool vis = true)
{
    TTilgang t;
    t.Modul = modul;
    t.Avdeling = avdeling;
    t.Eier = eier;
    t.Vis = vis;
    return t;
}

}

class TestTilgangsData : public QObject
{
    Q_OBJECT

    SkisseDatabase base;

private slots:
    void initTestCase()
    {
        QString feil;
        // Group 1 has Deleted NULL and its rules still load, so NULL counts as not deleted. Group
        // 4 has no group row at all and its rule still loads. Group 5 is marked deleted and loads
        // nothing. Participant 4 is deleted and never appears in any expected list.
        const bool ok = base.kjor({
            "CREATE TABLE d_Tilgang (Id INTEGER PRIMARY KEY AUTOINCREMENT, GruppeId INTEGER, ModulSkjema CHAR(3), "
            "Avdeling INTEGER, Eier INTEGER, Vis BOOLEAN, Ny BOOLEAN, Slett BOOLEAN, Rediger BOOLEAN, "
            "Logg BOOLEAN, Tiltak BOOLEAN, Bakgrunn BOOLEAN, Diagnose BOOLEAN, Fraver BOOLEAN)",
            "CREATE TABLE d_Deltaker (Id INTEGER PRIMARY KEY AUTOINCREMENT, KontaktId INTEGER, Aktiv BOOLEAN, Deleted BOOLEAN)",
            "CREATE TABLE d_Deltaker_Ansvarlig (Id INTEGER PRIMARY KEY AUTOINCREMENT, DeltakerId INTEGER, AnsvarligId INTEGER)",
            "CREATE TABLE d_Avtale (Id INTEGER PRIMARY KEY AUTOINCREMENT, DeltakerId INTEGER, AvdelingId INTEGER, Deleted BOOLEAN)",
            "CREATE TABLE d_Kontakt (Id INTEGER PRIMARY KEY AUTOINCREMENT, EierId INTEGER, Deleted BOOLEAN)",
            "CREATE TABLE d_Gruppe_Tilgang_Grupper (Id INTEGER PRIMARY KEY AUTOINCREMENT, GruppeNavn CHAR(50), Deleted BOOLEAN)",
            "INSERT INTO d_Gruppe_Tilgang_Grupper (Id, GruppeNavn, Deleted) VALUES (1, 'En', NULL)",
            "INSERT INTO d_Gruppe_Tilgang_Grupper (Id, GruppeNavn, Deleted) VALUES (2, 'To', FALSE)",
            "INSERT INTO d_Gruppe_Tilgang_Grupper (Id, GruppeNavn, Deleted) VALUES (5, 'Slettet', TRUE)",
            "INSERT INTO d_Tilgang (Id, GruppeId, ModulSkjema, Avdeling, Eier, Vis) VALUES (50, 5, 'SKO', -1, -1, TRUE)",

            // Group 1: NULLs in every right; group 2 written in an order the ids do not follow.
            "INSERT INTO d_Tilgang (Id, GruppeId, ModulSkjema, Avdeling, Eier) VALUES (1, 1, 'SDT', -1, -2)",
            "INSERT INTO d_Tilgang (Id, GruppeId, ModulSkjema, Avdeling, Eier, Vis, Ny, Slett, Rediger, Logg, Tiltak, Bakgrunn, Diagnose, Fraver) "
            "VALUES (2, 1, '-1', -1, -1, TRUE, FALSE, TRUE, FALSE, FALSE, TRUE, FALSE, TRUE, FALSE)",
            "INSERT INTO d_Tilgang (Id, GruppeId, ModulSkjema, Avdeling, Eier, Vis) VALUES (9, 2, 'SKO', -1, -1, TRUE)",
            "INSERT INTO d_Tilgang (Id, GruppeId, ModulSkjema, Avdeling, Eier, Vis) VALUES (8, 2, 'SDT', -1, -1, FALSE)",
            "INSERT INTO d_Tilgang (GruppeId, ModulSkjema, Avdeling, Eier, Vis) VALUES (4, 'SDT', NULL, NULL, TRUE)",

            // 1: two responsible staff, the user one of them; agreement in department 5.
            "INSERT INTO d_Deltaker (Id, KontaktId, Aktiv, Deleted) VALUES (1, 11, TRUE, FALSE)",
            "INSERT INTO d_Deltaker_Ansvarlig (DeltakerId, AnsvarligId) VALUES (1, 200)",
            "INSERT INTO d_Deltaker_Ansvarlig (DeltakerId, AnsvarligId) VALUES (1, 100)",
            "INSERT INTO d_Avtale (DeltakerId, AvdelingId, Deleted) VALUES (1, 5, NULL)",
            // 2: no agreement, no responsible staff.
            "INSERT INTO d_Deltaker (Id, KontaktId, Aktiv, Deleted) VALUES (2, 12, NULL, NULL)",
            // 3: every agreement deleted (one in the user's department).
            "INSERT INTO d_Deltaker (Id, KontaktId, Aktiv, Deleted) VALUES (3, 13, TRUE, FALSE)",
            "INSERT INTO d_Deltaker_Ansvarlig (DeltakerId, AnsvarligId) VALUES (3, 200)",
            "INSERT INTO d_Avtale (DeltakerId, AvdelingId, Deleted) VALUES (3, 3, TRUE)",
            "INSERT INTO d_Avtale (DeltakerId, AvdelingId, Deleted) VALUES (3, 6, TRUE)",
            // 4: deleted, though the user is responsible and it is in the user's department.
            "INSERT INTO d_Deltaker (Id, KontaktId, Aktiv, Deleted) VALUES (4, 14, TRUE, TRUE)",
            "INSERT INTO d_Deltaker_Ansvarlig (DeltakerId, AnsvarligId) VALUES (4, 100)",
            "INSERT INTO d_Avtale (DeltakerId, AvdelingId, Deleted) VALUES (4, 3, FALSE)",
            // 5: a live agreement in the user's department and a deleted one elsewhere.
            "INSERT INTO d_Deltaker (Id, KontaktId, Aktiv, Deleted) VALUES (5, 15, TRUE, NULL)",
            "INSERT INTO d_Deltaker_Ansvarlig (DeltakerId, AnsvarligId) VALUES (5, 200)",
            "INSERT INTO d_Avtale (DeltakerId, AvdelingId, Deleted) VALUES (5, 3, FALSE)",
            "INSERT INTO d_Avtale (DeltakerId, AvdelingId, Deleted) VALUES (5, 9, TRUE)",
            // 6: inactive; the user is responsible.
            "INSERT INTO d_Deltaker (Id, KontaktId, Aktiv, Deleted) VALUES (6, 16, FALSE, FALSE)",
            "INSERT INTO d_Deltaker_Ansvarlig (DeltakerId, AnsvarligId) VALUES (6, 100)",
            // 7: agreement without a department, the other staff member responsible.
            "INSERT INTO d_Deltaker (Id, KontaktId, Aktiv, Deleted) VALUES (7, 17, TRUE, FALSE)",
            "INSERT INTO d_Deltaker_Ansvarlig (DeltakerId, AnsvarligId) VALUES (7, 200)",
            "INSERT INTO d_Avtale (DeltakerId, AvdelingId, Deleted) VALUES (7, NULL, FALSE)",

            "INSERT INTO d_Kontakt (Id, EierId, Deleted) VALUES (1, 100, NULL)",
            "INSERT INTO d_Kontakt (Id, EierId, Deleted) VALUES (2, 200, FALSE)",
            "INSERT INTO d_Kontakt (Id, EierId, Deleted) VALUES (3, NULL, NULL)",
            "INSERT INTO d_Kontakt (Id, EierId, Deleted) VALUES (4, 100, TRUE)",
            "INSERT INTO d_Kontakt (Id, EierId, Deleted) VALUES (5, 0, NULL)",
        }, &feil);
        QVERIFY2(ok, qPrintable(feil));
    }

    void loadsRulesOfOneGroup()
    {
        const auto regler = TilgangLaster::les(base.db(), 1);
        QVERIFY(regler);
        // Group 1 has exactly the two rows with ids 1 and 2.
        QCOMPARE(regler->size(), 2);

        const TTilgang &tom = regler->at(0);
        QCOMPARE(tom.Modul, QStringLiteral("SDT"));
        QCOMPARE(tom.Avdeling, -1);
        QCOMPARE(tom.Eier, -2);
        // Missing module rights deny, missing detail rights grant.
        QVERIFY(!tom.Vis && !tom.Ny && !tom.Slett && !tom.Rediger);
        QVERIFY(tom.Logg && tom.Tiltak && tom.Bakgrunn && tom.Diagnose && tom.Fraver);

        const TTilgang &satt = regler->at(1);
        QCOMPARE(satt.Modul, QStringLiteral("-1"));
        QVERIFY(satt.Vis && !satt.Ny && satt.Slett && !satt.Rediger);
        QVERIFY(!satt.Logg && satt.Tiltak && !satt.Bakgrunn && satt.Diagnose && !satt.Fraver);
    }

    void loadsInWrittenOrder()
    {
        const auto regler = TilgangLaster::les(base.db(), 2);
        QVERIFY(regler);
        QCOMPARE(regler->size(), 2);
        QCOMPARE(regler->at(0).Modul, QStringLiteral("SDT"));
        QCOMPARE(regler->at(1).Modul, QStringLiteral("SKO"));
    }

    void ruleWithoutScopeGrantsNothing()
    {
        // Group 4's single rule has NULL department and owner. It loads, but it grants nothing for
        // specific (0), own (-2) or all (-1) scopes.
        const auto regler = TilgangLaster::les(base.db(), 4);
        QVERIFY(regler);
        QCOMPARE(regler->size(), 1);
        TilgangsRegler t(*regler, 0, 0);
        QVERIFY(!t.harTilgang("SDT", -2, -2));
        QVERIFY(!t.harTilgang("SDT", 0, 0));
        QVERIFY(!t.harTilgang("SDT", -1, -1));
    }

    void loadsManyRules()
    {
        QStringList setninger;
        // Adds rules S10 to S34 to group 3, which had none.
        for (int i = 0; i < 25; ++i)
            setninger << QStringLiteral("INSERT INTO d_Tilgang (GruppeId, ModulSkjema, Avdeling, Eier, Vis) VALUES (3, 'S%1', -1, -1, TRUE)").arg(10 + i);
        QString feil;
        QVERIFY2(base.kjor(setninger, &feil), qPrintable(feil));
        const auto regler = TilgangLaster::les(base.db(), 3);
        QVERIFY(regler);
        QCOMPARE(regler->size(), 25);
        // The last rule, stored as S34, grants the check for V34. The lookup does not tell the
        // first letter apart, just as the VDT and VKO rules below open the same lists as SDT and
        // SKO.
        QVERIFY(TilgangsRegler(*regler, EgenAvdeling, EgenPerson).harTilgang("V34", -2, -2));
    }

    // A group in the recycle bin grants nothing, whatever its rules say.
    void deletedGroupGrantsNothing()
    {
        // Rule 50 belongs to group 5, but the group is deleted, so nothing loads.
        const auto regler = TilgangLaster::les(base.db(), 5);
        QVERIFY(regler);
        QVERIFY(regler->isEmpty());
        QVERIFY(!TilgangsRegler(*regler, EgenAvdeling, EgenPerson).harTilgang("SKO", -1, -1));
    }

    void emptyGroupIsNoFailure()
    {
        // An unknown group gives an empty list, not an absent value, so callers can tell it apart
        // from a failed read.
        const auto regler = TilgangLaster::les(base.db(), 99);
        QVERIFY(regler);
        QVERIFY(regler->isEmpty());
    }

    void visibleParticipants_data()
    {
        QTest::addColumn<QList<TTilgang>>("regler");
        QTest::addColumn<bool>("bareAktive");
        QTest::addColumn<QList<int>>("synlige");

        // Every live participant except 4 (deleted) appears. The user is responsible for 1 and 6.
        // Only participant 5 has a live agreement in department 3, since participant 3's
        // agreements are all deleted. No participant is both the user's own and in department 3,
        // so that row is empty.
        QTest::newRow("all departments, all owners")
            << QList<TTilgang>{regel("SDT", -1, -1)} << false << QList<int>{1, 2, 3, 5, 6, 7};
        QTest::newRow("own records")
            << QList<TTilgang>{regel("VDT", -1, -2)} << false << QList<int>{1, 6};
        QTest::newRow("own department")
            << QList<TTilgang>{regel("SDT", -2, -1)} << false << QList<int>{5};
        QTest::newRow("own department and own records")
            << QList<TTilgang>{regel("SDT", -2, -2)} << false << QList<int>{};
        // Department 5 holds only participant 1's agreement. Staff 200 is responsible for 1, 3, 5
        // and 7.
        QTest::newRow("a named department")
            << QList<TTilgang>{regel("SDT", 5, -1)} << false << QList<int>{1};
        QTest::newRow("the other staff member's records")
            << QList<TTilgang>{regel("SDT", -1, 200)} << false << QList<int>{1, 3, 5, 7};
        QTest::newRow("all modules, all owners")
            << QList<TTilgang>{regel("-1", -1, -1)} << false << QList<int>{1, 2, 3, 5, 6, 7};
        // A module rule overrides an all-modules rule ("-1") both ways: its denial closes
        // everything, and its grant opens everything despite the all-modules denial.
        QTest::newRow("module denied over all modules")
            << QList<TTilgang>{regel("-1", -1, -1), regel("SDT", -1, -1, false)} << false << QList<int>{};
        QTest::newRow("module grants all under an all-modules denial")
            << QList<TTilgang>{regel("-1", -1, -1, false), regel("SDT", -1, -1)} << false << QList<int>{1, 2, 3, 5, 6, 7};
        QTest::newRow("no rules") << QList<TTilgang>{} << false << QList<int>{};
        // Participant 2 has Aktiv NULL and is still listed, so NULL counts as active; participant
        // 6 (FALSE) drops out.
        QTest::newRow("active only, own records")
            << QList<TTilgang>{regel("SDT", -1, -2)} << true << QList<int>{1};
        QTest::newRow("active only, all")
            << QList<TTilgang>{regel("SDT", -1, -1)} << true << QList<int>{1, 2, 3, 5, 7};
    }
    void visibleParticipants()
    {
        QFETCH(QList<TTilgang>, regler);
        QFETCH(bool, bareAktive);
        QFETCH(QList<int>, synlige);

        const TilgangsRegler t(regler, EgenAvdeling, EgenPerson);
        const auto funnet = TilgangDeltakere::finn(base.db(), t,
                                                   bareAktive ? TilgangDeltakere::Utvalg::BareAktive : TilgangDeltakere::Utvalg::Alle);
        QVERIFY(funnet);
        QCOMPARE(*funnet, synlige);

        // The list makes a condition that selects exactly those rows.
        const QString betingelse = IdBetingelse::iListe(QStringLiteral("Id"), *funnet);
        // Counting with the built condition must give the list's own length, so iListe and finn
        // agree on the ids.
        QCOMPARE(base.tall(QStringLiteral("SELECT COUNT(*) FROM d_Deltaker WHERE ") + betingelse), synlige.size());
    }

    void visibleContacts_data()
    {
        QTest::addColumn<QList<TTilgang>>("regler");
        QTest::addColumn<int>("kontaktId");
        QTest::addColumn<QList<int>>("synlige");

        // Contact 4 is deleted. Contacts 3 (no owner) and 5 (owner 0) still show when all owners
        // are allowed.
        QTest::newRow("all owners") << QList<TTilgang>{regel("SKO", -1, -1)} << EgenPerson << QList<int>{1, 2, 3, 5};
        QTest::newRow("own contacts") << QList<TTilgang>{regel("VKO", -1, -2)} << EgenPerson << QList<int>{1};
        // A participant-module rule opens no contacts: the modules are kept apart.
        QTest::newRow("participant rule does not open contacts") << QList<TTilgang>{regel("SDT", -1, -1)} << EgenPerson << QList<int>{};
        // A contact without an owner is nobody's, not the unlinked user's (whose own value is 0).
        QTest::newRow("unlinked user, own contacts") << QList<TTilgang>{regel("SKO", -1, -2)} << 0 << QList<int>{5};
    }
    void visibleContacts()
    {
        QFETCH(QList<TTilgang>, regler);
        QFETCH(int, kontaktId);
        QFETCH(QList<int>, synlige);

        // The user's staff id comes from the data row, so the unlinked case passes 0.
        const auto funnet = TilgangKontakter::finn(base.db(), TilgangsRegler(regler, EgenAvdeling, kontaktId));
        QVERIFY(funnet);
        QCOMPARE(*funnet, synlige);
    }

    // The loading frames itself in the log; a failed read leaves the end out.
    void loadingIsLogged_data()
    {
        QTest::addColumn<bool>("feiler");
        QTest::addColumn<QStringList>("linjer");
        const QString start = QStringLiteral("Registrere brukertilgang og programregistrering startet");
        QTest::newRow("loaded") << false << QStringList{start, QStringLiteral("Registrere brukertilgang ferdig")};
        QTest::newRow("failed") << true << QStringList{start};
    }

    void loadingIsLogged()
    {
        QFETCH(bool, feiler);
        QFETCH(QStringList, linjer);
        // A database without tables, so the read fails.
        SkisseDatabase tom;
        Loggfanger logg;
        // The log level is set before loading so the start and end lines reach the captured log.
        prog().LoggNiva = 3;
        QCOMPARE(TilgangLaster::les(feiler ? tom.db() : base.db(), 1).has_value(), !feiler);
        QStringList tekster;
        for (const QString &linje : logg.linjer)
            if (linje.contains(QStringLiteral("brukertilgang")))
                tekster << linje.section(QLatin1Char(' '), 4);
        QCOMPARE(tekster, linjer);
    }

    void failureIsNotAnEmptyList()
    {
        SkisseDatabase tom;
        // The rule grants everything, so each failure below can only come from the database.
        const TilgangsRegler t({regel("-1", -1, -1)}, EgenAvdeling, EgenPerson);
        // Each lookup returns an absent value on failure rather than an empty list, which would
        // read as "nothing visible".
        QVERIFY(!TilgangLaster::les(tom.db(), 1));
        QVERIFY(!TilgangDeltakere::finn(tom.db(), t));
        QVERIFY(!TilgangKontakter::finn(tom.db(), t));
    }

    void idCondition_data()
    {
        QTest::addColumn<QString>("kolonne");
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<QString>("betingelse");
        QTest::addColumn<int>("treff");

        // An empty list gives a condition that is always false, so it matches no rows instead of
        // producing invalid SQL.
        QTest::newRow("empty list matches nothing") << "Id" << QList<int>{} << "1=0" << 0;
        QTest::newRow("one id") << "Id" << QList<int>{3} << "Id IN (3)" << 1;
        // Participants have ids 1 to 7, so 1 and 5 match and 42 does not: two hits.
        QTest::newRow("several, qualified column") << "d.Id" << QList<int>{1, 5, 42} << "d.Id IN (1,5,42)" << 2;
        // Negative ids are written as plain numbers; -3 matches nothing and 2 matches one row.
        QTest::newRow("negative ids are numbers too") << "Id" << QList<int>{-3, 2} << "Id IN (-3,2)" << 1;
        // A column text that is not a plain or qualified name gives the always-false condition
        // rather than being placed in the SQL.
        QTest::newRow("column text that is not a name") << "Id) OR (1=1" << QList<int>{1} << "1=0" << 0;
        QTest::newRow("empty column") << "" << QList<int>{1} << "1=0" << 0;
    }
    void idCondition()
    {
        QFETCH(QString, kolonne);
        QFETCH(QList<int>, ids);
        QFETCH(QString, betingelse);
        QFETCH(int, treff);

        const QString tekst = IdBetingelse::iListe(kolonne, ids);
        QCOMPARE(tekst, betingelse);
        // The table is aliased d so the qualified column d.Id resolves in the test query.
        QCOMPARE(base.tall(QStringLiteral("SELECT COUNT(*) FROM d_Deltaker d WHERE ") + tekst), treff);
    }
};

QTEST_GUILESS_MAIN(TestTilgangsData)
#include "tst_tilgangsdata.moc"
