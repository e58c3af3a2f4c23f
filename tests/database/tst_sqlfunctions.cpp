/*
 * Exercises the SQL functions vt_inneholder, vt_upper, vt_ar, vt_maned, vt_idag and vt_naa on each
 * engine supplied by TestDatabase. It runs real statements through QSqlQuery and compares what
 * comes back. The vt_inneholder checks cover Norwegian letters in either case, % and _ in the
 * needle being matched as plain characters, and NULL input yielding neither true nor false. Date
 * checks write and read through SqlValue, so stored values are compared as QDate and QDateTime. A
 * last test installs the functions again on a PostgreSQL database that already has them.
 */
#include "foundation/sqlfunctions.h"
#include "foundation/sqlvalue.h"
#include "support/testdatabase.h"

#include <QtTest>

class TestSqlFunctions : public QObject
{
    Q_OBJECT
private slots:
    void contains_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("needle");
        QTest::addColumn<bool>("found");
        // name labels the row, text is the one stored value, needle is what is searched for, and
        // found says whether the single row must match.
        struct Case { const char *name, *text, *needle; bool found; };
        // "%" finds "50% rabatt" but not "50 rabatt", "_" behaves the same way, and "*" finds
        // nothing in "ab", so none of them acts as a wildcard. An empty needle matches any text.
        const Case cases[] = {
            {"ø finds Ø", "Ødegård", "ø", true},
            {"upper needle", "Ødegård", "ØDEG", true},
            {"æ and å", "Bjørn Ærlig-Åsen", "ærlig-å", true},
            {"absent", "Ødegård", "x", false},
            {"percent is literal", "50% rabatt", "%", true},
            {"percent matches nothing else", "50 rabatt", "%", false},
            {"underscore is literal", "a_b", "_", true},
            {"underscore matches nothing else", "ab", "_", false},
            {"star is literal", "ab", "*", false},
            {"empty needle", "hva som helst", "", true},
        };
        for (DbEngine e : TestDatabase::engines())
            for (const Case &c : cases)
                QTest::newRow(TestDatabase::rowName(QString::fromUtf8(c.name), e))
                    << e << QString::fromUtf8(c.text) << QString::fromUtf8(c.needle) << c.found;
    }
    void contains()
    {
        QFETCH(QString, text);
        QFETCH(QString, needle);
        QFETCH(bool, found);
        // The empty content leaves room for the scratch table k, which holds exactly one row.
        TILTAK_TEST_DATABASE(t, TestDatabase::Content::Empty);
        QSqlQuery q(t.db());
        QVERIFY(q.exec("CREATE TABLE k (navn VARCHAR(100))"));
        q.prepare("INSERT INTO k (navn) VALUES (?)");
        q.addBindValue(text);
        QVERIFY(q.exec());
        // With a single stored row the count is 1 when the needle is found and 0 when it is not.
        q.prepare("SELECT COUNT(*) FROM k WHERE vt_inneholder(navn, ?)");
        q.addBindValue(needle);
        QVERIFY2(q.exec() && q.next(), qPrintable(q.lastError().text()));
        QCOMPARE(q.value(0).toInt(), found ? 1 : 0);
    }

    // Written the way the lists will use it, on a real table and column.
    void searchContacts_data() { TestDatabase::addEngineRows(); }
    void searchContacts()
    {
        TILTAK_TEST_DATABASE(t);
        QSqlQuery q(t.db());
        // The table is cleared first, so only the four names inserted below can match.
        QVERIFY(q.exec("DELETE FROM d_Kontakt"));
        for (const char *name : {"Ødegård", "Sørbø", "Olsen", "Sand%vik"}) {
            q.prepare("INSERT INTO d_Kontakt (Etternavn) VALUES (?)");
            q.addBindValue(QString::fromUtf8(name));
            QVERIFY(q.exec());
        }
        // On a failed exec the lambda returns the error text as a one-item list, so the QCOMPARE
        // diff shows the error instead of an empty result.
        auto matches = [&q](const QString &needle) {
            QStringList out;
            q.prepare("SELECT Etternavn FROM d_Kontakt WHERE vt_inneholder(Etternavn, ?)");
            q.addBindValue(needle);
            if (!q.exec())
                return QStringList{q.lastError().text()};
            while (q.next())
                out << q.value(0).toString();
            out.sort();
            return out;
        };
        // "ø" matches the lower-case ø in Sørbø and the capital Ø in Ødegård. The sorted list puts
        // Sørbø first because QStringList::sort compares code points, and Ø comes after S.
        QCOMPARE(matches(QStringLiteral("ø")), (QStringList{QStringLiteral("Sørbø"), QStringLiteral("Ødegård")}));
        QCOMPARE(matches(QStringLiteral("%")), QStringList{QStringLiteral("Sand%vik")});
        // A NULL needle or text matches nothing, and NOT of it neither.
        QVERIFY(q.exec("SELECT COUNT(*) FROM d_Kontakt WHERE vt_inneholder(Fornavn, 'a') OR NOT vt_inneholder(Fornavn, 'a')") && q.next());
        QCOMPARE(q.value(0).toInt(), 0);
    }

    void upperCase_data() { TestDatabase::addEngineRows(); }
    void upperCase()
    {
        TILTAK_TEST_DATABASE(t, TestDatabase::Content::Empty);
        QSqlQuery q(t.db());
        q.prepare("SELECT vt_upper(?)");
        // Only the prefix is compared. ß has no single upper-case letter, so it may come out as SS
        // or stay as ß.
        q.addBindValue(QStringLiteral("ærøå straße"));
        QVERIFY2(q.exec() && q.next(), qPrintable(q.lastError().text()));
        QVERIFY2(q.value(0).toString().startsWith(QStringLiteral("ÆRØÅ STRA")), qPrintable(q.value(0).toString()));
        // NULL in must give NULL out, not an empty string.
        QVERIFY(q.exec("SELECT vt_upper(NULL)") && q.next());
        QVERIFY(q.value(0).isNull());
    }

    void yearAndMonth_data() { TestDatabase::addEngineRows(); }
    void yearAndMonth()
    {
        TILTAK_TEST_DATABASE(t);
        QSqlQuery q(t.db());
        q.prepare("INSERT INTO d_Logg (DatoFrist, DatoReg) VALUES (?, ?)");
        // The date and the time stamp sit on either side of the new year, so the expected year and
        // month differ between the two columns. A time stamp moved an hour or more back would read
        // as 2013 and 12.
        q.addBindValue(SqlValue::date(QDate(2013, 12, 31)));
        q.addBindValue(SqlValue::timestamp(QDateTime(QDate(2014, 1, 1), QTime(0, 30))));
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        q.prepare("INSERT INTO d_Logg (DatoFrist, DatoReg) VALUES (?, ?)");
        // Invalid QDate and QDateTime values go in through SqlValue; the second row must read back
        // NULL from both functions.
        q.addBindValue(SqlValue::date(QDate()));
        q.addBindValue(SqlValue::timestamp(QDateTime()));
        QVERIFY(q.exec());
        // ORDER BY Id returns the rows in insertion order, so the first row read is the dated one.
        QVERIFY(q.exec("SELECT vt_ar(DatoFrist), vt_maned(DatoFrist), vt_ar(DatoReg), vt_maned(DatoReg) "
                       "FROM d_Logg ORDER BY Id"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 2013);
        QCOMPARE(q.value(1).toInt(), 12);
        QCOMPARE(q.value(2).toInt(), 2014);
        QCOMPARE(q.value(3).toInt(), 1);
        QVERIFY(q.next());
        QVERIFY(q.value(0).isNull());
        QVERIFY(q.value(3).isNull());
    }

    void today_data() { TestDatabase::addEngineRows(); }
    void today()
    {
        TILTAK_TEST_DATABASE(t, TestDatabase::Content::Empty);
        QSqlQuery q(t.db());
        // A one-second margin on each side allows for clock granularity. The date may match either
        // end if the statement runs across midnight.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        QVERIFY2(q.exec("SELECT vt_idag(), vt_naa()") && q.next(), qPrintable(q.lastError().text()));
        const QDateTime after = QDateTime::currentDateTime().addSecs(1);
        const QDate day = SqlValue::toDate(q.value(0));
        QVERIFY(day == before.date() || day == after.date());
        const QDateTime now = SqlValue::toTimestamp(q.value(1));
        QVERIFY2(now >= before && now <= after, qPrintable(now.toString(Qt::ISODate)));
        // Usable in date arithmetic against stored dates.
        QVERIFY(q.exec("SELECT COUNT(*) FROM (SELECT vt_idag() AS d) x WHERE d >= '2014-01-01'") && q.next());
        QCOMPARE(q.value(0).toInt(), 1);
    }

    // The definitions run again on a database that has them (the init of a
    // database that had them from before, an upgrade).
    void postgresDefinitionsReplace()
    {
        // Built directly for PostgreSQL only. The test is skipped with TestDatabase's own reason
        // when it reports one.
        TestDatabase t(DbEngine::PostgreSQL);
        if (!t.skipReason().isEmpty())
            QSKIP(qPrintable(t.skipReason()));
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        QString error;
        // Installing over existing definitions must succeed; on failure error holds the engine's
        // message.
        QVERIFY2(SqlFunctions::installOnPostgres(t.db(), &error), qPrintable(error));
    }
};

QTEST_GUILESS_MAIN(TestSqlFunctions)
#include "tst_sqlfunctions.moc"
