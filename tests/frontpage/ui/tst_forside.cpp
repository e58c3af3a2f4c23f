/*
 * Drives the front page inside a real main window built on a test database. Each test sets up rows
 * and rights through Skjermmiljo, opens a Vindu the way the login leaves it, then works the page
 * through its named child widgets. It checks both what the widgets show and what ended up in the
 * tables. The helpers in the anonymous namespace find children by object name, so a renamed widget
 * makes findChild return null and the test fail. Questions and the folder dialog are answered by
 * scripted replies that are set before the click that raises them.
 */
#include "participants/deltakerdata.h"

#include "support/skjermmiljo.h"

#include "frontpage/brukeroversikt.h"
#include "frontpage/fordeling.h"
#include "frontpage/lenker.h"
#include "frontpage/ui/fordelingsdiagram.h"
#include "frontpage/ui/forsideskjermer.h"
#include "frontpage/ui/tskjforside.h"
#include "participants/ui/deltakerskjermer.h"
#include "participants/ui/tskjdeltakervelger.h"

#include "shell/skjemanavigator.h"
#include "shell/ui/fildialog.h"
#include "shell/ui/rutenett.h"
#include "shell/ui/tskjhoved.h"

#include "foundation/knappesett.h"
#include "foundation/sqlvalue.h"

#include <QBarSet>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

using namespace Deltakerdata;

namespace {

// Passed to TskjHoved as its registration callback. It puts both the front page screens and the
// participant screens into the factory, and the scheme test relies on the participant list being
// there.
void registrer(SkjermFabrikk &fabrikk, SkjermKontekst &kontekst)
{
    registrerForsideskjermer(fabrikk, kontekst);
    registrerDeltakerskjermer(fabrikk, kontekst);
}

// The main window as the login leaves it: shown, with the front page open.
struct Vindu
{
    // Builds the main window for the environment's session with this callback and shows it, so the
    // front page is open before any test reads it.
    explicit Vindu(Skjermmiljo &m) : hoved(std::make_unique<TskjHoved>(m.okt(), &registrer))
    {
        hoved->show();
    }
    // Owns the window, which ends with the Vindu at the end of each test.
    std::unique_ptr<TskjHoved> hoved;

    // Looks the front page up in the window's factory by its registered name. The dynamic_cast
    // gives null when the factory returns null or a screen of another type, which the tests catch
    // with QVERIFY(side).
    TskjForside *forside() const
    {
        return dynamic_cast<TskjForside *>(hoved->fabrikk().finnes(TskjForside::navn()));
    }
};

// Searches pgcOversikt by tab caption rather than by index, so hidden tabs before it do not shift
// the answer. A caption that matches no tab counts as not shown.
bool fanenVises(TskjForside &side, const QString &tekst)
{
    auto *faner = side.findChild<QTabWidget *>(QStringLiteral("pgcOversikt"));
    for (int i = 0; i < faner->count(); ++i) {
        if (faner->tabText(i) == tekst)
            return faner->isTabVisible(i);
    }
    return false;
}

// Makes the row, in column 0, the grid's current index. The tests call it again before each button
// that works on a selected row.
void velgRad(TskjForside &side, const QString &rutenett, int rad)
{
    auto *r = side.findChild<Rutenett *>(rutenett);
    r->setCurrentIndex(r->model()->index(rad, 0));
}

// The click runs the button's connected slots before it returns, so the checks that follow see the
// result.
void klikk(TskjForside &side, const QString &knapp)
{
    side.findChild<QPushButton *>(knapp)->click();
}

}

class tst_forside : public QObject
{
    Q_OBJECT

private slots:
    // The login opens the page: version, title, both page groups on their
    // first page; the users page only with the Vis right of "VBR".
    void apnesEtterInnlogging_data()
    {
        // Each engine gets two rows, one with every right and one with only the VDT rule, so the
        // same checks run against each database engine.
        TestDatabase::addEngineColumn();
        QTest::addColumn<bool>("brukerrett");
        for (DbEngine e : TestDatabase::engines()) {
            QTest::newRow(TestDatabase::rowName(QStringLiteral("administrator"), e)) << e << true;
            QTest::newRow(TestDatabase::rowName(QStringLiteral("uten brukerrett"), e)) << e << false;
        }
    }
    void apnesEtterInnlogging()
    {
        TILTAK_TEST_DATABASE(t);
        QFETCH(bool, brukerrett);
        // Without the user right, the environment grants just VDT, which the test needs later to
        // open that screen. With the user right, every rule is granted.
        QList<TTilgang> regler {Skjermmiljo::regel(QStringLiteral("VDT"), true)};
        if (brukerrett)
            regler = {Skjermmiljo::alt()};
        Skjermmiljo m(t, regler);
        QVERIFY(m.gyldig());
        // A fixed version and date give an exact label text to compare against.
        m.prog().Versjon = QStringLiteral("6.1.0");
        m.prog().Datert = QStringLiteral("01.12.2026");
        // An empty company name makes the title fall back to the generic wording checked just
        // below.
        m.bruker().BedriftNavn = brukerrett ? QStringLiteral("Vekst AS") : QString();
        Vindu v(m);
        TskjForside *side = v.forside();
        QVERIFY(side);
        QVERIFY(side->isVisible());
        QCOMPARE(side->findChild<QLabel *>(QStringLiteral("lblVersjon"))->text(),
                 QStringLiteral("Versjon 6.1.0 (Datert 01.12.2026)"));
        QCOMPARE(side->findChild<QLabel *>(QStringLiteral("dlblSkjemaInfo"))->text(),
                 brukerrett ? QStringLiteral("Hovedoversikt for Vekst AS") : QStringLiteral("Hovedoversikt for bedriften"));
        QCOMPARE(side->findChild<QTabWidget *>(QStringLiteral("pgcVenstre"))->currentIndex(), 0);
        QCOMPARE(side->findChild<QTabWidget *>(QStringLiteral("pgcOversikt"))->currentIndex(), 0);
        // The users tab, its visibility and the refresh timer all follow the same right: the timer
        // runs only when the users page is shown. Its interval is 120 seconds either way.
        QCOMPARE(side->visBrukere(), brukerrett);
        QCOMPARE(fanenVises(*side, QStringLiteral("Brukeroversikt")), brukerrett);
        auto *timer = side->findChild<QTimer *>(QStringLiteral("timBrukere"));
        QCOMPARE(timer->isActive(), brukerrett);
        QCOMPARE(timer->interval(), 120 * 1000);
        QCOMPARE(side->findChild<Rutenett *>(QStringLiteral("dbgOppgaver"))->tomTekst(),
                 QStringLiteral("ingen oppgaver venter"));

        // "Vis oversikt" comes back to it from another screen.
        QCOMPARE(v.hoved->navigator().VisSkjema(QStringLiteral("VDT")), Skjemanavigator::Resultat::Vist);
        QVERIFY(!side->isVisible());
        v.hoved->findChild<QAction *>(QStringLiteral("actVisOversikt"))->trigger();
        QVERIFY(side->isVisible());
    }

    // The chart draws the grid's counts; a row or a bar opens the
    // participant list on its scheme.
    void ordningerIRutenettOgDiagram()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        const QDate idag = QDate::currentDate();
        // Three agreements on scheme 1 start today, yesterday and two days ago. One on scheme 2
        // has neither start nor end date, so the two schemes differ in their counts.
        for (int i = 0; i < 3; ++i)
            avtale(t.db(), deltaker(t.db(), kontakt(t.db(), QStringLiteral("A"), QStringLiteral("B"))), idag.addDays(-i), {}, 1);
        avtale(t.db(), deltaker(t.db(), kontakt(t.db(), QStringLiteral("C"), QStringLiteral("D"))), {}, {}, 2);
        Vindu v(m);
        TskjForside *side = v.forside();
        QVERIFY(side);
        const Fordeling &ordninger = side->perOrdning();
        // Using >= rather than == leaves room for rows beyond the two schemes set up here, so the
        // checks loop over whatever rows the model holds.
        QVERIFY(ordninger.rowCount() >= 2);
        auto *diagram = side->findChild<Fordelingsdiagram *>(QStringLiteral("dbgOrdningDiagram"));
        QVERIFY(diagram);
        // The diagram must mirror the model row for row: the same category order, with each row's
        // Besatt count in besatt() and its Venteliste count in venter().
        QCOMPARE(diagram->besatt()->count(), ordninger.rowCount());
        for (int r = 0; r < ordninger.rowCount(); ++r) {
            QCOMPARE(diagram->kategorier().at(r), ordninger.verdi(r, Fordeling::Navn).toString());
            QCOMPARE(int(diagram->besatt()->at(r)), ordninger.verdi(r, Fordeling::Besatt).toInt());
            QCOMPARE(int(diagram->venter()->at(r)), ordninger.verdi(r, Fordeling::Venteliste).toInt());
        }

        // The position of scheme 2 is found by id, because this test does not fix the model's row
        // order.
        int opplaering = -1;
        for (int r = 0; r < ordninger.rowCount(); ++r)
            if (ordninger.id(r) == 2)
                opplaering = r;
        QVERIFY(opplaering >= 0);
        // Emitting radValgt directly takes the place of a click on the bar. The participant list
        // must open filtered on scheme 2, with actTilbake disabled after the jump.
        emit diagram->radValgt(opplaering);
        auto *liste = dynamic_cast<TskjDeltakerVelger *>(v.hoved->fabrikk().finnes(TskjDeltakerVelger::navn()));
        QVERIFY(liste);
        QVERIFY(liste->isVisible());
        auto *boks = liste->findChild<QComboBox *>(QStringLiteral("cboOrdning"));
        QVERIFY(boks);
        QCOMPARE(boks->currentData().toInt(), 2);
        QVERIFY(!v.hoved->findChild<QAction *>(QStringLiteral("actTilbake"))->isEnabled());
    }

    // "Ny lenke", "Velg mappe" and "Slett lenke" with its question.
    void lenker()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t, {Skjermmiljo::regel(QStringLiteral("VDT"), true)});
        Vindu v(m);
        TskjForside *side = v.forside();
        QVERIFY(side);
        // A new link is one row whose name is the placeholder text.
        klikk(*side, QStringLiteral("btnNyLenke"));
        QCOMPARE(side->lenker().rowCount(), 1);
        QCOMPARE(side->lenker().verdi(0, Lenker::Navn).toString(), QStringLiteral("< ny lenke >"));
        {
            QString tittel;
            // The scoped reply takes the folder dialog's place. It records the title the page asks
            // with and answers with a fixed folder. The braces end its lifetime once the pick is
            // done.
            Fildialog::MidlertidigSvar svar([&tittel](const QString &t, const QString &, const QString &) {
                tittel = t;
                return QStringLiteral("/srv/felles");
            });
            velgRad(*side, QStringLiteral("dbgLenker"), 0);
            klikk(*side, QStringLiteral("btnVelgMappe"));
            QCOMPARE(tittel, QStringLiteral("Velg mappe"));
        }
        // The picked folder is written to d_Lenker and also shown by the model.
        QCOMPARE(m.verdi(QStringLiteral("SELECT Verdi FROM d_Lenker WHERE BrukerId = 1")).toString(), QStringLiteral("/srv/felles"));
        QCOMPARE(side->lenker().lenke(0), QStringLiteral("/srv/felles"));

        // With No queued, the delete asks its question and leaves the row. With Yes queued, the
        // row leaves both the model and d_Lenker.
        m.meldinger().svar(SvarNei);
        velgRad(*side, QStringLiteral("dbgLenker"), 0);
        klikk(*side, QStringLiteral("btnSlettLenke"));
        QCOMPARE(m.meldinger().viste().last().tekst, QStringLiteral("Er du sikker på at du vil slette valgt lenke?"));
        QCOMPARE(m.meldinger().viste().last().tittel, QStringLiteral("Slette lenke"));
        QCOMPARE(side->lenker().rowCount(), 1);
        m.meldinger().svar(SvarJa);
        velgRad(*side, QStringLiteral("dbgLenker"), 0);
        klikk(*side, QStringLiteral("btnSlettLenke"));
        QCOMPARE(side->lenker().rowCount(), 0);
        QCOMPARE(m.verdi(QStringLiteral("SELECT COUNT(*) FROM d_Lenker")).toInt(), 0);
    }

    // "Logg ut bruker" on a logged-in user, then again while the request waits.
    void loggUtBruker()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        // ansatt creates a person, a participant and a user whose KontaktId holds the returned id,
        // which is how the user's Id is found here.
        const int ansattId = ansatt(t.db(), QStringLiteral("Ola"), QStringLiteral("Nordmann"));
        const int bruker = m.verdi(QStringLiteral("SELECT Id FROM d_Bruker WHERE KontaktId = :k"), {{":k", ansattId}}).toInt();
        // Marks the user logged in with a heartbeat of now, so the users model shows Ja on that
        // row.
        m.kjor(QStringLiteral("UPDATE d_Bruker SET Innlogget = TRUE, SisteLivstegn = :t WHERE Id = :b"),
               {{":t", SqlValue::timestamp(QDateTime::currentDateTime())}, {":b", bruker}});
        Vindu v(m);
        TskjForside *side = v.forside();
        QVERIFY(side);
        const int rad = side->brukere().radFor(bruker);
        QVERIFY(rad >= 0);
        QCOMPARE(side->brukere().verdi(rad, Brukeroversikt::Innlogget).toString(), QStringLiteral("Ja"));
        velgRad(*side, QStringLiteral("dbgBrukere"), rad);
        klikk(*side, QStringLiteral("btnLoggUtBruker"));
        QCOMPARE(m.meldinger().viste().last().tekst,
                 QStringLiteral("Melding om avslutting av Vekra Tiltak er lagt til brukeren. Det kan gå opptil en par "
                                "minutter før brukeren er logget ut av programmet!"));
        // A second click while the first request is still stored is refused with a message, and
        // the table keeps a single request.
        klikk(*side, QStringLiteral("btnLoggUtBruker"));
        QCOMPARE(m.meldinger().viste().last().tekst, QStringLiteral("Det ligger allerede en aktiv avslutting inne på denne brukeren!"));
        QCOMPARE(m.verdi(QStringLiteral("SELECT COUNT(*) FROM d_SystemAvslutt WHERE AvsluttBrukerId = :b"), {{":b", bruker}}).toInt(), 1);

        // The list follows the heartbeat at its own pace.
        m.kjor(QStringLiteral("UPDATE d_Bruker SET Innlogget = FALSE WHERE Id = :b"), {{":b", bruker}});
        // QTimer::timeout is a signal, so invoking it by name runs the refresh now instead of
        // after the 120 second interval. The changed Innlogget value must then show as Nei.
        QMetaObject::invokeMethod(side->findChild<QTimer *>(QStringLiteral("timBrukere")), "timeout");
        QCOMPARE(side->brukere().verdi(side->brukere().radFor(bruker), Brukeroversikt::Innlogget).toString(), QStringLiteral("Nei"));
    }
};

QTEST_MAIN(tst_forside)
#include "tst_forside.moc"
