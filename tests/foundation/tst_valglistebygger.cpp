/*
 * Tests Valglistebygger, which turns a text of semicolon-separated key and text pairs into
 * Valgposter and builds a whole item list from that text, an open query and a statement. Each test
 * function gets a fresh database holding three departments with ids 1 to 3, made in init and
 * dropped in cleanup. par is checked on its own through data rows. bygg is checked for the order
 * of its sources and for named bind values. It is also checked for returning a result that tests
 * false, and logging once, when its statement fails.
 */
#include "testdatabase.h"

#include "foundation/valglistebygger.h"

#include <QSqlQuery>
#include <QtTest>

// Lets Valgposter travel as QVariant test data, which QTest::addColumn and QFETCH need.
Q_DECLARE_METATYPE(Valgposter)

// The items a combo box is filled with: head pairs, an open query from its
// current row, a statement, tail pairs, in that order.
class TestValglistebygger : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> base;

    // Builds the expected list from literal pairs, reading the text as UTF-8 so names such as Øst
    // compare equal to what the database returns.
    static Valgposter poster(std::initializer_list<std::pair<int, const char *>> liste)
    {
        Valgposter p;
        for (const auto &[id, tekst] : liste)
            p.append({id, QString::fromUtf8(tekst)});
        return p;
    }

private slots:
    void init()
    {
        // A new database per test function, so inserts in one function never reach another.
        base = std::make_unique<TestDatabase>();
        QVERIFY(base->kjor(QStringLiteral(
            "CREATE TABLE d_Avdeling (Id INTEGER PRIMARY KEY, Navn VARCHAR(50));\n"
            "INSERT INTO d_Avdeling VALUES (1, 'Øst');\n"
            "INSERT INTO d_Avdeling VALUES (2, 'Vest');\n"
            "INSERT INTO d_Avdeling VALUES (3, 'Nord')")));
    }
    // Drops the database object after each function; the next init makes a new one.
    void cleanup() { base.reset(); }

    void par_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<Valgposter>("svar");
        // An empty text gives an empty list, not one empty pair.
        QTest::newRow("empty") << "" << Valgposter{};
        QTest::newRow("two pairs") << "-1;Alle avdelinger;-2;Egne avdelinger"
                                   << poster({{-1, "Alle avdelinger"}, {-2, "Egne avdelinger"}});
        // A trailing key without its text still yields an item, with an empty text.
        QTest::newRow("key without text") << "0;Ingen;5" << poster({{0, "Ingen"}, {5, ""}});
        // A key followed by an empty text keeps that empty text.
        QTest::newRow("empty text kept") << "7;" << poster({{7, ""}});
    }
    void par()
    {
        QFETCH(QString, tekst);
        QFETCH(Valgposter, svar);
        QCOMPARE(Valglistebygger::par(tekst), svar);
    }

    void byggInOrder_data()
    {
        QTest::addColumn<int>("forbi");        // rows of the open query already passed; -1: no query
        QTest::addColumn<QString>("sql");
        QTest::addColumn<Valgposter>("svar");
        const QString alle = QStringLiteral("SELECT Id, Navn FROM d_Avdeling ORDER BY Id");
        // No query, so the list is the head pair, the three departments by Id from the statement,
        // then the tail pair.
        QTest::newRow("pairs and statement") << -1 << alle
                                             << poster({{-1, "Alle"}, {1, "Øst"}, {2, "Vest"}, {3, "Nord"}, {0, "Ingen"}});
        // With forbi 2, two next() calls leave the query on the row with Id 2, so Vest and Nord
        // come from it; the row under the cursor is included.
        QTest::newRow("query from its current row") << 2 << QString()
                                                    << poster({{-1, "Alle"}, {2, "Vest"}, {3, "Nord"}, {0, "Ingen"}});
        // Right after exec the query stands before its first row, so all three rows are read from
        // it.
        QTest::newRow("query before its first row") << 0 << QString()
                                                    << poster({{-1, "Alle"}, {1, "Øst"}, {2, "Vest"}, {3, "Nord"}, {0, "Ingen"}});
        // Four next() calls on three rows leave the query past its end; it adds nothing and the
        // statement supplies all the departments.
        QTest::newRow("query at its end, then statement") << 4 << alle
                                                          << poster({{-1, "Alle"}, {1, "Øst"}, {2, "Vest"}, {3, "Nord"}, {0, "Ingen"}});
        // No query and an empty statement leave only the head and tail pairs.
        QTest::newRow("only pairs") << -1 << QString() << poster({{-1, "Alle"}, {0, "Ingen"}});
    }
    void byggInOrder()
    {
        QFETCH(int, forbi);
        QFETCH(QString, sql);
        QFETCH(Valgposter, svar);
        QSqlQuery sporring(base->db());
        if (forbi >= 0) {
            QVERIFY(sporring.exec(QStringLiteral("SELECT Id, Navn FROM d_Avdeling ORDER BY Id")));
            for (int i = 0; i < forbi; ++i)
                sporring.next();
        }
        // A null query pointer means no query source; the statement is empty in the query cases,
        // so each row is counted once.
        const auto poster = Valglistebygger::bygg(base->db(), sql, forbi >= 0 ? &sporring : nullptr,
                                                  QStringLiteral("-1;Alle"), QStringLiteral("0;Ingen"));
        QVERIFY(poster);
        QCOMPARE(*poster, svar);
    }

    void byggBindsValuesAndReportsFailure()
    {
        // The named placeholder :n is bound from the map key n; empty head and tail texts add no
        // items, leaving only Vest.
        const auto vest = Valglistebygger::bygg(base->db(), QStringLiteral("SELECT Id, Navn FROM d_Avdeling WHERE Navn = :n"),
                                                nullptr, {}, {}, QVariantMap{{QStringLiteral("n"), QStringLiteral("Vest")}});
        QVERIFY(vest);
        QCOMPARE(*vest, poster({{2, "Vest"}}));

        // TestLogg catches log output while the failing call runs; exactly one line is expected
        // from it.
        TestLogg logg(1);
        QVERIFY(!Valglistebygger::bygg(base->db(), QStringLiteral("SELECT Id, Navn FROM finnes_ikke"), nullptr,
                                       QStringLiteral("-1;Alle"), {}));
        QCOMPARE(logg.tekster().size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestValglistebygger)
#include "tst_valglistebygger.moc"
