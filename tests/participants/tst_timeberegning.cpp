/*
 * Tests Timeberegning::beregn, which turns each participant's rota assignments, absence notices
 * and stored rows, together with a shared register of days off, into at most one computed row per
 * participant and covered day. It also tests the remark helper Timeberegning::merknad. The helpers
 * in the anonymous namespace build the inputs as plain values, and linje renders a row as one
 * compact string, so each data row can state its expected result as text. initTestCase sets the
 * time zone before any test runs, so the day counting is checked across daylight-saving changes.
 * No database is involved: beregn gets everything as arguments and returns the rows to write.
 */
#include "participants/timeberegning.h"
#include "participants/timeradskjema.h"

#include <QtTest>

#include <ctime>

// Registering these types as metatypes lets them be used as QTest data columns and read back with
// QFETCH.
Q_DECLARE_METATYPE(Deltakertimegrunnlag)
Q_DECLARE_METATYPE(Fridag)
Q_DECLARE_METATYPE(Beregningsmodus)
Q_DECLARE_METATYPE(BeregnetTimerad::Grunn)

// The hours per participant and day from plans, notices and days off,
// without a database.
class tst_timeberegning : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void dager_data();
    void dager();
    void modusOgStatus_data();
    void modusOgStatus();
    void uendretRadSkrivesIkke();
    void flereDeltakere();
    void merknadKappes_data();
    void merknadKappes();
};

namespace {

// Converts doubles to Decimal4 one by one, keeping their order, so index i is day i of the rota
// cycle; the two-week case below shows that the list length is the cycle length.
QList<Decimal4> timer(std::initializer_list<double> verdier)
{
    QList<Decimal4> t;
    for (double v : verdier)
        t << Decimal4::fromDouble(v);
    return t;
}

// Monday to Friday 7.5 hours.
const QList<Decimal4> Ukeplan = timer({7.5, 7.5, 7.5, 7.5, 7.5, 0, 0});
// Monday 1 hour, Tuesday 2, ... Sunday 7: the hours tell the day of the cycle.
const QList<Decimal4> Ukedagsplan = timer({1, 2, 3, 4, 5, 6, 7});

// Builds an assignment with harTurnus set. An invalid slutt leaves the end open, and an invalid
// start makes the assignment cover nothing, as the "tildeling uten startdato" row checks.
Turnustildeling tildeling(int id, QDate start, QDate slutt, QList<Decimal4> dager = Ukeplan)
{
    Turnustildeling t;
    t.id = id;
    t.start = start;
    t.slutt = slutt;
    t.harTurnus = true;
    t.dagtimer = dager;
    return t;
}

// Builds a notice covering fra to til. With timer left at 0, the whole planned day counts as
// absence: type 8 without hours gives 7.5 invalid, and type 1 gives 7.5 valid.
Fravermelding melding(int id, QDate fra, QDate til, int type, double timer = 0, QString beskrivelse = {})
{
    Fravermelding m;
    m.id = id;
    m.fra = fra;
    m.til = til;
    m.type = type;
    m.timer = Decimal4::fromDouble(timer);
    m.beskrivelse = beskrivelse;
    return m;
}

// Every participant built here gets id 42, which dager checks on each returned row; flereDeltakere
// overrides the id afterwards.
Deltakertimegrunnlag grunnlag(QList<Turnustildeling> tildelinger, QList<Fravermelding> meldinger = {})
{
    Deltakertimegrunnlag g;
    g.deltakerId = 42;
    g.tildelinger = tildelinger;
    g.meldinger = meldinger;
    return g;
}

// "2026-03-02 planlagt/arbeid/gyldig/ugyldig/ferie", and the remark when there is one.
QString linje(const Beregnedetimer &b, const BeregnetTimerad &r)
{
    // Fields are date, then planned/worked/valid/invalid hours, then holiday days. For example,
    // 7.5 planned with 3 valid absence hours renders as "2026-03-02 7.5/4.5/3/0/0".
    QString s = r.dato.toString(Qt::ISODate) + QLatin1Char(' ') + r.planlagt.toString() + QLatin1Char('/')
        + r.arbeid.toString() + QLatin1Char('/') + r.gyldig.toString() + QLatin1Char('/') + r.ugyldig.toString()
        + QLatin1Char('/') + QString::number(r.dagerFerie);
    // The remark comes from Beregnedetimer::merknad rather than from the row itself. Its CR LF is
    // written as a literal \r\n so that each expected string stays on one source line.
    if (!b.merknad(r).isEmpty())
        s += QStringLiteral(" «") + b.merknad(r).replace(QStringLiteral("\r\n"), QStringLiteral("\\r\\n"))
            + QStringLiteral("»");
    return s;
}

Timeberegningsvalg periode(QDate fra, QDate til, Beregningsmodus modus = Beregningsmodus::Automatisk)
{
    // The fourth field is the remark width (merknadKappes sets it as merknadsbredde); 200 matches
    // Timeradskjema::merknadsbredde().
    return Timeberegningsvalg {fra, til, modus, 200};
}

}

void tst_timeberegning::initTestCase()
{
    // The days when the clocks change must count as whole days.
    qputenv("TZ", "Europe/Oslo");
    // Setting TZ alone is not read back by the C library until tzset is called; without it, the
    // Oslo zone and its 23- and 25-hour days would not take effect.
    tzset();
}

void tst_timeberegning::dager_data()
{
    QTest::addColumn<Deltakertimegrunnlag>("deltaker");
    QTest::addColumn<QList<Fridag>>("fridager");
    QTest::addColumn<QDate>("fra");
    QTest::addColumn<QDate>("til");
    QTest::addColumn<int>("antall");
    // Rows that must be among those written (all of them when as many as `antall`).
    QTest::addColumn<QStringList>("forventet");

    // All the March 2026 rows build on this Monday, so day-of-week results below follow from it.
    const QDate man(2026, 3, 2); // a Monday
    // An open-ended assignment with the default Monday-to-Friday plan.
    const auto fraMandag = tildeling(1, man, {});

    // The worked example: 7.5 planned hours and one notice of each kind.
    QTest::newRow("type 2, 3 timer") << grunnlag({fraMandag}, {melding(1, man, man, 2, 3)}) << QList<Fridag> {} << man
                                     << man << 1 << QStringList {"2026-03-02 7.5/4.5/3/0/0"};
    // Unlike type 2, type 6 also lowers the planned hours by the absence: 7.5 - 3 = 4.5 planned,
    // 4.5 worked and 3 valid.
    QTest::newRow("type 6, 3 timer") << grunnlag({fraMandag}, {melding(1, man, man, 6, 3)}) << QList<Fridag> {} << man
                                     << man << 1 << QStringList {"2026-03-02 4.5/4.5/3/0/0"};
    // Type 11 is holiday: all hours become 0 and the day counts as one holiday day.
    QTest::newRow("type 11") << grunnlag({fraMandag}, {melding(1, man, man, 11)}) << QList<Fridag> {} << man << man << 1
                             << QStringList {"2026-03-02 0/0/0/0/1"};
    // Type 8 is invalid absence; with no hours given, it takes the whole 7.5 planned hours.
    QTest::newRow("type 8 uten timer") << grunnlag({fraMandag}, {melding(1, man, man, 8)}) << QList<Fridag> {} << man
                                       << man << 1 << QStringList {"2026-03-02 7.5/0/0/7.5/0"};
    // Types 0 and 99 both land in the invalid column: 7.5 - 2 = 5.5 worked on Monday, and 7.5 - 1
    // = 6.5 worked on Tuesday.
    QTest::newRow("type 0 og ukjent type er ugyldig")
        << grunnlag({fraMandag}, {melding(1, man, man, 0, 2), melding(2, man.addDays(1), man.addDays(1), 99, 1)})
        << QList<Fridag> {} << man << man.addDays(1) << 2
        << QStringList {"2026-03-02 7.5/5.5/0/2/0", "2026-03-03 7.5/6.5/0/1/0"};

    // Absence never exceeds what is planned.
    QTest::newRow("10 timer på en dag med 7,5") << grunnlag({fraMandag}, {melding(1, man, man, 2, 10)})
                                                << QList<Fridag> {} << man << man << 1
                                                << QStringList {"2026-03-02 7.5/0/7.5/0/0"};
    // The 10 hours are capped at 7.5 valid; type 6 then removes those 7.5 from planned, leaving 0
    // planned and 0 worked.
    QTest::newRow("type 6 med 10 timer") << grunnlag({fraMandag}, {melding(1, man, man, 6, 10)}) << QList<Fridag> {}
                                         << man << man << 1 << QStringList {"2026-03-02 0/0/7.5/0/0"};
    // Friday to Monday: the weekend has nothing planned, so no absence and no remark there.
    const QDate fre(2026, 3, 6);
    // The weekend days are still written as zero rows, so there are 4 rows. The remark appears
    // only where the notice took effect.
    QTest::newRow("helg inne i en melding")
        << grunnlag({fraMandag}, {melding(1, fre, fre.addDays(3), 1, 7.5, QStringLiteral("Influensa"))})
        << QList<Fridag> {} << fre << fre.addDays(3) << 4
        << QStringList {"2026-03-06 7.5/0/7.5/0/0 «\\r\\nInfluensa»", "2026-03-07 0/0/0/0/0", "2026-03-08 0/0/0/0/0",
                        "2026-03-09 7.5/0/7.5/0/0 «\\r\\nInfluensa»"};
    // Holiday days count only on Friday and Monday, so a Friday-to-Monday holiday uses 2 days, not
    // 4.
    QTest::newRow("ferie over en helg gir bare arbeidsdagene")
        << grunnlag({fraMandag}, {melding(1, fre, fre.addDays(3), 11)}) << QList<Fridag> {} << fre << fre.addDays(3) << 4
        << QStringList {"2026-03-06 0/0/0/0/1", "2026-03-07 0/0/0/0/0", "2026-03-08 0/0/0/0/0", "2026-03-09 0/0/0/0/1"};

    // The register of days off.
    const QDate grunnlovsdag(2027, 5, 17); // a Monday
    const auto fra2027 = tildeling(1, QDate(2027, 1, 4), {});
    // The public holiday zeroes the Monday and overrides the notice there; on Tuesday the same
    // notice, with no hours, gives 7.5 valid absence.
    QTest::newRow("17. mai i registeret") << grunnlag({fra2027}, {melding(1, grunnlovsdag, grunnlovsdag.addDays(1), 2)})
                                          << QList<Fridag> {{grunnlovsdag, {}, Fridag::OffentligHelligdag}}
                                          << grunnlovsdag << grunnlovsdag.addDays(1) << 2
                                          << QStringList {"2027-05-17 0/0/0/0/0", "2027-05-18 7.5/0/7.5/0/0"};
    // A company day off on a Friday zeroes that weekday even without any notice.
    QTest::newRow("bedriftens fridag") << grunnlag({fra2027}) << QList<Fridag> {{QDate(2027, 5, 14), {}, Fridag::Bedriftsfridag}}
                                       << QDate(2027, 5, 14) << QDate(2027, 5, 14) << 1
                                       << QStringList {"2027-05-14 0/0/0/0/0"};
    // Fellesferie Monday to Sunday: the weekdays are holiday days, except a
    // public holiday inside it, which stays a day off; the notice on a
    // holiday day does nothing.
    const QDate juli(2027, 7, 5);
    // The period runs one day past the fellesferie. Monday, Wednesday, Thursday and Friday become
    // holiday days, Tuesday stays a plain day off, the weekend stays empty, and the type 8 notice
    // on Monday is ignored. On the 12th the normal 7.5 worked hours return.
    QTest::newRow("fellesferie")
        << grunnlag({fra2027}, {melding(1, juli, juli, 8)})
        << QList<Fridag> {{juli, juli.addDays(6), Fridag::Fellesferie}, {juli.addDays(1), {}, Fridag::OffentligHelligdag}}
        << juli << juli.addDays(7) << 8
        << QStringList {"2027-07-05 0/0/0/0/1", "2027-07-06 0/0/0/0/0", "2027-07-07 0/0/0/0/1", "2027-07-08 0/0/0/0/1",
                        "2027-07-09 0/0/0/0/1", "2027-07-10 0/0/0/0/0", "2027-07-11 0/0/0/0/0", "2027-07-12 7.5/7.5/0/0/0"};
    // A register entry of type 7, which is none of the three named kinds, leaves the day as the
    // plan makes it.
    QTest::newRow("ukjent type i registeret") << grunnlag({fra2027}) << QList<Fridag> {{juli, juli, 7}} << juli << juli << 1
                                              << QStringList {"2027-07-05 7.5/7.5/0/0/0"};

    // The cycle counts days from the assignment's start.
    QList<Decimal4> toUker = Ukeplan + Ukeplan;
    // Day 0 of the cycle becomes 8 hours.
    toUker[0] = Decimal4::fromInt(8);
    // Day 7, the second Monday, becomes 6 hours.
    toUker[7] = Decimal4::fromInt(6);
    const QDate jan(2026, 1, 5); // a Monday
    // The period starts 3 days before the assignment, and those days get no row, which leaves 29
    // rows. Counting from 5 January, the 19th is day 14 (cycle day 0, 8 hours), the 26th is day 21
    // (cycle day 7, 6 hours) and 2 February is day 28 (8 hours again).
    QTest::newRow("to ukers turnus fra en mandag")
        << grunnlag({tildeling(1, jan, {}, toUker)}) << QList<Fridag> {} << jan.addDays(-3) << jan.addDays(28) << 29
        << QStringList {"2026-01-05 8/8/0/0/0", "2026-01-06 7.5/7.5/0/0/0", "2026-01-12 6/6/0/0/0", "2026-01-19 8/8/0/0/0",
                        "2026-01-26 6/6/0/0/0", "2026-02-02 8/8/0/0/0"};
    // An assignment whose plan has no days still writes a zero row for each covered day.
    QTest::newRow("turnus uten dager") << grunnlag({tildeling(1, jan, jan, {})}) << QList<Fridag> {} << jan << jan << 1
                                       << QStringList {"2026-01-05 0/0/0/0/0"};

    // Days without a covering assignment get no row.
    Turnustildeling utenTurnus = tildeling(1, jan, {});
    // The dates still cover the period, but without harTurnus the assignment yields no rows.
    utenTurnus.harTurnus = false;
    QTest::newRow("ingen tildeling") << grunnlag({}) << QList<Fridag> {} << jan << jan.addDays(6) << 0 << QStringList {};
    QTest::newRow("tildeling uten turnus") << grunnlag({utenTurnus}) << QList<Fridag> {} << jan << jan.addDays(6) << 0
                                           << QStringList {};
    // No valid start date means the assignment covers no day at all.
    QTest::newRow("tildeling uten startdato") << grunnlag({tildeling(1, {}, {})}) << QList<Fridag> {} << jan
                                              << jan.addDays(6) << 0 << QStringList {};
    // Both start and end dates are inclusive, so days 6 and 7 January give 2 rows.
    QTest::newRow("før start og etter slutt") << grunnlag({tildeling(1, jan.addDays(1), jan.addDays(2))})
                                              << QList<Fridag> {} << jan << jan.addDays(6) << 2
                                              << QStringList {"2026-01-06 7.5/7.5/0/0/0", "2026-01-07 7.5/7.5/0/0/0"};

    // An older open-ended assignment and a newer one for a week: the newer
    // covers its week, the older the days before and after.
    const auto gammel = tildeling(1, jan, {});
    // A one-day cycle, so every day of the week, weekend included, has 6 hours.
    const auto ny = tildeling(2, man, man.addDays(6), timer({6}));
    // The newer assignment is listed first, so input order cannot decide the result. 1 March is
    // the older one's Sunday (0 hours), the week from 2 to 8 March is 6 hours including the
    // weekend, and 9 March falls back to 7.5. That makes 9 rows.
    QTest::newRow("eldre åpen og nyere tildeling")
        << grunnlag({ny, gammel}) << QList<Fridag> {} << man.addDays(-1) << man.addDays(7) << 9
        << QStringList {"2026-03-01 0/0/0/0/0", "2026-03-02 6/6/0/0/0", "2026-03-07 6/6/0/0/0", "2026-03-08 6/6/0/0/0",
                        "2026-03-09 7.5/7.5/0/0/0"};
    // With the same start date, the higher id (7, with 4 hours) wins over id 3.
    QTest::newRow("samme startdato: sist opprettet") << grunnlag({tildeling(3, man, {}, timer({5})), tildeling(7, man, {}, timer({4}))})
                                                     << QList<Fridag> {} << man << man << 1
                                                     << QStringList {"2026-03-02 4/4/0/0/0"};

    // Id 3 wins on Monday although it is listed second. Type 8 with 2 hours gives 5.5 worked and 2
    // invalid, and its remark "Først" shows on both days.
    QTest::newRow("to meldinger samme dag: først opprettet")
        << grunnlag({fraMandag}, {melding(5, man, man, 2, 1, QStringLiteral("Senere")), melding(3, man, man.addDays(1), 8, 2, QStringLiteral("Først"))})
        << QList<Fridag> {} << man << man.addDays(1) << 2
        << QStringList {"2026-03-02 7.5/5.5/0/2/0 «\\r\\nFørst»", "2026-03-03 7.5/5.5/0/2/0 «\\r\\nFørst»"};
    // A notice without an end date has no effect, not even on its start day.
    QTest::newRow("melding uten sluttdato") << grunnlag({fraMandag}, {melding(1, man, {}, 2)}) << QList<Fridag> {} << man
                                            << man << 1 << QStringList {"2026-03-02 7.5/7.5/0/0/0"};

    // Sundays when the clocks change, in a plan that starts on the Monday before.
    const auto fraMars = tildeling(1, QDate(2026, 3, 23), {}, Ukedagsplan);
    // Saturday is cycle day 6 and Sunday day 7; Monday 30 March restarts at 1, although that
    // Sunday is only 23 hours long.
    QTest::newRow("sommertid 29.03.2026") << grunnlag({fraMars}) << QList<Fridag> {} << QDate(2026, 3, 28)
                                          << QDate(2026, 3, 30) << 3
                                          << QStringList {"2026-03-28 6/6/0/0/0", "2026-03-29 7/7/0/0/0", "2026-03-30 1/1/0/0/0"};
    // The same check on the 25-hour day: Monday 26 October is exactly 31 weeks after the start and
    // maps to 1.
    QTest::newRow("normaltid 25.10.2026") << grunnlag({fraMars}) << QList<Fridag> {} << QDate(2026, 10, 24)
                                          << QDate(2026, 10, 26) << 3
                                          << QStringList {"2026-10-24 6/6/0/0/0", "2026-10-25 7/7/0/0/0", "2026-10-26 1/1/0/0/0"};
    // The cycle starts on Monday 27 December 2027, and the full 2028 gives 366 rows. 29 February
    // is a Tuesday (2) and 31 December a Sunday (7); only 4 rows are listed, so they are checked
    // by containment.
    QTest::newRow("skuddår 2028") << grunnlag({tildeling(1, QDate(2027, 12, 27), {}, Ukedagsplan)}) << QList<Fridag> {}
                                  << QDate(2028, 1, 1) << QDate(2028, 12, 31) << 366
                                  << QStringList {"2028-02-28 1/1/0/0/0", "2028-02-29 2/2/0/0/0", "2028-03-01 3/3/0/0/0",
                                                  "2028-12-31 7/7/0/0/0"};
}

void tst_timeberegning::dager()
{
    QFETCH(Deltakertimegrunnlag, deltaker);
    QFETCH(QList<Fridag>, fridager);
    QFETCH(QDate, fra);
    QFETCH(QDate, til);
    QFETCH(int, antall);
    QFETCH(QStringList, forventet);

    // The participant has no stored rows, so every row returned must be new, with radId 0 and
    // reason Ny.
    const Beregnedetimer rader = Timeberegning::beregn({deltaker}, fridager, periode(fra, til));
    QStringList linjer;
    QDate forrige;
    for (const BeregnetTimerad &r : rader.rader) {
        QCOMPARE(r.deltakerId, 42);
        QCOMPARE(r.radId, 0);
        QCOMPARE(r.grunn, BeregnetTimerad::Grunn::Ny);
        // Dates must rise strictly, so each day appears at most once and in calendar order.
        QVERIFY2(!forrige.isValid() || r.dato > forrige, "dagene i rekkefølge, én gang");
        forrige = r.dato;
        linjer << linje(rader, r);
    }
    QCOMPARE(linjer.size(), antall);
    // The full list is compared only when every row is given; otherwise only the listed rows are
    // checked below.
    if (antall == forventet.size())
        QCOMPARE(linjer, forventet);
    for (const QString &f : forventet)
        QVERIFY2(linjer.contains(f), qPrintable(f + QStringLiteral(" mangler i ") + linjer.join(QStringLiteral(", "))));
}

void tst_timeberegning::modusOgStatus_data()
{
    QTest::addColumn<Beregningsmodus>("modus");
    QTest::addColumn<QVariant>("status"); // a null QVariant = Status NULL
    QTest::addColumn<bool>("skrives");
    QTest::addColumn<BeregnetTimerad::Grunn>("grunn");

    using G = BeregnetTimerad::Grunn;
    // Fyll rewrites only stored rows with status 0. Automatisk also rewrites status 1 and NULL,
    // but not 2. Alle rewrites everything and reports status 2 as Manuell, status 0 as Utdatert,
    // and 1 or NULL as Endret.
    const struct {
        const char *navn;
        Beregningsmodus modus;
        QVariant status;
        bool skrives;
        G grunn;
    } tilfeller[] = {
        {"fyll, status 0", Beregningsmodus::Fyll, 0, true, G::Utdatert},
        {"fyll, status 1", Beregningsmodus::Fyll, 1, false, G::Ny},
        {"fyll, status 2", Beregningsmodus::Fyll, 2, false, G::Ny},
        {"fyll, status NULL", Beregningsmodus::Fyll, QVariant(), false, G::Ny},
        {"automatisk, status 0", Beregningsmodus::Automatisk, 0, true, G::Utdatert},
        {"automatisk, status 1", Beregningsmodus::Automatisk, 1, true, G::Endret},
        {"automatisk, status 2", Beregningsmodus::Automatisk, 2, false, G::Ny},
        {"automatisk, status NULL", Beregningsmodus::Automatisk, QVariant(), true, G::Endret},
        {"alle, status 0", Beregningsmodus::Alle, 0, true, G::Utdatert},
        {"alle, status 1", Beregningsmodus::Alle, 1, true, G::Endret},
        {"alle, status 2", Beregningsmodus::Alle, 2, true, G::Manuell},
        {"alle, status NULL", Beregningsmodus::Alle, QVariant(), true, G::Endret},
    };
    // Each table entry becomes one data row named by its navn.
    for (const auto &t : tilfeller)
        QTest::newRow(t.navn) << t.modus << t.status << t.skrives << t.grunn;
}

void tst_timeberegning::modusOgStatus()
{
    QFETCH(Beregningsmodus, modus);
    QFETCH(QVariant, status);
    QFETCH(bool, skrives);
    QFETCH(BeregnetTimerad::Grunn, grunn);

    // Two days: the first has a stored row (hand-edited hours), the second none.
    const QDate man(2026, 3, 2);
    Deltakertimegrunnlag g = grunnlag({tildeling(1, man, {})});
    // The stored 3/3 hours differ from the computed 7.5/7.5, so whether this row comes back
    // depends only on the mode and its status.
    LagretTimerad lagret;
    lagret.id = 900;
    lagret.dato = man;
    // An invalid QVariant leaves status unset, which stands for the database NULL.
    if (status.isValid())
        lagret.status = status.toInt();
    lagret.planlagt = Decimal4::fromInt(3);
    lagret.arbeid = Decimal4::fromInt(3);
    g.rader = {lagret};

    const Beregnedetimer rader = Timeberegning::beregn({g}, {}, periode(man, man.addDays(1), modus));
    // The second day has no stored row and is always written as new; the first is written only
    // when skrives is true.
    QCOMPARE(rader.size(), skrives ? 2 : 1);
    // Rows come back in date order, so the new Tuesday row is last.
    const BeregnetTimerad &ny = rader.rader.last();
    QCOMPARE(ny.dato, man.addDays(1));
    QCOMPARE(ny.radId, 0);
    QCOMPARE(ny.grunn, BeregnetTimerad::Grunn::Ny);
    if (skrives) {
        QCOMPARE(rader.rader.first().dato, man);
        QCOMPARE(rader.rader.first().radId, 900);
        QCOMPARE(rader.rader.first().grunn, grunn);
        // The rewritten row keeps its id 900 but carries the computed values, not the stored 3/3.
        QCOMPARE(linje(rader, rader.rader.first()), QStringLiteral("2026-03-02 7.5/7.5/0/0/0"));
    }
}

void tst_timeberegning::uendretRadSkrivesIkke()
{
    // A computed row that already holds the result is not written again;
    // the same values with Status NULL or 0 are, to set Status 1.
    const QDate man(2026, 3, 2);
    // A type 2 notice of 2 hours computes to 7.5 planned, 5.5 worked, 2 valid and the remark
    // "\r\nLege"; the stored row below matches that exactly.
    Deltakertimegrunnlag g = grunnlag({tildeling(1, man, {})}, {melding(1, man, man, 2, 2, QStringLiteral("Lege"))});
    LagretTimerad lagret;
    lagret.id = 7;
    lagret.dato = man;
    lagret.status = 1;
    lagret.planlagt = Decimal4::fromDouble(7.5);
    lagret.arbeid = Decimal4::fromDouble(5.5);
    lagret.gyldig = Decimal4::fromInt(2);
    lagret.merknad = QStringLiteral("\r\nLege");
    g.rader = {lagret};
    const auto valg = periode(man, man, Beregningsmodus::Alle);
    // Even in mode Alle, a status 1 row equal to the computed one produces nothing.
    QCOMPARE(Timeberegning::beregn({g}, {}, valg).size(), 0);

    g.rader[0].status.reset();
    // With status NULL, the same values are written again.
    QCOMPARE(Timeberegning::beregn({g}, {}, valg).size(), 1);
    g.rader[0].status = 0;
    QCOMPARE(Timeberegning::beregn({g}, {}, valg).size(), 1);
    g.rader[0].status = 1;
    g.rader[0].merknad.clear();
    // A remark that differs is enough to write the row again.
    QCOMPARE(Timeberegning::beregn({g}, {}, valg).size(), 1);
}

void tst_timeberegning::flereDeltakere()
{
    // One run for several participants: each keeps its own assignments,
    // notices and stored rows, and the register applies to all.
    const QDate man(2026, 3, 2);
    // Participant 1 has a type 8 notice on Monday and Tuesday, but Tuesday holds a hand-edited row
    // (status 2) that Automatisk keeps, so no Tuesday row appears for 1.
    Deltakertimegrunnlag a = grunnlag({tildeling(1, man, {})}, {melding(1, man, man.addDays(1), 8, 0, QStringLiteral("Borte"))});
    a.deltakerId = 1;
    LagretTimerad manuell;
    manuell.id = 55;
    manuell.dato = man.addDays(1);
    manuell.status = 2;
    a.rader = {manuell};
    // A one-day cycle of 6 hours, so Tuesday is also 6.
    Deltakertimegrunnlag b = grunnlag({tildeling(2, man, {}, timer({6}))});
    b.deltakerId = 2;
    // No assignment, so participant 3 gets no rows at all.
    Deltakertimegrunnlag c = grunnlag({});
    c.deltakerId = 3;
    // The assignment starts a week before the period, and the period still uses the ordinary plan.
    Deltakertimegrunnlag d = grunnlag({tildeling(3, man.addDays(-7), {})});
    d.deltakerId = 4;

    const QList<Fridag> fri {{man.addDays(2), {}, Fridag::Bedriftsfridag}};
    // Output follows the participants' input order and then the date. Wednesday is the company day
    // off, a zero row for every participant who has an assignment.
    const Beregnedetimer rader = Timeberegning::beregn({a, b, c, d}, fri, periode(man, man.addDays(2)));
    QStringList linjer;
    for (const BeregnetTimerad &r : rader.rader)
        linjer << QString::number(r.deltakerId) + QLatin1Char(' ') + linje(rader, r);
    QCOMPARE(linjer, (QStringList {"1 2026-03-02 7.5/0/0/7.5/0 «\\r\\nBorte»", "1 2026-03-04 0/0/0/0/0",
                                   "2 2026-03-02 6/6/0/0/0", "2 2026-03-03 6/6/0/0/0", "2 2026-03-04 0/0/0/0/0",
                                   "4 2026-03-02 7.5/7.5/0/0/0", "4 2026-03-03 7.5/7.5/0/0/0", "4 2026-03-04 0/0/0/0/0"}));
    // An empty or reversed period writes nothing.
    QVERIFY(Timeberegning::beregn({a, b}, fri, periode(man, man.addDays(-1))).isEmpty());
    // An invalid start date also gives an empty result.
    QVERIFY(Timeberegning::beregn({a, b}, fri, periode({}, man)).isEmpty());

    // A list used again holds the new run's rows only, also after an empty period.
    Beregnedetimer gjenbrukt;
    // This overload fills a list that the caller supplies.
    Timeberegning::beregn({a, b, c, d}, fri, periode(man, man.addDays(2)), gjenbrukt);
    // The second run replaces the first run's rows instead of adding to them.
    Timeberegning::beregn({b}, fri, periode(man, man.addDays(1)), gjenbrukt);
    QStringList igjen;
    for (const BeregnetTimerad &r : gjenbrukt.rader)
        igjen << QString::number(r.deltakerId) + QLatin1Char(' ') + linje(gjenbrukt, r);
    QCOMPARE(igjen, (QStringList {"2 2026-03-02 6/6/0/0/0", "2 2026-03-03 6/6/0/0/0"}));
    // A reversed period clears a list that already holds rows.
    Timeberegning::beregn({a, b}, fri, periode(man, man.addDays(-1)), gjenbrukt);
    QVERIFY(gjenbrukt.isEmpty());
}

void tst_timeberegning::merknadKappes_data()
{
    QTest::addColumn<QString>("beskrivelse");
    QTest::addColumn<int>("bredde");
    QTest::addColumn<QString>("merknad");

    const QString lang(300, QLatin1Char('x'));
    QTest::newRow("tom") << QString() << 200 << QString();
    QTest::newRow("kort") << QStringLiteral("Syk") << 200 << QStringLiteral("\r\nSyk");
    // The width includes the two characters of "\r\n", so 200 leaves 198 x's.
    QTest::newRow("lang") << lang << 200 << QStringLiteral("\r\n") + QString(198, QLatin1Char('x'));
    // Width 0 means no limit, so all 300 characters are kept.
    QTest::newRow("uten grense") << lang << 0 << QStringLiteral("\r\n") + lang;
    // "😀" is two UTF-16 units; the cut does not leave half of it.
    QTest::newRow("surrogatpar på grensen") << QStringLiteral("abc😀") << 6 << QStringLiteral("\r\nabc");
    QTest::newRow("surrogatpar innenfor") << QStringLiteral("abc😀") << 7 << QStringLiteral("\r\nabc😀");
}

void tst_timeberegning::merknadKappes()
{
    QFETCH(QString, beskrivelse);
    QFETCH(int, bredde);
    QFETCH(QString, merknad);
    QCOMPARE(Timeberegning::merknad(beskrivelse, bredde), merknad);

    // In a computed row, at the width of the column.
    const QDate man(2026, 3, 2);
    Timeberegningsvalg valg = periode(man, man);
    valg.merknadsbredde = bredde;
    // A type 1 notice with 0 hours on a planned day produces one row carrying the remark.
    const auto rader = Timeberegning::beregn({grunnlag({tildeling(1, man, {})}, {melding(1, man, man, 1, 0, beskrivelse)})}, {}, valg);
    QCOMPARE(rader.size(), 1);
    // The remark stored with the row is cut the same way as the helper's result.
    QCOMPARE(rader.merknad(rader.rader.first()), merknad);
    QCOMPARE(Timeradskjema::merknadsbredde(), 200);
}

// QTEST_GUILESS_MAIN gives a main with a QCoreApplication only, since no widgets are used.
QTEST_GUILESS_MAIN(tst_timeberegning)
#include "tst_timeberegning.moc"
