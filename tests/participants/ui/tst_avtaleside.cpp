/*
 * Drives the agreement page and the participant selection list against a test database as a user
 * would. Rows are seeded with raw SQL through the screen environment, and results are checked both
 * in the page's models and directly in the tables. Each test builds a Skjermmiljo over a
 * TestDatabase and inserts contacts, participants and agreements with the helpers below. It then
 * creates the page or list from the environment's context. Lookup answers and message-box answers
 * are queued on the environment before the action that asks for them, and the questions asked are
 * read back afterwards.
 */
#include "support/skjermmiljo.h"

#include "participants/avtaleliste.h"
#include "participants/ui/avtaleside.h"
#include "participants/ui/tskjdeltakervelger.h"

#include "shell/redigerbarmodell.h"
#include "shell/ui/rutenett.h"

#include "foundation/redigeringssporer.h"

#include "foundation/knappesett.h"
#include "foundation/sporring.h"
#include "foundation/sqlvalue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QtTest>

namespace {

// Inserts a contact flagged as a person, then an active participant that points at it, and returns
// the participant's Id. The contact Id returned by the first insert feeds the second.
int deltaker(Skjermmiljo &m, const QString &fornavn, const QString &etternavn)
{
    const int k = m.verdi(QStringLiteral("INSERT INTO d_Kontakt (Fornavn, Etternavn, Person) VALUES (:f, :e, :p) RETURNING Id"),
                          {{":f", fornavn}, {":e", etternavn}, {":p", SqlValue::logical(true)}})
                      .toInt();
    return m.verdi(QStringLiteral("INSERT INTO d_Deltaker (KontaktId, Aktiv) VALUES (:k, :a) RETURNING Id"),
                   {{":k", k}, {":a", SqlValue::logical(true)}})
        .toInt();
}

// Inserts an agreement for a participant and returns its Id. The scheme defaults to an empty
// QVariant, so without one OrdningId is bound as null. Passing QDate() as the end is read back as
// a null DatoTil in skrivebeskyttet.
int avtale(Skjermmiljo &m, int deltakerId, const QDate &fra, const QDate &til, const QVariant &ordning = {})
{
    return m.verdi(QStringLiteral("INSERT INTO d_Avtale (DeltakerId, DatoFra, DatoTil, OrdningId) VALUES (:d, :f, :t, :o) RETURNING Id"),
                   {{":d", deltakerId}, {":f", SqlValue::date(fra)}, {":t", SqlValue::date(til)}, {":o", ordning}})
        .toInt();
}

// Returns every change line in insertion order, trimmed so that comparisons ignore whitespace
// around the stored text. An empty list means nothing was logged.
QStringList historikk(Skjermmiljo &m)
{
    QStringList linjer;
    QSqlQuery q(m.db());
    q.exec(QStringLiteral("SELECT Endring FROM d_AvtaleHistorikk ORDER BY Id"));
    while (q.next())
        linjer << q.value(0).toString().trimmed();
    return linjer;
}

}

// The agreement page and the participant list, driven as a user would.
class tst_avtaleside : public QObject
{
    Q_OBJECT

private slots:
    // Each _data slot adds one row per database engine, so the matching test runs once for each
    // engine. Tests without a _data slot use SQLite only.
    void nyAvtaleOgSluttdatoGirHistorikk_data() { TestDatabase::addEngineRows(); }
    void nyAvtaleOgSluttdatoGirHistorikk();
    void oppslagKopiOgSletting();
    void bistandsbedrifter_data() { TestDatabase::addEngineRows(); }
    void bistandsbedrifter();
    void skrivebeskyttet();
    void listenTellerDeltakere_data() { TestDatabase::addEngineRows(); }
    void listenTellerDeltakere();
    void listeUtenTilgangErTom();
};

void tst_avtaleside::nyAvtaleOgSluttdatoGirHistorikk()
{
    TILTAK_TEST_DATABASE(t);
    Skjermmiljo m(t);
    QVERIFY(m.gyldig());
    const int d = deltaker(m, QStringLiteral("Kari"), QStringLiteral("Hansen"));
    AvtaleSide side(m.kontekst());
    // Used below to show that the first nyAvtale emits endret exactly once.
    QSignalSpy endret(&side, &AvtaleSide::endret);
    // A participant with no agreements gives an empty model, and the grid shows its empty text.
    side.visDeltaker(d);
    QCOMPARE(side.avtaler().rowCount(), 0);
    QVERIFY(side.avtalerutenett()->viserTomTekst());

    // The first agreement: no copy question, starts today, open end.
    side.nyAvtale();
    // viste() records every message shown, so zero proves that no copy question was asked.
    QCOMPARE(m.meldinger().viste().size(), 0);
    QCOMPARE(side.avtaler().rowCount(), 1);
    QVERIFY(side.valgtAvtale() > 0);
    QCOMPARE(side.avtaler().rad(0).fra, QDate::currentDate());
    QCOMPARE(endret.count(), 1);
    QVERIFY(historikk(m).isEmpty());

    const QDate idag = QDate::currentDate();
    // Dates go in as dd.MM.yyyy text. settDato returns true when the page accepts the value.
    QVERIFY(side.settDato(QStringLiteral("DatoTil"), idag.addDays(30).toString(QStringLiteral("dd.MM.yyyy"))));
    QVERIFY(historikk(m).isEmpty()); // set where there was none
    // Example: with the end at today+30, moving it to today+60 logs exactly one line naming both
    // dates in dd.MM.yyyy.
    QVERIFY(side.settDato(QStringLiteral("DatoTil"), idag.addDays(60).toString(QStringLiteral("dd.MM.yyyy"))));
    QCOMPARE(historikk(m), (QStringList {QStringLiteral("sqlAvtaleDatoTil endret fra %1 til %2")
                                             .arg(idag.addDays(30).toString(QStringLiteral("dd.MM.yyyy")),
                                                  idag.addDays(60).toString(QStringLiteral("dd.MM.yyyy")))}));
    QCOMPARE(side.avtaler().rad(0).til, idag.addDays(60));

    // An end before the start is refused with a message; nothing changes.
    QVERIFY(!side.settDato(QStringLiteral("DatoTil"), idag.addDays(-1).toString(QStringLiteral("dd.MM.yyyy"))));
    QCOMPARE(m.meldinger().feil().size(), 1);
    QVERIFY(m.meldinger().feil().first().contains(QStringLiteral("kan ikke være før")));
    QCOMPARE(side.avtaler().rad(0).til, idag.addDays(60));
    // Still one line: a refused change logs nothing.
    QCOMPARE(historikk(m).size(), 1);
}

void tst_avtaleside::oppslagKopiOgSletting()
{
    // SQLite only, since this test has no _data rows.
    TestDatabase t(DbEngine::SQLite);
    QVERIFY2(t.isValid(), qPrintable(t.error()));
    Skjermmiljo m(t);
    const int d = deltaker(m, QStringLiteral("Kari"), QStringLiteral("Hansen"));
    const int ansatt = deltaker(m, QStringLiteral("Per"), QStringLiteral("Ansatt"));
    // A scheme row, so the first agreement has OrdningId set.
    const int ordning = m.verdi(QStringLiteral("INSERT INTO d_Ordning (Kode, Navn, Aktiv) VALUES ('AB', 'Arbeid', :a) RETURNING Id"),
                                {{":a", SqlValue::logical(true)}})
                            .toInt();
    const int forste = avtale(m, d, QDate(2020, 1, 1), QDate(2020, 12, 31), ordning);
    AvtaleSide side(m.kontekst());
    side.visDeltaker(d);
    QVERIFY(side.velgAvtale(forste));

    // "Ansvarlig": the typed text goes to the staff lookup, the pick is saved with a line.
    m.oppslag().svar({ansatt});
    QLineEdit *ansvarlig = side.navnefelt(QStringLiteral("Kontakt1Id"));
    ansvarlig->setFocus();
    QTest::keyClicks(ansvarlig, QStringLiteral("Ans"));
    QTest::keyClick(ansvarlig, Qt::Key_Return);
    // stilte() keeps every lookup asked, each with its search text and mode.
    QCOMPARE(m.oppslag().stilte().last().sokeTekst, QStringLiteral("Ans"));
    QCOMPARE(m.oppslag().stilte().last().modus, OppslagModus::Personal);
    QCOMPARE(ansvarlig->text(), QStringLiteral("Per Ansatt"));
    QCOMPARE(historikk(m), QStringList {QStringLiteral("Ansvarlig endret til Per Ansatt")});
    // Ctrl+Delete clears it, with a line.
    QTest::keyClick(ansvarlig, Qt::Key_Delete, Qt::ControlModifier);
    // toInt on a null also gives 0, so this accepts a cleared value stored as either null or zero.
    QCOMPARE(m.verdi(QStringLiteral("SELECT Kontakt1Id FROM d_Avtale WHERE Id = :id"), {{":id", forste}}).toInt(), 0);
    QCOMPARE(historikk(m).last(), QStringLiteral("Ansvarlig endret fra Per Ansatt til <blank>"));

    // A second agreement asks about the copy; yes copies what the dialog gives.
    m.kjor(QStringLiteral("UPDATE d_Avtale SET Kommentar = 'Fra før' WHERE Id = :id"), {{":id", forste}});
    int spurt = 0;
    // The callback receives the participant Id and returns the fields to copy. Counting the calls
    // proves the page asked it once for the second agreement.
    side.settKopivalg([&](int deltakerId) -> std::optional<QList<TTiltakInfo>> {
        ++spurt;
        Q_UNUSED(deltakerId);
        return QList<TTiltakInfo> {{QStringLiteral("Kommentar"), QStringLiteral("Fra før")}};
    });
    m.meldinger().svar(SvarJa);
    side.nyAvtale();
    QCOMPARE(spurt, 1);
    QCOMPARE(m.meldinger().viste().last().tittel, QStringLiteral("Kopiere tiltaksinformasjon"));
    QCOMPARE(side.avtaler().rowCount(), 2);
    // The new agreement becomes the selected one.
    const int ny = side.valgtAvtale();
    QVERIFY(ny != forste);
    QCOMPARE(m.verdi(QStringLiteral("SELECT Kommentar FROM d_Avtale WHERE Id = :id"), {{":id", ny}}).toString().trimmed(),
             QStringLiteral("Fra før"));

    // An assisting company, then deleting the agreement: no answers "no" first.
    m.oppslag().svar({m.verdi(QStringLiteral("INSERT INTO d_Kontakt (Etternavn, Person) VALUES ('Firma AS', :p) RETURNING Id"),
                              {{":p", SqlValue::logical(false)}})
                          .toInt()});
    // The queued answer is a company contact (Person false). The assisting row goes on the newly
    // selected agreement, so the deletion below removes an agreement that has a dependent row.
    side.nyBistand();
    QCOMPARE(side.bistand().rowCount(), 1);
    // No cancels the deletion, and both agreements stay.
    m.meldinger().svar(SvarNei);
    side.slettAvtale();
    QCOMPARE(side.avtaler().rowCount(), 2);
    m.meldinger().svar(SvarJa);
    side.slettAvtale();
    QCOMPARE(m.meldinger().viste().last().tekst, QStringLiteral("Vil du slette avtalen?"));
    QCOMPARE(side.avtaler().rowCount(), 1);
    // The row is still in the table with DeletedFrom filled, so deleting marks the agreement
    // rather than removing it. The text names the participant as surname, first name.
    QCOMPARE(m.verdi(QStringLiteral("SELECT DeletedFrom FROM d_Avtale WHERE Id = :id"), {{":id", ny}}).toString().trimmed(),
             QStringLiteral("Tiltak på Hansen, Kari"));
}

// The assisting companies: the company through the organisation lookup,
// contact person and responsible through the person lookup (shown by name),
// "Aktiv" as a check box; the new row is written at once, the other edits
// wait for the main window's save or undo.
void tst_avtaleside::bistandsbedrifter()
{
    TILTAK_TEST_DATABASE(t);
    Skjermmiljo m(t);
    QVERIFY(m.gyldig());
    // Like deltaker() but without the participant row, so a contact can be a company (person
    // false) or a person.
    const auto kontakt = [&m](const QString &fornavn, const QString &etternavn, bool person) {
        return m.verdi(QStringLiteral("INSERT INTO d_Kontakt (Fornavn, Etternavn, Person) VALUES (:f, :e, :p) RETURNING Id"),
                       {{":f", fornavn}, {":e", etternavn}, {":p", SqlValue::logical(person)}})
            .toInt();
    };
    const int d = deltaker(m, QStringLiteral("Kari"), QStringLiteral("Hansen"));
    // An open-ended agreement to attach assisting companies to.
    const int a = avtale(m, d, QDate(2020, 1, 1), QDate());
    const int firma = kontakt(QString(), QStringLiteral("Firma AS"), false);
    const int kontaktperson = kontakt(QStringLiteral("Kåre"), QStringLiteral("Kontakt"), true);
    const int ansvarlig = kontakt(QStringLiteral("Anne"), QStringLiteral("Ansvar"), true);
    const int annen = kontakt(QStringLiteral("Ola"), QStringLiteral("Annen"), true);
    AvtaleSide side(m.kontekst());
    side.visDeltaker(d);
    QVERIFY(side.velgAvtale(a));
    RedigerbarModell &modell = side.bistand();
    // Checks the model's structural consistency on every change during the test and reports any
    // failure through QtTest.
    QAbstractItemModelTester tester(&modell, QAbstractItemModelTester::FailureReportingMode::QtTest);
    Rutenett *nett = side.bistandrutenett();
    QVERIFY(nett->viserTomTekst());
    // The columns as the assertions below index them: 0 company, 1 contact person, 2 responsible,
    // 3 Aktiv.
    QCOMPARE(modell.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Ekstern bedrift"));

    // A new row: the organisation lookup, written at once, active.
    m.oppslag().svar({firma});
    side.nyBistand();
    QCOMPARE(m.oppslag().stilte().last().modus, OppslagModus::Firma);
    QCOMPARE(modell.rowCount(), 1);
    QCOMPARE(modell.data(modell.index(0, 0)).toString(), QStringLiteral("Firma AS"));
    QCOMPARE(modell.data(modell.index(0, 1)).toString(), QString());
    const QModelIndex aktiv = modell.index(0, 3);
    QVERIFY(modell.flags(aktiv) & Qt::ItemIsUserCheckable);
    QCOMPARE(modell.data(aktiv, Qt::CheckStateRole).toInt(), int(Qt::Checked));
    // The row is in the table at once, linked to the participant, the agreement and the company,
    // and active.
    QCOMPARE(m.verdi(QStringLiteral("SELECT COUNT(*) FROM d_DeltakerBistand WHERE DeltakerId = :d AND TiltakId = :a "
                                    "AND BedriftId = :b AND Aktiv = TRUE"),
                     {{":d", d}, {":a", a}, {":b", firma}})
                 .toInt(),
             1);
    // Nothing is pending after the insert, unlike the edits that follow.
    QVERIFY(!modell.datasett().redigeres());

    // Contact person by double click, responsible by Enter: the person lookup, names shown.
    m.oppslag().svar({kontaktperson});
    // Emitting the grid's signal stands in for a real double click on the contact cell.
    emit nett->doubleClicked(modell.index(0, 1));
    QCOMPARE(m.oppslag().stilte().last().modus, OppslagModus::Person);
    QCOMPARE(modell.data(modell.index(0, 1)).toString(), QStringLiteral("Kåre Kontakt"));
    nett->setCurrentIndex(modell.index(0, 2));
    m.oppslag().svar({ansvarlig});
    // Return on the current cell, column 2, opens the person lookup for the responsible.
    QTest::keyClick(nett, Qt::Key_Return);
    QCOMPARE(modell.data(modell.index(0, 2)).toString(), QStringLiteral("Anne Ansvar"));
    QVERIFY(modell.setData(aktiv, int(Qt::Unchecked), Qt::CheckStateRole));
    // Pending, and the main window's save and undo know it.
    QCOMPARE(m.sporer().redigertDatasett(), &modell.datasett());
    // Still null in the table until lagre.
    QVERIFY(m.verdi(QStringLiteral("SELECT KontaktId FROM d_DeltakerBistand")).isNull());
    QVERIFY(m.sporer().lagre());
    QSqlQuery q(m.db());
    QVERIFY(q.exec(QStringLiteral("SELECT KontaktId, AnsvarligId, Aktiv FROM d_DeltakerBistand")) && q.next());
    QCOMPARE(q.value(0).toInt(), kontaktperson);
    QCOMPARE(q.value(1).toInt(), ansvarlig);
    QVERIFY(!SqlValue::toLogical(q.value(2)));
    // Releases the result set before the test writes again.
    q.finish();

    // Undo puts the saved person back; a cancelled lookup changes nothing.
    QVERIFY(side.velgBistandKontakt(0, Bistandsbedrifter::Kontaktperson) == false);
    m.oppslag().svar({annen});
    QVERIFY(side.velgBistandKontakt(0, Bistandsbedrifter::Kontaktperson));
    QCOMPARE(modell.data(modell.index(0, 1)).toString(), QStringLiteral("Ola Annen"));
    // angre drops the unsaved pick, so both the shown name and the stored KontaktId are back to
    // the saved contact person.
    m.sporer().angre();
    QCOMPARE(modell.data(modell.index(0, 1)).toString(), QStringLiteral("Kåre Kontakt"));
    QCOMPARE(m.verdi(QStringLiteral("SELECT KontaktId FROM d_DeltakerBistand")).toInt(), kontaktperson);

    // Read back from the database, the names are there too.
    side.visDeltaker(d);
    // After visDeltaker reloads, the names are built from the stored Ids, not from the earlier
    // edits.
    QCOMPARE(modell.data(modell.index(0, 1)).toString(), QStringLiteral("Kåre Kontakt"));
    QCOMPARE(modell.data(modell.index(0, 2)).toString(), QStringLiteral("Anne Ansvar"));

    // Insert in the grid adds a row as the button does.
    m.oppslag().svar({kontakt(QString(), QStringLiteral("Annet Firma AS"), false)});
    // The lookup for the new company is answered before Insert, just as for the button.
    QTest::keyClick(nett, Qt::Key_Insert);
    QCOMPARE(modell.rowCount(), 2);

    // Without the write right nothing is asked and nothing changes.
    side.settRettigheter({});
    // Lookups asked so far. An unchanged count after the call proves none was opened, even with an
    // answer queued.
    const int spurt = m.oppslag().stilte().size();
    m.oppslag().svar({annen});
    QVERIFY(!side.velgBistandKontakt(0, Bistandsbedrifter::Ansvarlig));
    QCOMPARE(m.oppslag().stilte().size(), spurt);
    // Aktiv loses its check box flag, so the value can't be toggled either.
    QVERIFY(!(modell.flags(modell.index(0, 3)) & Qt::ItemIsUserCheckable));
    QVERIFY(!side.findChild<QPushButton *>(QStringLiteral("btnNyBistand"))->isEnabled());
}

void tst_avtaleside::skrivebeskyttet()
{
    TestDatabase t(DbEngine::SQLite);
    QVERIFY2(t.isValid(), qPrintable(t.error()));
    Skjermmiljo m(t);
    const int d = deltaker(m, QStringLiteral("Kari"), QStringLiteral("Hansen"));
    const int a = avtale(m, d, QDate(2020, 1, 1), QDate());
    AvtaleSide side(m.kontekst());
    side.visDeltaker(d);
    // The rights are emptied after the page has loaded the participant.
    side.settRettigheter({});
    QVERIFY(side.navnefelt(QStringLiteral("Kontakt1Id"))->isReadOnly());
    QVERIFY(!side.findChild<QPushButton *>(QStringLiteral("btnNyTiltak"))->isEnabled());
    // Attempted anyway. The count query below shows that no row was added.
    side.nyAvtale();
    QVERIFY(!side.settDato(QStringLiteral("DatoTil"), QStringLiteral("01.01.2030")));
    QCOMPARE(m.verdi(QStringLiteral("SELECT COUNT(*) FROM d_Avtale WHERE DeltakerId = :d"), {{":d", d}}).toInt(), 1);
    // The open end stays null.
    QVERIFY(m.verdi(QStringLiteral("SELECT DatoTil FROM d_Avtale WHERE Id = :id"), {{":id", a}}).isNull());
}

void tst_avtaleside::listenTellerDeltakere()
{
    TILTAK_TEST_DATABASE(t);
    Skjermmiljo m(t);
    const int kari = deltaker(m, QStringLiteral("Kari"), QStringLiteral("Hansen"));
    // Two agreements for one participant, to show that the list counts that participant once.
    avtale(m, kari, QDate(2020, 1, 1), QDate());
    avtale(m, kari, QDate(2021, 1, 1), QDate());
    const int ola = deltaker(m, QStringLiteral("Ola"), QStringLiteral("Nordmann"));
    // Ended yesterday, so this participant drops out while only active ones are shown.
    avtale(m, ola, QDate(2020, 1, 1), QDate::currentDate().addDays(-1));

    TskjDeltakerVelger liste(m.kontekst());
    liste.Oppdater(Oppdatering::LastPaNytt);
    // Ids of all listed rows, sorted so the comparisons don't depend on list order.
    const auto ider = [&liste] {
        QList<int> v;
        for (int r = 0; r < liste.antall(); ++r)
            v << liste.sql().verdi(r, QStringLiteral("Id")).toInt();
        std::sort(v.begin(), v.end());
        return v;
    };
    // The first saved selection: everybody visible, only the active ones
    // (the administrator's own staff row is one of them); Kari once.
    QCOMPARE(liste.sider()->currentWidget()->objectName(), QStringLiteral("tabsNavn"));
    QCOMPARE(ider(), (QList<int> {1, kari}));
    // The Navn column header carries the number of rows found.
    QCOMPARE(liste.liste()->model()->headerData(liste.sql().kolonner().indexOf(QStringLiteral("Navn")), Qt::Horizontal).toString(),
             QStringLiteral("Navn - 2 funnet"));
    // Unchecking the active-only box brings in the participant whose agreement has ended.
    liste.kunAktiveBoks()->setChecked(false);
    QCOMPARE(ider(), (QList<int> {1, kari, ola}));

    // "Per tiltaksordning" on "<Ikke satt>": the agreements without a scheme.
    QVERIFY(liste.AktiverUtvalg(206));
    QCOMPARE(liste.sider()->currentWidget()->objectName(), QStringLiteral("tabsOrdning"));
    // Applies the filter for the chosen page. Combo data 0 selects agreements with no scheme,
    // which both seeded participants have. Id 1 is not in this result.
    liste.SettFilterSQL();
    QCOMPARE(liste.valg(QStringLiteral("tabsOrdning"))->currentData().toInt(), 0);
    QCOMPARE(ider(), (QList<int> {kari, ola}));

    QVERIFY(liste.AktiverUtvalg(200));
    // Upper-case text matches the mixed-case surname, so the search is case-insensitive in effect.
    // The active-only box is still off, which lets the ended participant be found.
    liste.sokAlle()->setText(QStringLiteral("NORD"));
    QTest::keyClick(liste.sokAlle(), Qt::Key_Return);
    QCOMPARE(ider(), QList<int> {ola});
}

void tst_avtaleside::listeUtenTilgangErTom()
{
    TestDatabase t(DbEngine::SQLite);
    QVERIFY2(t.isValid(), qPrintable(t.error()));
    // Built with a single access rule instead of the default.
    Skjermmiljo m(t, {Skjermmiljo::regel(QStringLiteral("VKO"), true)});
    const int kari = deltaker(m, QStringLiteral("Kari"), QStringLiteral("Hansen"));
    avtale(m, kari, QDate(2020, 1, 1), QDate());
    TskjDeltakerVelger liste(m.kontekst());
    // A full reread under that rule yields no rows, even though a participant with an agreement
    // exists.
    liste.Oppdater(Oppdatering::LesIgjen);
    QCOMPARE(liste.antall(), 0);
    QVERIFY(liste.liste()->viserTomTekst());
}

QTEST_MAIN(tst_avtaleside)
#include "tst_avtaleside.moc"
