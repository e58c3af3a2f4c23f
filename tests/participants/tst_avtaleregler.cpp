/*
 * Table-driven Qt tests of the agreement rules that need no database. They cover status from start
 * and end dates at a given moment, the duration text, the post percentage from weekly hours,
 * picking weekly hours among dated assignments, history lines for changed text and date fields,
 * and whether an agreement is active on a day. Each *_data slot adds rows whose columns the slot
 * of the same name reads with QFETCH, so column names and types must match exactly. Every date is
 * fixed around 15 May 2024, so results do not depend on the day the tests run.
 */
#include "participants/aktivavtale.h"
#include "participants/avtalehistorikk.h"
#include "participants/avtalestatus.h"
#include "participants/stillingsprosent.h"

#include "foundation/varighettekst.h"

#include <QtTest>

// The rules an agreement is shown and judged by, without a database.
class tst_avtaleregler : public QObject
{
    Q_OBJECT

private slots:
    void status_data();
    void status();
    void varighet_data();
    void varighet();
    void prosent_data();
    void prosent();
    void timerPrUke();
    void historikklinje_data();
    void historikklinje();
    void datolinje_data();
    void datolinje();
    void aktiv_data();
    void aktiv();
};

void tst_avtaleregler::status_data()
{
    QTest::addColumn<QDate>("fra");
    QTest::addColumn<QDate>("til");
    QTest::addColumn<int>("status");
    // A fixed day, not the current date: status() computes at 10:30 on this same day, so each row
    // is relative to 15 May 2024. For example, "starter i morgen" starts 16 May and is Planlagt.
    const QDate idag(2024, 5, 15);
    QTest::newRow("starter i morgen") << idag.addDays(1) << QDate() << int(Avtalestatus::Planlagt);
    QTest::newRow("startet i dag, åpen") << idag << QDate() << int(Avtalestatus::IGang);
    QTest::newRow("løper, slutter senere") << idag.addDays(-30) << idag.addDays(1) << int(Avtalestatus::IGang);
    // The dates count from midnight: on its last day an agreement has ended.
    QTest::newRow("siste dag") << idag.addDays(-30) << idag << int(Avtalestatus::Avsluttet);
    QTest::newRow("sluttet i går") << idag.addDays(-30) << idag.addDays(-1) << int(Avtalestatus::Avsluttet);
    // Neither date set gives Venteliste. The next row shows that a past end date still gives
    // Avsluttet without a start.
    QTest::newRow("uten startdato") << QDate() << QDate() << int(Avtalestatus::Venteliste);
    QTest::newRow("uten start, sluttet") << QDate() << idag.addDays(-1) << int(Avtalestatus::Avsluttet);
}

void tst_avtaleregler::status()
{
    QFETCH(QDate, fra);
    QFETCH(QDate, til);
    QFETCH(int, status);
    // A date and a time are passed, not only a date. With end 15 May counted from midnight, 10:30
    // is already past it, which is why the "siste dag" row expects Avsluttet.
    const QDateTime naa(QDate(2024, 5, 15), QTime(10, 30));
    QCOMPARE(Avtalestatus::beregn(fra, til, naa), status);
    // Every status the rows produce must also have a display text.
    QVERIFY(!Avtalestatus::tekst(status).isEmpty());
}

void tst_avtaleregler::varighet_data()
{
    QTest::addColumn<QDate>("fra");
    QTest::addColumn<QDate>("til");
    QTest::addColumn<QString>("tekst");
    // One calendar year is expected in months, weeks and days, with "og" before the last part and
    // commas before it.
    QTest::newRow("ett kalenderår") << QDate(2014, 1, 1) << QDate(2015, 1, 1) << QStringLiteral("11 mnd, 4 uker og 3 dager");
    // An end equal to the start, or no end at all, both read as "Løpende".
    QTest::newRow("samme dag") << QDate(2014, 1, 1) << QDate(2014, 1, 1) << QStringLiteral("Løpende");
    QTest::newRow("åpen") << QDate(2014, 1, 1) << QDate() << QStringLiteral("Løpende");
    // 1 Jan 2010 to 6 Apr 2012 gives 2 years, 3 months and 5 days, and the zero weeks are left out
    // of the text.
    QTest::newRow("to år, tre mnd, fem dager") << QDate(2010, 1, 1) << QDate(2012, 4, 6) << QStringLiteral("2 år, 3 mnd og 5 dager");
    QTest::newRow("én uke") << QDate(2014, 3, 3) << QDate(2014, 3, 10) << QStringLiteral("1 uke");
    QTest::newRow("en dag") << QDate(2014, 3, 3) << QDate(2014, 3, 4) << QStringLiteral("1 dag");
}

void tst_avtaleregler::varighet()
{
    QFETCH(QDate, fra);
    QFETCH(QDate, til);
    QFETCH(QString, tekst);
    // VarighetTekst takes the end date first and the start date second.
    QCOMPARE(VarighetTekst(til, fra), tekst);
}

void tst_avtaleregler::prosent_data()
{
    QTest::addColumn<QString>("timer");
    QTest::addColumn<QString>("gruppe");
    QTest::addColumn<QString>("tekst");
    // 30 / 37.5 = 0.8, shown as "80,0 %" with a decimal comma and one decimal. 10 / 30 gives
    // 33.33…, which becomes "33,3 %".
    QTest::newRow("30 av 37,5") << "30" << "37.5" << QStringLiteral("80,0 %");
    QTest::newRow("full uke") << "37.5" << "37.5" << QStringLiteral("100,0 %");
    QTest::newRow("en tredjedel") << "10" << "30" << QStringLiteral("33,3 %");
    // Zero in either the hours or the group yields no percentage, which the slot compares as an
    // empty string.
    QTest::newRow("ingen timegruppe") << "30" << "0" << QString();
    QTest::newRow("ingen turnustimer") << "0" << "37.5" << QString();
}

void tst_avtaleregler::prosent()
{
    QFETCH(QString, timer);
    QFETCH(QString, gruppe);
    QFETCH(QString, tekst);
    // Every test string parses, so the parse result is dereferenced unchecked. prosent gives an
    // optional that is empty in the zero cases.
    const auto p = Stillingsprosent::prosent(*Decimal4::parse(timer), *Decimal4::parse(gruppe));
    QCOMPARE(p ? Stillingsprosent::tekst(*p) : QString(), tekst);
}

void tst_avtaleregler::timerPrUke()
{
    using T = Stillingsprosent::Tildeling;
    // Whole hours, or -1 for none.
    const auto timer = [](std::optional<Decimal4> t) { return t ? t->raw() / Decimal4::Scale : -1; };
    // One closed plan for 2020, an open plan from 2021, and an open plan from 2025.
    const QList<T> tildelinger {
        {QDate(2020, 1, 1), QDate(2020, 12, 31), Decimal4::fromInt(20)},
        {QDate(2021, 1, 1), QDate(), Decimal4::fromInt(30)},
        {QDate(2025, 1, 1), QDate(), Decimal4::fromInt(37)},
    };
    // The one that started last within the period.
    QCOMPARE(timer(Stillingsprosent::timerPrUke(tildelinger, QDate(2020, 6, 1), QDate(2022, 1, 1))), 30);
    // Open agreements reach every later plan.
    QCOMPARE(timer(Stillingsprosent::timerPrUke(tildelinger, QDate(2020, 6, 1), QDate())), 37);
    // A plan that ended before the agreement started does not count.
    QCOMPARE(timer(Stillingsprosent::timerPrUke(tildelinger.mid(0, 1), QDate(2021, 6, 1), QDate())), -1);
    // A period wholly before every plan finds none.
    QCOMPARE(timer(Stillingsprosent::timerPrUke(tildelinger, QDate(2019, 1, 1), QDate(2019, 6, 1))), -1);
}

void tst_avtaleregler::historikklinje_data()
{
    QTest::addColumn<QString>("gammel");
    QTest::addColumn<QString>("ny");
    QTest::addColumn<QString>("linje");
    QTest::newRow("endret") << "Kari Hansen" << "Ola Nordmann" << QStringLiteral("Ansvarlig endret fra Kari Hansen til Ola Nordmann");
    QTest::newRow("samme verdi") << "Kari Hansen" << "Kari Hansen" << QString();
    // A trailing blank on the old value does not count as a change.
    QTest::newRow("samme verdi, blanke rundt") << "Kari Hansen " << "Kari Hansen" << QString();
    // An empty old value drops the "fra …" part of the line.
    QTest::newRow("tom gammel") << "" << "Ola Nordmann" << QStringLiteral("Ansvarlig endret til Ola Nordmann");
    // An empty new value is written as "<blank>".
    QTest::newRow("fjernet") << "Kari Hansen" << "" << QStringLiteral("Ansvarlig endret fra Kari Hansen til <blank>");
    QTest::newRow("begge tomme") << "" << "" << QString();
}

void tst_avtaleregler::historikklinje()
{
    QFETCH(QString, gammel);
    QFETCH(QString, ny);
    QFETCH(QString, linje);
    // endring returns an optional that is empty when nothing changed. value_or turns it into an
    // empty string so it compares with the rows that expect no line.
    QCOMPARE(AvtaleHistorikk::endring(QStringLiteral("Ansvarlig"), gammel, ny).value_or(QString()), linje);
}

void tst_avtaleregler::datolinje_data()
{
    QTest::addColumn<QDate>("gammel");
    QTest::addColumn<QDate>("ny");
    QTest::addColumn<QString>("linje");
    // Dates are written as dd.MM.yyyy, after the label text "sqlAvtaleDatoTil".
    QTest::newRow("flyttet") << QDate(2024, 1, 31) << QDate(2024, 2, 29)
                             << QStringLiteral("sqlAvtaleDatoTil endret fra 31.01.2024 til 29.02.2024");
    QTest::newRow("fjernet") << QDate(2024, 1, 31) << QDate() << QStringLiteral("sqlAvtaleDatoTil endret fra 31.01.2024 til <blank>");
    // Unlike the text fields, a date set where there was none gives no line at all.
    QTest::newRow("satt der ingen var") << QDate() << QDate(2024, 2, 29) << QString();
    QTest::newRow("samme dato") << QDate(2024, 1, 31) << QDate(2024, 1, 31) << QString();
}

void tst_avtaleregler::datolinje()
{
    QFETCH(QDate, gammel);
    QFETCH(QDate, ny);
    QFETCH(QString, linje);
    QCOMPARE(AvtaleHistorikk::datoEndring(AvtaleHistorikk::DatoTilEtikett, gammel, ny).value_or(QString()), linje);
}

void tst_avtaleregler::aktiv_data()
{
    QTest::addColumn<QDate>("fra");
    QTest::addColumn<QDate>("til");
    QTest::addColumn<QVariant>("deltakerAktiv");
    QTest::addColumn<bool>("aktiv");
    const QDate idag(2024, 5, 15);
    // erAktiv counts by whole days: an end date of yesterday is inactive, but an end of today is
    // still active. Compare the status rows, where the last day already counts as ended.
    QTest::newRow("sluttet i går") << idag.addDays(-10) << idag.addDays(-1) << QVariant(true) << false;
    QTest::newRow("slutter i dag") << idag.addDays(-10) << idag << QVariant(true) << true;
    QTest::newRow("åpen") << idag.addDays(-10) << QDate() << QVariant(true) << true;
    QTest::newRow("starter i dag") << idag << QDate() << QVariant(true) << true;
    QTest::newRow("starter i morgen") << idag.addDays(1) << QDate() << QVariant(true) << false;
    // Without a start date, an agreement is never active.
    QTest::newRow("uten start") << QDate() << QDate() << QVariant(true) << false;
    // A NULL Aktiv flag on the participant counts as active. Only an explicit false makes the
    // agreement inactive.
    QTest::newRow("Aktiv NULL") << idag.addDays(-10) << QDate() << QVariant() << true;
    QTest::newRow("Aktiv usann") << idag.addDays(-10) << QDate() << QVariant(false) << false;
}

void tst_avtaleregler::aktiv()
{
    QFETCH(QDate, fra);
    QFETCH(QDate, til);
    QFETCH(QVariant, deltakerAktiv);
    QFETCH(bool, aktiv);
    QCOMPARE(AktivAvtale::erAktiv(fra, til, deltakerAktiv, QDate(2024, 5, 15)), aktiv);
}

// QTEST_GUILESS_MAIN runs the slots without a GUI application. The .moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(tst_avtaleregler)
#include "tst_avtaleregler.moc"
