/*
 * Tests the journal entry editor TskjEditor as a user reaches it through the main window
 * TskjHoved. Each test sets up a database with a participant the logged-in user is responsible for
 * and inserts d_Logg rows with the helpers below. It then opens them through the form navigator
 * with codes such as "OED:Id=n" for an entry and "SDT:Id=n" for a participant. The editor is
 * fetched from the window's screen factory and driven by its buttons, keys, menu and zoom slider.
 * Results are read back from the widgets, from d_Logg and from the error messages Skjermmiljo
 * collects. Access comes from veileder(), so what may be opened depends on the
 * d_Deltaker_Ansvarlig row egenDeltaker adds.
 */
#include "../deltakerdata.h"

#include "support/forhandsvisningstekst.h"
#include "support/skjermmiljo.h"

#include "participants/ui/deltakerskjermer.h"
#include "participants/ui/loggside.h"
#include "participants/ui/tskjdeltaker.h"
#include "participants/ui/tskjeditor.h"

#include "shell/skjemanavigator.h"
#include "shell/ui/tskjhoved.h"

#include "contacts/ui/kontaktskjermer.h"
#include "documents/dokumentformat.h"
#include "documents/flettefelt.h"
#include "documents/stavekontroll.h"
#include "documents/ui/dokumentmeny.h"
#include "documents/ui/dokumentredigering.h"
#include "foundation/sqlvalue.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QToolButton>
#include <QtTest>

using namespace Deltakerdata;

namespace {

// nekter compares the whole error list with this one message, so any extra or different message
// fails the test.
const QString IngenPosttilgang = QStringLiteral("Du har ikke tilgang til denne posten.");

// A journal entry of participant `deltaker`; its Id.
int logg(const QSqlDatabase &db, int deltaker, int bruker, const QString &tittel, const QByteArray &notat,
         bool skjema = false)
{
    // A failed insert returns 0, and the test then goes on to navigate to "OED:Id=0". Privat and
    // Oppgave start false. The fixed timestamp of 5 March 2024 at 09:00 is what skjemaFyllesUt
    // sees as "(05.03.2024)" in the heading.
    if (!kjor(db,
              QStringLiteral("INSERT INTO d_Logg (DeltakerId, BrukerId, Tittel, Notat, ErSkjema, Privat, Oppgave, DatoReg) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
              {deltaker, bruker, tittel, notat, SqlValue::logical(skjema), SqlValue::logical(false),
               SqlValue::logical(false), SqlValue::timestamp(QDateTime(QDate(2024, 3, 5), QTime(9, 0)))}))
        return 0;
    // The highest Id is taken as the new row's, which holds while nothing else inserts into d_Logg
    // between the two statements.
    return verdi(db, QStringLiteral("SELECT MAX(Id) FROM d_Logg")).toInt();
}

// A plain note saved in the editor's own document format, so the editor opens it as an ordinary
// editable document.
QByteArray tekst(const QString &t)
{
    Dokument d;
    d.tekst().setPlainText(t);
    return Dokumentformat::lagre(d);
}

// A form as a merge leaves it: fixed text and two empty input fields.
QByteArray skjema()
{
    Dokument d;
    QTextCursor m(&d.tekst());
    m.insertText(QStringLiteral("Mål: "));
    Flettefelt mal;
    mal.navn = QStringLiteral("Mal");
    // The cursor stays after each inserted field, so the text runs fixed text, field, fixed text,
    // field, " Slutt.". skjemaFyllesUt checks that this trailing fixed text survives a save.
    Flettefelt::settInn(m, mal);
    m.insertText(QStringLiteral(" Tiltak: "));
    Flettefelt tiltak;
    tiltak.navn = QStringLiteral("Tiltak");
    Flettefelt::settInn(m, tiltak);
    m.insertText(QStringLiteral(" Slutt."));
    return Dokumentformat::lagre(d);
}

// Loads the stored Notat of entry `id` and returns its merge fields in document order. The tests
// index them as 0 for Mal and 1 for Tiltak.
QList<Feltforekomst> lagredeFelter(const QSqlDatabase &db, int id)
{
    const Dokument d = Dokumentformat::last(verdi(db, QStringLiteral("SELECT Notat FROM d_Logg WHERE Id = ?"), {id}).toByteArray());
    return Flettefelter::finn(d.tekst());
}

// Counsellor rights: the participants the user is responsible for, and the editor.
QList<TTilgang> veileder()
{
    TTilgang deltakere = Skjermmiljo::regel(QStringLiteral("VDT"), true, true, false, true);
    // nekter's "deltaker skjult" case deletes the responsibility row and expects a refusal. On
    // that evidence this Eier setting on the VDT rule is what ties participant access to
    // d_Deltaker_Ansvarlig.
    deltakere.Eier = -2;
    return {deltakere, Skjermmiljo::regel(QStringLiteral("OED"), true, false, false, true)};
}

// Every TskjHoved in this file is built with this callback, so both contact and participant
// screens are available to the navigator.
void registrer(SkjermFabrikk &f, SkjermKontekst &kontekst)
{
    registrerKontaktskjermer(f, kontekst);
    registrerDeltakerskjermer(f, kontekst);
}

// A participant the logged-in user (staff person 1) is responsible for.
int egenDeltaker(const QSqlDatabase &db)
{
    const int d = deltaker(db, kontakt(db, QStringLiteral("Kari"), QStringLiteral("Aas")));
    // AnsvarligId 1 matches the logged-in staff person and the BrukerId 1 that the tests pass to
    // logg(). The insert's result is not checked.
    kjor(db, QStringLiteral("INSERT INTO d_Deltaker_Ansvarlig (DeltakerId, AnsvarligId) VALUES (?, 1)"), {d});
    return d;
}

}

// Every slot opens entries through the navigator or a window action rather than constructing
// TskjEditor itself. The access checks run on each opening, and the factory hands back the same
// editor instance, which is reused across openings.
class TestTskjEditor : public QObject
{
    Q_OBJECT

private slots:
    // An entry the user may no longer see is refused on every way in,
    // history and bookmarks too: nothing of it is shown.
    void nekter_data()
    {
        // Builds one row for each of the six obstacle and route pairs on each engine. With two
        // engines that is 12 rows.
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("hindring");
        QTest::addColumn<QString>("vei");
        const QList<std::pair<const char *, const char *>> tilfeller {
            {"låst av annen", "bokmerke"}, {"låst av annen", "historikk"}, {"slettet", "historikk"},
            {"slettet", "lenke"},          {"deltaker skjult", "bokmerke"}, {"deltaker skjult", "lenke"}};
        for (DbEngine e : TestDatabase::engines())
            for (const auto &[hindring, vei] : tilfeller)
                QTest::newRow(TestDatabase::rowName(QString::fromUtf8(hindring) + QStringLiteral(", ") + QString::fromLatin1(vei), e))
                    << e << QString::fromUtf8(hindring) << QString::fromLatin1(vei);
    }
    // Opening x and then y leaves y current and x one step back in history, so HistorikkTilbake
    // targets x. The obstacle is applied only after both have been shown, so any refusal must come
    // from a fresh check when x is reached again.
    void nekter()
    {
        TILTAK_TEST_DATABASE(t);
        QFETCH(QString, hindring);
        QFETCH(QString, vei);
        Skjermmiljo m(t, veileder());
        const int d = egenDeltaker(t.db());
        const int x = logg(t.db(), d, 1, QStringLiteral("Samtale"), tekst(QStringLiteral("Hemmelig innhold")));
        const int y = logg(t.db(), d, 1, QStringLiteral("Annet"), tekst(QStringLiteral("Annen tekst")));
        TskjHoved hoved(m.okt(), registrer);
        Skjemanavigator &nav = hoved.navigator();
        QCOMPARE(nav.VisSkjema(QStringLiteral("OED:Id=%1").arg(x)), Skjemanavigator::Resultat::Vist);
        QCOMPARE(nav.VisSkjema(QStringLiteral("OED:Id=%1").arg(y)), Skjemanavigator::Resultat::Vist);
        auto *editor = dynamic_cast<TskjEditor *>(hoved.fabrikk().finnes(TskjEditor::navn()));
        QVERIFY(editor);

        // "låst av annen" makes x private and owned by user 99. "slettet" sets its Deleted flag,
        // and "deltaker skjult" removes the user's responsibility for the participant.
        if (hindring == QStringLiteral("låst av annen"))
            QVERIFY(kjor(t.db(), QStringLiteral("UPDATE d_Logg SET Privat = ?, BrukerId = ? WHERE Id = ?"),
                         {SqlValue::logical(true), 99, x}));
        else if (hindring == QStringLiteral("slettet"))
            QVERIFY(kjor(t.db(), QStringLiteral("UPDATE d_Logg SET Deleted = ? WHERE Id = ?"), {SqlValue::logical(true), x}));
        else if (hindring == QStringLiteral("deltaker skjult"))
            QVERIFY(kjor(t.db(), QStringLiteral("DELETE FROM d_Deltaker_Ansvarlig WHERE DeltakerId = ?"), {d}));
        else
            QFAIL("ukjent hindring");

        // Whichever route is used, it targets x: the bookmark and the link name it directly, and
        // history steps back to it.
        const QString kode = QStringLiteral("OED:Id=%1").arg(x);
        Skjemanavigator::Resultat r = Skjemanavigator::Resultat::Vist;
        if (vei == QLatin1String("bokmerke"))
            r = nav.ApneBokmerke(kode);
        else if (vei == QLatin1String("historikk"))
            r = nav.HistorikkTilbake();
        else
            r = nav.VisSkjema(kode);
        // Besides the IngenTilgang result, the editor must stay on y and none of x's text may
        // reach the editing widget.
        QCOMPARE(r, Skjemanavigator::Resultat::IngenTilgang);
        QCOMPARE(m.meldinger().feil(), QStringList {IngenPosttilgang});
        QCOMPARE(editor->loggId(), y);
        QVERIFY(!editor->redigering()->toPlainText().contains(QStringLiteral("Hemmelig")));
    }

    // A merged form: it opens protected with the caret in its first field;
    // TAB goes to the next field, typing fills it, text outside the fields
    // takes nothing, and "Lagre og lukk" stores the text and goes back to
    // the participant the user came from.
    void skjemaFyllesUt()
    {
        // SQLite only, since this test is about the editing UI rather than storage differences
        // between engines.
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t, veileder());
        const int d = egenDeltaker(t.db());
        const int x = logg(t.db(), d, 1, QStringLiteral("Kartlegging"), skjema(), true);
        TskjHoved hoved(m.okt(), registrer);
        hoved.show();
        // The window must be active for the focus request and the key clicks to reach the editing
        // widget as they would for a user.
        QApplication::setActiveWindow(&hoved);
        QVERIFY(QTest::qWaitForWindowActive(&hoved));
        Skjemanavigator &nav = hoved.navigator();
        // The participant is opened first so that "Lagre og lukk" has a form to return to, which
        // the end of the test checks is SDT.
        QCOMPARE(nav.VisSkjema(QStringLiteral("SDT:Id=%1").arg(d)), Skjemanavigator::Resultat::Vist);
        VisValg valg;
        // Asks the navigator to put focus on the text control when the entry opens. The caret
        // check below depends on this.
        valg.FokusKontroll = QStringLiteral("dwpTekst");
        QCOMPARE(nav.VisSkjema(QStringLiteral("OED:Id=%1").arg(x), valg), Skjemanavigator::Resultat::Vist);
        auto *editor = dynamic_cast<TskjEditor *>(hoved.fabrikk().finnes(TskjEditor::navn()));
        QVERIFY(editor);
        // The heading is built from the participant's name, the entry title and the entry date set
        // by logg().
        QCOMPARE(editor->overskrift()->text(), QStringLiteral("Kari Aas: Kartlegging (05.03.2024)"));
        QToolButton *vern = editor->beskyttelsesknapp();
        QVERIFY(editor->beskyttet());
        QVERIFY(vern->isEnabled());
        QVERIFY(vern->isChecked());
        QCOMPARE(vern->toolTip(), QStringLiteral("Slå av skrivebeskyttelse av dokumentet"));
        // In the protected state the toggle carries this colour in its style sheet.
        // skrivebeskyttelse checks that the style sheet is empty once protection is off.
        QVERIFY(vern->styleSheet().contains(QStringLiteral("241, 114, 14")));

        Dokumentredigering *r = editor->redigering();
        // Protection does not make the widget read-only. Typing is still accepted, but only inside
        // fields.
        QVERIFY(!r->isReadOnly());
        const QList<Feltforekomst> felter = Flettefelter::finn(*r->document());
        QCOMPARE(felter.size(), 2);
        // With the entry just opened, the caret starts at the first field, Mal.
        QCOMPARE(r->textCursor().position(), felter.at(0).start);
        // Tab moves the caret from the Mal field to the start of the Tiltak field, and "Arbeid" is
        // then typed into Tiltak.
        QTest::keyClick(r, Qt::Key_Tab);
        QCOMPARE(r->textCursor().position(), Flettefelter::finn(*r->document()).at(1).start);
        QTest::keyClicks(r, QStringLiteral("Arbeid"));
        QTest::keyClick(r, Qt::Key_Return);
        // Outside a field nothing is typed.
        QTextCursor c = r->textCursor();
        c.movePosition(QTextCursor::End);
        r->setTextCursor(c);
        QTest::keyClicks(r, QStringLiteral("zz"));
        // The fixed words "Mål:", "Tiltak:" and "Slutt." plus "Arbeid" make 4, so the "zz" typed
        // in fixed text added no word.
        QCOMPARE(editor->ordtelling()->text(), QStringLiteral("Antall ord: 4"));

        // Saves the entry and leaves the editor. The checks after this read the stored row rather
        // than the widget.
        editor->knapp(QStringLiteral("btnLagreOgLukk"))->click();
        const QList<Feltforekomst> lagret = lagredeFelter(t.db(), x);
        QCOMPARE(lagret.size(), 2);
        // Mal was never typed into, so it is stored empty, while Tiltak holds the typed value.
        QCOMPARE(lagret.at(0).verdi, QString());
        QCOMPARE(lagret.at(1).verdi, QStringLiteral("Arbeid"));
        const QString lagretTekst = Dokumentformat::last(
            verdi(t.db(), QStringLiteral("SELECT Notat FROM d_Logg WHERE Id = ?"), {x}).toByteArray()).tekst().toPlainText();
        QVERIFY(lagretTekst.endsWith(QStringLiteral(" Slutt.")));
        QVERIFY(nav.aktivtSkjemaPost());
        QCOMPARE(nav.aktivtSkjemaPost()->Kode, QStringLiteral("SDT"));
        QCOMPARE(m.meldinger().feil(), QStringList {});
    }

    // "Skriv ut" and "Forhåndsvisning" save the entry first and show it as
    // it prints; the pending text is in the preview and in the database.
    void skrivUtOgForhandsvisning()
    {
        // The window is shown but not made active. Key clicks go straight to the editing widget.
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t, veileder());
        const int d = egenDeltaker(t.db());
        const int x = logg(t.db(), d, 1, QStringLiteral("Kartlegging"), skjema(), true);
        TskjHoved hoved(m.okt(), registrer);
        hoved.show();
        Skjemanavigator &nav = hoved.navigator();
        QCOMPARE(nav.VisSkjema(QStringLiteral("SDT:Id=%1").arg(d)), Skjemanavigator::Resultat::Vist);
        QCOMPARE(nav.VisSkjema(QStringLiteral("OED:Id=%1").arg(x)), Skjemanavigator::Resultat::Vist);
        auto *editor = dynamic_cast<TskjEditor *>(hoved.fabrikk().finnes(TskjEditor::navn()));
        QVERIFY(editor);
        Dokumentredigering *r = editor->redigering();
        QTest::keyClick(r, Qt::Key_Tab);
        // Leaves unsaved text in the second field, so the check below shows that print and preview
        // save before they render.
        QTest::keyClicks(r, QStringLiteral("Arbeid"));

        for (const QString &knapp : {QStringLiteral("btnSkrivUt"), QStringLiteral("btnForhandsvisning")}) {
            QVERIFY(editor->knapp(knapp)->isEnabled());
            // The helper runs the click and returns the text the preview displayed. The failure
            // message names the button and what was shown.
            const QString vist = forhandsvisningstekst([&] { editor->knapp(knapp)->click(); });
            QVERIFY2(vist.contains(QStringLiteral("Arbeid")), qPrintable(knapp + QLatin1Char(':') + vist));
        }
        // The database already holds the typed value although Lagre was never pressed, so one of
        // the two buttons saved first.
        QCOMPARE(lagredeFelter(t.db(), x).at(1).verdi, QStringLiteral("Arbeid"));
        QCOMPARE(m.meldinger().feil(), QStringList {});
    }

    // A plain note gets a footer with a page number and new margins; the
    // zoom shows the pages as printed at each step, 100 % edits again; an
    // HTML file opened replaces the text. All is stored with the entry.
    void sideBunntekstZoomOgEksternFil()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t, veileder());
        const int d = egenDeltaker(t.db());
        const int x = logg(t.db(), d, 1, QStringLiteral("Notat"), tekst(QStringLiteral("Første side")));
        TskjHoved hoved(m.okt(), registrer);
        hoved.show();
        Skjemanavigator &nav = hoved.navigator();
        QCOMPARE(nav.VisSkjema(QStringLiteral("SDT:Id=%1").arg(d)), Skjemanavigator::Resultat::Vist);
        QCOMPARE(nav.VisSkjema(QStringLiteral("OED:Id=%1").arg(x)), Skjemanavigator::Resultat::Vist);
        auto *editor = dynamic_cast<TskjEditor *>(hoved.fabrikk().finnes(TskjEditor::navn()));
        QVERIFY(editor);
        Dokumentmeny *meny = editor->meny();
        Dokumentredigering *r = editor->redigering();

        // The footer command moves typing into the footer. "Side " and a page number field are
        // inserted there, and "Dokument" then returns typing to the body.
        meny->kommando(QStringLiteral("Bunntekst"))->trigger();
        QTest::keyClicks(r, QStringLiteral("Side "));
        meny->kommando(QStringLiteral("Sidenummer"))->trigger();
        meny->kommando(QStringLiteral("Dokument"))->trigger();
        Sideoppsett side;
        side.margTopp = 1440;
        // A top margin of 1440 goes in through the menu and must come back unchanged from the
        // stored document.
        meny->settSideoppsett(side);

        QCOMPARE(editor->zoometikett()->text(), QStringLiteral("100%"));
        // Slider step 9 gives the page view labelled "Side": the page widget replaces the editing
        // widget, and the single page carries the footer. Step 0 shows the pages at a scale of
        // 0.25 labelled "25%". Step 3 returns to the editing widget, at the "100%" seen on
        // opening.
        editor->zoom()->setValue(9);
        QCOMPARE(editor->zoometikett()->text(), QStringLiteral("Side"));
        QVERIFY(editor->sider()->isVisibleTo(editor));
        QVERIFY(!r->isVisibleTo(editor));
        QCOMPARE(editor->sider()->antallSider(), 1);
        // The page number field is an embedded object, so in plain text it appears as the object
        // replacement character after "Side ".
        QCOMPARE(editor->sider()->dokument().bunntekst().toPlainText(), QStringLiteral("Side ") + QChar(QChar::ObjectReplacementCharacter));
        editor->zoom()->setValue(0);
        QCOMPARE(editor->zoometikett()->text(), QStringLiteral("25%"));
        QCOMPARE(editor->sider()->skala(), 0.25);
        editor->zoom()->setValue(3);
        QVERIFY(r->isVisibleTo(editor));

        // lagre() reports success directly. The footer and the margin are then read back from the
        // stored Notat.
        QVERIFY(editor->lagre());
        Dokument lagret = Dokumentformat::last(verdi(t.db(), QStringLiteral("SELECT Notat FROM d_Logg WHERE Id = ?"), {x}).toByteArray());
        QCOMPARE(lagret.sideoppsett().margTopp, 1440);
        QCOMPARE(lagret.bunntekst().toPlainText(), QStringLiteral("Side ") + QChar(QChar::ObjectReplacementCharacter));

        QTemporaryDir mappe;
        const QString fil = mappe.filePath(QStringLiteral("brev.html"));
        QFile html(fil);
        QVERIFY(html.open(QIODevice::WriteOnly));
        html.write("<p>Fra <b>fil</b></p>");
        html.close();
        // An empty return is expected here, and the HTML replaces the text, with its markup
        // reduced to "Fra fil" in plain text.
        QCOMPARE(editor->apneEksternt(fil), QString());
        QCOMPARE(r->document()->toPlainText(), QStringLiteral("Fra fil"));
        QVERIFY(meny->dokument());
        // After the replacement the menu must point at the new document's text, or menu commands
        // would act on the old one.
        QCOMPARE(&meny->dokument()->tekst(), r->document());
        editor->knapp(QStringLiteral("btnLagreOgLukk"))->click();
        lagret = Dokumentformat::last(verdi(t.db(), QStringLiteral("SELECT Notat FROM d_Logg WHERE Id = ?"), {x}).toByteArray());
        QCOMPARE(lagret.tekst().toPlainText(), QStringLiteral("Fra fil"));
        QCOMPARE(m.meldinger().feil(), QStringList {});
    }

    // The protection toggle of a form flips protection and its hint; a
    // plain note opens unprotected with the toggle disabled.
    void skrivebeskyttelse()
    {
        // No window is shown. Only widget state is checked, so clicks on the toggle suffice.
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t, veileder());
        const int d = egenDeltaker(t.db());
        const int x = logg(t.db(), d, 1, QStringLiteral("Kartlegging"), skjema(), true);
        const int y = logg(t.db(), d, 1, QStringLiteral("Notat"), tekst(QStringLiteral("Fri tekst")));
        TskjHoved hoved(m.okt(), registrer);
        QCOMPARE(hoved.navigator().VisSkjema(QStringLiteral("OED:Id=%1").arg(x)), Skjemanavigator::Resultat::Vist);
        auto *editor = dynamic_cast<TskjEditor *>(hoved.fabrikk().finnes(TskjEditor::navn()));
        QVERIFY(editor);
        // The first click turns protection off in the editor and in the editing widget, with the
        // tooltip switching to "Slå på". The second click turns protection back on.
        editor->beskyttelsesknapp()->click();
        QVERIFY(!editor->beskyttet());
        QVERIFY(!editor->redigering()->beskyttet());
        QCOMPARE(editor->beskyttelsesknapp()->toolTip(), QStringLiteral("Slå på skrivebeskyttelse av dokumentet"));
        QVERIFY(editor->beskyttelsesknapp()->styleSheet().isEmpty());
        editor->beskyttelsesknapp()->click();
        QVERIFY(editor->redigering()->beskyttet());

        // The same editor instance is reused for the plain note. Protection must be reset to off
        // with the toggle disabled, not carried over from the form.
        QCOMPARE(hoved.navigator().VisSkjema(QStringLiteral("OED:Id=%1").arg(y)), Skjemanavigator::Resultat::Vist);
        QVERIFY(!editor->beskyttet());
        QVERIFY(!editor->beskyttelsesknapp()->isEnabled());
        QVERIFY(!editor->beskyttelsesknapp()->isChecked());
        QVERIFY(!editor->redigering()->isReadOnly());
        // "Fri tekst" counts as 2 words.
        QCOMPARE(editor->ordtelling()->text(), QStringLiteral("Antall ord: 2"));
    }

    // A misspelt word offers the dictionary's suggestions in the context
    // menu; choosing one replaces the word under the typing rules: in a
    // free note it is replaced, in a form's fixed text (outside its fields)
    // nothing changes.
    void stavingIKontekstmenyen_data()
    {
        QTest::addColumn<bool>("somSkjema");
        QTest::addColumn<QString>("etterpa");
        // With "notat" the misspelt word is replaced. With "skjema, fast tekst" the sentence stays
        // as typed, because the whole text is fixed text.
        QTest::newRow("notat") << false << QStringLiteral("Han tok kjøreskole i fjor.");
        QTest::newRow("skjema, fast tekst") << true << QStringLiteral("Han tok kjøreskoel i fjor.");
    }
    void stavingIKontekstmenyen()
    {
        QFETCH(bool, somSkjema);
        QFETCH(QString, etterpa);
        // The test is skipped when the Norwegian dictionary file is not at this path, since the
        // suggestions come from it.
        if (!QFile::exists(QStringLiteral("/usr/share/hunspell/nb_NO.dic")))
            QSKIP("Den norske ordlisten (hunspell-no) er ikke installert.");
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t, veileder());
        const int d = egenDeltaker(t.db());
        const QString setning = QStringLiteral("Han tok kjøreskoel i fjor.");
        // With somSkjema set, the entry is flagged as a form although its text has no fields, so
        // every word in it is fixed text.
        const int id = logg(t.db(), d, 1, QStringLiteral("Notat"), tekst(setning), somSkjema);
        TskjHoved hoved(m.okt(), registrer);
        QCOMPARE(hoved.navigator().VisSkjema(QStringLiteral("OED:Id=%1").arg(id)), Skjemanavigator::Resultat::Vist);
        auto *editor = dynamic_cast<TskjEditor *>(hoved.fabrikk().finnes(TskjEditor::navn()));
        QVERIFY(editor);
        QVERIFY(editor->stavekontroll());
        QCOMPARE(editor->redigering()->beskyttet(), somSkjema);

        Dokumentredigering &r = *editor->redigering();
        // A definite size gives cursorRect a real position inside the viewport for the menu
        // request.
        r.resize(600, 300);
        QTextCursor ordet(r.document());
        // The offset of 3 puts the position inside "kjøreskoel" rather than on its first letter,
        // so the word under it is the misspelt one.
        ordet.setPosition(int(setning.indexOf(QStringLiteral("kjøreskoel"))) + 3);
        // The caller owns the returned menu, and unique_ptr deletes it when the test ends.
        const std::unique_ptr<QMenu> meny(r.lagKontekstmeny(r.cursorRect(ordet).center()));
        QAction *forslag = nullptr;
        QStringList tekster;
        for (QAction *a : meny->actions()) {
            tekster << a->text();
            if (a->text() == QStringLiteral("kjøreskole"))
                forslag = a;
        }
        // On failure, the texts of all menu entries are printed to show what was offered instead.
        QVERIFY2(forslag, qPrintable(tekster.join(QStringLiteral(" | "))));
        QVERIFY(tekster.contains(QStringLiteral("Ignorer alle")));
        QVERIFY(tekster.contains(QStringLiteral("Legg til i ordliste")));
        // Triggering the suggestion goes through the typing rules, so in the form case nothing
        // changes.
        forslag->trigger();
        QCOMPARE(r.document()->toPlainText(), etterpa);

        // A correct word gets no spelling entries.
        ordet.setPosition(1);
        const std::unique_ptr<QMenu> vanlig(r.lagKontekstmeny(r.cursorRect(ordet).center()));
        for (QAction *a : vanlig->actions())
            QVERIFY(a->text() != QStringLiteral("Ignorer alle"));
    }

    // A note changed on another workstation meanwhile is not overwritten:
    // the user's text is kept as "Kopi av: " + title.
    void konfliktGirKopi_data() { TestDatabase::addEngineRows(); }
    // Runs once per engine, since the conflict is detected against the stored row.
    void konfliktGirKopi()
    {
        TILTAK_TEST_DATABASE(t);
        Skjermmiljo m(t, veileder());
        const int d = egenDeltaker(t.db());
        const int x = logg(t.db(), d, 1, QStringLiteral("Samtale"), tekst(QStringLiteral("Først")));
        TskjHoved hoved(m.okt(), registrer);
        QCOMPARE(hoved.navigator().VisSkjema(QStringLiteral("OED:Id=%1").arg(x)), Skjemanavigator::Resultat::Vist);
        auto *editor = dynamic_cast<TskjEditor *>(hoved.fabrikk().finnes(TskjEditor::navn()));
        QVERIFY(editor);
        QTextCursor c = editor->redigering()->textCursor();
        c.movePosition(QTextCursor::End);
        c.insertText(QStringLiteral(" og mitt"));
        // The row is changed after the editor has loaded it, as another workstation would. The
        // user's local text is then "Først og mitt".
        const QByteArray annen = tekst(QStringLiteral("Fra en annen maskin"));
        QVERIFY(kjor(t.db(), QStringLiteral("UPDATE d_Logg SET Notat = ? WHERE Id = ?"), {annen, x}));

        editor->knapp(QStringLiteral("btnLagreOgLukk"))->click();
        // The other workstation's bytes stay in the original row untouched. The user's text goes
        // to a new row titled "Kopi av: Samtale" for the same participant.
        QCOMPARE(verdi(t.db(), QStringLiteral("SELECT Notat FROM d_Logg WHERE Id = ?"), {x}).toByteArray(), annen);
        const int kopi = verdi(t.db(), QStringLiteral("SELECT Id FROM d_Logg WHERE Tittel = ?"),
                               {QStringLiteral("Kopi av: Samtale")}).toInt();
        QVERIFY(kopi > 0);
        QCOMPARE(Dokumentformat::last(verdi(t.db(), QStringLiteral("SELECT Notat FROM d_Logg WHERE Id = ?"), {kopi}).toByteArray())
                     .tekst().toPlainText(),
                 QStringLiteral("Først og mitt"));
        QCOMPARE(verdi(t.db(), QStringLiteral("SELECT DeltakerId FROM d_Logg WHERE Id = ?"), {kopi}).toInt(), d);
        // Exactly one error is reported, and it names the copy, so the user can find the copy.
        QCOMPARE(m.meldinger().feil().size(), 1);
        QVERIFY(m.meldinger().feil().first().contains(QStringLiteral("Kopi av: Samtale")));
    }

    // A note not in our format keeps its bytes through viewing, leaving and
    // "Lagre til eksternt dokument"; an older document's text becomes ours
    // with "Gjør redigerbar", its original bytes kept inside.
    void fremmedNotat_data()
    {
        QTest::addColumn<QByteArray>("notat");
        QTest::addColumn<QString>("melding");
        QTest::addColumn<QString>("vist");
        // The row's bytes, trailing zero byte included, must come back byte for byte from the
        // export and from the database.
        QTest::newRow("eldre dokument") << (QByteArray("{\\rtf1\\ansi\\ansicpg1252 Gammel {\\b tekst}\\par p\\'e5 to linjer}")
                                            + QByteArray("\x00", 1))
                                        << Dokumentformat::EldreFormatMelding
                                        << QStringLiteral("Gammel tekst\npå to linjer");
        // For a note the editor cannot read, the message is also what the editing widget shows in
        // place of text.
        QTest::newRow("ukjent") << QByteArray("PK\x03\x04\x00\x01binært", 13) << Dokumentformat::UlesbarMelding
                                << Dokumentformat::UlesbarMelding;
    }
    void fremmedNotat()
    {
        QFETCH(QByteArray, notat);
        QFETCH(QString, melding);
        QFETCH(QString, vist);
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t, veileder());
        const int d = egenDeltaker(t.db());
        const int x = logg(t.db(), d, 1, QStringLiteral("Gammel"), notat);
        const int y = logg(t.db(), d, 1, QStringLiteral("Annet"), tekst(QStringLiteral("Annet")));
        TskjHoved hoved(m.okt(), registrer);
        Skjemanavigator &nav = hoved.navigator();
        QCOMPARE(nav.VisSkjema(QStringLiteral("OED:Id=%1").arg(x)), Skjemanavigator::Resultat::Vist);
        auto *editor = dynamic_cast<TskjEditor *>(hoved.fabrikk().finnes(TskjEditor::navn()));
        QVERIFY(editor);
        QCOMPARE(editor->eldreFormat()->text(), melding);
        QVERIFY(editor->eldreFormat()->isVisibleTo(editor));
        // Foreign notes open read-only, with the format label visible.
        QVERIFY(editor->redigering()->isReadOnly());
        QCOMPARE(editor->redigering()->toPlainText(), vist);
        QPushButton *gjor = editor->knapp(QStringLiteral("btnGjorRedigerbar"));
        const bool eldre = melding == Dokumentformat::EldreFormatMelding;
        // "Gjør redigerbar" is offered only for the older format.
        QCOMPARE(!gjor->isHidden(), eldre);

        QTemporaryDir mappe;
        const QString fil = mappe.filePath(QStringLiteral("ut.dok"));
        // Replaces the file dialog with a lambda that always returns `fil`, so the export needs no
        // user input.
        editor->settFilvalg([fil] { return fil; });
        editor->knapp(QStringLiteral("btnLagreEksternt"))->click();
        QFile lest(fil);
        QVERIFY(lest.open(QIODevice::ReadOnly));
        QCOMPARE(lest.readAll(), notat);
        // Leaving for y must not rewrite x: the stored bytes are still exactly the original ones.
        QCOMPARE(nav.VisSkjema(QStringLiteral("OED:Id=%1").arg(y)), Skjemanavigator::Resultat::Vist);
        QCOMPARE(verdi(t.db(), QStringLiteral("SELECT Notat FROM d_Logg WHERE Id = ?"), {x}).toByteArray(), notat);
        if (!eldre)
            return;

        // x is reopened because "Gjør redigerbar" acts on the entry currently in the editor.
        QCOMPARE(nav.VisSkjema(QStringLiteral("OED:Id=%1").arg(x)), Skjemanavigator::Resultat::Vist);
        gjor->click();
        QVERIFY(!editor->eldreFormat()->isVisibleTo(editor));
        QVERIFY(!editor->redigering()->isReadOnly());
        QTextCursor c = editor->redigering()->textCursor();
        c.movePosition(QTextCursor::End);
        editor->redigering()->setTextCursor(c);
        QTest::keyClicks(editor->redigering(), QStringLiteral("!"));
        editor->knapp(QStringLiteral("btnLagreOgLukk"))->click();
        const QByteArray lagret = verdi(t.db(), QStringLiteral("SELECT Notat FROM d_Logg WHERE Id = ?"), {x}).toByteArray();
        // After the conversion and a save, the note is in the editor's own format. The shown text
        // gains the typed "!", and the original bytes are kept in eldreKilde.
        QVERIFY(Dokumentformat::erEgetFormat(lagret));
        const Dokument ny = Dokumentformat::last(lagret);
        QCOMPARE(ny.tekst().toPlainText(), vist + QStringLiteral("!"));
        QCOMPARE(ny.eldreKilde(), notat);
    }

    // "Åpne tekstbehandler" on the journal's note opens that entry in the
    // document editor, the note saved first.
    void tekstbehandlerFraJournalen()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t, veileder());
        const int d = egenDeltaker(t.db());
        const int x = logg(t.db(), d, 1, QStringLiteral("Samtale"), tekst(QStringLiteral("Først")));
        TskjHoved hoved(m.okt(), registrer);
        hoved.show();
        QApplication::setActiveWindow(&hoved);
        QVERIFY(QTest::qWaitForWindowActive(&hoved));
        QCOMPARE(hoved.navigator().VisSkjema(QStringLiteral("SDT:Id=%1").arg(d)), Skjemanavigator::Resultat::Vist);
        // The journal page lives inside the participant form. It is made current so that its note
        // widget can take focus.
        auto *side = hoved.findChild<Loggside *>();
        QVERIFY(side);
        auto *deltakerskjema = dynamic_cast<TskjDeltaker *>(hoved.navigator().aktivtSkjema());
        QVERIFY(deltakerskjema);
        deltakerskjema->sider()->setCurrentWidget(side);
        QVERIFY(side->velgLogg(x));
        side->notat()->setFocus();
        // QTRY_VERIFY waits for focus to arrive, because the action looks for the focused text
        // field.
        QTRY_VERIFY(side->notat()->hasFocus());
        QTextCursor c = side->notat()->textCursor();
        c.movePosition(QTextCursor::End);
        side->notat()->setTextCursor(c);
        // This text is typed but not saved. The editor showing it below proves the action saved
        // the note first.
        QTest::keyClicks(side->notat(), QStringLiteral(" og sist"));

        // With the note focused, the action opens the editor on that entry and switches the active
        // form to it.
        hoved.findChild<QAction *>(QStringLiteral("actTekstbehandler"))->trigger();
        QCOMPARE(m.meldinger().feil(), QStringList {});
        auto *editor = dynamic_cast<TskjEditor *>(hoved.navigator().aktivtSkjema());
        QVERIFY(editor);
        QCOMPARE(editor->loggId(), x);
        QCOMPARE(editor->redigering()->toPlainText(), QStringLiteral("Først og sist"));
    }

    // "Åpne tekstbehandler" without a text editor in focus only says so.
    void tekstbehandlerUtenTekstfelt()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t, veileder());
        TskjHoved hoved(m.okt(), registrer);
        // The action is enabled even with nothing focused. It reports the problem instead of being
        // greyed out.
        QAction *a = hoved.findChild<QAction *>(QStringLiteral("actTekstbehandler"));
        QVERIFY(a);
        QVERIFY(a->isEnabled());
        a->trigger();
        QCOMPARE(m.meldinger().feil(), QStringList {QStringLiteral("Du må ha valgt ett tekstfelt før du kan åpne editoren")});
        // The action opens no form, so the navigator still has no active form.
        QVERIFY(!hoved.navigator().aktivtSkjema());
    }
};

// QTEST_MAIN supplies main() with a QApplication, which these widget tests need. The moc include
// compiles the Q_OBJECT class defined in this file.
QTEST_MAIN(TestTskjEditor)
#include "tst_tskjeditor.moc"
