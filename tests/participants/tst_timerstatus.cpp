// Stale hour rows: what a changed, added or deleted assignment or notice
// marks for the next computation, what it removes, and that rows edited by
// hand stay as they are.
#include "participants/beregntimer.h"
#include "participants/timerstatus.h"

#include "foundation/sqlvalue.h"
#include "foundation/transaksjon.h"
#include "support/testdatabase.h"
#include "timerdata.h"

#include <QtTest>

namespace {

const QDate Start(2026, 2, 2); // a Monday
const QList<double> Hverdag {7.5};

QDate dag(int n) { return Start.addDays(n - 1); } // day 1 = Start

QList<QDate> dager(int fra, int til)
{
    QList<QDate> ut;
    for (int n = fra; n <= til; ++n)
        ut << dag(n);
    return ut;
}

Decimal4 d(double v) { return Decimal4::fromDouble(v); }

}

class TestTimerstatus : public QObject
{
    Q_OBJECT

private slots:
    // An assignment's changes, as the page saves them: each case starts
    // from participant 1 computed over days 1 to 40 (assignment 1, plan 1,
    // days 1 to 30; for the open-ended cases no end) with a hand-edited day
    // 20, and applies one change. Afterwards the stale rows (Status 0), the
    // computed ones still standing (Status 1) and the days left without a row
    // are as listed; the hand-edited day always stays.
    void assignmentChangeMarksOldAndNewPeriod_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<bool>("apen");            // assignment 1 open-ended
        QTest::addColumn<bool>("annen");           // assignment 2: plan 1, days 10 to 40
        QTest::addColumn<QString>("endring");      // "slutt", "start", "plan", "slett"
        QTest::addColumn<int>("verdi");            // new end or start day
        QTest::addColumn<QList<QDate>>("utdatert");
        QTest::addColumn<QList<QDate>>("beregnet");
        QTest::addColumn<QList<QDate>>("uten");
        for (DbEngine e : TestDatabase::engines()) {
            // Shortened end: the days after it lose their rows.
            QTest::newRow(TestDatabase::rowName("shorten end", e))
                << e << false << false << "slutt" << 15 << dager(1, 15) << QList<QDate> {} << (dager(16, 19) + dager(21, 30));
            // Shortened end with a second assignment behind it: those days stay, stale.
            QTest::newRow(TestDatabase::rowName("shorten end, covered", e))
                << e << false << true << "slutt" << 5 << (dager(1, 5) + dager(10, 19) + dager(21, 30)) << dager(31, 40)
                << dager(6, 9);
            // Longer end: the old and the new period are marked.
            QTest::newRow(TestDatabase::rowName("lengthen end", e))
                << e << false << false << "slutt" << 35 << (dager(1, 19) + dager(21, 30)) << QList<QDate> {} << QList<QDate> {};
            // Later start: the days before it lose their rows.
            QTest::newRow(TestDatabase::rowName("later start", e))
                << e << false << false << "start" << 8 << (dager(8, 19) + dager(21, 30)) << QList<QDate> {} << dager(1, 7);
            // An open-ended plan changed: everything up to the last stored row.
            QTest::newRow(TestDatabase::rowName("open-ended plan", e))
                << e << true << false << "plan" << 0 << (dager(1, 19) + dager(21, 40)) << QList<QDate> {} << QList<QDate> {};
            // Deleted: its rows go; with a second one its days stay, stale.
            QTest::newRow(TestDatabase::rowName("delete", e))
                << e << false << false << "slett" << 0 << QList<QDate> {} << QList<QDate> {} << (dager(1, 19) + dager(21, 30));
            QTest::newRow(TestDatabase::rowName("delete, covered", e))
                << e << false << true << "slett" << 0 << (dager(10, 19) + dager(21, 30)) << dager(31, 40) << dager(1, 9);
        }
    }
    void assignmentChangeMarksOldAndNewPeriod()
    {
        QFETCH(bool, apen);
        QFETCH(bool, annen);
        QFETCH(QString, endring);
        QFETCH(int, verdi);
        QFETCH(QList<QDate>, utdatert);
        QFETCH(QList<QDate>, beregnet);
        QFETCH(QList<QDate>, uten);
        TILTAK_TEST_DATABASE(t);
        const QSqlDatabase db = t.db();
        Timerdata data(db);
        data.plan(1, Hverdag);
        data.plan(2, {4});
        const Turnusperiode foer {1, dag(1), apen ? QDate() : dag(30)};
        data.tildeling(1, 1, 1, foer.start, foer.slutt);
        if (annen)
            data.tildeling(2, 1, 1, dag(10), dag(40));
        QVERIFY2(data.feil.isEmpty(), qPrintable(data.feil));
        const BeregnTimerResultat r = BeregnTimer(db, 1, Beregningsmodus::Automatisk, dag(1), dag(40));
        QVERIFY2(r.ok, qPrintable(r.feil));
        data.kjor("UPDATE d_DeltakerTimer SET Status = 2, TimeOrd = 3 WHERE AnsattId = 1 AND Dato = ?", {SqlValue::date(dag(20))});
        QCOMPARE(data.antall(1), apen || annen ? 40 : 30);

        // The save and the marking in one transaction.
        std::optional<Turnusperiode> etter = foer;
        Transaksjon tr(db);
        QVERIFY2(tr.aktiv(), qPrintable(tr.feil()));
        if (endring == "slutt") {
            etter->slutt = dag(verdi);
            data.kjor("UPDATE d_AvtaleTurnus SET SluttDato = ? WHERE Id = 1", {SqlValue::date(etter->slutt)});
        } else if (endring == "start") {
            etter->start = dag(verdi);
            data.kjor("UPDATE d_AvtaleTurnus SET StartDato = ? WHERE Id = 1", {SqlValue::date(etter->start)});
        } else if (endring == "plan") {
            etter->turnusId = 2;
            data.kjor("UPDATE d_AvtaleTurnus SET TurnusId = 2 WHERE Id = 1");
        } else {
            etter.reset();
            data.kjor("UPDATE d_AvtaleTurnus SET Deleted = TRUE WHERE Id = 1");
        }
        QVERIFY2(data.feil.isEmpty(), qPrintable(data.feil));
        QString feil;
        QVERIFY2(Timerstatus::tildelingEndret(db, 1, foer, etter, &feil), qPrintable(feil));
        QVERIFY2(tr.fullfor(), qPrintable(tr.feil()));

        QCOMPARE(data.dager(1, 0), utdatert);
        QCOMPARE(data.dager(1, 1), beregnet);
        QCOMPARE(data.dager(1, 2), QList<QDate> {dag(20)});
        for (const QDate &u : uten)
            QVERIFY2(!data.hent(1, u), qPrintable(u.toString(Qt::ISODate)));

        // The next run in the mode "fill" writes every stale day anew.
        const BeregnTimerResultat igjen = BeregnTimer(db, 1, Beregningsmodus::Fyll, dag(1), dag(40));
        QVERIFY2(igjen.ok, qPrintable(igjen.feil));
        QVERIFY(data.dager(1, 0).isEmpty());
        QCOMPARE(data.hent(1, dag(20))->status, 2);
        if (endring == "plan")
            QCOMPARE(data.hent(1, dag(3))->planlagt, d(4));
    }

    // An unchanged assignment or notice marks nothing.
    void unchangedSourceMarksNothing_data() { TestDatabase::addEngineRows(); }
    void unchangedSourceMarksNothing()
    {
        TILTAK_TEST_DATABASE(t);
        Timerdata data(t.db());
        data.plan(1, Hverdag);
        data.tildeling(1, 1, 1, dag(1), dag(10));
        QVERIFY2(data.feil.isEmpty(), qPrintable(data.feil));
        QVERIFY(BeregnTimer(t.db(), 1, Beregningsmodus::Automatisk, dag(1), dag(10)).ok);
        QString feil;
        const Turnusperiode tildeling {1, dag(1), dag(10)};
        QVERIFY2(Timerstatus::tildelingEndret(t.db(), 1, tildeling, tildeling, &feil), qPrintable(feil));
        Fravermelding m {1, dag(2), dag(3), 2, d(3), QStringLiteral("Lege")};
        QVERIFY2(Timerstatus::meldingEndret(t.db(), 1, m, m, &feil), qPrintable(feil));
        QCOMPARE(data.dager(1, 1).size(), 10);
    }

    // A notice's changes: the old and the new period are marked (the rows
    // stay, as the assignment still covers them); a deleted notice's period
    // too; the next run then leaves no trace of the old notice.
    void noticeChangeMarksOldAndNewPeriod_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("endring");
        QTest::addColumn<QList<QDate>>("utdatert");
        for (DbEngine e : TestDatabase::engines()) {
            QTest::newRow(TestDatabase::rowName("moved", e)) << e << "flytt" << QList<QDate> {dag(5), dag(6), dag(12), dag(13)};
            QTest::newRow(TestDatabase::rowName("hours", e)) << e << "timer" << QList<QDate> {dag(5), dag(6)};
            QTest::newRow(TestDatabase::rowName("deleted", e)) << e << "slett" << QList<QDate> {dag(5), dag(6)};
            QTest::newRow(TestDatabase::rowName("new", e)) << e << "ny" << QList<QDate> {dag(12), dag(13)};
        }
    }
    void noticeChangeMarksOldAndNewPeriod()
    {
        QFETCH(QString, endring);
        QFETCH(QList<QDate>, utdatert);
        TILTAK_TEST_DATABASE(t);
        const QSqlDatabase db = t.db();
        Timerdata data(db);
        data.plan(1, Hverdag);
        data.tildeling(1, 1, 1, dag(1), dag(20));
        const Fravermelding foer {1, dag(5), dag(6), 8, d(0), QStringLiteral("Borte")};
        if (endring != "ny")
            data.melding(1, 1, foer.fra, foer.til, foer.type, 0, foer.beskrivelse);
        QVERIFY2(data.feil.isEmpty(), qPrintable(data.feil));
        QVERIFY(BeregnTimer(db, 1, Beregningsmodus::Automatisk, dag(1), dag(20)).ok);
        if (endring != "ny")
            QCOMPARE(data.hent(1, dag(5))->ugyldig, d(7.5));

        std::optional<Fravermelding> gammel = foer;
        std::optional<Fravermelding> ny = foer;
        if (endring == "flytt") {
            ny->fra = dag(12);
            ny->til = dag(13);
            data.kjor("UPDATE d_FraverMelding SET MeldingDatoFra = ?, MeldingDatoTil = ? WHERE Id = 1",
                      {SqlValue::date(ny->fra), SqlValue::date(ny->til)});
        } else if (endring == "timer") {
            ny->timer = d(2);
            data.kjor("UPDATE d_FraverMelding SET MeldingTimer = 2 WHERE Id = 1");
        } else if (endring == "slett") {
            ny.reset();
            data.kjor("UPDATE d_FraverMelding SET Deleted = TRUE WHERE Id = 1");
        } else {
            gammel.reset();
            ny->fra = dag(12);
            ny->til = dag(13);
            data.melding(1, 1, ny->fra, ny->til, ny->type, 0, ny->beskrivelse);
        }
        QVERIFY2(data.feil.isEmpty(), qPrintable(data.feil));
        QString feil;
        QVERIFY2(Timerstatus::meldingEndret(db, 1, gammel, ny, &feil), qPrintable(feil));
        QCOMPARE(data.dager(1, 0), utdatert);
        QCOMPARE(data.antall(1), 20);

        QVERIFY(BeregnTimer(db, 1, Beregningsmodus::Fyll, dag(1), dag(20)).ok);
        QVERIFY(data.dager(1, 0).isEmpty());
        const Decimal4 paaDag5 = endring == "timer" ? d(2) : d(0);
        QCOMPARE(data.hent(1, dag(5))->ugyldig, paaDag5);
        QCOMPARE(data.hent(1, dag(5))->merknad, paaDag5 == d(0) ? QString() : QStringLiteral("\r\nBorte"));
        const bool flyttet = endring == "flytt" || endring == "ny";
        QCOMPARE(data.hent(1, dag(12))->ugyldig, flyttet ? d(7.5) : d(0));
    }

    // SettTimerStatus leaves rows edited by hand and other participants alone.
    void setStatusSkipsManualRows_data() { TestDatabase::addEngineRows(); }
    void setStatusSkipsManualRows()
    {
        TILTAK_TEST_DATABASE(t);
        Timerdata data(t.db());
        data.rad(1, dag(1), 1, 7.5);
        data.rad(1, dag(2), QVariant(), 7.5);
        data.rad(1, dag(3), 2, 7.5);
        data.rad(1, dag(4), 1, 7.5);
        data.rad(2, dag(2), 1, 7.5);
        QVERIFY2(data.feil.isEmpty(), qPrintable(data.feil));
        QString feil;
        QVERIFY2(Timerstatus::SettTimerStatus(t.db(), 1, 0, dag(1), dag(3), &feil), qPrintable(feil));
        QCOMPARE(data.dager(1, 0), (QList<QDate> {dag(1), dag(2)}));
        QCOMPARE(data.dager(1, 2), QList<QDate> {dag(3)});
        QCOMPARE(data.dager(1, 1), QList<QDate> {dag(4)});
        QCOMPARE(data.dager(2, 1), QList<QDate> {dag(2)});
    }
};

QTEST_GUILESS_MAIN(TestTimerstatus)
#include "tst_timerstatus.moc"
