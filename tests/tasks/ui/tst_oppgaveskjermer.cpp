/*
 * Exercises the task module's list, form and copy dialog against a test database. Each database
 * test seeds users and d_Logg tasks through the Oppgavedata helpers and builds a main window
 * through Vindu. It then drives buttons, actions and combo boxes, and checks both the widgets and
 * the stored rows. Vindu owns the window and looks up the list and form screens through the
 * window's factory on every call, so its pointers always match the screens open at that moment.
 * Tests with a _data slot run once per row that TestDatabase::addEngineRows adds, while kopidialog
 * needs no database.
 */
#include "../oppgavedata.h"

#include "support/skjermmiljo.h"

#include "tasks/ui/oppgavekopidialog.h"
#include "tasks/ui/oppgaveraddelegat.h"
#include "tasks/ui/oppgaveskjermer.h"
#include "tasks/ui/tskjoppgave.h"
#include "tasks/ui/tskjoppgavevelger.h"

#include "participants/deltakerdata.h"
#include "participants/loggregler.h"

#include "shell/ui/rutenett.h"
#include "shell/ui/tskjhoved.h"

#include "documents/dokumentformat.h"
#include "documents/ui/dokumentredigering.h"
#include "foundation/knappesett.h"
#include "foundation/sporring.h"
#include "foundation/sqlvalue.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace Oppgavedata;
using Deltakerdata::verdi;

namespace {

// Test helper that owns one main window and reads what the task screens show.
struct Vindu
{
    // Passing registrerOppgaveskjermer lets the window's factory create the task screens, and
    // showing the window makes isVisible checks on child widgets meaningful.
    explicit Vindu(Skjermmiljo &m) : hoved(std::make_unique<TskjHoved>(m.okt(), &registrerOppgaveskjermer))
    {
        hoved->show();
    }
    // Declared after the Skjermmiljo in each test, so the window is destroyed before its
    // environment.
    std::unique_ptr<TskjHoved> hoved;

    // Null when no list screen is open or the screen has another type, which is why the tests
    // verify it before use.
    TskjOppgaveVelger *liste() const
    {
        return dynamic_cast<TskjOppgaveVelger *>(hoved->fabrikk().finnes(TskjOppgaveVelger::navn()));
    }
    TskjOppgave *skjema() const
    {
        return dynamic_cast<TskjOppgave *>(hoved->fabrikk().finnes(TskjOppgave::navn()));
    }
    QAction *handling(const char *navn) const { return hoved->handling(QString::fromLatin1(navn)); }
    // Reads the "Tittel" column from the list's SQL result in row order, so comparisons see the
    // query's order, not any sorting done in the view.
    QStringList titler() const
    {
        QStringList r;
        for (int i = 0; i < liste()->antall(); ++i)
            r << liste()->sql().verdi(i, QStringLiteral("Tittel")).toString();
        return r;
    }
    // Returns the first column header starting with "Oppgaver", which carries the hit count (e.g.
    // "Oppgaver - 2 funnet"), or an empty string if none matches.
    QString overskrift() const
    {
        const auto *titler = liste()->liste()->model();
        for (int k = 0; k < titler->columnCount(); ++k) {
            const QString t = titler->headerData(k, Qt::Horizontal).toString();
            if (t.startsWith(QStringLiteral("Oppgaver")))
                return t;
        }
        return {};
    }
    // 0 stands for an empty form, matching the tests' checks after the last task is done or
    // deleted.
    int vist() const { return skjema()->oppgave() ? skjema()->oppgave()->id : 0; }
    // Finds the column whose SQL field name matches case-insensitively and asks the row delegate
    // to fill a style option as it would for painting, so bold, background and icon can be checked
    // without rendering; the cast requires the view's delegate to be an Oppgaveraddelegat.
    QStyleOptionViewItem stil(int rad, const QString &kolonne) const
    {
        const auto *modell = liste()->liste()->model();
        int k = 0;
        for (; k < modell->columnCount(); ++k) {
            if (liste()->sql().kolonner().fieldName(k).compare(kolonne, Qt::CaseInsensitive) == 0)
                break;
        }
        QStyleOptionViewItem valg;
        valg.initFrom(liste()->liste());
        static_cast<Oppgaveraddelegat *>(liste()->liste()->itemDelegate())->initStyleOption(&valg, modell->index(rad, k));
        return valg;
    }
};

// Stores plain text in a Dokument and serialises it with Dokumentformat, giving the byte form
// expected in the Notat column.
QByteArray tekstdokument(const QString &tekst)
{
    Dokument d;
    d.tekst().setPlainText(tekst);
    return Dokumentformat::lagre(d);
}

}

class TestOppgaveskjermer : public QObject
{
    Q_OBJECT

private slots:
    // The list shows the user's open tasks, an unread one bold and a flagged
    // one on orange; "Utført" takes the task out of "Nei" and the form moves
    // to the list's first task, and with the last one done to an empty form.
    void listeOgUtfort_data() { TestDatabase::addEngineRows(); }
    void listeOgUtfort()
    {
        TILTAK_TEST_DATABASE(t);
        Skjermmiljo m(t);
        // meg is the logged-in user; Kari's task below must never reach the own list.
        const int meg = m.bruker().Id;
        const int kari = bruker(t.db(), {QStringLiteral("Kari"), QStringLiteral("Nordmann"), QStringLiteral("kari")});
        // Builds 09:00 on a given May day, so Ulest (day 20) and Viktig (day 21) get distinct
        // registration times.
        const auto dag = [](int d) { return SqlValue::timestamp(QDateTime(QDate(2024, 5, d), QTime(9, 0))); };
        // TypeId 10 is what gives the row the icon checked further down.
        const int ulest = oppgave(t.db(), meg, QStringLiteral("Ulest"), {{QStringLiteral("Lest"), SqlValue::logical(false)},
                                                                         {QStringLiteral("TypeId"), 10},
                                                                         {QStringLiteral("DatoReg"), dag(20)}});
        const int viktig = oppgave(t.db(), meg, QStringLiteral("Viktig"), {{QStringLiteral("Flagg"), SqlValue::logical(true)},
                                                                           {QStringLiteral("DatoReg"), dag(21)}});
        // Already done, so the default "Nei" filter hides it and only "Ja" or "Alle" show it.
        oppgave(t.db(), meg, QStringLiteral("Gjort"), {{QStringLiteral("Utfort"), SqlValue::logical(true)}});
        oppgave(t.db(), kari, QStringLiteral("Karis"));

        Vindu v(m);
        v.hoved->apneModul(QStringLiteral("VOP"));
        QVERIFY(v.liste() && v.skjema());
        QVERIFY(v.liste()->ferdigknapp(Oppgaveliste::Ferdig::Nei)->isChecked());
        // Gjort and Karis are absent, which gives the count of 2 in the header.
        QCOMPARE(v.titler(), (QStringList {"Ulest", "Viktig"}));
        QCOMPARE(v.overskrift(), QStringLiteral("Oppgaver - 2 funnet"));
        // On opening, the form shows the list's first row.
        QCOMPARE(v.vist(), ulest);
        QCOMPARE(v.hoved->handling(QStringLiteral("actNy"))->toolTip(), QStringLiteral("Ny oppgave"));

        // Row 0 is Ulest (unread, bold, no background); row 1 is Viktig (flagged, orange, not
        // bold).
        QVERIFY(v.stil(0, QStringLiteral("Tittel")).font.bold());
        QVERIFY(!v.stil(1, QStringLiteral("Tittel")).font.bold());
        QCOMPARE(v.stil(1, QStringLiteral("Tittel")).backgroundBrush.color(), QColor(255, 196, 136));
        QCOMPARE(v.stil(0, QStringLiteral("Tittel")).backgroundBrush.style(), Qt::NoBrush);
        QVERIFY(!v.stil(0, QStringLiteral("TypeId")).icon.isNull());

        // "Alle" gives 3: the own open and done tasks, with Kari's still excluded.
        v.liste()->ferdigknapp(Oppgaveliste::Ferdig::Alle)->click();
        QCOMPARE(v.titler().size(), 3);
        v.liste()->ferdigknapp(Oppgaveliste::Ferdig::Ja)->click();
        QCOMPARE(v.titler(), QStringList {"Gjort"});
        v.liste()->ferdigknapp(Oppgaveliste::Ferdig::Nei)->click();
        // Selecting the row and then opening it is what loads Viktig into the form.
        QVERIFY(v.liste()->markerId(viktig));
        v.liste()->apneGjeldendeRad();
        QCOMPARE(v.vist(), viktig);

        // Utført stores the flag, the list reloads under "Nei" and the form falls back to the
        // remaining first row, whose Utført button is unchecked.
        v.skjema()->knapp(QStringLiteral("btnUtfort"))->click();
        QVERIFY(SqlValue::toLogical(verdi(t.db(), QStringLiteral("SELECT Utfort FROM d_Logg WHERE Id = ?"), {viktig})));
        QCOMPARE(v.titler(), QStringList {"Ulest"});
        QCOMPARE(v.vist(), ulest);
        QVERIFY(!v.skjema()->knapp(QStringLiteral("btnUtfort"))->isChecked());

        // "Lest" keeps the task and shows it read.
        v.skjema()->knapp(QStringLiteral("btnLest"))->click();
        QCOMPARE(v.vist(), ulest);
        QVERIFY(v.skjema()->knapp(QStringLiteral("btnLest"))->isChecked());
        QVERIFY(!v.stil(0, QStringLiteral("Tittel")).font.bold());

        // With the last open task done, the list, the header count and the form are all empty.
        v.skjema()->knapp(QStringLiteral("btnUtfort"))->click();
        QVERIFY(v.titler().isEmpty());
        QCOMPARE(v.overskrift(), QStringLiteral("Oppgaver - 0 funnet"));
        QVERIFY(v.liste()->liste()->viserTomTekst());
        QCOMPARE(v.vist(), 0);
    }

    // "Ny oppgave" makes a task of and for the user shown in list and form;
    // "Slett oppgave" asks and moves it to the recycle bin.
    void nyOgSlett_data() { TestDatabase::addEngineRows(); }
    void nyOgSlett()
    {
        TILTAK_TEST_DATABASE(t);
        Skjermmiljo m(t);
        Vindu v(m);
        v.hoved->apneModul(QStringLiteral("VOP"));
        QCOMPARE(v.titler(), QStringList {});
        v.handling("actNy")->trigger();
        // MAX(Id) finds the new row because the action is the only insert in this test.
        const int id = verdi(t.db(), QStringLiteral("SELECT MAX(Id) FROM d_Logg")).toInt();
        QVERIFY(id > 0);
        QCOMPARE(v.titler(), QStringList {"<Ny>"});
        QCOMPARE(v.vist(), id);
        QCOMPARE(v.liste()->gjeldendeId(), id);

        // The queued answer is given to the next question; "Nei" must leave Deleted false.
        m.meldinger().svar(SvarNei);
        v.handling("actSlett")->trigger();
        QVERIFY(!SqlValue::toLogical(verdi(t.db(), QStringLiteral("SELECT Deleted FROM d_Logg WHERE Id = ?"), {id})));
        QCOMPARE(m.meldinger().viste().last().tekst, QStringLiteral("Er du sikker på at du vil slette oppgaven \"<Ny>\"?"));
        QCOMPARE(m.meldinger().viste().last().tittel, QStringLiteral("Slette oppgave"));
        m.meldinger().svar(SvarJa);
        v.handling("actSlett")->trigger();
        QVERIFY(SqlValue::toLogical(verdi(t.db(), QStringLiteral("SELECT Deleted FROM d_Logg WHERE Id = ?"), {id})));
        // DeletedFrom records "Oppgaver" as the module the task was deleted from.
        QCOMPARE(verdi(t.db(), QStringLiteral("SELECT DeletedFrom FROM d_Logg WHERE Id = ?"), {id}).toString(),
                 QStringLiteral("Oppgaver"));
        QVERIFY(v.titler().isEmpty());
        QCOMPARE(v.vist(), 0);
    }

    // Another owner's private task, opened by its code: the row's title,
    // but no text, links or history, and nothing to copy.
    void privatAnnenEier_data() { TestDatabase::addEngineRows(); }
    void privatAnnenEier()
    {
        TILTAK_TEST_DATABASE(t);
        Skjermmiljo m(t);
        const int kari = bruker(t.db(), {QStringLiteral("Kari"), QStringLiteral("Nordmann"), QStringLiteral("kari")});
        const int id = oppgave(t.db(), kari, QStringLiteral("Hemmelig"),
                               {{QStringLiteral("Privat"), SqlValue::logical(true)},
                                {QStringLiteral("Notat"), tekstdokument(QStringLiteral("hemmelig tekst"))},
                                {QStringLiteral("Historikk"), QStringLiteral("hemmelig historikk")}});
        // This attachment belongs to the private task and must not produce a button.
        vedlegg(t.db(), id, QStringLiteral("/srv/filer/brev.pdf"));
        const int egen = oppgave(t.db(), m.bruker().Id, QStringLiteral("Egen"),
                                 {{QStringLiteral("Notat"), tekstdokument(QStringLiteral("synlig tekst"))}});
        vedlegg(t.db(), egen, QStringLiteral("/srv/filer/plan.pdf"));

        Vindu v(m);
        // The own task is opened first as a control: note, text and one attachment button are
        // shown.
        v.hoved->navigator().VisSkjema(QStringLiteral("SOP:Id=") + QString::number(egen));
        QVERIFY(v.skjema());
        QVERIFY(v.skjema()->notatVises());
        QCOMPARE(v.skjema()->notat()->toPlainText(), QStringLiteral("synlig tekst"));
        QCOMPARE(v.skjema()->vedleggsknapper().size(), 1);

        // Opening by code with "SOP:Id=" reaches the form directly, without the list.
        v.hoved->navigator().VisSkjema(QStringLiteral("SOP:Id=") + QString::number(id));
        QCOMPARE(v.vist(), id);
        QVERIFY(!v.skjema()->notatVises());
        QVERIFY(!v.skjema()->notat()->toPlainText().contains(QStringLiteral("hemmelig")));
        // A label shows Loggregler::SperretMelding in place of the hidden content.
        QCOMPARE(v.skjema()->findChild<QLabel *>(QStringLiteral("lblSperret"))->text(), Loggregler::SperretMelding);
        QVERIFY(v.skjema()->vedleggsknapper().isEmpty());
        QVERIFY(!v.skjema()->historikk()->isVisible());
        QVERIFY(!v.skjema()->historikk()->toPlainText().contains(QStringLiteral("hemmelig")));
        QVERIFY(!v.skjema()->knapp(QStringLiteral("btnKopier"))->isEnabled());
    }

    // Choosing another user hands the task over: the owner, a history line,
    // unread, and out of the own list. "Kopier til" with the users picked.
    void overlatOgKopier_data() { TestDatabase::addEngineRows(); }
    void overlatOgKopier()
    {
        TILTAK_TEST_DATABASE(t);
        Skjermmiljo m(t);
        const int kari = bruker(t.db(), {QStringLiteral("Kari"), QStringLiteral("Nordmann"), QStringLiteral("kari")});
        const int per = bruker(t.db(), {QStringLiteral("Per"), QStringLiteral("Hansen"), QStringLiteral("per")});
        // A user created with true as its fourth value, expected to be left out of the recipient
        // combo.
        bruker(t.db(), {QStringLiteral("S"), QStringLiteral("Sperret"), QStringLiteral("sperret"), true});
        const int id = oppgave(t.db(), m.bruker().Id, QStringLiteral("Videre"));
        Vindu v(m);
        v.hoved->apneModul(QStringLiteral("VOP"));
        QCOMPARE(v.vist(), id);
        QComboBox *til = v.skjema()->mottakerfelt();
        QCOMPARE(til->findText(QStringLiteral("sperret")), -1);

        // Copies to Per, picked in the dialog as a user would.
        v.skjema()->settKopivalg([per](const QList<Oppgavemottakere::Mottaker> &brukere) {
            Oppgavekopidialog dialog(brukere);
            dialog.klikk(0);
            for (int r = 1; r < dialog.liste()->count(); ++r) {
                if (dialog.liste()->item(r)->data(Qt::UserRole).toInt() != per)
                    dialog.klikk(r);
            }
            return std::optional(dialog.valgte());
        });
        v.skjema()->knapp(QStringLiteral("btnKopier"))->click();
        // The copy is a new d_Logg row owned by Per with the same title.
        QCOMPARE(verdi(t.db(), QStringLiteral("SELECT COUNT(*) FROM d_Logg WHERE BrukerId = ? AND Tittel = 'Videre'"), {per}).toInt(), 1);
        QVERIFY(v.skjema()->historikk()->toPlainText().contains(QStringLiteral("kopi til - per")));

        // Emitting activated by hand mimics a user's choice, since setCurrentIndex alone does not
        // emit activated.
        til->setCurrentIndex(til->findData(kari));
        emit til->activated(til->currentIndex());
        // Handing over changes the owner, marks the task unread and appends a history line naming
        // the new owner.
        QCOMPARE(verdi(t.db(), QStringLiteral("SELECT BrukerId FROM d_Logg WHERE Id = ?"), {id}).toInt(), kari);
        QVERIFY(!SqlValue::toLogical(verdi(t.db(), QStringLiteral("SELECT Lest FROM d_Logg WHERE Id = ?"), {id}), true));
        QVERIFY(verdi(t.db(), QStringLiteral("SELECT Historikk FROM d_Logg WHERE Id = ?"), {id})
                    .toString()
                    .endsWith(QStringLiteral("admin:        La oppgave over til: Kari Nordmann")));
        // The task now belongs to Kari, so it leaves the own list.
        QVERIFY(v.titler().isEmpty());
    }

    // The copy dialog: "<Alle>" takes every user line along and clears
    // itself; a user line left out clears "<Alle>".
    void kopidialog()
    {
        // Two users, ids 1 and 2; the dialog puts "<Alle>" in front of them as row 0.
        Oppgavekopidialog dialog({{1, QStringLiteral("a")}, {2, QStringLiteral("b")}});
        QCOMPARE(dialog.liste()->item(0)->text(), QStringLiteral("<Alle>"));
        // Clicking "<Alle>" selects both user lines and then clears its own selection, so valgte
        // holds 2.
        dialog.klikk(0);
        QVERIFY(!dialog.liste()->item(0)->isSelected());
        QCOMPARE(dialog.valgte().size(), 2);
        // Clicking row 1 drops user 1, leaving only id 2, and "<Alle>" stays clear.
        dialog.klikk(1);
        QCOMPARE(dialog.valgte().size(), 1);
        QCOMPARE(dialog.valgte().first().id, 2);
        QVERIFY(!dialog.liste()->item(0)->isSelected());
    }
};

// QTEST_MAIN creates the application object and runs each private slot; the moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestOppgaveskjermer)
#include "tst_oppgaveskjermer.moc"
