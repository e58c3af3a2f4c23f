// The template screens: the document-template list and form with the
// template editor, and the own text template in "STM".
#include "support/forhandsvisningstekst.h"
#include "support/skjermmiljo.h"

#include "setup/ui/malredigering.h"
#include "setup/ui/malskjermer.h"
#include "setup/ui/tskjdokumentmal.h"
#include "setup/ui/tskjdokumentmalvelger.h"
#include "setup/ui/tskjsystemmal.h"
#include "setup/ui/tskjtekstmal.h"
#include "setup/ui/tskjtekstmalvelger.h"
#include "shell/ui/rutenett.h"
#include "shell/ui/tskjhoved.h"

#include "documents/dokumentformat.h"
#include "documents/flettefelt.h"
#include "documents/standarddokument.h"
#include "documents/ui/dokumentredigering.h"
#include "foundation/knappesett.h"
#include "foundation/sporring.h"
#include "foundation/sqlvalue.h"
#include "foundation/stilsamling.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// Holds a main window whose screens are registered by registrerMalskjermer. The window is owned
// through unique_ptr, so it is destroyed at the end of each test before the Skjermmiljo declared
// ahead of it.
struct Vindu
{
    explicit Vindu(Skjermmiljo &m) : hoved(std::make_unique<TskjHoved>(m.okt(), &registrerMalskjermer)) {}
    std::unique_ptr<TskjHoved> hoved;

    template<typename T>
    T *skjerm() const
    {
        // The cast yields null when the screen found is not a T, so each caller checks the pointer
        // before using it.
        return dynamic_cast<T *>(hoved->fabrikk().finnes(T::navn()));
    }
    QAction *handling(const char *navn) const { return hoved->handling(QString::fromLatin1(navn)); }
    // True only for the result Vist; any other navigator result counts as a failure.
    bool vis(const QString &kode) const { return hoved->navigator().VisSkjema(kode) == Skjemanavigator::Resultat::Vist; }
    QStringList dokumentmaler() const
    {
        // Reads the Navn column of each row loaded in the document-template list, trimmed and in
        // list order, so comparisons against it depend on that order.
        QStringList n;
        auto *liste = skjerm<TskjDokumentmalVelger>();
        for (int r = 0; r < liste->antall(); ++r)
            n << liste->sql().verdi(r, QStringLiteral("Navn")).toString().trimmed();
        return n;
    }
};

QByteArray malMedFelt()
{
    // Builds a standard document holding "Hei ", one merge field named Fornavn and "!", in that
    // order because the cursor moves past each insert. It returns the serialized bytes, the form
    // kept in d_MalInnhold.Innhold.
    Dokument d = Standarddokument::lag();
    QTextCursor c(&d.tekst());
    c.insertText(QStringLiteral("Hei "));
    Flettefelt f;
    f.navn = QStringLiteral("Fornavn");
    f.visningstekst = QStringLiteral("Fornavn");
    Flettefelt::settInn(c, f);
    c.insertText(QStringLiteral("!"));
    return Dokumentformat::lagre(d);
}

// An own text template "Brev" with one field; its id, 0 when not stored.
int egenTekstmal(Skjermmiljo &m)
{
    // Stores the row with OrdningId -1, FletteDataId 2 and Aktiv bound through SqlValue::logical.
    // A failed insert returns 0, which makes the caller's id > 0 check fail.
    if (!m.kjor(QStringLiteral("INSERT INTO d_MalInnhold (Navn, OrdningId, FletteDataId, Aktiv, Innhold) "
                               "VALUES ('Brev', -1, 2, :ja, :i)"),
                {{":ja", SqlValue::logical(true)}, {":i", malMedFelt()}}))
        return 0;
    // MAX(Id) is taken as the new row's id, which holds because nothing else inserts in between.
    return m.verdi(QStringLiteral("SELECT MAX(Id) FROM d_MalInnhold")).toInt();
}

int feltlisteRad(const Malredigering &r, const QString &navn)
{
    // Linear search by flettenavn that returns the first matching row, or -1 when no field has
    // that name; callers test the result with >= 0.
    for (int i = 0; i < r.felter().size(); ++i)
        if (r.felter().at(i).flettenavn == navn)
            return i;
    return -1;
}

QStringList feltnavn(const QByteArray &innhold)
{
    QStringList n;
    // Parses stored template bytes and lists the names of the merge fields found in the text, in
    // the order Flettefelter::finn returns them.
    const Dokument d = Dokumentformat::last(innhold);
    for (const Feltforekomst &f : Flettefelter::finn(d.tekst()))
        n << f.felt.navn;
    return n;
}

}

class TestMaler : public QObject
{
    Q_OBJECT

private slots:
    // A template opens protected in "STM"; with protection off a double
    // click on the field list inserts the field, the save stores it, and
    // the template read anew shows it, protected again.
    void tekstmalSettInnFeltLagreOgLesIgjen()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        const int id = egenTekstmal(m);
        QVERIFY(id > 0);
        Vindu v(m);
        v.hoved->show();
        v.hoved->apneModul(QStringLiteral("VTM"));
        QVERIFY(v.skjerm<TskjTekstmalVelger>());
        QVERIFY(v.vis(QStringLiteral("STM:Id=%1").arg(id)));
        auto *skjema = v.skjerm<TskjTekstmal>();
        QVERIFY(skjema);
        QCOMPARE(skjema->infoTittel(), QStringLiteral("Egen tekstmal - Brev"));
        Malredigering *r = skjema->malredigering();
        QVERIFY(r->beskyttet());
        QVERIFY(r->beskyttelsesknapp()->isChecked());
        QVERIFY(r->beskyttelsesknapp()->isEnabled());
        QVERIFY(!r->felter().isEmpty());
        // The row is looked up by name, not fixed, because the field list comes from the
        // template's data source (FletteDataId 2).
        const int etternavn = feltlisteRad(*r, QStringLiteral("Etternavn"));
        QVERIFY(etternavn >= 0);
        // Protected, only the fields take text: nothing is inserted.
        QVERIFY(!r->settInnFelt(etternavn));

        QTest::mouseClick(r->beskyttelsesknapp(), Qt::LeftButton);
        QVERIFY(!r->beskyttet());
        // The cursor goes to the end so the new field lands after "!", which gives the expected
        // order Fornavn, Etternavn.
        QTextCursor c = r->redigering()->textCursor();
        c.movePosition(QTextCursor::End);
        r->redigering()->setTextCursor(c);
        const QModelIndex rad = r->feltliste()->model()->index(etternavn, 0);
        const QPoint punkt = r->feltliste()->visualRect(rad).center();
        // The single click selects the row first, and the double click on the same point then
        // inserts that field at the cursor.
        QTest::mouseClick(r->feltliste()->viewport(), Qt::LeftButton, {}, punkt);
        QTest::mouseDClick(r->feltliste()->viewport(), Qt::LeftButton, {}, punkt);
        QCOMPARE(feltnavn(Dokumentformat::lagre(r->dokument())), (QStringList {"Fornavn", "Etternavn"}));
        QCOMPARE(Stilsamling::stilnavn(r->redigering()->textCursor().block()), QStringLiteral("vtFlettefelt"));
        // Inserting the field puts the record in edit mode; actLagre must store it and end that
        // mode without any error message.
        QVERIFY(skjema->sql()->redigeres());
        v.handling("actLagre")->trigger();
        QVERIFY2(m.meldinger().feil().isEmpty(), qPrintable(m.meldinger().feil().join('\n')));
        QVERIFY(!skjema->sql()->redigeres());
        const QByteArray lagret = m.verdi(QStringLiteral("SELECT Innhold FROM d_MalInnhold WHERE Id = :id"), {{":id", id}}).toByteArray();
        QCOMPARE(feltnavn(lagret), (QStringList {"Fornavn", "Etternavn"}));
        // Stored without the brackets the editor showed.
        QVERIFY(!Dokumentformat::last(lagret).tekst().toPlainText().contains(QLatin1Char('[')));

        // OppdaterData reloads the form from the database, and the editor must come back protected
        // with both fields.
        v.hoved->navigator().OppdaterData();
        QVERIFY(r->beskyttet());
        QVERIFY(r->beskyttelsesknapp()->isChecked());
        QCOMPARE(feltnavn(Dokumentformat::lagre(r->dokument())), (QStringList {"Fornavn", "Etternavn"}));
    }

    // "Forhåndsvisning" in the template editor saves the edit first and
    // shows the stored template, merged, in the preview; without a row it
    // is off.
    void forhandsvisningLagrerForst()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        const int id = egenTekstmal(m);
        QVERIFY(id > 0);
        Vindu v(m);
        v.hoved->show();
        v.hoved->apneModul(QStringLiteral("VTM"));
        QVERIFY(v.vis(QStringLiteral("STM:Id=%1").arg(id)));
        Malredigering *r = v.skjerm<TskjTekstmal>()->malredigering();
        QVERIFY(r->forhandsvisningsknapp()->isEnabled());
        QTest::mouseClick(r->beskyttelsesknapp(), Qt::LeftButton);
        QTextCursor c = r->redigering()->textCursor();
        c.movePosition(QTextCursor::End);
        r->redigering()->setTextCursor(c);
        QTest::keyClicks(r->redigering(), QStringLiteral(" Hilsen oss"));

        // The preview click runs inside forhandsvisningstekst, and the text it returns must
        // contain the words just typed.
        const QString vist = forhandsvisningstekst([r] { QTest::mouseClick(r->forhandsvisningsknapp(), Qt::LeftButton); });
        QVERIFY2(m.meldinger().feil().isEmpty(), qPrintable(m.meldinger().feil().join('\n')));
        QVERIFY2(vist.contains(QStringLiteral("Hilsen oss")), qPrintable(vist));
        // Reading the row back proves the typed words were stored before the preview, not only
        // shown from the editor.
        const QByteArray lagret = m.verdi(QStringLiteral("SELECT Innhold FROM d_MalInnhold WHERE Id = :id"), {{":id", id}}).toByteArray();
        QVERIFY(Dokumentformat::last(lagret).tekst().toPlainText().contains(QStringLiteral("Hilsen oss")));

        // An editor built directly, with no row loaded, must keep its preview button disabled.
        Malredigering tom(m.kontekst(), TskjTekstmal::navn());
        QVERIFY(!tom.forhandsvisningsknapp()->isEnabled());
    }

    // The list leaves the recycle bin out; "Slett" in its pop-up menu asks
    // and marks the template as deleted (the row stays, Deleted set), as
    // the main window's delete does; both need the write right.
    void dokumentmalSlettMarkerer()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        // 'Gammel' is both active and deleted, so it must not appear in the list. The two
        // "Rapport" rows are not inserted here; they come with the test database.
        QVERIFY(m.kjor(QStringLiteral("INSERT INTO d_MalDokument (Navn, Aktiv, Deleted) VALUES ('Gammel', :ja, :ja)"),
                       {{":ja", SqlValue::logical(true)}}));
        QVERIFY(m.kjor(QStringLiteral("INSERT INTO d_MalDokument (Navn, Aktiv, FletteDataId) VALUES ('Brevhode', :ja, 5)"),
                       {{":ja", SqlValue::logical(true)}}));
        Vindu v(m);
        v.hoved->show();
        v.hoved->apneModul(QStringLiteral("VDM"));
        auto *liste = v.skjerm<TskjDokumentmalVelger>();
        QVERIFY(liste);
        QCOMPARE(v.dokumentmaler(), (QStringList {"Brevhode", "Rapport, topptekst liggende", "Rapport, topptekst stående"}));
        QVERIFY(liste->slettHandling()->isEnabled());

        const int brevhode = m.verdi(QStringLiteral("SELECT Id FROM d_MalDokument WHERE Navn = 'Brevhode'")).toInt();
        QVERIFY(liste->gaTilId(brevhode));
        // The No answer is queued before the trigger, so the question is recorded with its text
        // and title, and all three rows stay listed.
        m.meldinger().svar(SvarNei);
        liste->slettHandling()->trigger();
        QCOMPARE(m.meldinger().viste().last().tekst, QStringLiteral("Vil du slette malen Brevhode?"));
        QCOMPARE(m.meldinger().viste().last().tittel, QStringLiteral("Slette dokumentmal"));
        QCOMPARE(v.dokumentmaler().size(), 3);

        m.meldinger().svar(SvarJa);
        QVERIFY(liste->gaTilId(brevhode));
        liste->slettHandling()->trigger();
        QVERIFY2(m.meldinger().feil().isEmpty(), qPrintable(m.meldinger().feil().join('\n')));
        // A count of 1 proves the row was kept. The Deleted flag and DeletedFrom "Dokumentmaler"
        // are what mark it as removed.
        QCOMPARE(m.verdi(QStringLiteral("SELECT COUNT(*) FROM d_MalDokument WHERE Id = :id"), {{":id", brevhode}}).toInt(), 1);
        QVERIFY(SqlValue::toLogical(m.verdi(QStringLiteral("SELECT Deleted FROM d_MalDokument WHERE Id = :id"), {{":id", brevhode}})));
        QCOMPARE(m.verdi(QStringLiteral("SELECT DeletedFrom FROM d_MalDokument WHERE Id = :id"), {{":id", brevhode}}).toString(),
                 QStringLiteral("Dokumentmaler"));
        QCOMPARE(v.dokumentmaler(), (QStringList {"Rapport, topptekst liggende", "Rapport, topptekst stående"}));

        // The main window's delete marks the same way.
        m.meldinger().svar(SvarJa);
        // actSlett acts on the list's current row, now one of the Rapport rows. Deleted rows
        // become 3 (Gammel, Brevhode and this one), while the table still holds 4 rows.
        v.handling("actSlett")->trigger();
        QCOMPARE(m.verdi(QStringLiteral("SELECT COUNT(*) FROM d_MalDokument WHERE Deleted = :ja"),
                         {{":ja", SqlValue::logical(true)}}).toInt(), 3);
        QCOMPARE(m.verdi(QStringLiteral("SELECT COUNT(*) FROM d_MalDokument")).toInt(), 4);
        QCOMPARE(v.dokumentmaler().size(), 1);
    }

    // Renaming in "SDM" updates the list once the name is left, and another
    // data source gives the editor its fields without reopening the form.
    void dokumentmalNavnOgFlettedata()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        Vindu v(m);
        v.hoved->show();
        v.hoved->apneModul(QStringLiteral("VDM"));
        // A new record shows as "<Ny>" both in the form title and in the list until it is renamed.
        v.handling("actNy")->trigger();
        auto *skjema = v.skjerm<TskjDokumentmal>();
        QVERIFY(skjema);
        QCOMPARE(skjema->infoTittel(), QStringLiteral("Dokumentmal - <Ny>"));
        QVERIFY(v.dokumentmaler().contains(QStringLiteral("<Ny>")));
        Malredigering *r = skjema->malredigering();
        // A new template has no data source, so its field list is empty and shows the empty-list
        // text instead.
        QVERIFY(r->felter().isEmpty());
        QVERIFY(r->feltliste()->viserTomTekst());
        QCOMPARE(r->feltliste()->tomTekst(), QStringLiteral("ingen flettefelt tilgjengelig"));

        // selectAll makes the typed name replace "<Ny>"; Return leaves the field, which must
        // update the list.
        skjema->navnefelt()->selectAll();
        QTest::keyClicks(skjema->navnefelt(), QStringLiteral("Brevhode"));
        QTest::keyClick(skjema->navnefelt(), Qt::Key_Return);
        QVERIFY(v.dokumentmaler().contains(QStringLiteral("Brevhode")));
        QVERIFY(!v.dokumentmaler().contains(QStringLiteral("<Ny>")));

        QComboBox *data = skjema->flettedata();
        // setCurrentIndex alone does not emit QComboBox::activated, so the test emits it to run
        // the handler that loads the new source's fields.
        const int loggforing = data->findData(5);
        QVERIFY(loggforing >= 0);
        data->setCurrentIndex(loggforing);
        emit data->activated(loggforing);
        // LoggTittel is expected among the fields of data source 5, loaded without reopening the
        // form.
        QVERIFY(feltlisteRad(*r, QStringLiteral("LoggTittel")) >= 0);
        QVERIFY(skjema->sql()->redigeres());
    }
    // The system page: the shipped set is preselected (there is no set 4),
    // several selected rows show as one in "SSM" and name their count on the
    // button; the import adds them and turns to "Egne maler". A second
    // import asks once and "Alle" overwrites the rest.
    void tekstmalImportFraSystemsiden()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        Vindu v(m);
        v.hoved->show();
        v.hoved->apneModul(QStringLiteral("VTM"));
        auto *liste = v.skjerm<TskjTekstmalVelger>();
        QVERIFY(liste);
        QCOMPARE(liste->malsett()->currentData().toInt(), 2);
        QCOMPARE(liste->ordning()->currentText(), QStringLiteral("<ALLE>"));
        QCOMPARE(liste->antall(), 0);
        // Page 1 of the list is the system page, which holds 5 templates.
        liste->sider()->setCurrentIndex(1);
        QCOMPARE(liste->systemmaler().antall(), 5);
        // Selects rows fra to til as whole rows, replacing any earlier selection, through the
        // selection model; the button text and the "SSM" form follow this selection.
        const auto velg = [&](int fra, int til) {
            const QModelIndex a = liste->systemmaler().index(fra, 0);
            const QModelIndex b = liste->systemmaler().index(til, 0);
            liste->systemliste()->selectionModel()->select(QItemSelection(a, b),
                                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        };
        velg(0, 2);
        QCOMPARE(liste->importknapp()->text(), QStringLiteral("Importer valgte maler ( 3 stk )"));
        auto *system = v.skjerm<TskjSystemmal>();
        QVERIFY(system);
        QCOMPARE(system->infoTittel(), QStringLiteral("Systemtekstmaler - <mer enn 1 mal er valgt>"));
        // With more than one template selected, the system form's preview is disabled.
        QVERIFY(!system->visning()->isEnabled());

        QTest::mouseClick(liste->importknapp(), Qt::LeftButton);
        QVERIFY2(m.meldinger().feil().isEmpty(), qPrintable(m.meldinger().feil().join('\n')));
        QCOMPARE(m.meldinger().viste().last().tekst, QStringLiteral("Malene ble importert fra systemutvalget."));
        QCOMPARE(liste->antall(), 3);
        // After the import the list turns back to page 0, which now holds the 3 imported
        // templates.
        QCOMPARE(liste->sider()->currentIndex(), 0);

        liste->sider()->setCurrentIndex(1);
        velg(0, 2);
        // One All answer covers all three conflicting templates, so no further question comes, no
        // rows are added and the count stays 3. The message count is taken first so the new
        // messages can be counted.
        m.meldinger().svar(SvarAlle);
        const int viste = m.meldinger().viste().size();
        QTest::mouseClick(liste->importknapp(), Qt::LeftButton);
        // One question, then the notice of success.
        QCOMPARE(m.meldinger().viste().size(), viste + 2);
        QVERIFY(m.meldinger().viste().at(viste).tekst.startsWith(QStringLiteral("Overskrive eksisterende mal (")));
        QCOMPARE(liste->antall(), 3);
        QCOMPARE(liste->sider()->currentIndex(), 0);

        liste->sider()->setCurrentIndex(1);
        // Row 4 was not imported yet. A single selection enables the preview, changes the button
        // text to the singular, and its import raises the count to 4.
        velg(4, 4);
        QCOMPARE(liste->importknapp()->text(), QStringLiteral("Importer valgt mal"));
        QVERIFY(system->visning()->isEnabled());
        QVERIFY(system->infoTittel().startsWith(QStringLiteral("Systemtekstmaler - ")));
        QTest::mouseClick(liste->importknapp(), Qt::LeftButton);
        QCOMPARE(m.meldinger().viste().last().tekst, QStringLiteral("Malen ble importert fra systemutvalget."));
        QCOMPARE(liste->antall(), 4);
    }

    // "Ny tekstmal" takes the list's scheme ("<FELLES>" here) and the empty
    // page of a new text template.
    void nyTekstmalPaListensOrdning()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        Vindu v(m);
        v.hoved->show();
        v.hoved->apneModul(QStringLiteral("VTM"));
        auto *liste = v.skjerm<TskjTekstmalVelger>();
        QVERIFY(liste);
        // findData(-1) picks the scheme whose data is -1, the "<FELLES>" entry, before the new
        // template is made.
        liste->ordning()->setCurrentIndex(liste->ordning()->findData(-1));
        v.handling("actNy")->trigger();
        QVERIFY2(m.meldinger().feil().isEmpty(), qPrintable(m.meldinger().feil().join('\n')));
        // The newest row is taken as the new template; its OrdningId must be -1, the scheme the
        // list showed.
        const int id = m.verdi(QStringLiteral("SELECT MAX(Id) FROM d_MalInnhold")).toInt();
        QCOMPARE(m.verdi(QStringLiteral("SELECT OrdningId FROM d_MalInnhold WHERE Id = :id"), {{":id", id}}).toInt(), -1);
        const Dokument d = Dokumentformat::last(
            m.verdi(QStringLiteral("SELECT Innhold FROM d_MalInnhold WHERE Id = :id"), {{":id", id}}).toByteArray());
        // The stored content must carry the standard document's left margin, which shows the new
        // template starts from Standarddokument.
        QCOMPARE(d.sideoppsett().margVenstre, Standarddokument::lag().sideoppsett().margVenstre);
        auto *skjema = v.skjerm<TskjTekstmal>();
        QVERIFY(skjema);
        QCOMPARE(skjema->gjeldendeId(), id);
        QCOMPARE(skjema->infoTittel(), QStringLiteral("Egen tekstmal - <Ny>"));
        // The form and the list must both move to the new id.
        QCOMPARE(liste->gjeldendeId(), id);
    }
};

QTEST_MAIN(TestMaler)
#include "tst_maler.moc"
