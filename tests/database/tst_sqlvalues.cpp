/*
 * Checks that values written through SqlValue and read back through its to-functions come through
 * each engine unchanged. The values covered are four-decimal money amounts, logical flags
 * including NULL, dates, time stamps and times, and Unicode text. insertReturningId appends
 * RETURNING Id to an insert, binds the values by position and yields the new key, or -1 with a
 * warning. ids collects the first column of every remaining row of a query. Other tests pin that
 * date ranges compare by calendar, that SQL sums of money stay exact, and that a deleted highest
 * key is not handed out again.
 */
#include "foundation/sqlvalue.h"
#include "support/testdatabase.h"

#include <QtTest>

namespace {

int insertReturningId(QSqlQuery &q, const QString &sql, const QVariantList &values)
{
    // The statement must be a single INSERT without its own RETURNING clause, since one is
    // appended here.
    q.prepare(sql + " RETURNING Id");
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    // Callers treat a key above zero as success, so -1 fails their checks, and the warning shows
    // the statement and the engine error.
    if (!q.exec() || !q.next()) {
        qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return -1;
    }
    return q.value(0).toInt();
}

// Reads from the query's current position onward, so call it straight after exec; the rows are
// consumed.
QList<int> ids(QSqlQuery &q)
{
    QList<int> out;
    while (q.next())
        out << q.value(0).toInt();
    return out;
}

} // namespace

class TestSqlValues : public QObject
{
    Q_OBJECT
private slots:
    void moneyRoundTrips_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("amount");
        for (DbEngine e : TestDatabase::engines())
            for (const char *a : {"1234.5678", "0.0001", "-37.5", "0", "123456789012.3456"})
                QTest::newRow(TestDatabase::rowName(QString::fromLatin1(a), e)) << e << QString::fromLatin1(a);
    }
    void moneyRoundTrips()
    {
        QFETCH(QString, amount);
        TILTAK_TEST_DATABASE(t);
        // Every amount in the table parses, so the result is dereferenced without a check.
        const Decimal4 value = *Decimal4::parse(amount);
        QSqlQuery q(t.db());
        const int id = insertReturningId(q, "INSERT INTO d_DeltakerTimer (TimerArbeid) VALUES (?)", {SqlValue::money(value)});
        QVERIFY(id > 0);
        q.prepare("SELECT TimerArbeid FROM d_DeltakerTimer WHERE Id = ?");
        q.addBindValue(id);
        QVERIFY(q.exec() && q.next());
        // Comparing as text also checks the scale, for example "0.0001" must not come back as
        // "1E-4" or "0.0001000".
        QCOMPARE(SqlValue::toMoney(q.value(0)).toString(), value.toString());
        // A bound amount compares equal to the stored one.
        q.prepare("SELECT COUNT(*) FROM d_DeltakerTimer WHERE TimerArbeid = ?");
        q.addBindValue(SqlValue::money(value));
        QVERIFY(q.exec() && q.next());
        QCOMPARE(q.value(0).toInt(), 1);
    }

    // Ten-thousandths added up in SQL stay exact once read.
    void moneySumsStayExact_data() { TestDatabase::addEngineRows(); }
    void moneySumsStayExact()
    {
        TILTAK_TEST_DATABASE(t);
        QSqlQuery q(t.db());
        // Seven rows of 0.1001 must sum to exactly "0.7007" once the total is read.
        for (int i = 0; i < 7; ++i)
            QVERIFY(insertReturningId(q, "INSERT INTO d_DeltakerTimer (AnsattId, TimerArbeid) VALUES (1, ?)",
                                      {SqlValue::money(*Decimal4::parse("0.1001"))}) > 0);
        QVERIFY(q.exec("SELECT SUM(TimerArbeid) FROM d_DeltakerTimer WHERE AnsattId = 1") && q.next());
        QCOMPARE(SqlValue::toMoney(q.value(0)).toString(), QStringLiteral("0.7007"));
    }

    void logicalReads_data() { TestDatabase::addEngineRows(); }
    void logicalReads()
    {
        TILTAK_TEST_DATABASE(t);
        QSqlQuery q(t.db());
        // A null QVariant of type bool binds as SQL NULL.
        const QVariant null = QVariant(QMetaType::fromType<bool>());
        const int unset = insertReturningId(q, "INSERT INTO d_Grupper (Tekst, Deleted) VALUES ('uten', ?)", {null});
        const int no = insertReturningId(q, "INSERT INTO d_Grupper (Tekst, Deleted) VALUES ('nei', ?)", {SqlValue::logical(false)});
        const int yes = insertReturningId(q, "INSERT INTO d_Grupper (Tekst, Deleted) VALUES ('ja', ?)", {SqlValue::logical(true)});
        QVERIFY(unset > 0 && no > 0 && yes > 0);

        QVERIFY(q.exec("SELECT Id, Deleted FROM d_Grupper ORDER BY Id"));
        QMap<int, bool> read;
        while (q.next())
            read[q.value(0).toInt()] = SqlValue::toLogical(q.value(1));
        // Each default is the opposite of the expected value, so a key missing from the map fails
        // the comparison.
        QCOMPARE(read.value(unset, true), false);
        QCOMPARE(read.value(no, true), false);
        QCOMPARE(read.value(yes, false), true);
        QVERIFY(q.exec("SELECT Deleted FROM d_Grupper WHERE Id = " + QString::number(unset)) && q.next());
        // The second argument of toLogical is what NULL reads as: the NULL row gives false above
        // and true here.
        QCOMPARE(SqlValue::toLogical(q.value(0), true), true);

        // The filter every list uses: NULL and false count as not deleted.
        QVERIFY(q.exec("SELECT Id FROM d_Grupper WHERE Deleted = FALSE OR Deleted IS NULL ORDER BY Id"));
        QCOMPARE(ids(q), (QList<int>{unset, no}));
        QVERIFY(q.exec("SELECT Id FROM d_Grupper WHERE Deleted = TRUE"));
        QCOMPARE(ids(q), QList<int>{yes});
    }

    void dateRanges_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QList<int>>("expected");
        // The fixture's agreements start on these days, ids 1 to 6 in this order.
        for (DbEngine e : TestDatabase::engines()) {
            // Both ends of the range are inclusive: 2014-01-01 and 2014-01-31 give positions 3 and
            // 4.
            QTest::newRow(TestDatabase::rowName("one month", e)) << e << QDate(2014, 1, 1) << QDate(2014, 1, 31) << QList<int>{3, 4};
            QTest::newRow(TestDatabase::rowName("across new year", e)) << e << QDate(2013, 12, 31) << QDate(2014, 1, 1) << QList<int>{2, 3};
            QTest::newRow(TestDatabase::rowName("across month end", e)) << e << QDate(2014, 1, 31) << QDate(2014, 2, 1) << QList<int>{4, 5};
            // The range runs from September to October, two months whose numbers have different
            // digit counts. Only the start on 2014-10-02 falls inside it.
            QTest::newRow(TestDatabase::rowName("10th before 9th month", e)) << e << QDate(2014, 9, 1) << QDate(2014, 10, 31) << QList<int>{6};
            QTest::newRow(TestDatabase::rowName("empty", e)) << e << QDate(2015, 1, 1) << QDate(2015, 12, 31) << QList<int>{};
        }
    }
    void dateRanges()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QList<int>, expected);
        TILTAK_TEST_DATABASE(t);
        QSqlQuery q(t.db());
        // Existing agreements are removed, so only the six starts below can match.
        QVERIFY(q.exec("DELETE FROM d_Avtale"));
        const QList<QDate> starts{QDate(2013, 12, 1), QDate(2013, 12, 31), QDate(2014, 1, 1),
                                  QDate(2014, 1, 31), QDate(2014, 2, 1), QDate(2014, 10, 2)};
        QList<int> keyOf;
        for (const QDate &d : starts)
            keyOf << insertReturningId(q, "INSERT INTO d_Avtale (DatoFra) VALUES (?)", {SqlValue::date(d)});
        q.prepare("SELECT Id FROM d_Avtale WHERE DatoFra >= ? AND DatoFra <= ? ORDER BY DatoFra");
        q.addBindValue(SqlValue::date(from));
        q.addBindValue(SqlValue::date(to));
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        QList<int> got;
        // Each key is mapped back to its 1-based place in starts, so the expected lists do not
        // depend on the key values. A key not found maps to 0.
        for (int id : ids(q))
            got << keyOf.indexOf(id) + 1;
        QCOMPARE(got, expected);
    }

    void datesAndTimesRoundTrip_data() { TestDatabase::addEngineRows(); }
    void datesAndTimesRoundTrip()
    {
        TILTAK_TEST_DATABASE(t);
        QSqlQuery q(t.db());
        const QDate date(2014, 3, 9);
        const QDateTime stamp(QDate(2014, 7, 1), QTime(0, 30, 0)); // summer time, just after midnight
        // The last second of a day in winter time, to pair with the summer stamp above.
        const QDateTime winter(QDate(2014, 1, 15), QTime(23, 59, 59));
        const QTime time(8, 15, 0);
        const int id = insertReturningId(q, "INSERT INTO d_Logg (DatoFrist, DatoReg, DatoEndret, TidStart, DatoSlutt) VALUES (?, ?, ?, ?, ?)",
                                         {SqlValue::date(date), SqlValue::timestamp(stamp), SqlValue::timestamp(winter),
                                          SqlValue::time(time), SqlValue::date(QDate())});
        QVERIFY(id > 0);
        QVERIFY(q.exec("SELECT DatoFrist, DatoReg, DatoEndret, TidStart, DatoSlutt FROM d_Logg WHERE Id = " + QString::number(id)));
        QVERIFY(q.next());
        QCOMPARE(SqlValue::toDate(q.value(0)), date);
        QCOMPARE(SqlValue::toTimestamp(q.value(1)), stamp);
        QCOMPARE(SqlValue::toTimestamp(q.value(2)), winter);
        QCOMPARE(SqlValue::toTime(q.value(3)), time);
        QVERIFY(q.value(4).isNull());
        // Reading NULL through toDate gives an invalid date.
        QVERIFY(!SqlValue::toDate(q.value(4)).isValid());
    }

    // Deleting the row with the highest key and inserting again gives a new
    // key, so nothing that pointed at the deleted row points at the new one.
    void deletedTopKeyIsNeverReused_data() { TestDatabase::addEngineRows(); }
    void deletedTopKeyIsNeverReused()
    {
        TILTAK_TEST_DATABASE(t);
        QSqlQuery q(t.db());
        int top = 0;
        // After the loop, top is the key of the third, highest row.
        for (int i = 0; i < 3; ++i)
            top = insertReturningId(q, "INSERT INTO d_Kontakt (Etternavn) VALUES (?)", {QStringLiteral("Nr %1").arg(i)});
        QVERIFY(top > 0);
        QVERIFY(q.exec("DELETE FROM d_Kontakt WHERE Id = " + QString::number(top)));
        const int next = insertReturningId(q, "INSERT INTO d_Kontakt (Etternavn) VALUES (?)", {QStringLiteral("Ny")});
        // The new key must be above the deleted one, not equal to it.
        QVERIFY(next > top);
        // Also after every row is gone.
        QVERIFY(q.exec("DELETE FROM d_Kontakt"));
        // Emptying the table must not reset the key counter either: the next key still exceeds
        // next.
        QVERIFY(insertReturningId(q, "INSERT INTO d_Kontakt (Etternavn) VALUES (?)", {QStringLiteral("Tom")}) > next);
    }

    // Text goes in and out as Unicode and is never padded.
    void textIsKeptAsWritten_data() { TestDatabase::addEngineRows(); }
    void textIsKeptAsWritten()
    {
        TILTAK_TEST_DATABASE(t);
        QSqlQuery q(t.db());
        // Mixes æ, Ø and Å with a hyphen, so any change in encoding or padding shows up in the
        // comparison.
        const QString name = QStringLiteral("Ærlig Øystein-Åsen");
        // PostNr is text, so the leading zero of "0150" must survive.
        const int id = insertReturningId(q, "INSERT INTO d_Kontakt (Etternavn, PostNr) VALUES (?, ?)", {name, QStringLiteral("0150")});
        QVERIFY(q.exec("SELECT Etternavn, PostNr, Fornavn FROM d_Kontakt WHERE Id = " + QString::number(id)) && q.next());
        QCOMPARE(q.value(0).toString(), name);
        QCOMPARE(q.value(1).toString(), QStringLiteral("0150"));
        // Fornavn was never set; toText reads the NULL as an empty string.
        QCOMPARE(SqlValue::toText(q.value(2)), QString());
    }
};

QTEST_GUILESS_MAIN(TestSqlValues)
#include "tst_sqlvalues.moc"
