/*
 * Checks that a user with only the reader rule can change nothing on the contact form or the
 * participant form, through any of twelve input routes. Each data row seeds a fresh database and
 * opens one form in the main window. It records what the form shows and what the database stores,
 * performs one action, and then requires both to be unchanged. It also requires that nothing is
 * marked as edited, that the save command is disabled and stores nothing, and that no error
 * message is raised. Maal holds the widgets and two callbacks for each form, so the same action
 * code runs against either form.
 */
#include "../deltakerdata.h"

#include "support/skjermmiljo.h"

#include "contacts/ui/kontaktskjermer.h"
#include "contacts/ui/tskjkontakt.h"
#include "participants/ui/deltakerskjermer.h"
#include "participants/ui/radside.h"
#include "participants/ui/tskjdeltaker.h"

#include "shell/redigerbarmodell.h"
#include "shell/skjemanavigator.h"
#include "shell/ui/rutenett.h"
#include "shell/ui/tskjhoved.h"

#include "foundation/datasett.h"
#include "foundation/sqlvalue.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QTabWidget>
#include <QtTest>

using namespace Deltakerdata;

namespace {

// The demo's reader ("leser"): sees every module, changes nothing.
TTilgang leser()
{
    return Skjermmiljo::regel(QStringLiteral("-1"), true);
}

// What a form offers to change: a bound text field, a check box and a grid
// with one row, and the rows of the database they show.
struct Maal
{
    TskjSkjemaBase *skjema = nullptr;
    QLineEdit *felt = nullptr;
    QCheckBox *boks = nullptr;
    Rutenett *rutenett = nullptr;
    // Returns four stored values as text: the field's column, the box's column, the first grid
    // row's text and that row's Deleted flag, so a soft delete from the grid also shows up.
    std::function<QStringList()> lagret;
    // Shows the page of the field or of the grid.
    std::function<void(bool rutenett)> visSide;
};

// Everything the user sees of the three, to compare before and after.
QStringList vist(const Maal &m)
{
    // The row count is compared as well as the first cell, so a removed row is caught: index(0, 0)
    // would then be invalid and return empty data.
    return {m.felt->text(), m.boks->isChecked() ? QStringLiteral("på") : QStringLiteral("av"),
            m.rutenett->model()->index(0, 0).data().toString(), QString::number(m.rutenett->model()->rowCount())};
}

QString tekst(const QVariant &v)
{
    // A NULL is turned into the word "NULL" so that a column that becomes empty differs from a
    // NULL one in the comparison.
    return v.isNull() ? QStringLiteral("NULL") : v.toString();
}

}

// A read-only user can change nothing on the contact and participant forms,
// whatever way the change comes in: the main window's cut and paste
// commands and keys, typing, a click in a check box, the keys of a grid,
// also on an editor whose own lock was got around.
class TestLesetilgang : public QObject
{
    Q_OBJECT

private slots:
    // Builds 2 × 12 = 24 rows, named for example "kontakt: Klipp ut", each carrying the form name
    // and the action string that the test matches below.
    void ingentingEndres_data()
    {
        QTest::addColumn<QString>("skjerm");
        QTest::addColumn<QString>("handling");
        const QStringList handlinger {
            "Klipp ut",                   // actKlippUt on the selected text
            "Lim inn",                    // actLimInn
            "Ctrl+X",                     // the keys, which reach the commands
            "Ctrl+V",
            "Lim inn forbi feltets lås",  // actLimInn on a field made writable
            "skriving",                   // QTest::keyClicks
            "skriving forbi feltets lås",
            "klikk i avkrysning",
            "klikk forbi boksens lås",    // the box enabled again
            "rutenett: Delete",
            "rutenett: Ctrl+V",
            "rutenett: skriving",
        };
        for (const char *skjerm : {"kontakt", "deltaker"}) {
            for (const QString &h : handlinger)
                QTest::addRow("%s: %s", skjerm, qPrintable(h)) << QString::fromLatin1(skjerm) << h;
        }
    }
    void ingentingEndres()
    {
        QFETCH(QString, skjerm);
        QFETCH(QString, handling);
        // A new SQLite database for each row, so one action's effects cannot reach another row.
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t, {leser()});
        const int k = kontakt(t.db(), QStringLiteral("Kari"), QStringLiteral("Aas"));
        const int d = deltaker(t.db(), k);
        // The field and the box get non-empty starting values, so a cut, an overwrite or a toggle
        // would be visible. The two inserts give each grid exactly the one row checked further
        // down.
        QVERIFY(kjor(t.db(), QStringLiteral("UPDATE d_Deltaker SET AnsattNr = 'A1' WHERE Id = ?"), {d}));
        QVERIFY(kjor(t.db(), QStringLiteral("UPDATE d_Kontakt SET Status = 'Aktiv' WHERE Id = ?"), {k}));
        QVERIFY(kjor(t.db(), QStringLiteral("INSERT INTO d_DeltakerBakgrunn (DeltakerId, Beskrivelse) VALUES (?, 'Kurs')"), {d}));
        QVERIFY(kjor(t.db(), QStringLiteral("INSERT INTO d_KontaktRelasjon (KontaktTilId, Navn, Rolle) VALUES (?, 'Ola', 'Far')"),
                     {k}));

        TskjHoved hoved(m.okt(), [](SkjermFabrikk &f, SkjermKontekst &kontekst) {
            registrerKontaktskjermer(f, kontekst);
            registrerDeltakerskjermer(f, kontekst);
        });
        hoved.show();
        // The window must be active for keyboard focus and key clicks to reach the widgets; the
        // hasFocus checks in velgFelt depend on it.
        QApplication::setActiveWindow(&hoved);
        QVERIFY(QTest::qWaitForWindowActive(&hoved));

        Maal maal;
        if (skjerm == QLatin1String("kontakt")) {
            QCOMPARE(hoved.navigator().VisSkjema(QStringLiteral("SKO:Id=%1").arg(k)), Skjemanavigator::Resultat::Vist);
            auto *s = dynamic_cast<TskjKontakt *>(hoved.fabrikk().finnes(TskjKontakt::navn()));
            QVERIFY(s);
            // The members follow Maal's order: form, field, box, grid, lagret, visSide. lagret
            // captures t by reference, so it is valid only inside this test function.
            maal = {s, s->felt(QStringLiteral("Etternavn")), s->aktivBoks(), s->relasjonsnett(), [&t, k] {
                        return QStringList {
                            tekst(verdi(t.db(), QStringLiteral("SELECT Etternavn FROM d_Kontakt WHERE Id = ?"), {k})),
                            tekst(verdi(t.db(), QStringLiteral("SELECT Status FROM d_Kontakt WHERE Id = ?"), {k})),
                            tekst(verdi(t.db(), QStringLiteral("SELECT Navn FROM d_KontaktRelasjon WHERE KontaktTilId = ?"), {k})),
                            tekst(verdi(t.db(), QStringLiteral("SELECT Deleted FROM d_KontaktRelasjon WHERE KontaktTilId = ?"), {k}))};
                    },
                    [s](bool rutenett) { s->sider()->setCurrentIndex(rutenett ? TskjKontakt::Relasjoner : TskjKontakt::Informasjon); }};
        } else {
            QCOMPARE(hoved.navigator().VisSkjema(QStringLiteral("SDT:Id=%1").arg(d)), Skjemanavigator::Resultat::Vist);
            auto *s = dynamic_cast<TskjDeltaker *>(hoved.fabrikk().finnes(TskjDeltaker::navn()));
            QVERIFY(s);
            maal = {s, s->findChild<QLineEdit *>(QStringLiteral("dtxtAnsattNr")), s->aktivBoks(), s->bakgrunn()->rutenett(),
                    [&t, d] {
                        return QStringList {
                            tekst(verdi(t.db(), QStringLiteral("SELECT AnsattNr FROM d_Deltaker WHERE Id = ?"), {d})),
                            tekst(verdi(t.db(), QStringLiteral("SELECT Aktiv FROM d_Deltaker WHERE Id = ?"), {d})),
                            tekst(verdi(t.db(), QStringLiteral("SELECT Beskrivelse FROM d_DeltakerBakgrunn WHERE DeltakerId = ?"), {d})),
                            tekst(verdi(t.db(), QStringLiteral("SELECT Deleted FROM d_DeltakerBakgrunn WHERE DeltakerId = ?"), {d}))};
                    },
                    [s](bool rutenett) {
                        // The participant form switches pages by widget, while the contact form
                        // above switches by tab index.
                        s->sider()->setCurrentWidget(rutenett ? s->bakgrunn() : s->side(DeltakerSide::Informasjon));
                    }};
        }
        QVERIFY(maal.felt && maal.boks && maal.rutenett);
        // The grid's page is read when first shown.
        maal.visSide(true);
        maal.visSide(false);
        QVERIFY(maal.skjema->skrivebeskyttet());
        QCOMPARE(maal.rutenett->model()->rowCount(), 1);
        // The baseline is taken after the grid is loaded and before any action.
        const QStringList lagretFor = maal.lagret();
        const QStringList vistFor = vist(maal);
        // Confirms that the seeded value is on screen ("Aas" or "A1"), so a cut or a paste would
        // change a non-empty text.
        QCOMPARE(vistFor.first(), skjerm == QLatin1String("kontakt") ? QStringLiteral("Aas") : QStringLiteral("A1"));
        QVERIFY(maal.boks->isChecked());
        // The clipboard holds text that differs from every seeded value, so any paste that went
        // through would show.
        QGuiApplication::clipboard()->setText(QStringLiteral("01.02.2020"));

        // Looks up a main-window action by its object name and triggers it even when it is
        // disabled, which tests the refusal behind the command and not only the disabled state.
        const auto kommando = [&hoved](const char *navn) { hoved.handling(QString::fromLatin1(navn))->trigger(); };
        // The field as a user leaves it: focused, its text selected.
        const auto velgFelt = [&maal] {
            maal.visSide(false);
            maal.felt->setFocus(Qt::MouseFocusReason);
            QVERIFY(maal.felt->hasFocus());
            maal.felt->selectAll();
        };
        const auto velgCelle = [&maal] {
            maal.visSide(true);
            maal.rutenett->setFocus(Qt::MouseFocusReason);
            QVERIFY(maal.rutenett->hasFocus());
            maal.rutenett->setCurrentIndex(maal.rutenett->model()->index(0, 0));
        };
        if (handling == QStringLiteral("Klipp ut")) {
            velgFelt();
            // With text selected, copy stays enabled while cut is disabled: only the changing
            // commands depend on the write right.
            QVERIFY(!hoved.handling(QStringLiteral("actKlippUt"))->isEnabled());
            QVERIFY(hoved.handling(QStringLiteral("actKopier"))->isEnabled());
            kommando("actKlippUt");
        } else if (handling == QStringLiteral("Lim inn")) {
            velgFelt();
            QVERIFY(!hoved.handling(QStringLiteral("actLimInn"))->isEnabled());
            kommando("actLimInn");
        } else if (handling == QStringLiteral("Ctrl+X")) {
            velgFelt();
            QTest::keyClick(maal.felt, Qt::Key_X, Qt::ControlModifier);
        } else if (handling == QStringLiteral("Ctrl+V")) {
            velgFelt();
            QTest::keyClick(maal.felt, Qt::Key_V, Qt::ControlModifier);
        } else if (handling == QStringLiteral("Lim inn forbi feltets lås")) {
            // Makes the widget writable, so the test passes only if the form and its data refuse
            // the change, not just the widget.
            maal.felt->setReadOnly(false);
            velgFelt();
            kommando("actLimInn");
        } else if (handling == QStringLiteral("skriving")) {
            velgFelt();
            QTest::keyClicks(maal.felt, QStringLiteral("x"));
        } else if (handling == QStringLiteral("skriving forbi feltets lås")) {
            maal.felt->setReadOnly(false);
            velgFelt();
            QTest::keyClicks(maal.felt, QStringLiteral("x"));
        } else if (handling == QStringLiteral("klikk i avkrysning")) {
            QVERIFY(!maal.boks->isEnabled());
            QTest::mouseClick(maal.boks, Qt::LeftButton);
        } else if (handling == QStringLiteral("klikk forbi boksens lås")) {
            // Enables the box again and tries both a mouse click and Space, the two ways a
            // QCheckBox toggles.
            maal.boks->setEnabled(true);
            QTest::mouseClick(maal.boks, Qt::LeftButton);
            maal.boks->setFocus();
            QTest::keyClick(maal.boks, Qt::Key_Space);
        } else if (handling == QStringLiteral("rutenett: Delete")) {
            velgCelle();
            QTest::keyClick(maal.rutenett, Qt::Key_Delete);
            // Both delete keys are sent, since a grid may map clearing a cell to either one.
            QTest::keyClick(maal.rutenett, Qt::Key_Backspace);
        } else if (handling == QStringLiteral("rutenett: Ctrl+V")) {
            velgCelle();
            // Tries the key on the grid and then the main-window paste command while the cell is
            // current.
            QTest::keyClick(maal.rutenett, Qt::Key_V, Qt::ControlModifier);
            kommando("actLimInn");
        } else if (handling == QStringLiteral("rutenett: skriving")) {
            velgCelle();
            QTest::keyClicks(maal.rutenett, QStringLiteral("x"));
            // Return would commit any editor that the typing opened.
            QTest::keyClick(maal.rutenett, Qt::Key_Return);
        } else {
            QFAIL("unknown action");
        }

        QCOMPARE(vist(maal), vistFor);
        // Beyond the screen, no layer may hold a pending edit: the form's data, the main window's
        // edit tracker and the save action.
        QVERIFY(!maal.skjema->sql()->redigeres());
        QVERIFY(!hoved.sporer().redigertDatasett());
        QVERIFY(!hoved.handling(QStringLiteral("actLagre"))->isEnabled());
        // The save command anyway: nothing reaches the database.
        hoved.lagreEndringer();
        QCOMPARE(maal.lagret(), lagretFor);
        // The refusals must be silent; any error message fails the row and is printed.
        QVERIFY2(m.meldinger().feil().isEmpty(), qPrintable(m.meldinger().feil().join('\n')));
    }
};

QTEST_MAIN(TestLesetilgang)
#include "tst_lesetilgang.moc"
