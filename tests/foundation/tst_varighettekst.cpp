/*
 * Tests VarighetTekst, which writes the span between two dates as Norwegian text in years (år),
 * months (mnd), weeks (uke/uker) and days (dag/dager). A table of cases pins exact texts,
 * including those without a valid start and those with no positive span. A second test sweeps many
 * periods. It checks that the written parts, added back onto the start in their written order,
 * land exactly on the end. The call takes the end date first and the start second.
 */
#include "foundation/varighettekst.h"

#include <QtTest>

class TestVarighetTekst : public QObject
{
    Q_OBJECT

private slots:
    void tekst_data()
    {
        QTest::addColumn<QDate>("fra");
        QTest::addColumn<QDate>("til");
        QTest::addColumn<QString>("forventet");
        // Each tuple is row name, start, end and expected text. An end that is missing, or not
        // after the start, reads Løpende, while an invalid start gives an empty text. The 365-day
        // calendar year 2014 is expected as 11 mnd, 4 uker og 3 dager, whereas the 366 days of
        // 2016 read 1 år. Parts are joined by commas with og before the last.
        const QList<std::tuple<const char *, QDate, QDate, const char *>> tilfeller = {
            {"same day", QDate(2014, 3, 5), QDate(2014, 3, 5), "Løpende"},
            {"til before fra", QDate(2014, 3, 5), QDate(2014, 3, 4), "Løpende"},
            {"no end", QDate(2014, 3, 5), QDate(), "Løpende"},
            {"no start", QDate(), QDate(2014, 3, 5), ""},
            {"one day", QDate(2014, 3, 5), QDate(2014, 3, 6), "1 dag"},
            {"six days", QDate(2014, 3, 5), QDate(2014, 3, 11), "6 dager"},
            {"one week", QDate(2014, 3, 5), QDate(2014, 3, 12), "1 uke"},
            {"week and a day", QDate(2014, 3, 5), QDate(2014, 3, 13), "1 uke og 1 dag"},
            {"fourteen days", QDate(2014, 3, 5), QDate(2014, 3, 19), "2 uker"},
            {"years months days", QDate(2012, 1, 1), QDate(2014, 4, 6), "2 år, 3 mnd og 5 dager"},
            {"365 days", QDate(2014, 1, 1), QDate(2015, 1, 1), "11 mnd, 4 uker og 3 dager"},
            {"366 days", QDate(2016, 1, 1), QDate(2017, 1, 1), "1 år"},
            {"year and a day", QDate(2016, 1, 1), QDate(2017, 1, 2), "1 år og 1 dag"},
            {"all parts", QDate(2016, 1, 1), QDate(2017, 3, 10), "1 år, 2 mnd, 1 uke og 2 dager"},
            {"month and week", QDate(2014, 2, 1), QDate(2014, 3, 8), "1 mnd og 1 uke"},
            // Two 31-day months are 62 days: two elapsed months would pass the end.
            {"july and august", QDate(2014, 7, 1), QDate(2014, 8, 31), "1 mnd, 4 uker og 2 dager"},
            {"july to september", QDate(2014, 7, 1), QDate(2014, 9, 1), "2 mnd"},
        };
        // The first tuple element names the data row.
        for (const auto &[navn, fra, til, tekst] : tilfeller)
            QTest::newRow(navn) << fra << til << QString::fromUtf8(tekst);
    }
    void tekst()
    {
        QFETCH(QDate, fra);
        QFETCH(QDate, til);
        QFETCH(QString, forventet);
        // End date first, start date second.
        QCOMPARE(VarighetTekst(til, fra), forventet);
    }

    // Whatever the dates, the parts add up to the period and none is negative.
    void partsAddUpOverAYear()
    {
        const QDate start(2015, 11, 1);
        // Captures a count and a unit from each part; uker and dager are tried before uke and dag
        // so the whole word is captured.
        static const QRegularExpression del(QStringLiteral("(\\d+) (år|mnd|uker|uke|dager|dag)"));
        // Lengths from 1 to 799 days, so the text is never Løpende and the longest spans pass two
        // years.
        for (int lengde = 1; lengde < 800; ++lengde) {
            // Eighteen starts a week apart from 1 November 2015, so the periods cross the leap day
            // of February 2016 and months of differing lengths.
            for (int skift = 0; skift < 120; skift += 7) {
                const QDate fra = start.addDays(skift);
                const QDate til = fra.addDays(lengde);
                const QString tekst = VarighetTekst(til, fra);
                // Rebuilds the end from the text: years and months by calendar steps, weeks as
                // seven days, anything else as days.
                QDate d = fra;
                auto it = del.globalMatch(tekst);
                while (it.hasNext()) {
                    const auto m = it.next();
                    const int n = m.captured(1).toInt();
                    const QString enhet = m.captured(2);
                    // A written part never has the count 0.
                    QVERIFY2(n > 0, qPrintable(tekst));
                    if (enhet == QStringLiteral("år"))
                        d = d.addYears(n);
                    else if (enhet == QStringLiteral("mnd"))
                        d = d.addMonths(n);
                    else if (enhet.startsWith(QStringLiteral("uke")))
                        d = d.addDays(7 * n);
                    else
                        d = d.addDays(n);
                }
                // On a mismatch the message shows both dates in ISO form and the produced text.
                QVERIFY2(d == til, qPrintable(fra.toString(Qt::ISODate) + QLatin1Char(' ') + til.toString(Qt::ISODate)
                                               + QStringLiteral(": ") + tekst));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestVarighetTekst)
#include "tst_varighettekst.moc"
