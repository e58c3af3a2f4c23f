/*
 * Tests the "Turnus" page of the participant record through the main window. Vindu opens a
 * participant by navigator code and brings the Turnus page forward. plan() inserts a one-week plan
 * with its seven day rows. The tests click the page's buttons and edit its grid, with answers to
 * questions queued in advance through m.meldinger().svar. Results are checked in the page's two
 * models, in the shown messages and in d_AvtaleTurnus. Hour calculation is replaced through
 * settTimeberegner so its arguments can be inspected.
 */
#include "../deltakerdata.h"

#include "support/skjermmiljo.h"

#include "participants/turnusdager.h"
#include "participants/turnusmodell.h"
#include "participants/ui/deltakerskjermer.h"
#include "participants/ui/tskjdeltaker.h"
#include "participants/ui/turnusside.h"

#include "shell/skjemanavigator.h"
#include "shell/ui/rutenett.h"
#include "shell/ui/tskjhoved.h"

#include "foundation/knappesett.h"
#include "foundation/sqlvalue.h"

#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using namespace Deltakerdata;

namespace {

struct Vindu
{
    // The window registers only the participant screens, which is all the SDT code needs here.
    explicit Vindu(Skjermmiljo &m) : hoved(std::make_unique<TskjHoved>(m.okt(), &registrerDeltakerskjermer)) {}
    std::unique_ptr<TskjHoved> hoved;

    // Returns nullptr when the navigator does not show the participant, or when the Turnus page is
    // not a TurnusSide.
    TurnusSide *vis(int deltakerId) const
    {
        if (hoved->navigator().VisSkjema(QStringLiteral("SDT:Id=%1").arg(deltakerId)) != Skjemanavigator::Resultat::Vist)
            return nullptr;
        auto *skjema = dynamic_cast<TskjDeltaker *>(hoved->fabrikk().finnes(TskjDeltaker::navn()));
        auto *side = qobject_cast<TurnusSide *>(skjema->side(DeltakerSide::Turnus));
        if (side)
            skjema->sider()->setCurrentWidget(side);
        return side;
    }
};

int plan(const QSqlDatabase &db, const QString &navn)
{
    // A one-week plan of 37.5 hours a week. Days 1 to 5 get 7.5 hours and days 6 and 7 get 0, and
    // 5 × 7.5 = 37.5 matches TimPrUke. The inserts' results are not checked.
    kjor(db, QStringLiteral("INSERT INTO d_Turnus (Navn, AntUker, TimPrUke, BedriftTurnus) VALUES (?, 1, 37.5, ?)"),
         {navn, SqlValue::logical(true)});
    const int id = verdi(db, QStringLiteral("SELECT MAX(Id) FROM d_Turnus")).toInt();
    for (int dag = 1; dag <= 7; ++dag)
        kjor(db, QStringLiteral("INSERT INTO d_TurnusRad (TurnusId, DagNr, Timer) VALUES (?, ?, ?)"), {id, dag, dag <= 5 ? 7.5 : 0});
    return id;
}

}

// The page "Turnus" of the participant record, used as a user does.
class TestTurnusSide : public QObject
{
    Q_OBJECT

private slots:
    // "Ny turnus", the plan picked in the grid's drop-down, its days below,
    // and "Slett turnus" with its question.
    void nyVelgOgSlett_data() { TestDatabase::addEngineRows(); }
    void nyVelgOgSlett()
    {
        TILTAK_TEST_DATABASE(t);
        Skjermmiljo m(t);
        QVERIFY(m.gyldig());
        const int d = deltaker(t.db(), kontakt(t.db(), QStringLiteral("Kari"), QStringLiteral("Hansen")));
        const int dagtid = plan(t.db(), QStringLiteral("Dagtid"));
        Vindu v(m);
        v.hoved->show();
        TurnusSide *side = v.vis(d);
        QVERIFY(side);
        // With no assignments, both grids show their empty text and delete is off, since no row is
        // selected.
        QVERIFY(side->tildelingsrutenett()->viserTomTekst());
        QCOMPARE(side->tildelingsrutenett()->tomTekst(), QStringLiteral("ingen turnuser funnet"));
        QVERIFY(side->dagrutenett()->viserTomTekst());
        QVERIFY(!side->slettKnapp()->isEnabled());

        // "Ny turnus" adds one row, selects it and gives it today's date as its start.
        QTest::mouseClick(side->nyKnapp(), Qt::LeftButton);
        Turnusmodell &tildelinger = side->tildelinger();
        QCOMPARE(tildelinger.rowCount(), 1);
        QCOMPARE(side->valgtRad(), 0);
        QCOMPARE(tildelinger.data(tildelinger.index(0, Turnusmodell::Startdato)).toString(),
                 QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));

        // The plan from the drop-down: saved, its days shown.
        Rutenett *nett = side->tildelingsrutenett();
        const QModelIndex celle = tildelinger.index(0, Turnusmodell::Turnus);
        // The Turnus cell's editor is opened directly. The drop-down is found as a child of the
        // grid.
        nett->setCurrentIndex(celle);
        nett->edit(celle);
        auto *valg = nett->findChild<QComboBox *>();
        QVERIFY(valg);
        // It offers the single plan and starts with none chosen, at index -1.
        QCOMPARE(valg->count(), 1);
        QCOMPARE(valg->currentIndex(), -1);
        // Down picks "Dagtid". The choice is stored at once in d_AvtaleTurnus without a separate
        // save. The weekly hours are then shown with a decimal comma, and the plan's 7 days are
        // listed.
        QTest::keyClick(valg, Qt::Key_Down);
        QCOMPARE(valg->currentText(), QStringLiteral("Dagtid"));
        QCOMPARE(verdi(t.db(), QStringLiteral("SELECT TurnusId FROM d_AvtaleTurnus WHERE DeltakerId = ?"), {d}).toInt(), dagtid);
        QCOMPARE(tildelinger.data(tildelinger.index(0, Turnusmodell::TimerPerUke)).toString(), QStringLiteral("37,5"));
        QCOMPARE(side->dager().rowCount(), 7);
        QVERIFY(side->slettKnapp()->isEnabled());

        // The answer must be queued before the click, because the question is answered from this
        // queue during the click.
        m.meldinger().svar(SvarJa);
        QTest::mouseClick(side->slettKnapp(), Qt::LeftButton);
        QCOMPARE(m.meldinger().viste().last().tekst, QStringLiteral("Vil du slette turnusen Dagtid?"));
        QCOMPARE(m.meldinger().viste().last().tittel, QStringLiteral("Slette valgt turnus"));
        QCOMPARE(tildelinger.rowCount(), 0);
        QCOMPARE(side->dager().rowCount(), 0);
        // The row stays in d_AvtaleTurnus with a DeletedFrom text naming the plan and the
        // participant. Trimming allows for padding in the stored value.
        QCOMPARE(verdi(t.db(), QStringLiteral("SELECT DeletedFrom FROM d_AvtaleTurnus")).toString().trimmed(),
                 QStringLiteral("Turnus på Hansen, Kari"));
        QVERIFY2(m.meldinger().feil().isEmpty(), qPrintable(m.meldinger().feil().join('\n')));
    }

    // "Beregn timer": the two questions decide the mode or stop; the period
    // is the assignment's, an open end a year after today.
    void beregnTimer_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("slutt");
        QTest::addColumn<QList<int>>("svar");
        QTest::addColumn<int>("modus");
        QTest::addColumn<QDate>("til");
        const QDate start(2026, 1, 5);
        const QDate slutt(2026, 12, 31);
        // The answers are consumed in order. Nei to the first question gives mode 1. Ja then Ja
        // gives mode 2. Ja then Nei stops with no call. Without a start date no question is asked,
        // only the warning.
        QTest::newRow("only automatic") << start << slutt << QList<int> {SvarNei} << 1 << slutt;
        QTest::newRow("all, confirmed") << start << slutt << QList<int> {SvarJa, SvarJa} << 2 << slutt;
        QTest::newRow("all, then no") << start << slutt << QList<int> {SvarJa, SvarNei} << 0 << QDate();
        // With no end date, the period ends one year after the fixed today: 15.06.2026 gives
        // 15.06.2027.
        QTest::newRow("open end") << start << QDate() << QList<int> {SvarNei} << 1 << QDate(2027, 6, 15);
        QTest::newRow("no start date") << QDate() << slutt << QList<int> {} << 0 << QDate();
    }
    void beregnTimer()
    {
        QFETCH(QDate, start);
        QFETCH(QDate, slutt);
        QFETCH(QList<int>, svar);
        QFETCH(int, modus);
        QFETCH(QDate, til);
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        const int d = deltaker(t.db(), kontakt(t.db(), QStringLiteral("Kari"), QStringLiteral("Hansen")));
        const int dagtid = plan(t.db(), QStringLiteral("Dagtid"));
        QVERIFY(kjor(t.db(), QStringLiteral("INSERT INTO d_AvtaleTurnus (DeltakerId, TurnusId, StartDato, SluttDato) VALUES (?, ?, ?, ?)"),
                     {d, dagtid, SqlValue::date(start), SqlValue::date(slutt)}));
        Vindu v(m);
        v.hoved->show();
        TurnusSide *side = v.vis(d);
        QVERIFY(side);
        // A fixed today makes the open-end case deterministic.
        side->settIdag(QDate(2026, 6, 15));
        struct Kall
        {
            int deltaker, modus;
            QDate fra, til;
        };
        QList<Kall> kall;
        // The calculation is replaced by a lambda that records each call and reports success.
        side->settTimeberegner([&kall](int deltakerId, Beregningsmodus modus, const QDate &fra, const QDate &til, QString *) {
            kall.append({deltakerId, int(modus), fra, til});
            return true;
        });
        QVERIFY(side->beregnKnapp()->isVisible());
        QVERIFY(side->beregnKnapp()->isEnabled());
        for (int s : svar)
            m.meldinger().svar(s);
        QTest::mouseClick(side->beregnKnapp(), Qt::LeftButton);
        // No queued answer is left over, so exactly as many questions were asked as the row
        // supplied.
        QCOMPARE(m.meldinger().gjenstaaendeSvar(), 0);
        if (!start.isValid()) {
            QCOMPARE(m.meldinger().viste().size(), 1);
            QCOMPARE(m.meldinger().viste().first().tekst,
                     QStringLiteral("Advarsel, startdato på turnus er ikke satt. Vennligst sett startdato før du beregner timer!"));
        }
        // A mode of 0 means the calculator must not have been called at all.
        QCOMPARE(kall.size(), modus ? 1 : 0);
        if (!modus)
            return;
        QCOMPARE(kall.first().deltaker, d);
        QCOMPARE(kall.first().modus, modus);
        QCOMPARE(kall.first().fra, start);
        QCOMPARE(kall.first().til, til);
    }

    // Without the write right the grid is read-only and the buttons are off;
    // the days of the selected plan still show.
    void skrivebeskyttet()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        // The comment above the test calls this the case without the write right. The days of the
        // existing assignment must still load.
        Skjermmiljo m(t, {Skjermmiljo::regel(QStringLiteral("VDT"), true, true, true, false)});
        const int d = deltaker(t.db(), kontakt(t.db(), QStringLiteral("Kari"), QStringLiteral("Hansen")));
        const int dagtid = plan(t.db(), QStringLiteral("Dagtid"));
        QVERIFY(kjor(t.db(), QStringLiteral("INSERT INTO d_AvtaleTurnus (DeltakerId, TurnusId, StartDato) VALUES (?, ?, ?)"),
                     {d, dagtid, SqlValue::date(QDate(2026, 1, 5))}));
        Vindu v(m);
        v.hoved->show();
        TurnusSide *side = v.vis(d);
        QVERIFY(side);
        QCOMPARE(side->tildelinger().rowCount(), 1);
        QCOMPARE(side->dager().rowCount(), 7);
        QVERIFY(!side->nyKnapp()->isEnabled());
        QVERIFY(!side->slettKnapp()->isEnabled());
        // Even with a calculator installed, the button stays off.
        side->settTimeberegner([](int, Beregningsmodus, const QDate &, const QDate &, QString *) { return true; });
        QVERIFY(!side->beregnKnapp()->isEnabled());
        QCOMPARE(side->tildelingsrutenett()->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(!(side->tildelinger().flags(side->tildelinger().index(0, Turnusmodell::Sluttdato)) & Qt::ItemIsEditable));
        // Calling the slots directly, with a Ja queued for the delete question, must still change
        // nothing: one row remains and it is not marked deleted.
        side->nyTurnus();
        m.meldinger().svar(SvarJa);
        side->slettTurnus();
        QCOMPARE(antall(t.db(), QStringLiteral("d_AvtaleTurnus")), 1);
        QVERIFY(!verdi(t.db(), QStringLiteral("SELECT Deleted FROM d_AvtaleTurnus")).toBool());
    }
};

// The moc include is needed because the Q_OBJECT test class is defined in this .cpp file.
QTEST_MAIN(TestTurnusSide)
#include "tst_turnusside.moc"
