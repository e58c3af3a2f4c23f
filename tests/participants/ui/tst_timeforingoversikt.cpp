/*
 * Tests the time-entry screen opened through form code "OTF" inside a real main window backed by a
 * per-test database. Vindu builds the main window with the participant screens registered, and its
 * vis method opens the screen through the navigator and then fetches it from the form factory.
 * deltakerPaaTurnus seeds a participant on a daily plan. linje finds that participant's row in the
 * screen's model, and lagret reads a column back from d_DeltakerTimer for one participant and day.
 * Each test follows the same order: database, Skjermmiljo, seeded data, window shown, screen
 * opened, then checks against the widgets, the model and the stored rows.
 */
#include "../deltakerdata.h"
#include "../timerdata.h"

#include "support/skjermmiljo.h"

#include "participants/timeforingmodell.h"
#include "participants/ui/deltakerskjermer.h"
#include "participants/ui/tskjtimeforingoversikt.h"

#include "shell/skjemanavigator.h"
#include "shell/ui/bandhode.h"
#include "shell/ui/rutenett.h"
#include "shell/ui/tskjhoved.h"

#include "foundation/sqlvalue.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QLineEdit>
#include <QtTest>

using namespace Deltakerdata;

namespace {

// Owns the main window for one test; the window is destroyed with the Vindu at the end of the test
// function.
struct Vindu
{
    // Passing registrerDeltakerskjermer makes the participant screens, including this one, known
    // to the window's navigator and factory.
    explicit Vindu(Skjermmiljo &m) : hoved(std::make_unique<TskjHoved>(m.okt(), &registrerDeltakerskjermer)) {}
    std::unique_ptr<TskjHoved> hoved;

    TskjTimeforingOversikt *vis() const
    {
        // Anything but Vist yields null, so the caller's QVERIFY(s) fails on a refused or failed
        // opening instead of fetching an unrelated form.
        if (hoved->navigator().VisSkjema(QStringLiteral("OTF")) != Skjemanavigator::Resultat::Vist)
            return nullptr;
        // dynamic_cast gives null both when the factory holds no form under that name and when it
        // holds one of another type.
        return dynamic_cast<TskjTimeforingOversikt *>(hoved->fabrikk().finnes(TskjTimeforingOversikt::navn()));
    }
};

// A participant on a plan of 7.5 hours every day, from a week ago.
int deltakerPaaTurnus(const QSqlDatabase &db)
{
    // deltaker and kontakt come from Deltakerdata; the returned id is the participant's, not the
    // contact's.
    const int id = deltaker(db, kontakt(db, QStringLiteral("Kari"), QStringLiteral("Hansen")));
    Timerdata data(db);
    data.plan(1, {7.5});
    data.tildeling(1, id, 1, QDate::currentDate().addDays(-7));
    // Returns 0 if Timerdata collected any error, so the callers' id > 0 check stops the test
    // instead of running on a half-built plan.
    return data.feil.isEmpty() ? id : 0;
}

// Linear scan returning the first row whose ansattId matches, or -1 when the participant is not in
// the model, for example when rights hide it.
int linje(const Timeforingmodell &m, int id)
{
    for (int i = 0; i < m.rowCount(); ++i) {
        if (m.rad(i).ansattId == id)
            return i;
    }
    return -1;
}

// The column name is spliced into the SQL text with arg, so it must be a plain column name; id and
// day are bound, the day after conversion by SqlValue::date.
QVariant lagret(const QSqlDatabase &db, const QString &kolonne, int id, const QDate &dag)
{
    return verdi(db, QStringLiteral("SELECT %1 FROM d_DeltakerTimer WHERE AnsattId = ? AND Dato = ?").arg(kolonne),
                 {id, SqlValue::date(dag)});
}

}

// The screen "Timeføring" opened through its form code, used as a user does.
class TestTimeforingOversikt : public QObject
{
    Q_OBJECT

private slots:
    // Opened on today with the day's hours computed, under its four bands;
    // a value typed into a cell is stored at once as edited by hand, and
    // another day fills the grid for that day.
    void openComputeEditAndChooseADay_data() { TestDatabase::addEngineRows(); }
    // Runs once for each row TestDatabase::addEngineRows adds; TILTAK_TEST_DATABASE builds the
    // database for the current row.
    void openComputeEditAndChooseADay()
    {
        TILTAK_TEST_DATABASE(t);
        Skjermmiljo m(t);
        QVERIFY(m.gyldig());
        const int id = deltakerPaaTurnus(t.db());
        QVERIFY(id > 0);
        Vindu v(m);
        // The window is shown before the screen is opened; the editor search below keeps only
        // widgets whose isVisible is true, which no child of an unshown window is.
        v.hoved->show();
        TskjTimeforingOversikt *s = v.vis();
        QVERIFY(s);

        const QDate idag = QDate::currentDate();
        // With no day chosen, the screen opens on today.
        QCOMPARE(s->dag(), idag);
        const QLocale norsk(QLocale::NorwegianBokmal, QLocale::Norway);
        // The picker shows the Norwegian Bokmål long date format, and its calendar starts the week
        // on Monday.
        QCOMPARE(s->datovelger()->text(), norsk.toString(idag, QLocale::LongFormat));
        QCOMPARE(s->datovelger()->calendarWidget()->firstDayOfWeek(), Qt::Monday);
        // qobject_cast yields null if the grid's horizontal header is not a Bandhode, which fails
        // the QVERIFY below.
        auto *hode = qobject_cast<Bandhode *>(s->rutenett()->horizontalHeader());
        QVERIFY(hode);
        QStringList band;
        // Band titles are collected in header order, so the comparison also checks their order.
        for (const Bandhode::Band &b : hode->band())
            band << b.tittel;
        QCOMPARE(band, (QStringList {QStringLiteral("Info"), QStringLiteral("Føring"), QStringLiteral("Fravær"),
                                     QStringLiteral("Dekning")}));

        Timeforingmodell &modell = s->timeforinger();
        const int nr = linje(modell, id);
        QVERIFY(nr >= 0);
        QCOMPARE(modell.index(nr, Timeforingmodell::Navn).data().toString(), QStringLiteral("Hansen, Kari"));
        // The 7.5 planned hours show with a decimal comma and two decimals.
        QCOMPARE(modell.index(nr, Timeforingmodell::Planlagt).data().toString(), QStringLiteral("7,50"));
        // Opening the day already writes the computed row, with status 1 before any hand edit.
        QCOMPARE(lagret(t.db(), QStringLiteral("Status"), id, idag).toInt(), 1);

        // Typed into the grid and confirmed with Enter.
        Rutenett *nett = s->rutenett();
        // Opens the cell editor directly, as a double click or F2 would.
        const QModelIndex celle = modell.index(nr, Timeforingmodell::Tim50);
        nett->setCurrentIndex(celle);
        nett->edit(celle);
        QLineEdit *felt = nullptr;
        // The editor is a QLineEdit child of the viewport; the last visible one found is taken,
        // and hidden leftovers from earlier edits are skipped.
        for (QLineEdit *f : nett->viewport()->findChildren<QLineEdit *>()) {
            if (f->isVisible())
                felt = f;
        }
        QVERIFY(felt);
        // Selecting all makes the typed text replace the cell's current "0,00" instead of being
        // appended to it.
        felt->selectAll();
        QTest::keyClicks(felt, QStringLiteral("1,5"));
        QTest::keyClick(felt, Qt::Key_Return);
        // The delegate commits on the next turn of the event loop.
        QCoreApplication::processEvents();
        // The hand edit moves the stored status from 1 to 2 and stores 1.5 in Timer50, while
        // TimerPlanlagt keeps the plan's 7.5.
        QCOMPARE(lagret(t.db(), QStringLiteral("Status"), id, idag).toInt(), 2);
        QCOMPARE(SqlValue::toMoney(lagret(t.db(), QStringLiteral("Timer50"), id, idag)), Decimal4::fromDouble(1.5));
        QCOMPARE(SqlValue::toMoney(lagret(t.db(), QStringLiteral("TimerPlanlagt"), id, idag)), Decimal4::fromDouble(7.5));

        const QDate imorgen = idag.addDays(1);
        // settDag reloads the model for the new day.
        s->settDag(imorgen);
        QCOMPARE(modell.dag(), imorgen);
        // Tomorrow starts from the plan again: status 1 and Tim50 "0,00"; the hand edit made today
        // does not carry over, and tomorrow's row is stored on opening.
        QCOMPARE(modell.rad(linje(modell, id)).status, 1);
        QCOMPARE(modell.index(linje(modell, id), Timeforingmodell::Tim50).data().toString(), QStringLiteral("0,00"));
        QCOMPARE(lagret(t.db(), QStringLiteral("Status"), id, imorgen).toInt(), 1);
        // On failure, every collected error message is printed, one per line.
        QVERIFY2(m.meldinger().feil().isEmpty(), qPrintable(m.meldinger().feil().join('\n')));
    }

    // A user who may see no participant gets the empty grid with its text.
    void nobodyVisibleShowsTheText_data() { TestDatabase::addEngineRows(); }
    void nobodyVisibleShowsTheText()
    {
        TILTAK_TEST_DATABASE(t);
        // Only an OTF rule is given, all its flags true; unlike the read-only test, there is no
        // VDT rule beside it, and no participant is shown.
        Skjermmiljo m(t, {Skjermmiljo::regel(QStringLiteral("OTF"), true, true, true, true)});
        QVERIFY(m.gyldig());
        // The participant exists in the database, so the empty grid comes from the rights, not
        // from missing data.
        QVERIFY(deltakerPaaTurnus(t.db()) > 0);
        Vindu v(m);
        v.hoved->show();
        TskjTimeforingOversikt *s = v.vis();
        QVERIFY(s);
        QCOMPARE(s->timeforinger().rowCount(), 0);
        // The grid reports that it shows its empty text, and the text itself is checked next.
        QVERIFY(s->rutenett()->viserTomTekst());
        QCOMPARE(s->rutenett()->tomTekst(), QStringLiteral("ingen timeføringer tilgjengelig"));
    }

    // Without the write right the grid takes nothing, typed or set, while
    // the day can still be chosen.
    void readOnlyWithoutTheWriteRight_data() { TestDatabase::addEngineRows(); }
    void readOnlyWithoutTheWriteRight()
    {
        TILTAK_TEST_DATABASE(t);
        // Both rules pass only their first flag; the participant row is shown, but the model is
        // write-protected.
        Skjermmiljo m(t, {Skjermmiljo::regel(QStringLiteral("OTF"), true), Skjermmiljo::regel(QStringLiteral("VDT"), true)});
        QVERIFY(m.gyldig());
        const int id = deltakerPaaTurnus(t.db());
        QVERIFY(id > 0);
        Vindu v(m);
        v.hoved->show();
        TskjTimeforingOversikt *s = v.vis();
        QVERIFY(s);
        Timeforingmodell &modell = s->timeforinger();
        const int nr = linje(modell, id);
        QVERIFY(nr >= 0);
        QVERIFY(modell.skrivebeskyttet());

        Rutenett *nett = s->rutenett();
        const QModelIndex celle = modell.index(nr, Timeforingmodell::Planlagt);
        nett->setCurrentIndex(celle);
        // Focus is put on the grid so the key clicks reach it and try the normal typing path into
        // the current cell.
        nett->setFocus();
        QTest::keyClicks(nett, QStringLiteral("3"));
        QTest::keyClick(nett, Qt::Key_Return);
        // The model refuses even a direct setData, so the protection does not rest on the view
        // alone.
        QVERIFY(!modell.setData(celle, QStringLiteral("3")));
        // Neither the typed "3" nor the direct call changed the shown 7.50 or the stored status.
        QCOMPARE(modell.index(nr, Timeforingmodell::Planlagt).data().toString(), QStringLiteral("7,50"));
        QCOMPARE(lagret(t.db(), QStringLiteral("Status"), id, QDate::currentDate()).toInt(), 1);

        // The date picker stays enabled and writable, so a read-only user can still move between
        // days.
        QVERIFY(s->datovelger()->isEnabled());
        QVERIFY(!s->datovelger()->isReadOnly());
        s->settDag(QDate::currentDate().addDays(-1));
        QCOMPARE(modell.dag(), QDate::currentDate().addDays(-1));
        // Changing the day reloads the model, which stays write-protected.
        QVERIFY(modell.skrivebeskyttet());
    }
};

// QTEST_MAIN supplies main() with the application object; the .moc include is needed because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestTimeforingOversikt)
#include "tst_timeforingoversikt.moc"
