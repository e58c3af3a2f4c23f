/*
 * Checks Helligdager's Easter-based calendar against fixed answers. paaskedag must return the
 * right Easter Sunday for known years. forAr must return a year's holidays as dated, named entries
 * in date order. Both must give no answer at all for a year before the Gregorian calendar.
 */
#include "participants/helligdager.h"

#include <QtTest>

// The Norwegian public holidays, from Easter.
class tst_helligdager : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs a year with its Easter Sunday. The 2008 row lies one day after the earliest
    // date Easter Sunday can fall on, and the 2038 row on the latest, so the extremes of the
    // calculation are covered.
    void paaske_data();
    void paaske();
    void helligdager2026();
    void fjernAr();
};

void tst_helligdager::paaske_data()
{
    QTest::addColumn<int>("ar");
    QTest::addColumn<QDate>("paaskedag");
    QTest::newRow("2000") << 2000 << QDate(2000, 4, 23);
    QTest::newRow("2008, tidlig") << 2008 << QDate(2008, 3, 23);
    QTest::newRow("2024") << 2024 << QDate(2024, 3, 31);
    QTest::newRow("2025") << 2025 << QDate(2025, 4, 20);
    QTest::newRow("2038, sen") << 2038 << QDate(2038, 4, 25);
    QTest::newRow("2026") << 2026 << QDate(2026, 4, 5);
}

void tst_helligdager::paaske()
{
    QFETCH(int, ar);
    QFETCH(QDate, paaskedag);
    QCOMPARE(Helligdager::paaskedag(ar), paaskedag);
    // In Qt, dayOfWeek 7 is Sunday, so every expected date in the table is itself checked to be a
    // Sunday.
    QCOMPARE(paaskedag.dayOfWeek(), 7);
}

void tst_helligdager::helligdager2026()
{
    QStringList linjer;
    // The list follows the Easter offsets. Skjærtorsdag and Langfredag fall 3 and 2 days before
    // Første påskedag, and Andre påskedag 1 day after. Kristi himmelfartsdag falls 39 days after,
    // and the two pinsedager 49 and 50 days after. The fixed-date holidays sit between them in
    // date order.
    for (const Helligdag &h : Helligdager::forAr(2026))
        linjer << h.dato.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char(' ') + h.navn;
    QCOMPARE(linjer, (QStringList {
                         QStringLiteral("01.01.2026 Nyttårsdag"),
                         QStringLiteral("02.04.2026 Skjærtorsdag"),
                         QStringLiteral("03.04.2026 Langfredag"),
                         QStringLiteral("05.04.2026 Første påskedag"),
                         QStringLiteral("06.04.2026 Andre påskedag"),
                         QStringLiteral("01.05.2026 Arbeidernes dag"),
                         QStringLiteral("14.05.2026 Kristi himmelfartsdag"),
                         QStringLiteral("17.05.2026 Grunnlovsdag"),
                         QStringLiteral("24.05.2026 Første pinsedag"),
                         QStringLiteral("25.05.2026 Andre pinsedag"),
                         QStringLiteral("25.12.2026 Første juledag"),
                         QStringLiteral("26.12.2026 Andre juledag"),
                     }));
}

void tst_helligdager::fjernAr()
{
    // Before the Gregorian calendar there is no answer rather than a wrong one.
    QVERIFY(!Helligdager::paaskedag(1500).isValid());
    // An invalid Easter date yields an empty list rather than dates counted from an invalid day.
    QVERIFY(Helligdager::forAr(1500).isEmpty());
    // 2007: Ascension Day on 17 May; both holidays are listed.
    QCOMPARE(Helligdager::forAr(2007).size(), 12);
}

QTEST_GUILESS_MAIN(tst_helligdager)
#include "tst_helligdager.moc"
