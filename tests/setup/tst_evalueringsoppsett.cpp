/*
 * Tests the model that reads one evaluation's categories and questions into rows of three text
 * columns: category, question and kind of answer. Each test seeds tables through `kjor`, calls
 * `les` with an evaluation id, and compares the flattened rows from `linjer` with an expected
 * list. A `QAbstractItemModelTester` watches the model during the reads, so row inserts and resets
 * must stay consistent. The second test drops a table between two reads to check what a failing
 * query leaves behind.
 */
#include "support/testdatabase.h"

#include "setup/evalueringsoppsett.h"

#include "foundation/dbconnection.h"

#include <QAbstractItemModelTester>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {

// Runs one statement with positional binds in list order. It returns false if prepare fails
// (without a warning) or if exec fails (logging the driver's error), so a `QVERIFY` around it
// stops the test at the first bad insert.
bool kjor(const QSqlDatabase &db, const QString &sql, const QVariantList &verdier = {})
{
    QSqlQuery q(db);
    if (!q.prepare(sql))
        return false;
    for (const QVariant &v : verdier)
        q.addBindValue(v);
    if (!q.exec()) {
        qWarning() << q.lastError().text();
        return false;
    }
    return true;
}

using Linje = QStringList; // kategori, spørsmål, resultat

// Reads columns 0 to 2 of every row through the default display role, so empty cells come back as
// empty strings.
QList<Linje> linjer(const Evalueringsoppsett &o)
{
    QList<Linje> l;
    for (int r = 0; r < o.rowCount(); ++r)
        l << Linje {o.index(r, 0).data().toString(), o.index(r, 1).data().toString(), o.index(r, 2).data().toString()};
    return l;
}

}

class TestEvalueringsoppsett : public QObject
{
    Q_OBJECT

private slots:
    // Two evaluations: the first's categories by their sort key (not by id
    // or name), each category named on its first line only, questions by
    // their sort key with their kind of answer, a category without
    // questions on a line of its own; nothing of the other evaluation.
    void kategorierOgSporsmal_data() { TestDatabase::addEngineRows(); }
    void kategorierOgSporsmal()
    {
        TILTAK_TEST_DATABASE(t);
        const QSqlDatabase db = t.db();
        QVERIFY(kjor(db, QStringLiteral("INSERT INTO d_Eval_Verdi_Type (Id, Navn) VALUES (1, 'Skala'), (2, 'Tekst')")));
        QVERIFY(kjor(db, QStringLiteral("INSERT INTO d_Eval_Felt (Id, Navn) VALUES (1, 'Oppstart'), (2, 'Avslutning')")));
        QVERIFY(kjor(db, QStringLiteral("INSERT INTO d_Eval_Kategori (Id, Eval_FeltId, Navn, Sortering) VALUES "
                                        "(1, 1, 'Mål', '2'), (2, 1, 'Arbeidsevne', '1'), (3, 1, 'Tom', '3'), "
                                        "(4, 2, 'Annen', '1')")));
        QVERIFY(kjor(db, QStringLiteral("INSERT INTO d_Eval_Sporsmal (Id, Eval_KategoriId, Sporsmal, Sortering, "
                                        "Eval_Verdi_TypeId) VALUES "
                                        "(1, 2, 'Tempo', '2', 1), (2, 2, 'Presis', '1', 1), (3, 1, 'Ønsket arbeid', '1', 2), "
                                        "(4, 4, 'Skal ikke vises', '1', 1), (5, 1, 'Uten type', '2', NULL)")));

        // Expected order: Arbeidsevne (Id 2, Sortering '1') comes before Mål (Id 1, '2'). Its
        // questions follow their own keys, so Presis ('1') comes before Tempo ('2'). Category 4
        // belongs to evaluation 2 and must not appear.
        Evalueringsoppsett o(t.connection().connectionName());
        QAbstractItemModelTester tester(&o, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(o.les(1));
        // "Uten type" has a NULL answer kind and shows an empty third column. "Tom" has no
        // questions and still gets one line with empty question and kind.
        const QList<Linje> forventet {
            {"Arbeidsevne", "Presis", "Skala"}, {"", "Tempo", "Skala"}, {"Mål", "Ønsket arbeid", "Tekst"},
            {"", "Uten type", ""}, {"Tom", "", ""},
        };
        QCOMPARE(linjer(o), forventet);
        // An id with no categories still reads successfully and clears the earlier rows.
        QVERIFY(o.les(99));
        QCOMPARE(o.rowCount(), 0);

        // The list's query: every evaluation by name in Norwegian order.
        QVERIFY(kjor(db, QStringLiteral("INSERT INTO d_Eval_Felt (Id, Navn) VALUES (3, 'Åpen'), (4, 'Øving')")));
        QSqlQuery q(db);
        // `grunnSql` holds a `<hvor>` placeholder for a filter; replacing it with nothing gives
        // the unfiltered list. Column 1 holds the name.
        QVERIFY2(q.exec(Evalueringsoppsett::grunnSql().replace(QStringLiteral("<hvor>"), QString())),
                 qPrintable(q.lastError().text()));
        QStringList navn;
        while (q.next())
            navn << q.value(1).toString().trimmed();
        // Norwegian order puts Ø before Å, while plain code-point order would give Å (U+00C5)
        // before Ø (U+00D8).
        QCOMPARE(navn, QStringList({"Avslutning", "Oppstart", "Øving", "Åpen"}));
    }

    // A query that fails leaves no lines and keeps the reason.
    void feilGirIngenLinjer()
    {
        // Runs on SQLite only, not on every engine like the test above.
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        // A category with no questions gives exactly one row, which proves the first read worked.
        QVERIFY(kjor(t.db(), QStringLiteral("INSERT INTO d_Eval_Kategori (Id, Eval_FeltId, Navn) VALUES (1, 1, 'A')")));
        Evalueringsoppsett o(t.connection().connectionName());
        QVERIFY(o.les(1));
        QCOMPARE(o.rowCount(), 1);
        // With the question table gone, the query fails. `les` must then return false, drop the
        // row it held and keep a non-empty error text.
        QVERIFY(kjor(t.db(), QStringLiteral("DROP TABLE d_Eval_Sporsmal")));
        QVERIFY(!o.les(1));
        QCOMPARE(o.rowCount(), 0);
        QVERIFY(!o.feil().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestEvalueringsoppsett)
#include "tst_evalueringsoppsett.moc"
