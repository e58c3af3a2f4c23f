#include "demo/demodatagenerator.h"
#include "demo/demotimer.h"
#include "foundation/decimal4.h"
#include "foundation/sqlvalue.h"
#include "participants/beregntimer.h"
#include "participants/helligdager.h"
#include "support/testdatabase.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

namespace {

// The period is February and March 2024: Maundy Thursday and Good Friday
// fall on 28 and 29 March.
const QDate Idag(2024, 3, 15);
constexpr int Deltakere = 80;

bool generate(TestDatabase &t, QString *error)
{
    DemoDataGenerator::Options o;
    o.deltakere = Deltakere;
    o.seed = 23;
    o.passord = QStringLiteral("demo-passord-1");
    o.idag = Idag;
    DemoDataGenerator::Result r;
    if (!t.connection().beginWrite(error))
        return false;
    if (!DemoDataGenerator::generate(t.connection(), o, &r, error)) {
        t.connection().rollback();
        return false;
    }
    return t.connection().commit(error);
}

QList<QVariantList> rader(const QSqlDatabase &db, const QString &sql)
{
    QList<QVariantList> ut;
    QSqlQuery q(db);
    if (!q.exec(sql))
        return {{QStringLiteral("FEIL: ") + q.lastError().text()}};
    while (q.next()) {
        QVariantList rad;
        for (int i = 0; i < q.record().count(); ++i)
            rad << q.value(i);
        ut << rad;
    }
    return ut;
}

qint64 antall(const QSqlDatabase &db, const QString &sql)
{
    const QList<QVariantList> r = rader(db, sql);
    return r.isEmpty() ? -1 : r.first().value(0).toLongLong();
}

QSet<QDate> helligdager(int fra, int til)
{
    QSet<QDate> dager;
    for (int ar = fra; ar <= til; ++ar) {
        for (const Helligdag &h : Helligdager::forAr(ar))
            dager.insert(h.dato);
    }
    return dager;
}

}

// The hours of the demo: the register of days off, the rows computed by
// BeregnTimer for the previous and the current month, the days registered
// by hand, and the shift plans and notices that make the hours worth a look.
class TestDemoTimer : public QObject
{
    Q_OBJECT

private slots:
    // Every public holiday of the demo years is in the register, and no
    // computed row plans hours on one, while the holidays in the period do
    // have rows (planned 0).
    void ingenPlanlagteTimerPaaHelligdager_data() { TestDatabase::addEngineRows(); }
    void ingenPlanlagteTimerPaaHelligdager()
    {
        TILTAK_TEST_DATABASE(t);
        QString error;
        QVERIFY2(generate(t, &error), qPrintable(error));
        const QSqlDatabase db = t.db();

        QSet<QDate> registrert;
        for (const QVariantList &r : rader(db, QStringLiteral("SELECT DatoFra, DatoTil FROM d_FraverOffFridager WHERE TypeID = 2"))) {
            QCOMPARE(SqlValue::toDate(r.value(1)), SqlValue::toDate(r.value(0)));
            registrert.insert(SqlValue::toDate(r.value(0)));
        }
        const QSet<QDate> alle = helligdager(DemoTimer::forsteAr(Idag), DemoTimer::sisteAr(Idag));
        QCOMPARE(registrert, alle);
        QVERIFY(antall(db, QStringLiteral("SELECT COUNT(*) FROM d_FraverOffFridager WHERE TypeID = 1")) >= 5);
        QVERIFY(antall(db, QStringLiteral("SELECT COUNT(*) FROM d_FraverOffFridager WHERE TypeID = 3")) >= 5);

        const QList<QVariantList> beregnet = rader(db, QStringLiteral(
            "SELECT Dato, TimerPlanlagt FROM d_DeltakerTimer WHERE COALESCE(Status, 1) = 1"));
        QVERIFY(beregnet.size() > 1000);
        int paaHelligdag = 0;
        for (const QVariantList &r : beregnet) {
            const QDate dato = SqlValue::toDate(r.value(0));
            QVERIFY(dato >= DemoTimer::forsteDag(Idag) && dato <= DemoTimer::sisteDag(Idag));
            if (!alle.contains(dato))
                continue;
            ++paaHelligdag;
            QVERIFY2(Decimal4::fromVariant(r.value(1)).isZero(), qPrintable(dato.toString(Qt::ISODate)));
        }
        QVERIFY(paaHelligdag > 0);
    }

    // The rows registered by hand (Status 2) hold flexitime and overtime,
    // and a new computation in the mode "automatic" leaves them as they
    // are; it finds nothing else to write either, since the demo stored
    // what BeregnTimer computes.
    void manuelleTimerOverleverNyBeregning_data() { TestDatabase::addEngineRows(); }
    void manuelleTimerOverleverNyBeregning()
    {
        TILTAK_TEST_DATABASE(t);
        QString error;
        QVERIFY2(generate(t, &error), qPrintable(error));
        const QSqlDatabase db = t.db();
        const QString manuelle = QStringLiteral(
            "SELECT Id, AnsattId, Dato, TimerPlanlagt, TimerArbeid, TimeOrd, Timer50, Timer100, TimerFleksiInn, "
            "TimerFleksiUt FROM d_DeltakerTimer WHERE Status = 2 ORDER BY Id");
        const QList<QVariantList> for_ = rader(db, manuelle);
        QVERIFY(!for_.isEmpty());
        QVERIFY(antall(db, QStringLiteral("SELECT COUNT(*) FROM d_DeltakerTimer WHERE Status = 2 AND Timer50 > 0")) > 0);
        QVERIFY(antall(db, QStringLiteral("SELECT COUNT(*) FROM d_DeltakerTimer WHERE Status = 2 "
                                          "AND (TimerFleksiInn > 0 OR TimerFleksiUt > 0)")) > 0);
        QVERIFY(antall(db, QStringLiteral("SELECT COUNT(*) FROM d_DeltakerTimer WHERE Status = 2 "
                                          "AND TimerArbeid = TimerPlanlagt")) < qint64(for_.size()));

        QList<int> ider;
        for (const QVariantList &r : rader(db, QStringLiteral("SELECT Id FROM d_Deltaker ORDER BY Id")))
            ider << r.value(0).toInt();
        const BeregnTimerResultat r =
            BeregnTimer(db, ider, Beregningsmodus::Automatisk, DemoTimer::forsteDag(Idag), DemoTimer::sisteDag(Idag));
        QVERIFY2(r.ok, qPrintable(r.feil));
        QCOMPARE(r.lagret, qint64(0));
        QCOMPARE(rader(db, manuelle), for_);
    }

    // A plan changed on a Monday in the middle of the period; notices over
    // a weekend, around a public holiday, and two overlapping, of which the
    // first created decides the days they share.
    void turnuserOgMeldingerIPerioden_data() { TestDatabase::addEngineRows(); }
    void turnuserOgMeldingerIPerioden()
    {
        TILTAK_TEST_DATABASE(t);
        QString error;
        QVERIFY2(generate(t, &error), qPrintable(error));
        const QSqlDatabase db = t.db();
        const QVariant forste = SqlValue::date(DemoTimer::forsteDag(Idag));
        const QVariant siste = SqlValue::date(DemoTimer::sisteDag(Idag));

        QSqlQuery q(db);
        q.prepare(QStringLiteral(
            "SELECT b.StartDato, a.TurnusId, b.TurnusId FROM d_AvtaleTurnus a JOIN d_AvtaleTurnus b "
            "ON b.DeltakerId = a.DeltakerId AND b.Id > a.Id WHERE a.SluttDato >= ? AND b.StartDato <= ? "
            "AND b.StartDato = (SELECT MIN(c.StartDato) FROM d_AvtaleTurnus c WHERE c.DeltakerId = a.DeltakerId "
            "AND c.StartDato > a.StartDato)"));
        q.addBindValue(forste);
        q.addBindValue(siste);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        int bytter = 0;
        while (q.next()) {
            const QDate start = SqlValue::toDate(q.value(0));
            if (start <= DemoTimer::forsteDag(Idag))
                continue;
            ++bytter;
            QCOMPARE(start.dayOfWeek(), 1);
            QVERIFY(q.value(1).toInt() != q.value(2).toInt());
        }
        QVERIFY(bytter > 0);
        // Each change hands over the day after the old plan's last day.
        QCOMPARE(antall(db, QStringLiteral(
                     "SELECT COUNT(*) FROM d_AvtaleTurnus a WHERE a.SluttDato IS NOT NULL AND EXISTS (SELECT 1 FROM "
                     "d_AvtaleTurnus b WHERE b.DeltakerId = a.DeltakerId AND b.Id <> a.Id AND b.StartDato <= a.SluttDato "
                     "AND (b.SluttDato IS NULL OR b.SluttDato >= a.StartDato))")),
                 0);

        const QSet<QDate> hellig = helligdager(2024, 2024);
        int overHelg = 0, overHelligdag = 0;
        for (const QVariantList &r : rader(db, QStringLiteral("SELECT MeldingDatoFra, MeldingDatoTil FROM d_FraverMelding"))) {
            const QDate fra = SqlValue::toDate(r.value(0));
            const QDate til = SqlValue::toDate(r.value(1));
            if (fra < DemoTimer::forsteDag(Idag) || til > DemoTimer::sisteDag(Idag))
                continue;
            for (QDate d = fra; d <= til; d = d.addDays(1)) {
                overHelg += d.dayOfWeek() == 6 && d > fra && d < til ? 1 : 0;
                overHelligdag += hellig.contains(d) && d > fra && d < til ? 1 : 0;
            }
        }
        QVERIFY(overHelg > 0);
        QVERIFY(overHelligdag > 0);

        // On a day two notices share, the row follows the first created.
        const QList<QVariantList> delt = rader(db, QStringLiteral(
            "SELECT t.StatusMerknad, a.MeldingBeskrivelse, t.TimerGyldig, t.TimerPlanlagt FROM d_FraverMelding a "
            "JOIN d_FraverMelding b ON b.DeltakerId = a.DeltakerId AND b.Id > a.Id "
            "AND b.MeldingDatoFra <= a.MeldingDatoTil AND b.MeldingDatoTil >= a.MeldingDatoFra "
            "JOIN d_DeltakerTimer t ON t.AnsattId = a.DeltakerId AND t.Dato >= b.MeldingDatoFra "
            "AND t.Dato <= a.MeldingDatoTil AND t.Dato >= a.MeldingDatoFra AND t.Dato <= b.MeldingDatoTil "
            "WHERE a.MeldingTypeId = 3 AND b.MeldingTypeId = 7 AND t.Status = 1 AND t.TimerPlanlagt > 0 "
            "AND NOT EXISTS (SELECT 1 FROM d_FraverMelding c WHERE c.DeltakerId = a.DeltakerId AND c.Id < a.Id "
            "AND c.MeldingDatoFra <= t.Dato AND c.MeldingDatoTil >= t.Dato)"));
        QVERIFY(!delt.isEmpty());
        for (const QVariantList &r : delt) {
            const QString beskrivelse = r.value(1).toString();
            QCOMPARE(r.value(0).toString(), beskrivelse.isEmpty() ? QString() : QStringLiteral("\r\n") + beskrivelse);
            QCOMPARE(Decimal4::fromVariant(r.value(2)), Decimal4::fromVariant(r.value(3)));
        }
    }
};

QTEST_MAIN(TestDemoTimer)
#include "tst_demotimer.moc"
