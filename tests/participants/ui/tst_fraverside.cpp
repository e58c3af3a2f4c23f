/*
 * Drives the absence page of the participant record inside a real main window. Each test opens the
 * record through the navigator, then types, clicks and answers questions as a user would. Rows are
 * seeded directly on the test database with the shared Deltakerdata helpers. Results are checked
 * on the notice model, the monthly summary and the tables. Cell edits go through the grid's own
 * editor via skriv, so every commit takes the delegate path. Message answers are queued on the
 * environment before the click that asks.
 */
#include "../deltakerdata.h"

#include "support/skjermmiljo.h"

#include "participants/fravermeldingmodell.h"
#include "participants/fraveroversikt.h"
#include "participants/ui/deltakerskjermer.h"
#include "participants/ui/fraverside.h"
#include "participants/ui/tskjdeltaker.h"

#include "shell/skjemanavigator.h"
#include "shell/ui/rutenett.h"
#include "shell/ui/tskjhoved.h"

#include "foundation/knappesett.h"
#include "foundation/redigeringssporer.h"
#include "foundation/sqlvalue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using namespace Deltakerdata;

namespace {

// Owns a main window with the participant screens registered. A record opened through its
// navigator is found again through the window's form factory.
struct Vindu
{
    explicit Vindu(Skjermmiljo &m) : hoved(std::make_unique<TskjHoved>(m.okt(), &registrerDeltakerskjermer)) {}
    std::unique_ptr<TskjHoved> hoved;

    TskjDeltaker *skjema() const
    {
        // Finds the participant form already created under its name. Returns null when none exists
        // or it isn't a TskjDeltaker.
        return dynamic_cast<TskjDeltaker *>(hoved->fabrikk().finnes(TskjDeltaker::navn()));
    }
    // The participant's record on its absence page.
    FraverSide *vis(int deltakerId) const
    {
        // Returns null unless the navigator reports the record as shown, so callers can QVERIFY
        // the result.
        if (hoved->navigator().VisSkjema(QStringLiteral("SDT:Id=%1").arg(deltakerId)) != Skjemanavigator::Resultat::Vist)
            return nullptr;
        // Only after a successful navigation does skjema() have a form. The absence page is then
        // made the current tab so that its widgets are visible.
        auto *side = qobject_cast<FraverSide *>(skjema()->side(DeltakerSide::Fraversforing));
        if (side)
            skjema()->sider()->setCurrentWidget(side);
        return side;
    }
};

// Types a cell through the grid's editor, as a user would.
void skriv(Rutenett *rutenett, const QModelIndex &celle, const QString &tekst)
{
    // An editor closed before is gone first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    rutenett->setCurrentIndex(celle);
    rutenett->edit(celle);
    QLineEdit *felt = nullptr;
    // Keeps the last visible line edit in the viewport, which is the editor just opened.
    for (QLineEdit *f : rutenett->viewport()->findChildren<QLineEdit *>()) {
        if (f->isVisible())
            felt = f;
    }
    // On failure QVERIFY records it and returns from skriv only; the calling test goes on.
    QVERIFY(felt);
    felt->setText(tekst);
    QTest::keyClick(felt, Qt::Key_Return);
    // The delegate commits on the next turn of the event loop.
    QCoreApplication::processEvents();
    // Deletes this editor now, so the next call doesn't find it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}

// The page "Fraværsføring" of the participant record, used as a user does.
class TestFraverSide : public QObject
{
    Q_OBJECT

private slots:
    // A sick note registered on the page shows in its month after "Frisk opp".
    void sykemeldingIManedsoversikten_data() { TestDatabase::addEngineRows(); }
    void sykemeldingIManedsoversikten()
    {
        TILTAK_TEST_DATABASE(t);
        Skjermmiljo m(t);
        QVERIFY(m.gyldig());
        const int d = deltaker(t.db(), kontakt(t.db(), QStringLiteral("Kari"), QStringLiteral("Hansen")));
        Vindu v(m);
        // Shown, so that the page and its editors are visible, which skriv relies on.
        v.hoved->show();
        FraverSide *side = v.vis(d);
        QVERIFY(side);
        QVERIFY(side->meldingsrutenett()->viserTomTekst());
        QCOMPARE(side->meldingsrutenett()->tomTekst(), QStringLiteral("ingen fraværsføringer funnet"));
        // The page starts on the current year, and the summary has one row per month.
        QCOMPARE(side->valgtAr(), QDate::currentDate().year());
        QCOMPARE(side->arliste()->count(), 31);
        QCOMPARE(side->oversikt().rowCount(), 12);

        QTest::mouseClick(side->nyKnapp(), Qt::LeftButton);
        Fravermeldingmodell &meldinger = side->meldinger();
        QCOMPARE(meldinger.rowCount(), 1);
        const int id = meldinger.id(0);
        Rutenett *nett = side->meldingsrutenett();
        // Short date forms are typed in the editor. The check below shows "0603" becoming 06.03 of
        // the current year.
        skriv(nett, meldinger.index(0, Fravermeldingmodell::FraDato), QStringLiteral("2,3"));
        skriv(nett, meldinger.index(0, Fravermeldingmodell::TilDato), QStringLiteral("0603"));
        // The type is set on the model directly, not through the editor.
        QVERIFY(meldinger.setData(meldinger.index(0, Fravermeldingmodell::Type), 2));
        skriv(nett, meldinger.index(0, Fravermeldingmodell::Beskrivelse), QStringLiteral("Influensa"));
        QCOMPARE(meldinger.data(meldinger.index(0, Fravermeldingmodell::TilDato)).toString(), QStringLiteral("06.03.") + QString::number(QDate::currentDate().year()));
        // Every cell is saved as it is left.
        QVERIFY(!meldinger.datasett().redigeres());
        QCOMPARE(verdi(t.db(), QStringLiteral("SELECT MeldingBeskrivelse FROM d_FraverMelding WHERE Id = ?"), {id}).toString(),
                 QStringLiteral("Influensa"));
        QVERIFY2(m.meldinger().feil().isEmpty(), qPrintable(m.meldinger().feil().join('\n')));

        // The year list starts at this year, the year of the note.
        const int ar = QDate::currentDate().year();
        QCOMPARE(side->valgtAr(), ar);
        // Five days are stored, which matches 2 through 6 March counted inclusive.
        QCOMPARE(verdi(t.db(), QStringLiteral("SELECT MeldingDager FROM d_FraverMelding WHERE Id = ?"), {id}).toInt(), 5);
        // The March row (index 2) stays empty until Frisk opp recomputes the summary.
        QVERIFY(side->oversikt().data(side->oversikt().index(2, Fraveroversikt::Sykemeldinger)).toString().isEmpty());
        // "Frisk opp" computes the year's automatic hours first.
        QList<QVariantList> kall;
        // Replaces the hour calculation with a recorder that always succeeds, so the test sees
        // exactly what Frisk opp asks for.
        side->settTimeberegner([&kall](int deltakerId, Beregningsmodus modus, const QDate &fra, const QDate &til, QString *) {
            kall.append({deltakerId, int(modus), fra, til});
            return true;
        });
        QTest::mouseClick(side->friskOppKnapp(), Qt::LeftButton);
        // One call for this participant, covering the whole selected year from 1 January to 31
        // December.
        QCOMPARE(kall, (QList<QVariantList> {{d, 1, QDate(ar, 1, 1), QDate(ar, 12, 31)}}));
        const Fraveroversikt &o = side->oversikt();
        QCOMPARE(o.data(o.index(2, Fraveroversikt::Maned)).toString(), QStringLiteral("Mars"));
        QCOMPARE(o.data(o.index(2, Fraveroversikt::Sykemeldinger)).toString(), QStringLiteral("1"));
        QCOMPARE(o.data(o.index(2, Fraveroversikt::Sykemeldingsdager)).toString(), QStringLiteral("5"));
        // February (row 1) stays empty.
        QVERIFY(o.data(o.index(1, Fraveroversikt::Sykemeldinger)).toString().isEmpty());
    }

    // An end typed before the start is refused with a message; nothing is stored.
    void sluttForStartAvvises()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        const int d = deltaker(t.db(), kontakt(t.db(), QStringLiteral("Kari"), QStringLiteral("Hansen")));
        // A stored notice with its start, end and day count set.
        QVERIFY(kjor(t.db(), QStringLiteral("INSERT INTO d_FraverMelding (DeltakerId, MeldingDatoFra, MeldingDatoTil, MeldingDager) "
                                            "VALUES (?, ?, ?, 3)"),
                     {d, SqlValue::date(QDate(2026, 3, 2)), SqlValue::date(QDate(2026, 3, 4))}));
        Vindu v(m);
        v.hoved->show();
        FraverSide *side = v.vis(d);
        QVERIFY(side);
        // The end is typed one day before the stored start.
        skriv(side->meldingsrutenett(), side->meldinger().index(0, Fravermeldingmodell::TilDato), QStringLiteral("01.03.2026"));
        QCOMPARE(m.meldinger().feil(), QStringList {QStringLiteral("Til dato kan ikke være før fra dato.")});
        QCOMPARE(verdi(t.db(), QStringLiteral("SELECT MeldingDatoTil FROM d_FraverMelding")).toString().left(10),
                 QStringLiteral("2026-03-04"));
        // No dataset is left pending in the main window's tracker after the refusal.
        QVERIFY(!v.hoved->sporer().redigertDatasett());
    }

    // Several rows selected: the caption and the question say so; yes deletes them all.
    void flereSlettes()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        const int d = deltaker(t.db(), kontakt(t.db(), QStringLiteral("Kari"), QStringLiteral("Hansen")));
        // Three notices on consecutive days. The assertions below rely on rows 0 to 2 holding
        // Melding 1 to 3 in that order.
        for (int dag = 1; dag <= 3; ++dag)
            QVERIFY(kjor(t.db(), QStringLiteral("INSERT INTO d_FraverMelding (DeltakerId, MeldingDatoFra, MeldingBeskrivelse) VALUES (?, ?, ?)"),
                         {d, SqlValue::date(QDate(2026, 3, dag)), QStringLiteral("Melding %1").arg(dag)}));
        Vindu v(m);
        v.hoved->show();
        FraverSide *side = v.vis(d);
        QVERIFY(side);
        Rutenett *nett = side->meldingsrutenett();
        QCOMPARE(side->slettKnapp()->text(), QStringLiteral("Slett fraværsmelding"));
        nett->selectRow(0);
        // Ctrl-click on row 2 adds it to the selection started on row 0.
        QTest::mouseClick(nett->viewport(), Qt::LeftButton, Qt::ControlModifier, nett->visualRect(side->meldinger().index(2, 0)).center());
        QCOMPARE(side->valgteRader(), (QList<int> {0, 2}));
        // The caption turns plural when more than one row is selected.
        QCOMPARE(side->slettKnapp()->text(), QStringLiteral("Slett fraværsmeldinger"));

        // No: nothing deleted.
        m.meldinger().svar(SvarNei);
        QTest::mouseClick(side->slettKnapp(), Qt::LeftButton);
        QCOMPARE(m.meldinger().viste().last().tekst, QStringLiteral("Er du sikker på at du vil slette merkede fraværsmeldinger?"));
        QCOMPARE(m.meldinger().viste().last().knapper, 4);
        QCOMPARE(side->meldinger().rowCount(), 3);

        m.meldinger().svar(SvarJa);
        QTest::mouseClick(side->slettKnapp(), Qt::LeftButton);
        // Rows 0 and 2 are gone, leaving the middle notice.
        QCOMPARE(side->meldinger().rowCount(), 1);
        QCOMPARE(side->meldinger().data(side->meldinger().index(0, Fravermeldingmodell::Beskrivelse)).toString(),
                 QStringLiteral("Melding 2"));
        // The deleted row is still in the table with DeletedFrom set, naming the participant as
        // surname, first name.
        QCOMPARE(verdi(t.db(), QStringLiteral("SELECT DeletedFrom FROM d_FraverMelding WHERE MeldingBeskrivelse = 'Melding 3'"))
                     .toString()
                     .trimmed(),
                 QStringLiteral("Fraværsmelding på Hansen, Kari"));

        // One row: the single question with its title.
        nett->selectRow(0);
        m.meldinger().svar(SvarJa);
        QTest::mouseClick(side->slettKnapp(), Qt::LeftButton);
        // With one row selected, both the question and its title take the single-row form.
        QCOMPARE(m.meldinger().viste().last().tekst, QStringLiteral("Er du sikker på at du vil slette fraværsmeldingen?"));
        QCOMPARE(m.meldinger().viste().last().tittel, QStringLiteral("Slette fraværsmelding"));
        QCOMPARE(side->meldinger().rowCount(), 0);
    }

    // A reader sees the notices and the summary and changes nothing; the
    // page is not there without the Fraver right.
    void lesetilgang_data()
    {
        QTest::addColumn<bool>("fraver");
        QTest::newRow("read-only") << true;
        QTest::newRow("no absence right") << false;
    }
    void lesetilgang()
    {
        QFETCH(bool, fraver);
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        // Read access through a single rule, with Fraver then set per data row.
        TTilgang regel = Skjermmiljo::regel(QStringLiteral("VDT"), true);
        regel.Fraver = fraver;
        Skjermmiljo m(t, {regel});
        const int d = deltaker(t.db(), kontakt(t.db(), QStringLiteral("Kari"), QStringLiteral("Hansen")));
        QVERIFY(kjor(t.db(), QStringLiteral("INSERT INTO d_FraverMelding (DeltakerId, MeldingDatoFra, MeldingTypeId) VALUES (?, ?, 2)"),
                     {d, SqlValue::date(QDate::currentDate())}));
        Vindu v(m);
        v.hoved->show();
        QCOMPARE(v.hoved->navigator().VisSkjema(QStringLiteral("SDT:Id=%1").arg(d)), Skjemanavigator::Resultat::Vist);
        TskjDeltaker *s = v.skjema();
        // The absence page is shown exactly when the rule grants Fraver.
        QCOMPARE(s->sideVises(DeltakerSide::Fraversforing), fraver);
        if (!fraver)
            return;
        FraverSide *side = v.vis(d);
        QVERIFY(side);
        QCOMPARE(side->meldinger().rowCount(), 1);
        QVERIFY(!side->nyKnapp()->isEnabled());
        QVERIFY(!side->slettKnapp()->isEnabled());
        QVERIFY(side->tolvManederBoks()->isEnabled());
        QVERIFY(side->arliste()->isEnabled());
        QVERIFY(side->friskOppKnapp()->isEnabled());
        QCOMPARE(side->meldingsrutenett()->editTriggers(), QAbstractItemView::NoEditTriggers);
        // The model itself refuses edits, not only the grid.
        QVERIFY(!side->meldinger().setData(side->meldinger().index(0, Fravermeldingmodell::Type), 1));
        // Called directly, bypassing the disabled button. Still no row is added, and the seeded
        // type is unchanged.
        side->nyMelding();
        QCOMPARE(antall(t.db(), QStringLiteral("d_FraverMelding")), 1);
        QCOMPARE(verdi(t.db(), QStringLiteral("SELECT MeldingTypeId FROM d_FraverMelding")).toInt(), 2);
        // The filter still works for a reader.
        side->tolvManederBoks()->setChecked(true);
        QCOMPARE(side->meldinger().rowCount(), 1);
    }
};

QTEST_MAIN(TestFraverSide)
#include "tst_fraverside.moc"
