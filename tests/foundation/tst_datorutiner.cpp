/*
 * Data-driven Qt tests for the date routines. They cover TilDato parsing typed dates against a
 * given today, hundreaarsvindu placing two-digit years, and SqlDato turning text or a date into a
 * bindable value, with a round trip through an in-memory SQLite table. They also cover NorskDato
 * rewriting month/day/year text, SisteIMnd, IPeriode and Ukedag. Each check pairs a _data slot,
 * which fills rows through QTest, with a slot of the same name that fetches the columns and
 * compares one call's result; QtTest runs the pair once per row.
 */
#include "foundation/datorutiner.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

// The fixed idag of 15 June 2025 makes results that depend on the current year, such as day-month
// input and two-digit years, the same on every run.
class TestDatorutiner : public QObject
{
    Q_OBJECT

    static QDate idag() { return QDate(2025, 6, 15); }

private slots:
    void tilDato_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QDate>("forventet");
        // Each pair is a typed text and the date TilDato must return when today is 15 June 2025;
        // an invalid QDate means the text must be rejected. The rows show two-digit years landing
        // in a window around today, so 45 gives 2045 and 46 gives 1946. Three-digit years,
        // trailing letters, leading signs, doubled or extra separators and impossible days all
        // fail.
        const QList<std::pair<const char *, QDate>> tilfeller = {
            {"05.03.2014", QDate(2014, 3, 5)},
            {"5.3.2014", QDate(2014, 3, 5)},
            {"5,3,2014", QDate(2014, 3, 5)},
            {"5/3/2014", QDate(2014, 3, 5)},
            {"  05.03.2014 ", QDate(2014, 3, 5)},
            {"0503", QDate(2025, 3, 5)},       // ddmm: this year
            {"5.3", QDate(2025, 3, 5)},
            {"5.3.", QDate(2025, 3, 5)},
            {"050314", QDate(2014, 3, 5)},     // ddmmyy
            {"050345", QDate(2045, 3, 5)},     // 20 years ahead is still this century
            {"050346", QDate(1946, 3, 5)},     // beyond that it is the last
            {"01.01.00", QDate(2000, 1, 1)},
            {"1.1.5", QDate(2005, 1, 1)},
            {"29.02.2016", QDate(2016, 2, 29)},
            {"29.02.2015", QDate()},
            {"32.01.2014", QDate()},
            {"05.13.2014", QDate()},
            {"0.1.2014", QDate()},
            {"", QDate()},
            {"abc", QDate()},
            {"05.03.14x", QDate()},
            {"05.03.201", QDate()},            // three-digit years are typing errors
            {"12345", QDate()},
            {"5..2014", QDate()},
            {"1.2.3.4", QDate()},
            {"-5.3.2014", QDate()},
        };
        for (const auto &[tekst, dato] : tilfeller)
            QTest::newRow(tekst[0] ? tekst : "tom") << QString::fromUtf8(tekst) << dato;
    }
    void tilDato()
    {
        QFETCH(QString, tekst);
        QFETCH(QDate, forventet);
        // Passing the fixed today instead of the real one keeps the year filled in for ddmm and
        // the century chosen for yy independent of when the test runs.
        QCOMPARE(TilDato(tekst, idag()), forventet);
    }

    void tilDatoWindowFollowsToday()
    {
        // With today in 2031, yy 50 is 19 years ahead and stays in 2050, while 52 is 21 years
        // ahead and falls back to 1952. The window moves with the given today rather than using a
        // fixed pivot.
        QCOMPARE(TilDato(QStringLiteral("010150"), QDate(2031, 1, 1)), QDate(2050, 1, 1));
        QCOMPARE(TilDato(QStringLiteral("010152"), QDate(2031, 1, 1)), QDate(1952, 1, 1));
        // hundreaarsvindu takes a two-digit year and today: in 2079, 99 gives 2099 and 00 gives
        // 2000 because 2100 is 21 years ahead, but from 2080 00 gives 2100, exactly 20 ahead.
        QCOMPARE(hundreaarsvindu(99, QDate(2079, 1, 1)), 2099);
        QCOMPARE(hundreaarsvindu(0, QDate(2079, 1, 1)), 2000);
        QCOMPARE(hundreaarsvindu(0, QDate(2080, 1, 1)), 2100);
    }

    void sqlDatoFromText_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QDate>("forventet"); // invalid: the parse must fail
        QTest::newRow("full") << QStringLiteral("05.03.2014") << QDate(2014, 3, 5);
        QTest::newRow("no zeros") << QStringLiteral("5.3.2014") << QDate(2014, 3, 5);
        // SqlDato on text is stricter than TilDato: the two-digit year, the non-existent 31 April
        // and the month-first order all give no value.
        QTest::newRow("two-digit year") << QStringLiteral("05.03.14") << QDate();
        QTest::newRow("not a day") << QStringLiteral("31.04.2014") << QDate();
        QTest::newRow("us order") << QStringLiteral("3/5/2014") << QDate();
        QTest::newRow("empty") << QString() << QDate();
    }
    void sqlDatoFromText()
    {
        QFETCH(QString, tekst);
        QFETCH(QDate, forventet);
        // SqlDato on text returns an empty optional on a failed parse, otherwise a QVariant
        // holding the date. Presence must match the expected date's validity, and the date is
        // compared only when present.
        const std::optional<QVariant> verdi = SqlDato(tekst);
        QCOMPARE(verdi.has_value(), forventet.isValid());
        if (verdi)
            QCOMPARE(verdi->toDate(), forventet);
    }

    // The bound value must reach the database as a date, and the empty date
    // as NULL rather than as an empty text.
    void sqlDatoBindsDateOrNull()
    {
        // The empty date becomes a null QVariant that still has the QDate meta type, so the driver
        // receives a typed NULL.
        QVERIFY(SqlDato(QDate()).isNull());
        QCOMPARE(SqlDato(QDate()).metaType(), QMetaType::fromType<QDate>());
        QCOMPARE(SqlDato(QDate(2014, 3, 5)).toDate(), QDate(2014, 3, 5));
        {
            // A named connection on an in-memory SQLite database keeps this test off the default
            // connection. The inner block destroys db and q before removeDatabase, which expects
            // no live handles to the connection.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("datoer"));
            db.setDatabaseName(QStringLiteral(":memory:"));
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("CREATE TABLE t (Id INTEGER, Dato DATE)")));
            QVERIFY(q.prepare(QStringLiteral("INSERT INTO t (Id, Dato) VALUES (?, ?)")));
            q.addBindValue(1);
            q.addBindValue(SqlDato(QDate(2014, 3, 5)));
            QVERIFY(q.exec());
            q.addBindValue(2);
            q.addBindValue(SqlDato(QDate()));
            QVERIFY(q.exec());
            // Finding row 1 through an equality with a bound SqlDato shows that stored and bound
            // dates match. Finding row 2 through IS NULL shows the empty date was stored as NULL,
            // and the final next proves no other row matched.
            QVERIFY(q.prepare(QStringLiteral("SELECT Id FROM t WHERE Dato = ?")));
            q.addBindValue(SqlDato(QDate(2014, 3, 5)));
            QVERIFY(q.exec() && q.next());
            QCOMPARE(q.value(0).toInt(), 1);
            QVERIFY(q.exec(QStringLiteral("SELECT Id FROM t WHERE Dato IS NULL")) && q.next());
            QCOMPARE(q.value(0).toInt(), 2);
            QVERIFY(!q.next());
        }
        QSqlDatabase::removeDatabase(QStringLiteral("datoer"));
    }

    void norskDato_data()
    {
        QTest::addColumn<QString>("mdy");
        QTest::addColumn<QString>("forventet");
        // NorskDato turns month/day/year into day.month.year without leading zeros, so 3/5/2014
        // becomes 5.3.2014. Text with fewer than two slashes gives an empty string.
        QTest::newRow("plain") << QStringLiteral("3/5/2014") << QStringLiteral("5.3.2014");
        QTest::newRow("two digits") << QStringLiteral("12/24/2014") << QStringLiteral("24.12.2014");
        QTest::newRow("no slash") << QStringLiteral("05.03.2014") << QString();
        QTest::newRow("one slash") << QStringLiteral("3/5") << QString();
        QTest::newRow("empty") << QString() << QString();
    }
    void norskDato()
    {
        QFETCH(QString, mdy);
        QFETCH(QString, forventet);
        QCOMPARE(NorskDato(mdy), forventet);
    }

    void sisteIMnd_data()
    {
        QTest::addColumn<QDate>("dato");
        QTest::addColumn<QDate>("forventet");
        QTest::newRow("leap february") << QDate(2016, 2, 10) << QDate(2016, 2, 29);
        QTest::newRow("february") << QDate(2015, 2, 1) << QDate(2015, 2, 28);
        QTest::newRow("december") << QDate(2014, 12, 31) << QDate(2014, 12, 31);
        QTest::newRow("april") << QDate(2014, 4, 1) << QDate(2014, 4, 30);
        // An invalid date yields an invalid date rather than a month end.
        QTest::newRow("empty") << QDate() << QDate();
    }
    void sisteIMnd()
    {
        QFETCH(QDate, dato);
        QFETCH(QDate, forventet);
        QCOMPARE(SisteIMnd(dato), forventet);
    }

    void iPeriode_data()
    {
        // IPeriode takes the end before the start, then the date to test. Both bounds are
        // inclusive, and a missing start or end puts no date inside the period.
        QTest::addColumn<QDate>("til");
        QTest::addColumn<QDate>("fra");
        QTest::addColumn<QDate>("dato");
        QTest::addColumn<bool>("forventet");
        const QDate fra(2014, 1, 1);
        const QDate til(2014, 12, 31);
        QTest::newRow("first day") << til << fra << fra << true;
        QTest::newRow("last day") << til << fra << til << true;
        QTest::newRow("inside") << til << fra << QDate(2014, 6, 1) << true;
        QTest::newRow("day before") << til << fra << fra.addDays(-1) << false;
        QTest::newRow("day after") << til << fra << til.addDays(1) << false;
        QTest::newRow("no start") << til << QDate() << QDate(2014, 6, 1) << false;
        QTest::newRow("no end") << QDate() << fra << QDate(2014, 6, 1) << false;
    }
    void iPeriode()
    {
        QFETCH(QDate, til);
        QFETCH(QDate, fra);
        QFETCH(QDate, dato);
        QFETCH(bool, forventet);
        QCOMPARE(IPeriode(til, fra, dato), forventet);
    }

    void ukedag_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("forventet");
        // Ukedag counts Sunday as 0 and wraps by seven, so 7 is Sunday and 15 is Monday; a
        // negative number gives an empty name.
        const QList<std::pair<int, const char *>> tilfeller = {
            {0, "søndag"}, {1, "mandag"}, {2, "tirsdag"}, {3, "onsdag"}, {4, "torsdag"},
            {5, "fredag"}, {6, "lørdag"}, {7, "søndag"}, {15, "mandag"}, {-1, ""},
        };
        for (const auto &[n, navn] : tilfeller)
            QTest::addRow("%d", n) << n << QString::fromUtf8(navn);
    }
    void ukedag()
    {
        QFETCH(int, n);
        QFETCH(QString, forventet);
        QCOMPARE(Ukedag(n), forventet);
    }
};

// Creates a QCoreApplication, which is enough for QtSql, and runs every slot. The moc include
// supplies the meta-object for a QObject class defined in a .cpp file.
QTEST_GUILESS_MAIN(TestDatorutiner)
#include "tst_datorutiner.moc"
