/*
 * Tests the helpers behind saved selections and filtered lists. LagredeUtvalg reads the saved
 * selections of the user's group for one screen and maps a selection's page name to a tab index.
 * Filtertekst swaps the WHERE clause of query text or fills in a <hvor> placeholder. SqlBetingelse
 * builds a parameterized search condition, and the database test runs it through ErstattHvor,
 * prepare and bind. Radposisjon finds the row to return to after a refresh, and ForsinketRadvalg
 * holds back opening a row until keyboard movement stops.
 */
#include "support/skissedatabase.h"

#include "foundation/filtertekst.h"
#include "shell/forsinketradvalg.h"
#include "shell/lagredeutvalg.h"
#include "shell/radposisjon.h"
#include "foundation/sqlbetingelse.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {

// Keeps the list order, so comparisons check sort order as well as membership.
QList<int> ider(const QList<TUtvalg> &utvalg)
{
    QList<int> i;
    for (const TUtvalg &u : utvalg)
        i << u.Id;
    return i;
}

}

class TestUtvalg : public QObject
{
    Q_OBJECT

private slots:
    void lagredeUtvalgForBrukerensGruppe()
    {
        SkisseDatabase t;
        QString feil;
        // User 1 is in group 1, user 2 in group 2, and user 3 has no group; group 1 lists 10 with
        // Sorter 2 and 11 with Sorter 1, plus 12, which belongs to another screen.
        QVERIFY2(t.kjor({"CREATE TABLE d_Bruker (Id INTEGER PRIMARY KEY, GruppeUtvalg INTEGER)",
                         "CREATE TABLE d_Gruppe_Utvalg_Rad (Id INTEGER PRIMARY KEY, GruppeId INTEGER, UtvalgId INTEGER, Sorter INTEGER)",
                         "CREATE TABLE s_Utvalg (Id INTEGER PRIMARY KEY, Skjema VARCHAR(50), Tekst VARCHAR(100), "
                         "Utvalg VARCHAR(50), SQL TEXT, Merknad VARCHAR(250), FokusFelt VARCHAR(50))",
                         "INSERT INTO d_Bruker VALUES (1, 1), (2, 2), (3, NULL)",
                         "INSERT INTO s_Utvalg VALUES (10, 'DeltakerVelger', 'Aktive ', 'tabsNavn', 'SELECT * FROM d_Deltaker <hvor>', 'Bare aktive', 'txtSok')",
                         "INSERT INTO s_Utvalg VALUES (11, 'DeltakerVelger', 'Alle', 'tabsAvansert', 'SELECT 1', NULL, NULL)",
                         "INSERT INTO s_Utvalg VALUES (12, 'KontaktVelger', 'Kontakter', 'tabsNavn', 'SELECT 2', NULL, NULL)",
                         "INSERT INTO s_Utvalg VALUES (13, 'DeltakerVelger', 'Gruppe 2', 'tabsNavn', 'SELECT 3', NULL, NULL)",
                         "INSERT INTO d_Gruppe_Utvalg_Rad VALUES (1, 1, 10, 2), (2, 1, 11, 1), (3, 1, 12, 1), (4, 2, 13, 1)"},
                        &feil),
                 qPrintable(feil));

        const std::optional<QList<TUtvalg>> u1 = LagredeUtvalg::les(t.db(), 1, "DeltakerVelger");
        QVERIFY(u1);
        // Ordered by the group's Sorter, so 11 (1) comes before 10 (2).
        QCOMPARE(ider(*u1), QList<int>({11, 10})); // the group's order
        // 'Aktive ' is expected back trimmed.
        const TUtvalg forventet {10, "Aktive", "tabsNavn", "SELECT * FROM d_Deltaker <hvor>", "Bare aktive", "txtSok"};
        QCOMPARE(u1->at(1), forventet);
        QCOMPARE(ider(*LagredeUtvalg::les(t.db(), 1, "KontaktVelger")), QList<int>({12}));
        QCOMPARE(ider(*LagredeUtvalg::les(t.db(), 2, "DeltakerVelger")), QList<int>({13}));
        // A user with a NULL group gets an empty list, not a failure.
        QVERIFY(LagredeUtvalg::les(t.db(), 3, "DeltakerVelger")->isEmpty());
        // The screen name is passed as a value, so a quote in it matches nothing and widens
        // nothing.
        QVERIFY(LagredeUtvalg::les(t.db(), 1, "DeltakerVelger' OR '1'='1")->isEmpty());

        QVERIFY(t.kjor({"DROP TABLE s_Utvalg"}));
        // With the table gone the read fails and gives an empty optional, unlike the empty list
        // above.
        QVERIFY(!LagredeUtvalg::les(t.db(), 1, "DeltakerVelger"));
    }

    void sideForUtvalg_data()
    {
        QTest::addColumn<QString>("utvalg");
        QTest::addColumn<int>("side");
        QTest::newRow("named") << "tabsAvansert" << 1;
        QTest::newRow("any case") << "TABSAVANSERT" << 1;
        // An unknown or empty page name falls back to page 0, and with no pages the result is -1.
        QTest::newRow("unknown page gives the first") << "tabsFinnesIkke" << 0;
        QTest::newRow("empty gives the first") << "" << 0;
    }

    void sideForUtvalg()
    {
        QFETCH(QString, utvalg);
        QTEST(LagredeUtvalg::sideFor({"tabsNavn", "tabsAvansert"}, utvalg), "side");
        QCOMPARE(LagredeUtvalg::sideFor({}, utvalg), -1);
    }

    void settFilter_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("betingelse");
        QTest::addColumn<QString>("forventet");

        // The old WHERE clause is dropped up to the tail or the end, and the new condition is
        // joined with one blank.
        QTest::newRow("where replaced, no tail")
            << "SELECT * FROM d_Logg_Vedlegg where 1=0" << "WHERE LoggId = :id"
            << "SELECT * FROM d_Logg_Vedlegg WHERE LoggId = :id";
        // The tail starts at the line break before ORDER BY, which is kept with it; the break
        // before WHERE goes with the old clause.
        QTest::newRow("order by after a line break keeps it")
            << "SELECT * FROM d_Grupper\nWHERE Aktiv = TRUE\nORDER BY Tekst" << "WHERE Id > 0"
            << "SELECT * FROM d_Grupper WHERE Id > 0\nORDER BY Tekst";
        QTest::newRow("order by without where")
            << "SELECT * FROM d_Grupper ORDER BY Tekst" << "WHERE Id > 0"
            << "SELECT * FROM d_Grupper WHERE Id > 0 ORDER BY Tekst";
        // GROUP BY starts the tail when both are present, so the ORDER BY after it stays too.
        QTest::newRow("group by wins over order by")
            << "SELECT Tekst, COUNT(*) FROM t WHERE a = 1 GROUP BY Tekst ORDER BY Tekst" << "WHERE b = 2"
            << "SELECT Tekst, COUNT(*) FROM t WHERE b = 2 GROUP BY Tekst ORDER BY Tekst";
        QTest::newRow("keywords in any case")
            << "select * from t where a = 1 order by b" << "WHERE c = 3" << "select * from t WHERE c = 3 order by b";
        // A WHERE at the very start is not found, so the condition is appended; the semicolon cuts
        // off " x".
        QTest::newRow("text beginning with WHERE has none")
            << "WHERE a = 1; x" << "WHERE b = 2" << "WHERE a = 1 WHERE b = 2";
        QTest::newRow("semicolon ends the head") << "SELECT * FROM t;" << "WHERE b = 2" << "SELECT * FROM t WHERE b = 2";
        QTest::newRow("plain text") << "SELECT * FROM t" << "WHERE b = 2" << "SELECT * FROM t WHERE b = 2";
        // An empty condition removes the old clause and leaves the blank before it.
        QTest::newRow("empty condition") << "SELECT * FROM t WHERE a = 1" << "" << "SELECT * FROM t ";
        // WHERE followed by a line break is not taken as the keyword.
        QTest::newRow("keyword needs its blank")
            << "SELECT * FROM t WHERE\na = 1" << "WHERE b = 2" << "SELECT * FROM t WHERE\na = 1 WHERE b = 2";
    }

    void settFilter()
    {
        QFETCH(QString, sql);
        QFETCH(QString, betingelse);
        QTEST(Filtertekst::SettFilter(sql, betingelse), "forventet");
    }

    // The tail is kept whole, however long the query.
    void settFilterLangHale()
    {
        // 3000 column names give a tail of tens of thousands of characters.
        const QString hale = QStringLiteral(" ORDER BY ") + QStringList(3000, QStringLiteral("Kolonne")).join(", ");
        const QString ny = Filtertekst::SettFilter(QStringLiteral("SELECT * FROM t WHERE a = 1") + hale, "WHERE b = 2");
        QCOMPARE(ny, QStringLiteral("SELECT * FROM t WHERE b = 2") + hale);
    }

    void erstattHvor_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("forventet");
        QTest::newRow("lower") << "SELECT * FROM d <hvor> ORDER BY a" << "SELECT * FROM d WHERE x = :hvor1 ORDER BY a";
        QTest::newRow("upper") << "SELECT * FROM d <HVOR>" << "SELECT * FROM d WHERE x = :hvor1";
        // Every occurrence is replaced, whatever its case.
        QTest::newRow("mixed, twice") << "<Hvor> UNION <hVOR>" << "WHERE x = :hvor1 UNION WHERE x = :hvor1";
        QTest::newRow("none") << "SELECT 1" << "SELECT 1";
    }

    void erstattHvor()
    {
        QFETCH(QString, sql);
        QTEST(Filtertekst::ErstattHvor(sql, "WHERE x = :hvor1"), "forventet");
    }

    void sokeBetingelse()
    {
        SqlBetingelse b;
        QVERIFY(b.hvor().isEmpty());
        // A blank search succeeds but adds no condition.
        QVERIFY(b.leggTilSok({"k.Fornavn", "Etternavn"}, "  "));
        QVERIFY(b.tom()); // a blank search adds nothing
        QVERIFY(b.leggTilSok({"k.Fornavn", "Etternavn"}, " O'Brien "));
        b.leggTil("k.Aktiv = " + b.nyParameter(true));
        // The search text is trimmed, each column gets its own parameter inside an OR group, and
        // later conditions are joined with AND, going on to :hvor3.
        QCOMPARE(b.hvor(), QStringLiteral("WHERE (vt_inneholder(k.Fornavn, :hvor1) OR vt_inneholder(Etternavn, :hvor2)) "
                                          "AND k.Aktiv = :hvor3"));
        QCOMPARE(b.verdier(), (QVariantMap {{":hvor1", "O'Brien"}, {":hvor2", "O'Brien"}, {":hvor3", true}}));

        // Column names are written by the program; anything else is refused.
        SqlBetingelse feil;
        // Only plain names, with at most one dot, are allowed; an empty column list is refused
        // too, and refusals add nothing.
        QVERIFY(!feil.leggTilSok({"Navn); DROP TABLE d_Kontakt; --"}, "x"));
        QVERIFY(!feil.leggTilSok({"a.b.c"}, "x"));
        QVERIFY(!feil.leggTilSok({}, "x"));
        QVERIFY(feil.tom());
    }

    void sokIDatabasen_data()
    {
        QTest::addColumn<QString>("sok");
        QTest::addColumn<QList<int>>("treff");

        // vt_inneholder treats % and _ as plain characters and ignores case, including Ø and Å; an
        // empty search adds no condition, so row 8, with all columns NULL, is found.
        QTest::newRow("apostrophe") << "'" << QList<int>({1});
        QTest::newRow("injection text is just text") << "x' OR '1'='1" << QList<int>();
        QTest::newRow("percent is literal") << "%" << QList<int>({2});
        QTest::newRow("underscore is literal") << "_" << QList<int>({5});
        QTest::newRow("ø finds Ø and ø") << QString::fromUtf8("ø") << QList<int>({4, 7});
        QTest::newRow("upper case finds lower") << QString::fromUtf8("ÅS") << QList<int>({3});
        QTest::newRow("across columns") << "nordmann" << QList<int>({7});
        QTest::newRow("empty finds all") << "" << QList<int>({1, 2, 3, 4, 5, 6, 7, 8});
    }

    void sokIDatabasen()
    {
        QFETCH(QString, sok);
        SkisseDatabase t;
        // Registers the SQL functions the search condition calls, such as vt_inneholder.
        QVERIFY(t.registrerFunksjoner());
        QString feil;
        QVERIFY2(t.kjor({"CREATE TABLE d_Kontakt (Id INTEGER PRIMARY KEY, Fornavn VARCHAR(50), Etternavn VARCHAR(50))",
                         "INSERT INTO d_Kontakt VALUES (1, 'Sean', 'O''Brien'), (2, '100% Sikker', 'AS'), "
                         "(3, 'Åse', 'Ås'), (4, 'Øystein', 'Berg'), (5, 'per_olsen', NULL), (6, 'perXolsen', NULL), "
                         "(7, 'Bjørn', 'Nordmann'), (8, NULL, NULL)"},
                        &feil),
                 qPrintable(feil));

        SqlBetingelse b;
        QVERIFY(b.leggTilSok({"Fornavn", "Etternavn"}, sok));
        const QString sql = Filtertekst::ErstattHvor("SELECT Id FROM d_Kontakt <hvor> ORDER BY Id", b.hvor());
        QSqlQuery q(t.db());
        QVERIFY2(q.prepare(sql), qPrintable(q.lastError().text()));
        b.bind(q);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        QList<int> funnet;
        while (q.next())
            funnet << q.value(0).toInt();
        QTEST(funnet, "treff");
        // The injection row must leave all eight rows in place.
        QCOMPARE(t.verdi("SELECT COUNT(*) FROM d_Kontakt").toInt(), 8);
    }

    void radEtterOppdatering_data()
    {
        QTest::addColumn<QList<int>>("ider");
        QTest::addColumn<QVariant>("husket");
        QTest::addColumn<int>("rad");

        // The remembered Id gives its index; a missing or unreadable Id gives row 0, and an empty
        // list gives -1.
        QTest::newRow("still there") << QList<int>({4, 7, 9}) << QVariant(7) << 1;
        QTest::newRow("deleted elsewhere") << QList<int>({4, 9}) << QVariant(7) << 0;
        QTest::newRow("no current record") << QList<int>({4, 9}) << QVariant() << 0;
        QTest::newRow("unreadable id") << QList<int>({4, 9}) << QVariant("abc") << 0;
        QTest::newRow("empty list") << QList<int>() << QVariant(7) << -1;
    }

    void radEtterOppdatering()
    {
        QFETCH(QList<int>, ider);
        QFETCH(QVariant, husket);
        QTEST(Radposisjon::radFor(ider, Radposisjon::idFra(husket)), "rad");
    }

    // Arrow keys held down open only the row the cursor comes to rest on.
    void forsinketRadvalg()
    {
        // 250 ms must pass after the last move before a row opens.
        ForsinketRadvalg v(250);
        QVERIFY(!v.klar(0));
        v.flyttet(1, 0);
        v.flyttet(2, 30);
        v.flyttet(3, 60);
        QVERIFY(!v.klar(200)); // still moving: 60 + 250 not reached
        // The last move was at 60, so 60 + 250 = 310 is the first time it is ready.
        QCOMPARE(v.klar(310), std::optional<int>(3));
        QVERIFY(!v.klar(400)); // opened once

        // Back to the same row: nothing new to open.
        v.flyttet(4, 1000);
        v.flyttet(3, 1100);
        // Row 3 was the last one opened, so coming back to it leaves nothing pending.
        QVERIFY(!v.klar(1400));
        QVERIFY(!v.venter());

        // A click opens at once and cancels the pending move.
        v.flyttet(5, 2000);
        // Opening 6 at once drops the pending move to 5 and makes 6 the open row.
        v.apnet(6);
        QVERIFY(!v.klar(3000));
        v.flyttet(6, 4000);
        QVERIFY(!v.klar(4300));
        v.flyttet(7, 5000);
        // Exactly 5000 + 250 is enough: the wait is inclusive.
        QCOMPARE(v.klar(5250), std::optional<int>(7));
    }
};

QTEST_GUILESS_MAIN(TestUtvalg)
#include "tst_utvalg.moc"
