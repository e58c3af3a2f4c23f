/*
 * Drives the main window against a test database, checking its module panel, navigation history,
 * bookmarks, heartbeat, auto-save, stored placement, keys and user menu. Each slot builds a fresh
 * SQLite test database and a Skjermmiljo over it, then makes the window through lagVindu so that
 * its clock and idle time come from a Tid the test controls. The heartbeat and auto-save are
 * called directly after moving tid.naa forward, so no result waits on a real timer. Outcomes are
 * read back from the database, the window's widgets and actions, and the messages that
 * m.meldinger() records; answers to questions are queued with svar before the call that asks.
 */
#include "support/skjermmiljo.h"

#include "shell/innloggetstatus.h"
#include "shell/skjemanavigator.h"
#include "shell/vindusplassering.h"
#include "shell/ui/bokmerkelinje.h"
#include "setup/ui/tilgangsskjermer.h"
#include "shell/ui/modulpanel.h"
#include "shell/ui/tskjhoved.h"
#include "setup/ui/tskjtilgangsstyring.h"
#include "shell/ui/tskjvelgerbase.h"

#include "foundation/knappesett.h"
#include "foundation/redigeringssporer.h"
#include "foundation/passwordhash.h"
#include "foundation/sqlvalue.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStackedWidget>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QCheckBox>
#include <QtTest>

namespace {

// Tooltips and status-bar messages for unbuilt features are compared against this exact text in
// several tests.
const QString IkkeTilgjengelig = QStringLiteral("Ikke tilgjengelig i denne versjonen ennå");

// The clock and the idle time the heartbeat sees.
struct Tid
{
    // Fixed starting moment, so every run sees the same clock; tests move it forward with addSecs
    // to simulate a heartbeat interval passing.
    QDateTime naa = QDateTime(QDate(2024, 3, 1), QTime(10, 0));
    // Idle seconds the window reads; tests set it to place the user below or at the idle limit.
    qint64 inaktiv = 0;

    // The returned lambdas capture this, so the Tid must outlive the window that holds them; every
    // test declares tid before the window, which destroys the window first.
    TskjHoved::Tidskilder kilder()
    {
        return {[this] { return naa; }, [this] { return inaktiv; }};
    }
};

// Every window here gets the same session, screen registration and test clock, so a test differs
// only in the database rows it sets up.
std::unique_ptr<TskjHoved> lagVindu(Skjermmiljo &m, Tid &tid)
{
    return std::make_unique<TskjHoved>(m.okt(), &registrerTilgangsskjermer, tid.kilder());
}

// Reads the largest Id as the new row's Id, which holds only while the inserted row has the
// largest Id in the table.
int nyGruppe(Skjermmiljo &m, const QString &navn)
{
    m.kjor(QStringLiteral("INSERT INTO d_Gruppe_Tilgang_Grupper (GruppeNavn) VALUES (:n)"), {{":n", navn}});
    return m.verdi(QStringLiteral("SELECT MAX(Id) FROM d_Gruppe_Tilgang_Grupper")).toInt();
}

// Reads the Innlogget flag of user 1, the user every test runs as, turned into a bool by
// SqlValue::toLogical.
bool innlogget(const Skjermmiljo &m)
{
    return SqlValue::toLogical(m.verdi(QStringLiteral("SELECT Innlogget FROM d_Bruker WHERE Id = 1")));
}

// Null when the lookup gives null or a form of another type, so callers such as visesIGruppeskjema
// must check before use.
TskjTilgangsstyring *gruppeskjema(TskjHoved &v)
{
    return dynamic_cast<TskjTilgangsstyring *>(v.fabrikk().finnes(TskjTilgangsstyring::navn()));
}

// The screen the form pane shows: the group form's Id, or -1 for the welcome page.
int visesIGruppeskjema(TskjHoved &v)
{
    TskjTilgangsstyring *s = gruppeskjema(v);
    // Also -1 when the group form exists but another widget is current in the form pane, so "-1"
    // means only "not showing a group".
    return s && v.skjemaRute()->currentWidget() == s ? s->gjeldendeId() : -1;
}

}

class TestHovedvindu : public QObject
{
    Q_OBJECT

private slots:
    // Buttons follow the rights and what is built; groups the user has
    // nothing in are hidden.
    void modulmeny_data()
    {
        // Rules given to Skjermmiljo for the logged-in user's group.
        QTest::addColumn<QList<TTilgang>>("regler");
        // Expected enabled state of the "Tilganger" button.
        QTest::addColumn<bool>("tilganger");
        QTest::addColumn<QString>("synlige"); // Standard, Oppsett, System as 1/0
        // With every right, all three groups show: "111".
        QTest::newRow("everything") << QList<TTilgang>({Skjermmiljo::alt()}) << true << "111";
        // No rules at all still leaves the Standard group visible while Oppsett and System are
        // hidden, giving "100".
        QTest::newRow("nothing") << QList<TTilgang>() << false << "100";
        // A single read right on "STS" is enough to enable "Tilganger", and System is then the
        // only group shown.
        QTest::newRow("only access groups") << QList<TTilgang>({Skjermmiljo::regel("STS", true)}) << true << "001";
        // An explicit denial on "VTS" disables "Tilganger" even alongside the everything rule, yet
        // all three groups stay visible.
        QTest::newRow("access groups denied")
            << QList<TTilgang>({Skjermmiljo::alt(), Skjermmiljo::regel("VTS", false)}) << false << "111";
    }
    void modulmeny()
    {
        QFETCH(QList<TTilgang>, regler);
        QFETCH(bool, tilganger);
        QFETCH(QString, synlige);
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t, regler);
        Tid tid;
        auto v = lagVindu(m, tid);
        Modulpanel *p = v->modulpanel();
        QCOMPARE(p->knapp("Tilganger")->isEnabled(), tilganger);
        // An enabled, built button carries no tooltip; only unbuilt ones explain themselves.
        QVERIFY(p->knapp("Tilganger")->toolTip().isEmpty());
        // Not built: disabled whatever the rights, and it says why.
        for (const char *knapp : {"Brukere", "Kontakter", "Personale", "Bedriften", "Evalueringer"}) {
            QVERIFY2(!p->knapp(knapp)->isEnabled(), knapp);
            QCOMPARE(p->knapp(knapp)->toolTip(), IkkeTilgjengelig);
        }
        QString vist;
        for (const char *gruppe : {"Standard", "Oppsett", "System"})
            vist += p->gruppe(gruppe)->isVisibleTo(v.get()) ? '1' : '0';
        QCOMPARE(vist, synlige);
    }

    // Opening refuses a module the user has no right to, by any way.
    void apnerBareMedRettighet()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        // The user may see only "VKO", so both the module route and the direct form code below
        // must be refused.
        Skjermmiljo m(t, {Skjermmiljo::regel("VKO", true)});
        Tid tid;
        auto v = lagVindu(m, tid);
        v->apneModul(QStringLiteral("VTS"));
        // Exactly one error is recorded, from the module call; the form call below reports through
        // its return value instead.
        QCOMPARE(m.meldinger().feil(), QStringList({QStringLiteral("Ingen tilgang til denne enheten")}));
        QVERIFY(!v->velgerRute()->isVisibleTo(v.get()));
        // The navigator refuses by result code, and the form pane stays on the welcome page.
        QCOMPARE(v->navigator().VisSkjema(QStringLiteral("STS:Id=1")), Skjemanavigator::Resultat::IngenTilgang);
        QCOMPARE(v->skjemaRute()->currentWidget(), v->velkomstside());
    }

    // Back and forward between two records, by the keys and by the drop-downs.
    void tilbakeOgFrem()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        const int a = nyGruppe(m, QStringLiteral("A-gruppen"));
        const int b = nyGruppe(m, QStringLiteral("B-gruppen"));
        Tid tid;
        auto v = lagVindu(m, tid);
        // Key clicks reach the window's shortcuts only once it is shown and active, hence the wait
        // before any keys are sent.
        v->show();
        QApplication::setActiveWindow(v.get());
        QVERIFY(QTest::qWaitForWindowActive(v.get()));
        // Nothing has been shown yet, so there is no history to go back to.
        QVERIFY(!v->handling("actTilbake")->isEnabled());
        // The list opens its first group; the list follows the form from then on.
        v->apneModul(QStringLiteral("VTS"));
        auto *liste = dynamic_cast<TskjVelgerBase *>(v->fabrikk().finnes(QStringLiteral("skjTilgangsstyringVelger")));
        QVERIFY(liste);
        // Opening the module already showed group 1 (Administrator), so history now runs
        // Administrator, a, b.
        v->navigator().VisSkjema(QStringLiteral("STS:Id=%1").arg(a));
        v->navigator().VisSkjema(QStringLiteral("STS:Id=%1").arg(b));
        QCOMPARE(visesIGruppeskjema(*v), b);
        QVERIFY(v->handling("actTilbake")->isEnabled());
        // At the newest entry there is nothing forward.
        QVERIFY(!v->handling("actFrem")->isEnabled());

        // Alt+Left goes back one step; the list follows, as the comment above the module call
        // says.
        QTest::keyClick(v.get(), Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(visesIGruppeskjema(*v), a);
        QCOMPARE(liste->gjeldendeId(), a);
        QVERIFY(v->handling("actFrem")->isEnabled());
        QTest::keyClick(v.get(), Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(visesIGruppeskjema(*v), b);

        auto *meny = v->findChild<QMenu *>(QStringLiteral("mnuTilbake"));
        QVERIFY(meny);
        // Emits the menu's aboutToShow signal without opening a popup; the menu's entries are
        // checked only after this emission.
        QMetaObject::invokeMethod(meny, "aboutToShow");
        QStringList titler;
        for (QAction *x : meny->actions())
            titler << x->text();
        // Entries run from the nearest back step to the oldest: A-gruppen, then Administrator.
        QCOMPARE(titler, QStringList({"Tilgangsinformasjon for A-gruppen", "Tilgangsinformasjon for Administrator"}));
        // Jumping to the first entry lands on a, leaving only b ahead, which the forward menu then
        // lists alone.
        meny->actions().first()->trigger();
        QCOMPARE(visesIGruppeskjema(*v), a);
        auto *frem = v->findChild<QMenu *>(QStringLiteral("mnuFrem"));
        QMetaObject::invokeMethod(frem, "aboutToShow");
        QCOMPARE(frem->actions().size(), 1);
        QCOMPARE(frem->actions().first()->text(), QStringLiteral("Tilgangsinformasjon for B-gruppen"));
    }

    // A bookmark is opened through the access check: a module the group
    // has lost stays shut.
    void bokmerkeTilTaptModulAvvises()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        // The user may only see "VKO", while the stored bookmark points at a group form, which
        // needs rights the user lacks.
        Skjermmiljo m(t, {Skjermmiljo::regel("VKO", true)});
        QVERIFY(m.kjor(QStringLiteral("INSERT INTO d_Bokmerker (BrukerId, Kode, Navn) VALUES (1, 'STS:Id=1', "
                                      "'Tilgangsinformasjon for Administrator')")));
        Tid tid;
        auto v = lagVindu(m, tid);
        QToolButton *knapp = v->bokmerker()->knapp(QStringLiteral("STS:Id=1"));
        QVERIFY(knapp);
        QVERIFY(v->bokmerker()->isVisibleTo(v.get()));
        // The button shows a shortened caption while the tooltip carries the stored full name.
        QCOMPARE(knapp->text(), QStringLiteral("Tilgangsinformasjon ..."));
        QCOMPARE(knapp->toolTip(), QStringLiteral("Tilgangsinformasjon for Administrator"));
        knapp->click();
        // Clicking goes through the same refusal as opening the module, with the same single error
        // text.
        QCOMPARE(m.meldinger().feil(), QStringList({QStringLiteral("Ingen tilgang til denne enheten")}));
        QCOMPARE(v->skjemaRute()->currentWidget(), v->velkomstside());
    }

    // A bookmark is made once for the form shown and removed from its menu.
    void lagOgFjernBokmerke()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        Tid tid;
        auto v = lagVindu(m, tid);
        // With no bookmarks the bar is hidden.
        QVERIFY(!v->bokmerker()->isVisibleTo(v.get()));
        v->navigator().VisSkjema(QStringLiteral("STS:Id=1"));
        v->LagBokmerke();
        // A second call for the same form leaves the counts below at 1, so a duplicate bookmark is
        // not stored.
        v->LagBokmerke();
        // Counts rows in the database, to compare with the bar's own count and show both stay in
        // step.
        const auto antall = [&m] { return m.verdi(QStringLiteral("SELECT COUNT(*) FROM d_Bokmerker WHERE BrukerId = 1")).toInt(); };
        QCOMPARE(antall(), 1);
        QCOMPARE(v->bokmerker()->antall(), 1);
        QToolButton *knapp = v->bokmerker()->knapp(QStringLiteral("STS:Id=1"));
        QVERIFY(knapp);
        QVERIFY(v->bokmerker()->isVisibleTo(v.get()));

        // Closing the form first proves the click below reopens it, rather than finding it already
        // shown.
        v->navigator().LukkSkjema();
        knapp->click();
        QCOMPARE(visesIGruppeskjema(*v), 1);
        // The button's first menu action removes the bookmark, from both the database and the bar,
        // which then hides again.
        knapp->actions().first()->trigger();
        QCOMPARE(antall(), 0);
        QCOMPARE(v->bokmerker()->antall(), 0);
        QVERIFY(!v->bokmerker()->isVisibleTo(v.get()));
    }

    // The heartbeat keeps the user marked, and logs an idle user out at
    // the company's limit when the user (or the countdown) says yes.
    void hjerteslagOgInaktivitet_data()
    {
        QTest::addColumn<bool>("inaktivPa");
        QTest::addColumn<qint64>("inaktivSekunder");
        QTest::addColumn<int>("svar");
        QTest::addColumn<bool>("sporsmal");
        QTest::addColumn<bool>("lukket");
        // Logout switched off: even 10000 idle seconds asks nothing and the window stays.
        QTest::newRow("logout off") << false << qint64(10000) << 0 << false << false;
        // InaktivMinutt is 5, so the limit is 5 × 60 = 300 seconds; 299 is just below and asks
        // nothing.
        QTest::newRow("one second short") << true << qint64(299) << 0 << false << false;
        // At exactly 300 seconds the question comes; a queued yes closes the window.
        QTest::newRow("at the limit, yes") << true << qint64(300) << int(SvarJa) << true << true;
        // A queued no keeps the session, and the heartbeat still marks the user logged in.
        QTest::newRow("at the limit, no") << true << qint64(300) << int(SvarNei) << true << false;
    }
    void hjerteslagOgInaktivitet()
    {
        QFETCH(bool, inaktivPa);
        QFETCH(qint64, inaktivSekunder);
        QFETCH(int, svar);
        QFETCH(bool, sporsmal);
        QFETCH(bool, lukket);
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        // The idle limit comes from the program settings held by the environment, set before the
        // window is made.
        m.prog().Inaktiv = inaktivPa;
        m.prog().InaktivMinutt = 5;
        Tid tid;
        auto v = lagVindu(m, tid);
        v->show();
        QVERIFY(v->hjerteslagTimer()->isActive());
        // The heartbeat runs every 30000 ms, which is why each test moves the clock by 30 seconds
        // before calling hjerteslag.
        QCOMPARE(v->hjerteslagTimer()->interval(), 30000);
        // Clears the flag so the checks below can only pass if the heartbeat itself writes it
        // back.
        QVERIFY(m.kjor(QStringLiteral("UPDATE d_Bruker SET Innlogget = FALSE WHERE Id = 1")));

        tid.inaktiv = inaktivSekunder;
        tid.naa = tid.naa.addSecs(30);
        // An answer is queued only for rows that expect a question; rows with svar 0 queue none.
        if (svar)
            m.meldinger().svar(svar);
        v->hjerteslag();

        QCOMPARE(m.meldinger().viste().size(), sporsmal ? 1 : 0);
        if (sporsmal) {
            const Melding &s = m.meldinger().viste().first();
            QCOMPARE(s.tittel, QStringLiteral("Avslutt Vekra Tiltak grunnet inaktivitet"));
            // The question carries a countdown, the 31 seconds it is shown with; the default
            // button is yes, so an unanswered countdown also logs out.
            QCOMPARE(s.sekunder, 31);
            QCOMPARE(s.standardKnapp, QStringLiteral("IDYes"));
        }
        QCOMPARE(v->isVisible(), !lukket);
        QCOMPARE(innlogget(m), !lukket);
        QCOMPARE(v->hjerteslagTimer()->isActive(), !lukket);
        if (!lukket)
            QCOMPARE(InnloggetStatus::erInnlogget(m.db(), 1, tid.naa), std::optional<bool>(true));
    }

    // The administrator's request closes the program; a dialog left open is
    // closed first, and the request addressed to the user is ended.
    void avslutningsforesporselLukkerDialoger()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        Tid tid;
        auto v = lagVindu(m, tid);
        // Asked while this program runs (one asked before it started is ended at start).
        QVERIFY(m.kjor(QStringLiteral("INSERT INTO d_SystemAvslutt (AvsluttBrukerId, Aktiv, BrukerId) VALUES (1, TRUE, 2)")));
        v->show();
        // A modal child dialog stands for any dialog the user has left open; it must be closed
        // before the window can close.
        QDialog dialog(v.get());
        dialog.setModal(true);
        dialog.show();
        QCOMPARE(QApplication::activeModalWidget(), &dialog);

        // The closing notice is answered in advance so the heartbeat call returns instead of
        // waiting.
        m.meldinger().svar(SvarJa);
        v->hjerteslag();
        QCOMPARE(m.meldinger().viste().first().tittel, QStringLiteral("Vekra Tiltak avsluttes"));
        // This notice counts down from 11 seconds, shorter than the idle question's 31.
        QCOMPARE(m.meldinger().viste().first().sekunder, 11);
        QVERIFY(!dialog.isVisible());
        // The open dialog is rejected, not accepted, so whatever it held is not applied.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!v->isVisible());
        QVERIFY(!innlogget(m));
        // The request row for user 1 is marked inactive, so a later start is not closed by it.
        QVERIFY(!SqlValue::toLogical(m.verdi(QStringLiteral("SELECT Aktiv FROM d_SystemAvslutt WHERE AvsluttBrukerId = 1"))));
    }

    // A request to close this user's program left from before it started
    // (it raced the last session's own close) is ended at start and does
    // not close the new session; one for every user stays.
    void foresporselFraForInnloggingAvsluttes()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        // Both requests exist before the window is made: one for user 1, the user logging in, and
        // one for user 5.
        QVERIFY(m.kjor(QStringLiteral("INSERT INTO d_SystemAvslutt (AvsluttBrukerId, Aktiv, BrukerId) VALUES (1, TRUE, 2)")));
        QVERIFY(m.kjor(QStringLiteral("INSERT INTO d_SystemAvslutt (AvsluttBrukerId, Aktiv, BrukerId) VALUES (5, TRUE, 2)")));
        Tid tid;
        auto v = lagVindu(m, tid);
        v->show();
        // Start-up ended the request for this user only; the row for user 5 is left active.
        QCOMPARE(m.verdi(QStringLiteral("SELECT COUNT(*) FROM d_SystemAvslutt WHERE AvsluttBrukerId = 1 AND Aktiv = TRUE")).toInt(), 0);
        QCOMPARE(m.verdi(QStringLiteral("SELECT COUNT(*) FROM d_SystemAvslutt WHERE AvsluttBrukerId = 5 AND Aktiv = TRUE")).toInt(), 1);
        // With this user's request ended, the heartbeat shows nothing and the window stays open.
        v->hjerteslag();
        QVERIFY(m.meldinger().viste().isEmpty());
        QVERIFY(v->isVisible());

        // The request with AvsluttBrukerId 0 is the every-user case of the comment above; a second
        // window is made while the first still exists.
        QVERIFY(m.kjor(QStringLiteral("INSERT INTO d_SystemAvslutt (AvsluttBrukerId, Aktiv, BrukerId) VALUES (0, TRUE, 2)")));
        auto neste = lagVindu(m, tid);
        // Start-up leaves that request active, so only requests for this user are ended.
        QCOMPARE(m.verdi(QStringLiteral("SELECT COUNT(*) FROM d_SystemAvslutt WHERE AvsluttBrukerId = 0 AND Aktiv = TRUE")).toInt(), 1);
    }

    // A blocked user is logged out at the next heartbeat: told so, the
    // pending edit thrown away, the program closed as the idle logout does.
    void sperretBrukerLoggesUt()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        Tid tid;
        auto v = lagVindu(m, tid);
        v->show();
        v->navigator().VisSkjema(QStringLiteral("STS:Id=1"));
        // Typing into the name field leaves a pending edit, shown by the enabled save action.
        QTest::keyClicks(gruppeskjema(*v)->navnefelt(), QStringLiteral(" endret"));
        QVERIFY(v->handling("actLagre")->isEnabled());

        QVERIFY(m.kjor(QStringLiteral("UPDATE d_Bruker SET Sperret = TRUE WHERE Id = 1")));
        tid.naa = tid.naa.addSecs(30);
        v->hjerteslag();
        // The block is reported as one error message rather than a question, so no answer needs
        // queuing.
        QCOMPARE(m.meldinger().feil(), QStringList({QStringLiteral("Brukeren din er sperret. Du blir nå logget ut.")}));
        QVERIFY(!v->isVisible());
        QVERIFY(!innlogget(m));
        QVERIFY(!v->hjerteslagTimer()->isActive());
        // The group name is still the original, so the pending edit was discarded, not saved, on
        // the way out.
        QCOMPARE(m.verdi(QStringLiteral("SELECT GruppeNavn FROM d_Gruppe_Tilgang_Grupper WHERE Id = 1")).toString(),
                 QStringLiteral("Administrator"));
    }

    // A user moved to a group without the access groups loses them at the
    // next heartbeat: the button is disabled and the open group form closed.
    void flyttetBrukerMisterRettigheter()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        const int gruppe = nyGruppe(m, QStringLiteral("Bare kontakter"));
        // The new group's only rule is a read right on "VKO", so moving the user into it removes
        // the access groups.
        QVERIFY(m.kjor(QStringLiteral("INSERT INTO d_Tilgang (GruppeId, ModulSkjema, Avdeling, Eier, Vis) "
                                      "VALUES (:g, 'VKO', -1, -1, TRUE)"),
                       {{":g", gruppe}}));
        Tid tid;
        auto v = lagVindu(m, tid);
        v->show();
        v->apneModul(QStringLiteral("VTS"));
        // Opening the module shows group 1 in the form and the list in its pane.
        QCOMPARE(visesIGruppeskjema(*v), 1);
        QVERIFY(v->modulpanel()->knapp("Tilganger")->isEnabled());

        // Changes the user's group in the database only; the window learns of it at the heartbeat.
        QVERIFY(m.kjor(QStringLiteral("UPDATE d_Bruker SET Tilgang = :g WHERE Id = 1"), {{":g", gruppe}}));
        tid.naa = tid.naa.addSecs(30);
        v->hjerteslag();
        QVERIFY(!v->modulpanel()->knapp("Tilganger")->isEnabled());
        // The group form is closed and the list pane hidden, since neither may show any more.
        QCOMPARE(visesIGruppeskjema(*v), -1);
        QVERIFY(!v->velgerRute()->isVisibleTo(v.get()));
        // Shown again, the pane has no list in it.
        v->handling("actVisSkjulVelger")->trigger();
        QVERIFY(v->velgerRute()->isVisibleTo(v.get()));
        // Showing the pane again does not bring back the list the user lost.
        QVERIFY(!dynamic_cast<TskjVelgerBase *>(v->velgerRute()->currentWidget()));
        QCOMPARE(m.bruker().Tilgang, gruppe);
        QVERIFY(v->isVisible());
        // Losing rights is silent, unlike a block: no error and the window stays open.
        QVERIFY(m.meldinger().feil().isEmpty());
        // The navigator now refuses the form directly, as for a user who never had it.
        QCOMPARE(v->navigator().VisSkjema(QStringLiteral("STS:Id=1")), Skjemanavigator::Resultat::IngenTilgang);
    }

    // The auto-save writes the pending edit; closing writes it too.
    void autolagringOgLukking()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        Tid tid;
        auto v = lagVindu(m, tid);
        // The auto-save timer already runs before the window is shown, with a one-minute interval.
        QVERIFY(v->autoLagreTimer()->isActive());
        QCOMPARE(v->autoLagreTimer()->interval(), 60000);
        v->show();
        // Showing the window marks the user logged in.
        QVERIFY(innlogget(m));
        v->navigator().VisSkjema(QStringLiteral("STS:Id=1"));
        QLineEdit *navn = gruppeskjema(*v)->navnefelt();

        QTest::keyClicks(navn, QStringLiteral(" 1"));
        // Called directly instead of waiting a minute; it writes " 1" after the stored name and
        // disables save since nothing is pending.
        v->autoLagre();
        QCOMPARE(m.verdi(QStringLiteral("SELECT GruppeNavn FROM d_Gruppe_Tilgang_Grupper WHERE Id = 1")).toString(),
                 QStringLiteral("Administrator 1"));
        QVERIFY(!v->handling("actLagre")->isEnabled());

        QTest::keyClicks(navn, QStringLiteral("2"));
        // close returns true only when the pending "2" could be written, giving "Administrator
        // 12", and the user is then logged out.
        QVERIFY(v->close());
        QCOMPARE(m.verdi(QStringLiteral("SELECT GruppeNavn FROM d_Gruppe_Tilgang_Grupper WHERE Id = 1")).toString(),
                 QStringLiteral("Administrator 12"));
        QVERIFY(!innlogget(m));
    }

    // An edit that cannot be saved keeps the window open when the user
    // closes it; the user is told.
    void lukkingMedFeiletLagringAvbrytes()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        const int gruppe = nyGruppe(m, QStringLiteral("Borte"));
        Tid tid;
        auto v = lagVindu(m, tid);
        v->show();
        v->navigator().VisSkjema(QStringLiteral("STS:Id=%1").arg(gruppe));
        QTest::keyClicks(gruppeskjema(*v)->navnefelt(), QStringLiteral("x"));
        // Deleting the row under the open form makes the pending edit impossible to save.
        QVERIFY(m.kjor(QStringLiteral("DELETE FROM d_Gruppe_Tilgang_Grupper WHERE Id = :id"), {{":id", gruppe}}));
        // close returns false, so the window stays, one error is shown and the user stays logged
        // in.
        QVERIFY(!v->close());
        QVERIFY(v->isVisible());
        QCOMPARE(m.meldinger().feil().size(), 1);
        QVERIFY(innlogget(m));
        // Undone, the window closes.
        v->angreEndringer();
        QVERIFY(v->close());
    }

    // Where the window was is kept under the user's settings and used at the next start.
    void vindusplassering()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        // Each brace block ends with the window destroyed, so the next window reads whatever the
        // previous one stored.
        Tid tid;
        {
            // Nothing stored yet: a first start takes most of the screen.
            auto v = lagVindu(m, tid);
            // The window is never shown here, so its geometry comes straight from forsteStart over
            // the primary screen's available area.
            QCOMPARE(v->geometry(), Vindusplassering::forsteStart(QGuiApplication::primaryScreen()->availableGeometry()));
            QVERIFY(!(v->windowState() & Qt::WindowMaximized));
        }
        {
            auto v = lagVindu(m, tid);
            v->show();
            v->setGeometry(20, 30, 700, 500);
            // Closing stores the placement set just before.
            QVERIFY(v->close());
        }
        QSettings s(QStringLiteral("VEKRA"), QStringLiteral("Tiltak"));
        // The settings file must live under the environment's settings folder, so tests do not
        // touch the real user settings.
        QVERIFY2(s.fileName().startsWith(m.innstillingsmappe()), qPrintable(s.fileName()));
        // Values are read back as strings, which the stored form matches: "0" for not maximized,
        // then the four numbers set above.
        QCOMPARE(s.value("VinduMaksimert").toString(), QStringLiteral("0"));
        QCOMPARE(s.value("VinduVenstre").toString(), QStringLiteral("20"));
        QCOMPARE(s.value("VinduTopp").toString(), QStringLiteral("30"));
        QCOMPARE(s.value("VinduBredde").toString(), QStringLiteral("700"));
        QCOMPARE(s.value("VinduHoyde").toString(), QStringLiteral("500"));
        {
            auto v = lagVindu(m, tid);
            QCOMPARE(v->geometry(), QRect(20, 30, 700, 500));
            v->showMaximized();
            QVERIFY(v->close());
        }
        // Re-reads the file after the third window wrote to it through its own settings object.
        s.sync();
        QCOMPARE(s.value("VinduMaksimert").toString(), QStringLiteral("1"));
        auto v = lagVindu(m, tid);
        // The maximized flag alone is restored at the next start.
        QVERIFY(v->windowState() & Qt::WindowMaximized);
    }

    // The keys of the main window: save, the list pane, and the everyday
    // lists, which are not built yet.
    void taster_data()
    {
        QTest::addColumn<int>("tast");
        QTest::addColumn<int>("tillegg");
        // F5, F6 and Alt+Enter are each expected to save the pending edit.
        QTest::newRow("F5") << int(Qt::Key_F5) << int(Qt::NoModifier);
        QTest::newRow("F6") << int(Qt::Key_F6) << int(Qt::NoModifier);
        QTest::newRow("Alt+Enter") << int(Qt::Key_Return) << int(Qt::AltModifier);
    }
    void taster()
    {
        QFETCH(int, tast);
        QFETCH(int, tillegg);
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        Tid tid;
        auto v = lagVindu(m, tid);
        v->show();
        QApplication::setActiveWindow(v.get());
        QVERIFY(QTest::qWaitForWindowActive(v.get()));
        v->apneModul(QStringLiteral("VTS"));
        QLineEdit *navn = gruppeskjema(*v)->navnefelt();
        navn->setFocus();
        // A single "!" makes the edit the keys must save; the name becomes "Administrator!".
        QTest::keyClicks(navn, QStringLiteral("!"));
        // Sent to the focused name field, so the shortcut must work while typing in a form.
        QTest::keyClick(navn, Qt::Key(tast), Qt::KeyboardModifiers(tillegg));
        QCOMPARE(m.verdi(QStringLiteral("SELECT GruppeNavn FROM d_Gruppe_Tilgang_Grupper WHERE Id = 1")).toString(),
                 QStringLiteral("Administrator!"));
        // After the save nothing is pending, so the save action is disabled.
        QVERIFY(!v->handling("actLagre")->isEnabled());

        QVERIFY(v->velgerRute()->isVisible());
        // F10 hides and shows the list pane in turn.
        QTest::keyClick(v.get(), Qt::Key_F10);
        QVERIFY(!v->velgerRute()->isVisible());
        QTest::keyClick(v.get(), Qt::Key_F10);
        QVERIFY(v->velgerRute()->isVisible());

        // F2 opens an everyday list that is not built: it reports in the status bar and shows no
        // error.
        QTest::keyClick(v.get(), Qt::Key_F2);
        QCOMPARE(v->statusBar()->currentMessage(), IkkeTilgjengelig);
        QVERIFY(m.meldinger().feil().isEmpty());
    }

    // "Innlogget bruker" > "Endre passord" changes the logged-in user's own
    // password in the password dialog.
    void endrePassordFraBrukermenyen()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        Tid tid;
        auto v = lagVindu(m, tid);
        {
            // Gives user 1 a known old password, hashed by PasswordHash, so the dialog's
            // old-password field can be filled correctly.
            QSqlQuery q(t.db());
            q.prepare(QStringLiteral("UPDATE d_Bruker SET Passord = ? WHERE Id = 1"));
            q.addBindValue(PasswordHash::lag(QStringLiteral("Gammelt-passord")));
            QVERIFY(q.exec());
        }
        QAction *handling = v->handling("actEndrePassord");
        QVERIFY(handling->isEnabled());
        // The "ikkeBygget" property is false here, so this action is treated as built.
        QVERIFY(!handling->property("ikkeBygget").toBool());
        QString tittel;
        // Runs once trigger below has opened the modal dialog and entered its event loop; without
        // a dialog it does nothing.
        QTimer::singleShot(0, this, [&] {
            QWidget *dialog = QApplication::activeModalWidget();
            if (!dialog)
                return;
            tittel = dialog->windowTitle();
            const QStringList tekster {"Gammelt-passord", "Nytt-passord1", "Nytt-passord1"};
            const char *felt[] = {"dtxtGammelt", "dtxtNytt", "dtxtGjenta"};
            // Fills old, new and repeated new password by the fields' object names.
            for (int i = 0; i < 3; ++i)
                dialog->findChild<QLineEdit *>(QLatin1String(felt[i]))->setText(tekster[i]);
            dialog->findChild<QPushButton *>(QStringLiteral("tbtnOk"))->click();
            // If OK left the dialog open, rejecting it lets trigger return instead of blocking the
            // test.
            if (dialog->isVisible())
                static_cast<QDialog *>(dialog)->reject();
        });
        handling->trigger();
        QCOMPARE(tittel, QStringLiteral("Endre passord for: admin"));
        QSqlQuery q(t.db());
        QVERIFY(q.exec(QStringLiteral("SELECT Passord FROM d_Bruker WHERE Id = 1")) && q.next());
        // The stored hash must now match the new password.
        QVERIFY(PasswordHash::stemmer(QStringLiteral("Nytt-passord1"), q.value(0).toString()));
        QVERIFY(m.meldinger().feil().isEmpty());
    }

    // "Innlogget bruker" > "Andre innstillinger" opens the own-user settings
    // dialog; its "Ok" stores them for the logged-in user.
    void andreInnstillingerFraBrukermenyen()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        Tid tid;
        auto v = lagVindu(m, tid);
        QAction *handling = v->handling("actAndreInnstillinger");
        QVERIFY(handling->isEnabled());
        QString tittel;
        // Same pattern as the password test: fill the modal dialog once it is open, press OK,
        // reject if it stays open.
        QTimer::singleShot(0, this, [&] {
            QWidget *dialog = QApplication::activeModalWidget();
            if (!dialog)
                return;
            tittel = dialog->windowTitle();
            dialog->findChild<QCheckBox *>(QStringLiteral("dchkSoppel"))->setChecked(true);
            dialog->findChild<QPushButton *>(QStringLiteral("tbtnOk"))->click();
            if (dialog->isVisible())
                static_cast<QDialog *>(dialog)->reject();
        });
        handling->trigger();
        QCOMPARE(tittel, QStringLiteral("Endre innstillinger for: admin"));
        QSqlQuery q(t.db());
        QVERIFY(q.exec(QStringLiteral("SELECT SlettSoppel FROM d_Bruker WHERE Id = 1")) && q.next());
        // Both the database column and the in-memory user record must carry the setting.
        QVERIFY(SqlValue::toLogical(q.value(0)));
        QVERIFY(m.bruker().SlettSoppel);
    }

    // What is not built yet is disabled and says so; nothing pretends to work.
    void ikkeByggetErAvslatt()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        Tid tid;
        auto v = lagVindu(m, tid);
        // Each of these actions is disabled and carries the unbuilt tooltip.
        for (const char *navn : {"actVisOversikt", "actSoppel", "actTekstbehandler", "actVisRapporter",
                                 "actHjelp", "actOm"}) {
            QVERIFY2(!v->handling(navn)->isEnabled(), navn);
            QCOMPARE(v->handling(navn)->toolTip(), IkkeTilgjengelig);
        }
        // The title carries the program name, version and the logged-in user's full name.
        QCOMPARE(v->windowTitle(), QStringLiteral("Vekra Tiltak 5.5.2 (Ada Administrator)"));
        // Opening an unbuilt module reports in the status bar, not as an error.
        v->apneModul(QStringLiteral("VKO"));
        QCOMPARE(v->statusBar()->currentMessage(), IkkeTilgjengelig);
        QVERIFY(m.meldinger().feil().isEmpty());
        // Print follows the form shown; the group form has nothing to print.
        v->navigator().VisSkjema(QStringLiteral("STS:Id=1"));
        QVERIFY(!v->handling("actSkrivUt")->isEnabled());
        // "Lukk skjema" leaves the welcome page.
        v->handling("actLukkSkjema")->trigger();
        QCOMPARE(v->skjemaRute()->currentWidget(), v->velkomstside());
    }
};

// Creates the application object and runs every private slot, with each _data slot giving one run
// per row.
QTEST_MAIN(TestHovedvindu)
#include "tst_hovedvindu.moc"
