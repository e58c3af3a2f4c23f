/*
 * Tests the shift-plan page: its grid of the participant's plan assignments, the list of a plan's
 * days, and the two questions asked before hours are computed. Most tests run once per database
 * engine on a fresh test database and capture every dialog in a scripted message service, so
 * refusals can be checked by their text. Each grid test first fills the database through the
 * helpers below, reads the participant and then checks both what the grid shows and what was
 * written. The hook set with settForeldelse sits between a save and its commit, so the tests
 * either record its calls or make it fail on purpose.
 */
#include "deltakerdata.h"

#include "support/testdatabase.h"

#include "participants/beregningssporsmal.h"
#include "participants/timerstatus.h"
#include "participants/turnusdager.h"
#include "participants/turnusmodell.h"

#include "foundation/knappesett.h"
#include "foundation/skriptedemeldinger.h"
#include "foundation/sqlvalue.h"

#include <QAbstractItemModelTester>
#include <QSqlQuery>
#include <QtTest>

using namespace Deltakerdata;

namespace {

// Inserts one plan and returns its new Id, or 0 if the insert fails; eier goes into DeltakerId, so
// the default 0 is used for company plans and a participant's Id for that participant's own plan.
int plan(const QSqlDatabase &db, const QString &navn, int uker, double timer, bool bedrift, int eier = 0,
         bool slettet = false)
{
    if (!kjor(db, QStringLiteral("INSERT INTO d_Turnus (Navn, AntUker, TimPrUke, BedriftTurnus, DeltakerId, Deleted) "
                                 "VALUES (?, ?, ?, ?, ?, ?)"),
              {navn, uker, timer, SqlValue::logical(bedrift), eier, SqlValue::logical(slettet)}))
        return 0;
    // MAX(Id) is the row just inserted only because each test inserts one row at a time on its own
    // connection.
    return verdi(db, QStringLiteral("SELECT MAX(Id) FROM d_Turnus")).toInt();
}

// Inserts an assignment of a plan to a participant and returns its Id, or 0 on failure; callers
// pass QDate() as slutt for an open end and turnusId 0 for an assignment without a plan yet.
int tildeling(const QSqlDatabase &db, int deltakerId, int turnusId, const QDate &start, const QDate &slutt)
{
    if (!kjor(db, QStringLiteral("INSERT INTO d_AvtaleTurnus (DeltakerId, TurnusId, StartDato, SluttDato) VALUES (?, ?, ?, ?)"),
              {deltakerId, turnusId, SqlValue::date(start), SqlValue::date(slutt)}))
        return 0;
    return verdi(db, QStringLiteral("SELECT MAX(Id) FROM d_AvtaleTurnus")).toInt();
}

// The column name is spliced in with arg() because a column cannot be a bound value; left(10) cuts
// any time part, so "2026-01-31T00:00:00" compares as "2026-01-31" on every engine.
QString dato(const QSqlDatabase &db, const QString &kolonne, int id)
{
    return verdi(db, QStringLiteral("SELECT %1 FROM d_AvtaleTurnus WHERE Id = ?").arg(kolonne), {id}).toString().left(10);
}

}

// The page "Turnus": the participant's assignments to shift plans, the
// plans offered, the days of a plan, and the questions before the hours
// are computed.
class TestTurnus : public QObject
{
    Q_OBJECT

private slots:
    // Company plans and the participant's own are offered; a row keeps
    // showing a plan that is no longer offered. Weeks and hours come from
    // the plan.
    void tildelinger_data() { TestDatabase::addEngineRows(); }
    // Kari gets two assignments, inserted out of date order, and one own plan; Per's own plan and
    // the deleted company plan "Gammel" must not appear among the offered choices.
    void tildelinger()
    {
        TILTAK_TEST_DATABASE(t);
        const QSqlDatabase db = t.db();
        SkriptedeMeldinger meldinger;
        // While installert exists, the grid's messages go to meldinger, whose feil() lists the
        // errors shown.
        MidlertidigMeldingstjeneste installert(meldinger);
        const int d = deltaker(db, kontakt(db, QStringLiteral("Kari"), QStringLiteral("Hansen")));
        const int annen = deltaker(db, kontakt(db, QStringLiteral("Per"), QStringLiteral("Berg")));
        const int dag = plan(db, QStringLiteral("Dagtid"), 2, 37.5, true);
        const int egen = plan(db, QStringLiteral("Egen"), 1, 20, false, d);
        plan(db, QStringLiteral("Annens"), 1, 30, false, annen);
        const int gammel = plan(db, QStringLiteral("Gammel"), 3, 22.25, true, 0, true);
        const int senere = tildeling(db, d, dag, QDate(2026, 1, 5), QDate(2026, 12, 31));
        const int forste = tildeling(db, d, gammel, QDate(2025, 1, 6), QDate(2025, 12, 31));
        tildeling(db, annen, dag, QDate(2025, 1, 1), QDate());

        Turnusmodell modell(db.connectionName());
        // The tester checks the model's consistency on every change signal for as long as the test
        // runs.
        QAbstractItemModelTester tester(&modell);
        QVERIFY(modell.lesDeltaker(d));
        QCOMPARE(modell.rowCount(), 2);
        // Rows come in start-date order: the 2025 assignment is row 0 although it was inserted
        // after the 2026 one.
        QCOMPARE(modell.id(0), forste);
        QCOMPARE(modell.id(1), senere);
        QStringList tilbudt;
        for (const Kolonnevalg &v : modell.kolonner()[Turnusmodell::Turnus].valg)
            tilbudt << v.tekst;
        QCOMPARE(tilbudt, (QStringList {QStringLiteral("Dagtid"), QStringLiteral("Egen")}));
        const auto vist = [&modell](int rad, int kolonne) { return modell.data(modell.index(rad, kolonne)).toString(); };
        // Row 0 still names "Gammel" although that plan is deleted and not offered.
        QCOMPARE(vist(0, Turnusmodell::Turnus), QStringLiteral("Gammel"));
        QCOMPARE(vist(0, Turnusmodell::AntallUker), QStringLiteral("3"));
        // Hours per week show with one decimal and a comma, so 22.25 reads "22,3".
        QCOMPARE(vist(0, Turnusmodell::TimerPerUke), QStringLiteral("22,3"));
        QCOMPARE(vist(1, Turnusmodell::TimerPerUke), QStringLiteral("37,5"));
        QCOMPARE(vist(1, Turnusmodell::Startdato), QStringLiteral("05.01.2026"));
        // Weeks and hours belong to the plan, so their cells cannot be edited in the grid.
        QVERIFY(!(modell.flags(modell.index(1, Turnusmodell::TimerPerUke)) & Qt::ItemIsEditable));

        // A new plan is saved at once and shows its weeks and hours.
        QVERIFY(modell.setData(modell.index(1, Turnusmodell::Turnus), egen));
        // The change is written at once; no edit is left pending in the data set.
        QVERIFY(!modell.datasett().redigeres());
        QCOMPARE(verdi(db, QStringLiteral("SELECT TurnusId FROM d_AvtaleTurnus WHERE Id = ?"), {senere}).toInt(), egen);
        QCOMPARE(vist(1, Turnusmodell::TimerPerUke), QStringLiteral("20,0"));
        // A plan not offered is not taken.
        QVERIFY(!modell.setData(modell.index(1, Turnusmodell::Turnus), gammel));
        QCOMPARE(verdi(db, QStringLiteral("SELECT TurnusId FROM d_AvtaleTurnus WHERE Id = ?"), {senere}).toInt(), egen);
        QVERIFY(meldinger.feil().isEmpty());
    }

    // "Ny turnus", the dates (an end before the start refused, nothing
    // stored) and "Slett turnus".
    void nyDatoerOgSletting_data() { TestDatabase::addEngineRows(); }
    // A new row, a refused end and a refused start, an open end, and a soft deletion that records
    // what was deleted.
    void nyDatoerOgSletting()
    {
        TILTAK_TEST_DATABASE(t);
        const QSqlDatabase db = t.db();
        SkriptedeMeldinger meldinger;
        MidlertidigMeldingstjeneste installert(meldinger);
        const int d = deltaker(db, kontakt(db, QStringLiteral("Kari"), QStringLiteral("Hansen")));
        const int dag = plan(db, QStringLiteral("Dagtid"), 1, 37.5, true);
        Turnusmodell modell(db.connectionName());
        QVERIFY(modell.lesDeltaker(d));
        QVERIFY(modell.rowCount() == 0);

        // nyTurnus returns the new row, or a negative value with the reason in feil().
        const int rad = modell.nyTurnus(QDate(2026, 1, 31));
        QVERIFY2(rad >= 0, qPrintable(modell.feil()));
        const int id = modell.id(rad);
        // A new assignment has no plan (0) and runs two years from the given start: 2026-01-31 to
        // 2028-01-31.
        QCOMPARE(verdi(db, QStringLiteral("SELECT TurnusId FROM d_AvtaleTurnus WHERE Id = ?"), {id}).toInt(), 0);
        QCOMPARE(dato(db, QStringLiteral("StartDato"), id), QStringLiteral("2026-01-31"));
        QCOMPARE(dato(db, QStringLiteral("SluttDato"), id), QStringLiteral("2028-01-31"));
        QVERIFY(modell.data(modell.index(rad, Turnusmodell::Turnus)).toString().isEmpty());

        // 2026-01-30 lies before the start of 2026-01-31, so it is refused with the message below.
        QVERIFY(!modell.setData(modell.index(rad, Turnusmodell::Sluttdato), QDate(2026, 1, 30)));
        QCOMPARE(meldinger.feil(), QStringList {QStringLiteral("Sluttdato kan ikke være før startdato.")});
        // A start of 2028-02-01 lies after the end of 2028-01-31, so it is refused as well and
        // gives a second error.
        QVERIFY(!modell.setData(modell.index(rad, Turnusmodell::Startdato), QDate(2028, 2, 1)));
        QCOMPARE(meldinger.feil().size(), 2);
        // Neither refusal touched the stored dates.
        QCOMPARE(dato(db, QStringLiteral("StartDato"), id), QStringLiteral("2026-01-31"));
        QCOMPARE(dato(db, QStringLiteral("SluttDato"), id), QStringLiteral("2028-01-31"));
        QVERIFY(!modell.datasett().redigeres());

        // An open end is allowed.
        QVERIFY(modell.setData(modell.index(rad, Turnusmodell::Sluttdato), QVariant(QMetaType::fromType<QDate>())));
        // A null QDate variant clears the end, and the column becomes NULL.
        QVERIFY(verdi(db, QStringLiteral("SELECT SluttDato FROM d_AvtaleTurnus WHERE Id = ?"), {id}).isNull());

        QVERIFY(modell.setData(modell.index(rad, Turnusmodell::Turnus), dag));
        // The row goes from the grid, while the database row stays with Deleted set, the plan's
        // name in DeletedName and "Turnus på " plus the participant's name in DeletedFrom.
        QVERIFY(modell.slettTurnus(rad, QStringLiteral("Hansen, Kari"), QStringLiteral("Ola Nordmann")));
        QCOMPARE(modell.rowCount(), 0);
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("SELECT Deleted, DeletedName, DeletedFrom FROM d_AvtaleTurnus")));
        QVERIFY(q.next());
        QVERIFY(q.value(0).toBool());
        // trimmed() keeps the comparison valid even if an engine returns the text with padding.
        QCOMPARE(q.value(1).toString().trimmed(), QStringLiteral("Dagtid"));
        QCOMPARE(q.value(2).toString().trimmed(), QStringLiteral("Turnus på Hansen, Kari"));
    }

    // Every saved change of plan or dates hands the assignment as it was
    // and as it is to the marking of stale hours; a deletion hands it as it was.
    void foreldelse_data() { TestDatabase::addEngineRows(); }
    void foreldelse()
    {
        TILTAK_TEST_DATABASE(t);
        const QSqlDatabase db = t.db();
        SkriptedeMeldinger meldinger;
        MidlertidigMeldingstjeneste installert(meldinger);
        const int d = deltaker(db, kontakt(db, QStringLiteral("Kari"), QStringLiteral("Hansen")));
        const int dag = plan(db, QStringLiteral("Dagtid"), 1, 37.5, true);
        tildeling(db, d, 0, QDate(2026, 1, 5), QDate(2026, 6, 30));
        Turnusmodell modell(db.connectionName());
        using Periode = std::optional<Turnusperiode>;
        QList<std::pair<Periode, Periode>> kall;
        // The hook stands in for the marking of stale hours: it records each (before, after) pair
        // and always reports success.
        modell.settForeldelse([&kall](int, const Periode &for_, const Periode &etter, QString *) {
            kall.append({for_, etter});
            return true;
        });
        QVERIFY(modell.lesDeltaker(d));
        QVERIFY(modell.setData(modell.index(0, Turnusmodell::Turnus), dag));
        // Changing the plan from 0 to dag makes one call, with the dates unchanged in both
        // periods.
        QCOMPARE(kall.size(), 1);
        QCOMPARE(*kall[0].first, (Turnusperiode {0, QDate(2026, 1, 5), QDate(2026, 6, 30)}));
        QCOMPARE(*kall[0].second, (Turnusperiode {dag, QDate(2026, 1, 5), QDate(2026, 6, 30)}));
        QVERIFY(modell.setData(modell.index(0, Turnusmodell::Sluttdato), QDate(2026, 3, 31)));
        QCOMPARE(*kall.last().second, (Turnusperiode {dag, QDate(2026, 1, 5), QDate(2026, 3, 31)}));
        // A refused end makes no call, so the count stays at 2.
        QVERIFY(!modell.setData(modell.index(0, Turnusmodell::Sluttdato), QDate(2025, 12, 31)));
        QCOMPARE(kall.size(), 2);
        QVERIFY(modell.slettTurnus(0, QStringLiteral("Hansen, Kari"), QStringLiteral("Ola")));
        QCOMPARE(kall.size(), 3);
        QCOMPARE(*kall.last().first, (Turnusperiode {dag, QDate(2026, 1, 5), QDate(2026, 3, 31)}));
        // For a deletion the period after is empty.
        QVERIFY(!kall.last().second);
    }

    // With the program's own marking, an earlier end removes the computed
    // rows after it; a row edited by hand stays.
    void sluttdatoFjernerTimer_data() { TestDatabase::addEngineRows(); }
    // No hook is set here, so the grid's own marking runs.
    void sluttdatoFjernerTimer()
    {
        TILTAK_TEST_DATABASE(t);
        const QSqlDatabase db = t.db();
        SkriptedeMeldinger meldinger;
        MidlertidigMeldingstjeneste installert(meldinger);
        const int d = deltaker(db, kontakt(db, QStringLiteral("Kari"), QStringLiteral("Hansen")));
        const int dag = plan(db, QStringLiteral("Dagtid"), 1, 37.5, true);
        tildeling(db, d, dag, QDate(2026, 1, 5), QDate(2026, 6, 30));
        // Two computed rows (status 1) and one row edited by hand (status 2); the end is then
        // moved from 2026-06-30 to 2026-03-31.
        for (const auto &[dato, status] : {std::pair {QDate(2026, 3, 2), 1}, std::pair {QDate(2026, 5, 4), 1},
                                           std::pair {QDate(2026, 5, 5), 2}})
            QVERIFY(kjor(db, QStringLiteral("INSERT INTO d_DeltakerTimer (AnsattId, Dato, TimerPlanlagt, Status) VALUES (?, ?, 7.5, ?)"),
                         {d, SqlValue::date(dato), status}));
        Turnusmodell modell(db.connectionName());
        QVERIFY(modell.lesDeltaker(d));
        QVERIFY(modell.setData(modell.index(0, Turnusmodell::Sluttdato), QDate(2026, 3, 31)));
        QVERIFY2(meldinger.feil().isEmpty(), qPrintable(meldinger.feil().join('\n')));
        const auto antall = [&db, d](const QDate &dato) {
            return verdi(db, QStringLiteral("SELECT COUNT(*) FROM d_DeltakerTimer WHERE AnsattId = ? AND Dato = ?"),
                         {d, SqlValue::date(dato)}).toInt();
        };
        // 2026-05-04 now lies after the new end and was computed, so its row is gone.
        QCOMPARE(antall(QDate(2026, 5, 4)), 0);
        // 2026-05-05 was edited by hand, so it stays although it is outside the period.
        QCOMPARE(antall(QDate(2026, 5, 5)), 1);
        // 2026-03-02 is still covered but belongs to the changed period, so it is kept and marked
        // stale (0).
        QCOMPARE(verdi(db, QStringLiteral("SELECT Status FROM d_DeltakerTimer WHERE AnsattId = ? AND Dato = ?"),
                       {d, SqlValue::date(QDate(2026, 3, 2))}).toInt(), 0);
    }

    // The save and the marking are one unit: a marking that fails after it
    // has written undoes both its own rows (the removed and the stale) and
    // the save (an earlier end, or the deletion); a later edit goes through.
    void merkingSomFeilerAngrerLagringen_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<bool>("slett");
        for (DbEngine e : TestDatabase::engines()) {
            QTest::newRow(TestDatabase::rowName("earlier end", e)) << e << false;
            QTest::newRow(TestDatabase::rowName("delete", e)) << e << true;
        }
    }
    // The hook first runs the real marking, which deletes and marks rows, and then fails on
    // purpose while feile is true, so the test can see that everything written is rolled back.
    void merkingSomFeilerAngrerLagringen()
    {
        TILTAK_TEST_DATABASE(t);
        QFETCH(bool, slett);
        const QSqlDatabase db = t.db();
        SkriptedeMeldinger meldinger;
        MidlertidigMeldingstjeneste installert(meldinger);
        const int d = deltaker(db, kontakt(db, QStringLiteral("Kari"), QStringLiteral("Hansen")));
        const int dag = plan(db, QStringLiteral("Dagtid"), 1, 37.5, true);
        const int id = tildeling(db, d, dag, QDate(2026, 1, 5), QDate(2026, 6, 30));
        for (const QDate &dato : {QDate(2026, 3, 2), QDate(2026, 5, 4)})
            QVERIFY(kjor(db, QStringLiteral("INSERT INTO d_DeltakerTimer (AnsattId, Dato, TimerPlanlagt, Status) VALUES (?, ?, 7.5, 1)"),
                         {d, SqlValue::date(dato)}));
        Turnusmodell modell(db.connectionName());
        bool feile = true;
        modell.settForeldelse([&db, &feile](int deltakerId, const std::optional<Turnusperiode> &for_,
                                            const std::optional<Turnusperiode> &etter, QString *feil) {
            if (!Timerstatus::tildelingEndret(db, deltakerId, for_, etter, feil))
                return false;
            if (!feile)
                return true;
            *feil = QStringLiteral("stoppet med vilje");
            return false;
        });
        QVERIFY(modell.lesDeltaker(d));
        if (slett)
            QVERIFY(!modell.slettTurnus(0, QStringLiteral("Hansen, Kari"), QStringLiteral("Ola")));
        else
            QVERIFY(!modell.setData(modell.index(0, Turnusmodell::Sluttdato), QDate(2026, 3, 31)));
        // The message joins a fixed sentence, a line break and the hook's own error text.
        QCOMPARE(meldinger.feil(),
                 QStringList {QStringLiteral("Får ikke merket timene for ny beregning, så endringen er ikke lagret.\n"
                                             "stoppet med vilje")});
        // The end date and the deletion flag are back as before: the save was undone with the
        // marking.
        QCOMPARE(dato(db, QStringLiteral("SluttDato"), id), QStringLiteral("2026-06-30"));
        QVERIFY(!verdi(db, QStringLiteral("SELECT Deleted FROM d_AvtaleTurnus WHERE Id = ?"), {id}).toBool());
        const auto statuser = [&db, d] {
            QList<int> s;
            QSqlQuery q(db);
            q.prepare(QStringLiteral("SELECT Status FROM d_DeltakerTimer WHERE AnsattId = ? ORDER BY Dato"));
            q.addBindValue(d);
            if (q.exec())
                while (q.next())
                    s << q.value(0).toInt();
            return s;
        };
        // Both rows still stand with status 1: the removal of 2026-05-04 and the stale mark on
        // 2026-03-02 were rolled back too.
        QCOMPARE(statuser(), (QList<int> {1, 1}));
        // After the failure the grid has no pending edit and shows the stored end, not the refused
        // one.
        QVERIFY(!modell.datasett().redigeres());
        QCOMPARE(modell.rowCount(), 1);
        QCOMPARE(modell.data(modell.index(0, Turnusmodell::Sluttdato), Qt::EditRole).toDate(), QDate(2026, 6, 30));

        // With the hook succeeding, the same edit goes through: the end is stored, 2026-05-04 is
        // removed and 2026-03-02 is left stale, giving {0}.
        feile = false;
        QVERIFY(modell.setData(modell.index(0, Turnusmodell::Sluttdato), QDate(2026, 3, 31)));
        QCOMPARE(dato(db, QStringLiteral("SluttDato"), id), QStringLiteral("2026-03-31"));
        QCOMPARE(statuser(), QList<int> {0});
        // The successful save adds no error; the single message is the earlier failure.
        QCOMPARE(meldinger.feil().size(), 1);
    }

    // Without the write right the grid takes nothing and adds or removes no row.
    void skrivebeskyttet()
    {
        // Runs on SQLite only, since it takes no engine rows.
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        const QSqlDatabase db = t.db();
        SkriptedeMeldinger meldinger;
        MidlertidigMeldingstjeneste installert(meldinger);
        const int d = deltaker(db, kontakt(db, QStringLiteral("Kari"), QStringLiteral("Hansen")));
        const int dag = plan(db, QStringLiteral("Dagtid"), 1, 37.5, true);
        const int id = tildeling(db, d, 0, QDate(2026, 1, 5), QDate());
        Turnusmodell modell(db.connectionName());
        QVERIFY(modell.lesDeltaker(d));
        // An empty set of rights leaves no write right.
        modell.settRettigheter({});
        for (int k : {int(Turnusmodell::Turnus), int(Turnusmodell::Startdato), int(Turnusmodell::Sluttdato)})
            QVERIFY(!(modell.flags(modell.index(0, k)) & Qt::ItemIsEditable));
        QVERIFY(!modell.setData(modell.index(0, Turnusmodell::Turnus), dag));
        QVERIFY(!modell.setData(modell.index(0, Turnusmodell::Sluttdato), QDate(2026, 2, 1)));
        // nyTurnus reports a refusal as -1.
        QCOMPARE(modell.nyTurnus(QDate(2026, 1, 1)), -1);
        QVERIFY(!modell.slettTurnus(0, QStringLiteral("Hansen, Kari"), QStringLiteral("Ola")));
        QCOMPARE(verdi(db, QStringLiteral("SELECT TurnusId FROM d_AvtaleTurnus WHERE Id = ?"), {id}).toInt(), 0);
        // Still exactly one assignment row, unchanged and not deleted.
        QCOMPARE(antall(db, QStringLiteral("d_AvtaleTurnus")), 1);
        QVERIFY(!verdi(db, QStringLiteral("SELECT Deleted FROM d_AvtaleTurnus WHERE Id = ?"), {id}).toBool());
    }

    // The plan's days by number, times as hours and minutes, the department by name.
    void dager_data() { TestDatabase::addEngineRows(); }
    // Day 2 is inserted before day 1, and a third row belongs to another plan (p + 1) and must not
    // be listed.
    void dager()
    {
        TILTAK_TEST_DATABASE(t);
        const QSqlDatabase db = t.db();
        const int p = plan(db, QStringLiteral("Dagtid"), 1, 15, true);
        QVERIFY(kjor(db, QStringLiteral("INSERT INTO d_Avdeling (Navn) VALUES ('Verksted')")));
        const int avd = verdi(db, QStringLiteral("SELECT MAX(Id) FROM d_Avdeling")).toInt();
        QVERIFY(kjor(db, QStringLiteral("INSERT INTO d_TurnusRad (TurnusId, DagNr, DagNavn, StartTid, SluttTid, Timer, AvdelingId) "
                                        "VALUES (?, 2, 'tirsdag', ?, ?, 7.5, ?)"),
                     {p, SqlValue::time(QTime(8, 0)), SqlValue::time(QTime(15, 30)), avd}));
        QVERIFY(kjor(db, QStringLiteral("INSERT INTO d_TurnusRad (TurnusId, DagNr, DagNavn, Timer) VALUES (?, 1, 'mandag', 7.5)"), {p}));
        QVERIFY(kjor(db, QStringLiteral("INSERT INTO d_TurnusRad (TurnusId, DagNr, DagNavn, Timer) VALUES (?, 1, 'annen', 3)"),
                     {p + 1}));
        Turnusdager dager;
        QAbstractItemModelTester tester(&dager);
        QVERIFY2(dager.les(db, p), qPrintable(dager.feil()));
        QCOMPARE(dager.rowCount(), 2);
        const auto vist = [&dager](int rad, int kolonne) { return dager.data(dager.index(rad, kolonne)).toString(); };
        // Rows are ordered by day number, and the day shows as number and name together.
        QCOMPARE(vist(0, Turnusdager::Dag), QStringLiteral("1 mandag"));
        // A day without a start time shows an empty cell.
        QCOMPARE(vist(0, Turnusdager::Start), QString());
        QCOMPARE(vist(1, Turnusdager::Dag), QStringLiteral("2 tirsdag"));
        QCOMPARE(vist(1, Turnusdager::Start), QStringLiteral("08:00"));
        QCOMPARE(vist(1, Turnusdager::Slutt), QStringLiteral("15:30"));
        // Hours on a plan day show two decimals, so 7.5 reads "7,50".
        QCOMPARE(vist(1, Turnusdager::Timer), QStringLiteral("7,50"));
        QCOMPARE(vist(1, Turnusdager::Avdeling), QStringLiteral("Verksted"));
        // Plan 0 reads successfully and gives an empty list.
        QVERIFY(dager.les(db, 0));
        QCOMPARE(dager.rowCount(), 0);
    }

    // "Beregn timer": the first question (button set 6) and, for every row,
    // the second (set 4); the answers give the mode or nothing.
    void beregningssporsmal_data()
    {
        // svar is the queue of scripted answers, sporsmal the number of dialogs expected, and
        // modus the chosen mode as an int, with 0 for no mode.
        QTest::addColumn<QList<int>>("svar");
        QTest::addColumn<int>("sporsmal");
        QTest::addColumn<int>("modus");
        // "No" on the first question picks automatic hours only (mode 1) and asks nothing more; a
        // closed first dialog gives the same result.
        QTest::newRow("only automatic") << QList<int> {SvarNei} << 1 << 1;
        QTest::newRow("closed: automatic") << QList<int> {} << 1 << 1;
        // "Yes" on the first question leads to the second question, and only a second "Yes" gives
        // mode 2; "No" or closing it gives no mode.
        QTest::newRow("all, confirmed") << QList<int> {SvarJa, SvarJa} << 2 << 2;
        QTest::newRow("all, then no") << QList<int> {SvarJa, SvarNei} << 2 << 0;
        QTest::newRow("all, then closed") << QList<int> {SvarJa} << 2 << 0;
    }
    void beregningssporsmal()
    {
        QFETCH(QList<int>, svar);
        QFETCH(int, sporsmal);
        QFETCH(int, modus);
        SkriptedeMeldinger meldinger;
        MidlertidigMeldingstjeneste installert(meldinger);
        // Answers are used in queue order, one per dialog shown; a dialog left without an answer
        // counts as closed.
        for (int s : svar)
            meldinger.svar(s);
        const std::optional<Beregningsmodus> valgt = Beregningssporsmal::still();
        QCOMPARE(valgt ? int(*valgt) : 0, modus);
        QCOMPARE(meldinger.viste().size(), sporsmal);
        QCOMPARE(meldinger.ugyldigeSvar(), 0);
        const Melding &forste = meldinger.viste().first();
        QCOMPARE(forste.tittel, QStringLiteral("Beregne timer fra turnus"));
        QCOMPARE(forste.knapper, 6);
        QCOMPARE(forste.tekst,
                 QStringLiteral("Ønsker du kun å beregne automatiske timer på nytt, eller ønsker du å beregne alle timer "
                                "inkludert de som er manuelt endret av noen på nytt?\nAdvarsel! Denne handlingen er ikke "
                                "reverserbar!"));
        // "Kun automatiske" is the default.
        QCOMPARE(Knappesett::lag(6, forste.standardKnapp).navngittKnapp().tekst, QStringLiteral("Kun automatiske"));
        // The second dialog is only checked in rows that reach it.
        if (sporsmal < 2)
            return;
        const Melding &andre = meldinger.viste().at(1);
        QCOMPARE(andre.tittel, QStringLiteral("Overskrive alle timeføringer"));
        QCOMPARE(andre.knapper, 4);
        QCOMPARE(andre.tekst, QStringLiteral("ADVARSEL! Dette vil skrive over alle manuelt førte timerføring på denne personen!"));
    }
};

QTEST_MAIN(TestTurnus)
#include "tst_turnus.moc"
