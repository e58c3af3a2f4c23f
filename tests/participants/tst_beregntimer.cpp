// BeregnTimer on a database: what it reads and writes for a list of
// participants, that a re-run changes nothing, what each mode overwrites,
// and two workstations computing at once.
#include "participants/beregntimer.h"
#include "participants/timeberegning.h"
#include "participants/timegrunnlagleser.h"
#include "participants/timeradskjema.h"
#include "participants/timeradskriver.h"

#include "foundation/logfile.h"
#include "foundation/transaksjon.h"
#include "foundation/tprog.h"
#include "support/testdatabase.h"
#include "timerdata.h"

#include <QtTest>

namespace {

const QDate Mandag(2026, 2, 2);
const QList<double> Uke {7.5, 7.5, 7.5, 7.5, 7.5, 0, 0};

Decimal4 d(double v) { return Decimal4::fromDouble(v); }

// Participants 1 and 2 on a week plan from Monday 2 February; 1 has a
// notice on Tuesday and Wednesday; 3 has no assignment.
void toDeltakere(Timerdata &data)
{
    data.plan(1, Uke);
    data.tildeling(1, 1, 1, Mandag);
    data.tildeling(2, 2, 1, Mandag, Mandag.addDays(13));
    data.melding(1, 1, Mandag.addDays(1), Mandag.addDays(2), 2, 3, QStringLiteral("Lege"));
}

}

class TestBeregnTimer : public QObject
{
    Q_OBJECT

    QTemporaryDir m_loggmappe;
    QStringList m_logg;

private slots:
    void initTestCase()
    {
        prog().Mappe = m_loggmappe.path() + QLatin1Char('/');
        prog().Loggfil = QStringLiteral("Tiltak.log");
        prog().LoggNiva = 3;
        loggen().settMottaker([this](const QString &linje) { m_logg << linje; });
    }
    void cleanupTestCase() { prog().LoggNiva = -1; }
    void init() { m_logg.clear(); }

    // A list of participants in one run: each gets the days its assignments
    // cover, the notice's day as computed, the log lines come once, and a
    // second run writes nothing.
    void writesAListAndAReRunChangesNothing_data() { TestDatabase::addEngineRows(); }
    void writesAListAndAReRunChangesNothing()
    {
        TILTAK_TEST_DATABASE(t);
        Timerdata data(t.db());
        toDeltakere(data);
        QVERIFY2(data.feil.isEmpty(), qPrintable(data.feil));
        const QDate fra(2026, 2, 1), til(2026, 2, 28);

        const BeregnTimerResultat r = BeregnTimer(t.db(), QList<int> {1, 2, 3, 2}, Beregningsmodus::Automatisk, fra, til);
        QVERIFY2(r.ok, qPrintable(r.feil));
        QCOMPARE(r.beregnet, 27 + 14);
        QCOMPARE(r.lagret, 27 + 14);
        QCOMPARE(data.antall(1), 27);
        QCOMPARE(data.antall(2), 14);
        QCOMPARE(data.antall(3), 0);
        QVERIFY(!data.hent(1, fra)); // Sunday before the start
        const auto tirsdag = data.hent(1, Mandag.addDays(1));
        QVERIFY(tirsdag);
        QCOMPARE(tirsdag->status, 1);
        QCOMPARE(tirsdag->planlagt, d(7.5));
        QCOMPARE(tirsdag->gyldig, d(3));
        QCOMPARE(tirsdag->arbeid, d(4.5));
        QCOMPARE(tirsdag->merknad, QStringLiteral("\r\nLege"));
        QCOMPARE(data.hent(2, Mandag.addDays(5))->planlagt, d(0)); // Saturday
        for (const char *linje : {"KT-----start-----", "KT fraværsmeldinger", "KT aktiv turnus", "KT loop datoer",
                                  "KT case Alle", "KT ----- end -----"}) {
            const auto antall = std::count_if(m_logg.begin(), m_logg.end(),
                                              [&](const QString &l) { return l.endsWith(QString::fromUtf8(linje)); });
            QVERIFY2(antall == 1, linje);
        }

        for (Beregningsmodus modus : {Beregningsmodus::Fyll, Beregningsmodus::Automatisk}) {
            const BeregnTimerResultat igjen = BeregnTimer(t.db(), QList<int> {1, 2}, modus, fra, til);
            QVERIFY2(igjen.ok, qPrintable(igjen.feil));
            QCOMPARE(igjen.beregnet, 0);
            QCOMPARE(igjen.lagret, 0);
        }
        QCOMPARE(data.antall(1) + data.antall(2), 41);
    }

    // More participants than one statement binds, and more rows than one
    // statement writes: every participant of every block is read and written.
    void listLongerThanOneBlock_data() { TestDatabase::addEngineRows(); }
    void listLongerThanOneBlock()
    {
        TILTAK_TEST_DATABASE(t);
        const QSqlDatabase db = t.db();
        Timerdata data(db);
        data.plan(1, Uke);
        data.plan(2, {6});
        const int antall = Timegrunnlagleser::DeltakerePerSetning + 1;
        QList<int> ider;
        Transaksjon tr(db);
        for (int id = 1; id <= antall; ++id) {
            // The last participant of each block on the other plan.
            data.tildeling(id, id, id % Timegrunnlagleser::DeltakerePerSetning <= 1 ? 2 : 1, Mandag);
            ider << id;
        }
        QVERIFY(tr.fullfor());
        QVERIFY2(data.feil.isEmpty(), qPrintable(data.feil));
        QVERIFY(antall > Timeradskriver::RaderPerSetning);

        const BeregnTimerResultat r = BeregnTimer(db, ider, Beregningsmodus::Automatisk, Mandag, Mandag);
        QVERIFY2(r.ok, qPrintable(r.feil));
        QCOMPARE(r.lagret, antall);
        for (int id : {1, 2, Timegrunnlagleser::DeltakerePerSetning, antall}) {
            const auto rad = data.hent(id, Mandag);
            QVERIFY2(rad, qPrintable(QString::number(id)));
            QCOMPARE(rad->planlagt, id % Timegrunnlagleser::DeltakerePerSetning <= 1 ? d(6) : d(7.5));
        }
        QCOMPARE(data.antall(antall), 1);
    }

    // A stored row of each status against each mode: overwritten (with
    // Status 1) or left as it was.
    void modeDecidesWhichStoredRowIsOverwritten_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QVariant>("status");
        QTest::addColumn<int>("modus");
        QTest::addColumn<bool>("overskrevet");
        struct Tilfelle { const char *navn; QVariant status; int modus; bool overskrevet; };
        const QList<Tilfelle> tilfeller {
            {"stale, fill", 0, 0, true},          {"computed, fill", 1, 0, false},
            {"manual, fill", 2, 0, false},        {"stale, automatic", 0, 1, true},
            {"computed, automatic", 1, 1, true},  {"NULL, automatic", QVariant(), 1, true},
            {"manual, automatic", 2, 1, false},   {"manual, all", 2, 2, true},
        };
        for (DbEngine e : TestDatabase::engines())
            for (const Tilfelle &c : tilfeller)
                QTest::newRow(TestDatabase::rowName(QString::fromLatin1(c.navn), e)) << e << c.status << c.modus << c.overskrevet;
    }
    void modeDecidesWhichStoredRowIsOverwritten()
    {
        QFETCH(QVariant, status);
        QFETCH(int, modus);
        QFETCH(bool, overskrevet);
        TILTAK_TEST_DATABASE(t);
        Timerdata data(t.db());
        data.plan(1, Uke);
        data.tildeling(1, 1, 1, Mandag);
        data.rad(1, Mandag, status, 2);
        QVERIFY2(data.feil.isEmpty(), qPrintable(data.feil));

        const BeregnTimerResultat r = BeregnTimer(t.db(), 1, Beregningsmodus(modus), Mandag, Mandag.addDays(1));
        QVERIFY2(r.ok, qPrintable(r.feil));
        const auto mandag = data.hent(1, Mandag);
        QVERIFY(mandag);
        QCOMPARE(mandag->planlagt, overskrevet ? d(7.5) : d(2));
        QCOMPARE(mandag->status, overskrevet ? std::optional<int>(1) : (status.isNull() ? std::nullopt : std::optional<int>(status.toInt())));
        QCOMPARE(data.hent(1, Mandag.addDays(1))->planlagt, d(7.5)); // the missing row is inserted in every mode
        QCOMPARE(data.antall(1), 2);
    }

    // Two workstations read the same days, then both write: one row per
    // day, and a hand edit saved after they read survives the modes "fill"
    // and "automatic", also on a day that had no row when they read.
    void twoWorkstationsNeverDoubleARow_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<int>("modus");
        for (DbEngine e : TestDatabase::engines()) {
            QTest::newRow(TestDatabase::rowName("fill", e)) << e << 0;
            QTest::newRow(TestDatabase::rowName("automatic", e)) << e << 1;
        }
    }
    void twoWorkstationsNeverDoubleARow()
    {
        QFETCH(int, modus);
        TILTAK_TEST_DATABASE(t);
        Timerdata data(t.db());
        data.plan(1, Uke);
        data.tildeling(1, 1, 1, Mandag, Mandag.addDays(6));
        data.rad(1, Mandag, 0, 1); // stale: both will overwrite it
        QVERIFY2(data.feil.isEmpty(), qPrintable(data.feil));
        QString feil;
        std::unique_ptr<DbConnection> annen = DbConnection::open(t.options(), &feil);
        QVERIFY2(annen, qPrintable(feil));
        const Timeberegningsvalg valg {Mandag, Mandag.addDays(6), Beregningsmodus(modus), Timeradskjema::merknadsbredde()};

        const auto a = Timegrunnlagleser::les(t.db(), {1}, valg.fra, valg.til, &feil);
        const auto b = Timegrunnlagleser::les(annen->database(), {1}, valg.fra, valg.til, &feil);
        QVERIFY2(a && b, qPrintable(feil));
        const Beregnedetimer raderA = Timeberegning::beregn(a->deltakere, a->fridager, valg);
        const Beregnedetimer raderB = Timeberegning::beregn(b->deltakere, b->fridager, valg);
        QCOMPARE(raderA.size(), 7);

        // Between the reading and the writing a user saves Monday (stale
        // when read) and Tuesday (no row when read) by hand.
        data.kjor("UPDATE d_DeltakerTimer SET Status = 2, TimerPlanlagt = 6 WHERE AnsattId = 1");
        data.rad(1, Mandag.addDays(1), 2, 5);
        QVERIFY2(data.feil.isEmpty(), qPrintable(data.feil));

        QVERIFY2(Timeradskriver::skriv(t.db(), raderA, valg.modus, &feil), qPrintable(feil));
        QVERIFY2(Timeradskriver::skriv(annen->database(), raderB, valg.modus, &feil), qPrintable(feil));
        QCOMPARE(data.antall(1), 7);
        QCOMPARE(data.hent(1, Mandag)->planlagt, d(6));
        QCOMPARE(data.hent(1, Mandag)->status, 2);
        QCOMPARE(data.hent(1, Mandag.addDays(1))->planlagt, d(5));
        QCOMPARE(data.hent(1, Mandag.addDays(1))->status, 2);
        QCOMPARE(data.hent(1, Mandag.addDays(2))->planlagt, d(7.5));
        QCOMPARE(data.dager(1, 1).size(), 5);
    }

    // A period that ends before it starts is refused and writes nothing.
    void refusesAnEmptyPeriod_data() { TestDatabase::addEngineRows(); }
    void refusesAnEmptyPeriod()
    {
        TILTAK_TEST_DATABASE(t);
        Timerdata data(t.db());
        toDeltakere(data);
        QVERIFY2(data.feil.isEmpty(), qPrintable(data.feil));
        const BeregnTimerResultat r = BeregnTimer(t.db(), 1, Beregningsmodus::Alle, Mandag, Mandag.addDays(-1));
        QVERIFY(!r.ok);
        QCOMPARE(r.feil, QStringLiteral("Perioden for timeberegningen er ikke gyldig."));
        QCOMPARE(data.antall(1), 0);
    }
};

QTEST_GUILESS_MAIN(TestBeregnTimer)
#include "tst_beregntimer.moc"
