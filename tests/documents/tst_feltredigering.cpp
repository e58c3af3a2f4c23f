/*
 * Tests field-aware editing. Feltredigering decides whether typing, replacing or deleting over a
 * range is allowed, with protection on or off, and then performs the edit. Feltvisning adds or
 * removes brackets and a background colour around merge fields. Test documents come from
 * Testdokument::skriv, which reads a brace markup with a field name, an optional limit after a
 * colon and a value after the equals sign. Testdokument::vis renders a document back with each
 * field in square brackets. Every edit moves positions, so each test asks Flettefelter::finn again
 * for field start, end, value and limit after an edit.
 */
#include "testdokument.h"

#include "documents/feltredigering.h"
#include "documents/feltvisning.h"
#include "documents/flettefelt.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

namespace {

// Where an edit happens, named against the fields of the test document:
// "slutt:N" / "start:N" a caret at the end / start of field N, "inni:N" a
// caret after its first character, "hele:N" the whole field selected,
// "over:N" a selection from the text before field N into it, "utenfor" a
// caret in the text before the first field.
QPair<int, int> sted(const QTextDocument &d, const QString &navn)
{
    // The part after the colon is the field name; "utenfor" has no colon, so no field matches and
    // the fallback is used.
    const QString felt = navn.section(QLatin1Char(':'), 1);
    for (const Feltforekomst &f : Flettefelter::finn(d)) {
        if (f.felt.navn != felt)
            continue;
        if (navn.startsWith(QLatin1String("slutt")))
            return {f.slutt, f.slutt};
        if (navn.startsWith(QLatin1String("start")))
            return {f.start, f.start};
        if (navn.startsWith(QLatin1String("inni")))
            return {f.start + 1, f.start + 1};
        if (navn.startsWith(QLatin1String("hele")))
            return {f.start, f.slutt};
        // Two characters before the field up to one inside it. In "Før {Kort:3=ab}" this spans "r
        // " plus "a", so an unprotected delete gives "Fø[b]".
        if (navn.startsWith(QLatin1String("over")))
            return {f.start - 2, f.start + 1};
    }
    // Position 1 lies inside "Før", a caret before any field.
    return {1, 1};
}

// QTextDocument stores a typed Enter as this paragraph separator, which differs from "\n".
const QString Enter = QString(QChar::ParagraphSeparator);

}

class TstFeltredigering : public QObject
{
    Q_OBJECT

private slots:
    void tast_data()
    {
        QTest::addColumn<QString>("mal");
        QTest::addColumn<QString>("hvor");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<bool>("beskyttet");
        QTest::addColumn<bool>("tillatt");
        // In tre the field Kort has limit 3 and holds two characters, so exactly one more fits;
        // full is already at its limit.
        const QString tre = QStringLiteral("Før {Kort:3=ab} og {Fri=} etter");
        const QString full = QStringLiteral("Før {Kort:3=abc} og {Fri=} etter");
        QTest::newRow("grense: tegn nummer n går inn") << tre << "slutt:Kort" << "c" << true << true;
        QTest::newRow("grense: over n nektes") << tre << "slutt:Kort" << "cd" << true << false;
        QTest::newRow("grense: fullt felt nekter") << full << "slutt:Kort" << "d" << true << false;
        QTest::newRow("grense: fullt felt nekter i starten") << full << "start:Kort" << "d" << true << false;
        // Replacing the whole selection in a full field is allowed: the three selected characters
        // are removed before the limit is counted, and 0 + 3 = 3.
        QTest::newRow("grense: erstatte utvalg i fullt felt") << full << "hele:Kort" << "xyz" << true << true;
        // A field with a limit refuses both Enter and "\n".
        QTest::newRow("grense: Enter ignoreres") << tre << "inni:Kort" << Enter << true << false;
        QTest::newRow("grense: linjeskift ignoreres") << tre << "inni:Kort" << "\n" << true << false;
        // Fri has no limit number, and limit 0 means no limit, so 500 characters and an Enter are
        // both accepted.
        QTest::newRow("grense 0: lang tekst") << tre << "slutt:Fri" << QString(500, QLatin1Char('x')) << true << true;
        QTest::newRow("grense 0: Enter går inn") << tre << "slutt:Fri" << Enter << true << true;
        // With protection on, any edit that is not wholly inside a field is refused, including a
        // selection that crosses a field boundary.
        QTest::newRow("beskyttet: tekst utenfor felt") << tre << "utenfor" << "x" << true << false;
        QTest::newRow("beskyttet: utvalg over feltgrensen") << tre << "over:Kort" << "x" << true << false;
        QTest::newRow("ubeskyttet: utenfor felt") << tre << "utenfor" << "x" << false << true;
        // Without protection, the limit is not enforced either.
        QTest::newRow("ubeskyttet: ingen grense") << full << "slutt:Kort" << "defg" << false << true;
        QTest::newRow("ubeskyttet: Enter i felt med grense") << full << "inni:Kort" << Enter << false << true;
    }
    void tast()
    {
        QFETCH(QString, mal);
        QFETCH(QString, hvor);
        QFETCH(QString, tekst);
        QFETCH(bool, beskyttet);
        QFETCH(bool, tillatt);
        QTextDocument d;
        Testdokument::skriv(d, mal);
        const auto [fra, til] = sted(d, hvor);
        // tastTillatt is the check alone; skriv must give the same answer while it performs the
        // edit.
        QCOMPARE(Feltredigering::tastTillatt(d, fra, til, tekst, beskyttet), tillatt);
        const QString for_ = Testdokument::vis(d);
        QCOMPARE(Feltredigering::skriv(d, fra, til, tekst, beskyttet), tillatt);
        // A refused edit must leave the document unchanged.
        if (!tillatt)
            QCOMPARE(Testdokument::vis(d), for_);
    }

    void sletting_data()
    {
        QTest::addColumn<QString>("hvor");
        QTest::addColumn<bool>("beskyttet");
        QTest::addColumn<bool>("tillatt");
        QTest::addColumn<QString>("etter");
        // Deleting all of a field's content under protection is allowed, and the field remains as
        // empty brackets.
        QTest::newRow("i feltet") << "hele:Kort" << true << true << "Før [] og [] etter";
        QTest::newRow("over feltgrensen") << "over:Kort" << true << false << "Før [ab] og [] etter";
        QTest::newRow("over feltgrensen, ubeskyttet") << "over:Kort" << false << true << "Fø[b] og [] etter";
    }
    void sletting()
    {
        QFETCH(QString, hvor);
        QFETCH(bool, beskyttet);
        QFETCH(bool, tillatt);
        QFETCH(QString, etter);
        QTextDocument d;
        Testdokument::skriv(d, QStringLiteral("Før {Kort:3=ab} og {Fri=} etter"));
        const auto [fra, til] = sted(d, hvor);
        // kanEndre is the deletion check, and skriv with empty text performs the deletion.
        QCOMPARE(Feltredigering::kanEndre(d, fra, til, beskyttet), tillatt);
        QCOMPARE(Feltredigering::skriv(d, fra, til, QString(), beskyttet), tillatt);
        QCOMPARE(Testdokument::vis(d), etter);
    }

    // Typed text joins the field at either end; an emptied field can still be
    // found and typed into again, with its limit.
    void skrivingHolderFeltet()
    {
        QTextDocument d;
        Testdokument::skriv(d, QStringLiteral("Navn: {FRITEKST:4=} slutt"));
        auto felt = Flettefelter::finn(d).first();
        // Typing at the start of an empty field must join the field and not land before it.
        QVERIFY(Feltredigering::skriv(d, felt.start, felt.start, QStringLiteral("ab"), true));
        felt = Flettefelter::finn(d).first();
        QCOMPARE(felt.verdi, QStringLiteral("ab"));
        QVERIFY(Feltredigering::skriv(d, felt.slutt, felt.slutt, QStringLiteral("cd"), true));
        felt = Flettefelter::finn(d).first();
        QCOMPARE(felt.verdi, QStringLiteral("abcd"));
        // The value already holds four characters and the limit is 4, so one more is refused.
        QVERIFY(!Feltredigering::skriv(d, felt.slutt, felt.slutt, QStringLiteral("e"), true));
        QVERIFY(Feltredigering::skriv(d, felt.start, felt.slutt, QString(), true));
        const QList<Feltforekomst> etter = Flettefelter::finn(d);
        // The emptied field must still exist and keep its limit of 4.
        QCOMPARE(etter.size(), 1);
        QCOMPARE(etter.first().verdi, QString());
        QCOMPARE(etter.first().felt.grense, 4);
        QCOMPARE(Testdokument::vis(d), QStringLiteral("Navn: [] slutt"));
        QVERIFY(Feltredigering::skriv(d, etter.first().start, etter.first().start, QStringLiteral("x"), true));
        QCOMPARE(Testdokument::vis(d), QStringLiteral("Navn: [x] slutt"));
    }

    // Where the caret belongs after typing, and that the next key typed
    // there still lands in the field: typing at the end of an empty field
    // (after its placeholder) once put the caret past the field, so only
    // the first character of a word was taken.
    void markorEtterSkriving_data()
    {
        QTest::addColumn<QString>("kilde");
        QTest::addColumn<int>("fraStart"); // caret, counted from the field's start
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("verdi");
        QTest::addColumn<int>("etterFraStart");
        // An empty field holds a placeholder character, so offsets 0 and 1 are the caret before
        // and after it. Both must give the value "T" with the caret at 1.
        QTest::newRow("tomt felt, foran plassholderen") << QStringLiteral("Mål:\n{FRITEKST=}\nslutt") << 0 << QStringLiteral("T") << QStringLiteral("T") << 1;
        QTest::newRow("tomt felt, etter plassholderen") << QStringLiteral("Mål:\n{FRITEKST=}\nslutt") << 1 << QStringLiteral("T") << QStringLiteral("T") << 1;
        QTest::newRow("tomt felt midt i linjen") << QStringLiteral("Mål: {FRITEKST=} slutt") << 1 << QStringLiteral("Ta") << QStringLiteral("Ta") << 2;
        QTest::newRow("slutten av en verdi") << QStringLiteral("Mål: {FRITEKST=ab} slutt") << 2 << QStringLiteral("c") << QStringLiteral("abc") << 3;
        QTest::newRow("midt i en verdi") << QStringLiteral("Mål: {FRITEKST=ab} slutt") << 1 << QStringLiteral("x") << QStringLiteral("axb") << 2;
    }
    void markorEtterSkriving()
    {
        QFETCH(QString, kilde);
        QFETCH(int, fraStart);
        QFETCH(QString, tekst);
        QFETCH(QString, verdi);
        QFETCH(int, etterFraStart);
        QTextDocument d;
        Testdokument::skriv(d, kilde);
        const int start = Flettefelter::finn(d).first().start;
        int etter = -1;
        // The last argument receives the caret position after the edit.
        QVERIFY(Feltredigering::skriv(d, start + fraStart, start + fraStart, tekst, true, &etter));
        QCOMPARE(Flettefelter::finn(d).first().verdi, verdi);
        QCOMPARE(etter, start + etterFraStart);
        // The next key at the caret joins the field.
        QVERIFY(Feltredigering::skriv(d, etter, etter, QStringLiteral("!"), true, &etter));
        // The "!" goes in at etterFraStart within the value; for example, "axb" with offset 2
        // becomes "ax!b" with the caret at 3.
        QCOMPARE(Flettefelter::finn(d).first().verdi, verdi.left(etterFraStart) + QLatin1Char('!') + verdi.mid(etterFraStart));
        QCOMPARE(etter, start + etterFraStart + 1);
    }

    void tabGaarTilNesteFelt()
    {
        QTextDocument d;
        // "{En}" and "{Tre}" have no equals sign and still count as fields; the third field is on
        // the next line.
        Testdokument::skriv(d, QStringLiteral("a {En} b {To=}\n{Tre} c"));
        const QList<Feltforekomst> felter = Flettefelter::finn(d);
        QCOMPARE(Feltredigering::nesteFelt(d, 0), felter.at(0).start);
        QCOMPARE(Feltredigering::nesteFelt(d, felter.at(0).start), felter.at(1).start);
        QCOMPARE(Feltredigering::nesteFelt(d, felter.at(1).start), felter.at(2).start);
        // From the start of the last field, the search wraps round to the first field.
        QCOMPARE(Feltredigering::nesteFelt(d, felter.at(2).start), felter.at(0).start);
        QTextDocument uten;
        uten.setPlainText(QStringLiteral("ingen felt"));
        // A document without fields gives -1.
        QCOMPARE(Feltredigering::nesteFelt(uten, 0), -1);
    }

    void visning_data()
    {
        QTest::addColumn<bool>("klammer");
        QTest::addColumn<bool>("farge");
        QTest::addColumn<QString>("tekst");
        // With brackets on, the fields are shown as "[...]", and the placeholder is removed before
        // comparing, so the empty field reads "[]".
        QTest::newRow("begge") << true << true << "Til [Åse] og [].";
        QTest::newRow("bare klammer") << true << false << "Til [Åse] og [].";
        QTest::newRow("bare farge") << false << true << "Til Åse og .";
        QTest::newRow("ingen") << false << false << "Til Åse og .";
    }
    void visning()
    {
        QFETCH(bool, klammer);
        QFETCH(bool, farge);
        QFETCH(QString, tekst);
        QTextDocument d;
        Testdokument::skriv(d, QStringLiteral("Til {Fornavn=Åse} og {FRITEKST=}."));
        // A background of the document's own on the first field survives.
        const auto forste = Flettefelter::finn(d).first();
        QTextCursor egen(&d);
        egen.setPosition(forste.start);
        egen.setPosition(forste.slutt, QTextCursor::KeepAnchor);
        QTextCharFormat gronn;
        gronn.setBackground(Qt::green);
        // The green background is applied before any field display, so the test can check that
        // showing and removing the display restore it.
        egen.mergeCharFormat(gronn);
        // Showing both first makes the test cover switching from a shown state to each
        // combination.
        Feltvisning::vis(d, true, true);  // shown before, switched now
        Feltvisning::vis(d, klammer, farge);

        QCOMPARE(d.toPlainText().remove(Flettefelt::Plassholder), tekst);
        QTextCursor c(&d);
        for (const Feltforekomst &f : Flettefelter::finn(d)) {
            c.setPosition(f.start + 1);
            // With the colour on, every field has Feltfarge; with it off, the first field gets its
            // green back and the second falls back to the default black brush colour.
            QCOMPARE(c.charFormat().background().color(), farge ? Feltvisning::Feltfarge : (f.felt.navn == "Fornavn" ? QColor(Qt::green) : QColor(Qt::black)));
            if (klammer) {
                c.setPosition(f.start);
                // The character just before the field's start must be the opening bracket.
                c.setPosition(f.start - 1, QTextCursor::KeepAnchor);
                QCOMPARE(c.selectedText(), QStringLiteral("["));
                c.setPosition(f.start);
                // At the field's start the cursor reports the bracket's format, which must use
                // Klammefarge.
                QCOMPARE(c.charFormat().foreground().color(), Feltvisning::Klammefarge);
            }
        }
        // The brackets are not part of the value.
        QCOMPARE(Flettefelter::finn(d).first().verdi, QStringLiteral("Åse"));
        // In brackets, protection still holds the brackets.
        if (klammer)
            QVERIFY(!Feltredigering::kanEndre(d, Flettefelter::finn(d).first().start - 1,
                                              Flettefelter::finn(d).first().start, true));
        // fjern must remove the brackets and colour and bring back the document's own green
        // background.
        Feltvisning::fjern(d);
        QCOMPARE(d.toPlainText().remove(Flettefelt::Plassholder), QStringLiteral("Til Åse og ."));
        c.setPosition(Flettefelter::finn(d).first().start + 1);
        QCOMPARE(c.charFormat().background().color(), QColor(Qt::green));
    }
};

QTEST_MAIN(TstFeltredigering)
#include "tst_feltredigering.moc"
