/*
 * Tests the two ways a template gets its values. Dokumentfletting fills a form in place and marks
 * each merged field. Forhandsvisningsfletting fills a preview, and can also place a separate
 * content document at an {Innhold} field. Both take the Flettegrunnlag from grunnlag(): a row of
 * column values, the logged-in user's name and today's date. The templates are written and read
 * back through Testdokument, where braces hold fields and a merged field reads back as its value
 * in brackets.
 */
#include "testdokument.h"

#include "documents/dokument.h"
#include "documents/dokumentfletting.h"
#include "documents/dokumentformat.h"
#include "documents/flettefelt.h"
#include "documents/forhandsvisningsfletting.h"

#include <QImage>
#include <QTextCursor>
#include <QUrl>
#include <QTextTable>
#include <QtTest>

namespace {

// The row has lower-case "fritekst" and "bruker" columns and a "Dato" column, so the tests can
// show where special names win over columns; idag differs from the row's Dato so the two can be
// told apart.
Flettegrunnlag grunnlag()
{
    Flettegrunnlag g;
    g.rad = Fletterad({"Fornavn", "Etternavn", "fritekst", "bruker", "Dato"},
                      {"Åse", "Ørstad", "fra kolonnen", "kolonneverdi", "01.02.2026"});
    g.brukerNavn = QStringLiteral("Kari Nordmann");
    g.idag = QDate(2026, 12, 15);
    return g;
}

}

class TstFletting : public QObject
{
    Q_OBJECT

private slots:
    void dokumentfletting_data()
    {
        QTest::addColumn<QString>("mal");
        QTest::addColumn<QString>("ventet");
        QTest::addColumn<QStringList>("merker");
        // merker lists each field's mark after merging, in document order: Flettefelt::Flettet for
        // a merged field, empty for one left unmarked.
        const QString f = Flettefelt::Flettet;
        QTest::newRow("kolonne") << "Til {Fornavn} {Etternavn}." << "Til [Åse] [Ørstad]." << QStringList{f, f};
        QTest::newRow("kolonnenavn uten hensyn til store bokstaver") << "{FORNAVN}" << "[Åse]" << QStringList{f};
        // An unknown column empties the field but does not mark it as merged.
        QTest::newRow("manglende kolonne blir tom, merket uendret") << "a{Ukjent}b" << "a[]b" << QStringList{""};
        // Only the upper-case names are special; the mixed-case Fritekst and Bruker below read the
        // row's columns.
        QTest::newRow("FRITEKST blir tomt felt") << "{FRITEKST}" << "[]" << QStringList{f};
        QTest::newRow("BRUKER er innlogget bruker") << "{BRUKER}" << "[Kari Nordmann]" << QStringList{f};
        QTest::newRow("Fritekst med små bokstaver er vanlig felt") << "{Fritekst}" << "[fra kolonnen]" << QStringList{f};
        QTest::newRow("Bruker med små bokstaver er vanlig felt") << "{Bruker}" << "[kolonneverdi]" << QStringList{f};
        // In the form merge, Dato is a plain column; in the preview it is today's date.
        QTest::newRow("Dato er en vanlig kolonne her") << "{Dato}" << "[01.02.2026]" << QStringList{f};
        // A field merged before is not overwritten: its text becomes an error naming the field,
        // and the field is still marked as merged.
        QTest::newRow("flettet fra før") << "{Fornavn=Per!}" << "[Feil: Fornavn flettet fra før]" << QStringList{f};
        QTest::newRow("FRITEKST flettet fra før") << "{FRITEKST=skrevet!}" << "[Feil: FRITEKST flettet fra før]"
                                                 << QStringList{f};
        QTest::newRow("flere avsnitt")
            << "{Fornavn}\n{FRITEKST} og {Ukjent}\n{BRUKER}" << "[Åse]\n[] og []\n[Kari Nordmann]"
            << QStringList{f, f, "", f};
    }
    void dokumentfletting()
    {
        QFETCH(QString, mal);
        QFETCH(QString, ventet);
        QFETCH(QStringList, merker);
        QTextDocument d;
        Testdokument::skriv(d, mal);
        Dokumentfletting::flett(d, grunnlag());
        QCOMPARE(Testdokument::vis(d), ventet);
        QCOMPARE(Testdokument::merker(d), merker);
    }

    // One field goes into bold body text and one into a table cell, to check that the merge
    // reaches into tables and that the value keeps the field's character format.
    void dokumentflettingHolderFeltetsFormatOgNaarTabeller()
    {
        QTextDocument d;
        QTextCursor markor(&d);
        QTextCharFormat fet;
        fet.setFontWeight(QFont::Bold);
        markor.setCharFormat(fet);
        Flettefelt::settInn(markor, {0, "Fornavn", "Fornavn", "", 0});
        QTextTable *t = markor.insertTable(1, 2);
        QTextCursor celle = t->cellAt(0, 1).firstCursorPosition();
        Flettefelt::settInn(celle, {0, "Etternavn", "Etternavn", "", 0});

        const auto r = Dokumentfletting::flett(d, grunnlag());
        // flettet counts fields filled from the row; here both the body field and the cell field
        // are filled.
        QCOMPARE(r.flettet, 2);
        const QList<Feltforekomst> felter = Flettefelter::finn(d);
        QCOMPARE(felter.size(), 2);
        QCOMPARE(felter.at(0).verdi, QStringLiteral("Åse"));
        QCOMPARE(felter.at(1).verdi, QStringLiteral("Ørstad"));
        QTextCursor les(&d);
        // One past start lands after the first character of the value, so charFormat reads the
        // merged text itself rather than the text before it.
        les.setPosition(felter.at(0).start + 1);
        QCOMPARE(les.charFormat().fontWeight(), int(QFont::Bold));
    }

    // A stored form keeps "flettet" through storage, so a second merge of the
    // stored text reports every field, the typed free text included.
    void andreFlettingEtterLagringGirFeiltekst()
    {
        Dokument skjema;
        Testdokument::skriv(skjema.tekst(), "{Fornavn} {FRITEKST}");
        Dokumentfletting::flett(skjema.tekst(), grunnlag());
        // The document is saved and loaded through Dokumentformat; the merged mark has to survive
        // this for the second merge to count both fields in flettetFraFor.
        const Dokument lagret = Dokumentformat::last(Dokumentformat::lagre(skjema));
        Dokument igjen = lagret;
        const auto r = Dokumentfletting::flett(igjen.tekst(), grunnlag());
        QCOMPARE(r.flettetFraFor, 2);
        QCOMPARE(Testdokument::vis(igjen.tekst()), "[Feil: Fornavn flettet fra før] [Feil: FRITEKST flettet fra før]");
    }

    void forhandsvisning_data()
    {
        QTest::addColumn<QString>("mal");
        QTest::addColumn<QString>("innhold");  // null: no content passed
        QTest::addColumn<bool>("medRad");
        QTest::addColumn<QString>("ventet");
        QTest::addColumn<bool>("innholdSatt");
        // innholdSatt reports whether content was placed at an {Innhold} field.
        QTest::newRow("kolonne") << "{Fornavn}" << QString() << true << "[Åse]" << false;
        QTest::newRow("manglende kolonne") << "{Ukjent}" << QString() << true << "[]" << false;
        // With an empty row, every column field comes out empty.
        QTest::newRow("ingen rad") << "{Fornavn}" << QString() << false << "[]" << false;
        // Unlike the form merge, the preview shows a field merged before with its stored value
        // instead of an error.
        QTest::newRow("flettet fra før står") << "{Fornavn=Per!}" << QString() << true << "[Per]" << false;
        QTest::newRow("Dato er dagens dato") << "{Dato}" << QString() << true << "[15.12.2026]" << false;
        QTest::newRow("BRUKER") << "{BRUKER}" << QString() << true << "[Kari Nordmann]" << false;
        QTest::newRow("FRITEKST er en vanlig kolonne her") << "{FRITEKST}" << QString() << true << "[fra kolonnen]"
                                                          << false;
        // The content goes in after an empty paragraph, which gives the blank line between "Topp
        // [Åse]" and "Første linje".
        QTest::newRow("innhold får tomt avsnitt foran")
            << "Topp {Fornavn}\n{Innhold}\nBunn" << "Første linje\nAndre linje" << true
            << "Topp [Åse]\n\nFørste linje\nAndre linje\nBunn" << true;
        // When the content already begins with an empty paragraph, no second one is added, so only
        // one blank line results.
        QTest::newRow("innhold med tomt første avsnitt")
            << "Topp\n{Innhold}\nBunn" << "\nFørste linje" << true << "Topp\n\nFørste linje\nBunn" << true;
        // Fields inside the content are not merged again: the stored "Per" stays, and the row's
        // Åse is not used.
        QTest::newRow("innholdets felter står urørt")
            << "{Innhold}" << "Navn: {Fornavn=Per!}" << true << "\nNavn: [Per]" << true;
        // Without an {Innhold} field the content is dropped; the last check in the test method
        // makes sure its text never appears.
        QTest::newRow("mal uten Innhold viser bare toppteksten")
            << "Topp {Fornavn}" << "Hemmelig innhold" << true << "Topp [Åse]" << false;
    }
    void forhandsvisning()
    {
        QFETCH(QString, mal);
        QFETCH(QString, innhold);
        QFETCH(bool, medRad);
        QFETCH(QString, ventet);
        QFETCH(bool, innholdSatt);
        Dokument topp;
        Testdokument::skriv(topp.tekst(), mal);
        Dokument innholdet;
        Testdokument::skriv(innholdet.tekst(), innhold);
        Flettegrunnlag g = grunnlag();
        // Replacing the row with an empty Fletterad removes every column value.
        if (!medRad)
            g.rad = Fletterad();
        // A null innhold means no content document is passed, while an empty string still passes
        // an empty content document.
        if (!innhold.isNull())
            g.innhold = &innholdet;
        const auto r = Forhandsvisningsfletting::flett(topp, g);
        QCOMPARE(Testdokument::vis(topp.tekst()), ventet);
        QCOMPARE(r.innholdSatt, innholdSatt);
        QVERIFY(!topp.tekst().toPlainText().contains(QStringLiteral("Hemmelig")));
    }

    // The page turns with the content of this print, whatever an earlier
    // print in the same run had; a template without content keeps its own.
    void sideretningFolgerDetteInnholdet()
    {
        Dokument liggende;
        liggende.sideoppsett().liggende = true;
        Testdokument::skriv(liggende.tekst(), "Bred tabell");
        Dokument staaende;
        Testdokument::skriv(staaende.tekst(), "Brev");

        Flettegrunnlag g = grunnlag();
        // sideUtenTopptekst gives a page whose only field is Innhold, so the content decides the
        // page direction.
        Dokument forste = Dokument::sideUtenTopptekst();
        g.innhold = &liggende;
        auto r = Forhandsvisningsfletting::flett(forste, g);
        QVERIFY(r.innholdLiggende);
        QVERIFY(forste.sideoppsett().liggende);

        // A fresh page with portrait content must end up portrait, so nothing is carried over from
        // the landscape result before it.
        Dokument andre = Dokument::sideUtenTopptekst();
        g.innhold = &staaende;
        r = Forhandsvisningsfletting::flett(andre, g);
        QVERIFY(r.innholdSatt);
        QVERIFY(!r.innholdLiggende);
        QVERIFY(!andre.sideoppsett().liggende);

        // This template has no Innhold field, so no content is set and the template's own
        // landscape setting stays.
        Dokument liggendeMal;
        liggendeMal.sideoppsett().liggende = true;
        Testdokument::skriv(liggendeMal.tekst(), "Rapport {Dato}");
        g.innhold = &staaende;
        r = Forhandsvisningsfletting::flett(liggendeMal, g);
        QVERIFY(!r.innholdSatt);
        QVERIFY(liggendeMal.sideoppsett().liggende);
    }

    // Header and footer take the same values; the content's pictures come
    // along with it; the content itself goes only in the body.
    void toppOgBunntekstOgBilder()
    {
        Dokument mal;
        Testdokument::skriv(mal.tekst(), "{Innhold}");
        // In the header, {Innhold} is left as a field that reads back as "[Innhold]", because the
        // content goes only into the body.
        Testdokument::skriv(mal.topptekst(), "Dato {Dato} {Innhold}");
        Testdokument::skriv(mal.bunntekst(), "{BRUKER}, {Fornavn}");
        Dokument innhold;
        QImage bilde(4, 4, QImage::Format_RGB32);
        bilde.fill(Qt::red);
        // The image is stored as a resource of the content document under "logo.png"; after the
        // merge, the template body must hold the same red image under that name.
        innhold.tekst().addResource(QTextDocument::ImageResource, QUrl("logo.png"), bilde);
        QTextCursor m(&innhold.tekst());
        m.insertText(QStringLiteral("Med bilde "));
        QTextImageFormat bf;
        bf.setName(QStringLiteral("logo.png"));
        m.insertImage(bf);
        Flettegrunnlag g = grunnlag();
        g.innhold = &innhold;
        QVERIFY(Forhandsvisningsfletting::flett(mal, g).innholdSatt);
        QCOMPARE(Testdokument::vis(mal.topptekst()), "Dato [15.12.2026] [Innhold]");
        QCOMPARE(Testdokument::vis(mal.bunntekst()), "[Kari Nordmann], [Åse]");
        QCOMPARE(mal.tekst().resource(QTextDocument::ImageResource, QUrl("logo.png")).value<QImage>().pixelColor(0, 0),
                 QColor(Qt::red));

        Dokument skjema;
        Testdokument::skriv(skjema.tekst(), "{Fornavn}");
        Testdokument::skriv(skjema.topptekst(), "{BRUKER}");
        Testdokument::skriv(skjema.bunntekst(), "{Ukjent}");
        // The form merge also covers the header and footer: the body and header fields are filled,
        // and the footer's unknown field counts in tomme.
        const auto r = Dokumentfletting::flett(skjema, grunnlag());
        QCOMPARE(r.flettet, 2);
        QCOMPARE(r.tomme, 1);
        QCOMPARE(Testdokument::vis(skjema.topptekst()), "[Kari Nordmann]");
    }

    void sideUtenTopptekst()
    {
        const Dokument side = Dokument::sideUtenTopptekst();
        const Sideoppsett &s = side.sideoppsett();
        // The page settings must equal these exact values.
        QCOMPARE(QList<int>({s.papirBredde, s.papirHoyde, s.margHoyre, s.margVenstre, s.margTopp, s.margBunn,
                             s.topptekstAvstand, s.bunntekstAvstand, s.tabulator}),
                 QList<int>({11906, 16838, 567, 1077, 850, 567, 720, 720, 720}));
        QVERIFY(!s.liggende);
        QVERIFY(!s.speilvendteMarger);
        const QList<Feltforekomst> felter = Flettefelter::finn(side.tekst());
        QCOMPARE(felter.size(), 1);
        QCOMPARE(felter.first().felt.navn, QStringLiteral("Innhold"));

        Dokument innhold;
        innhold.tekst().setPlainText(QStringLiteral("Notatet"));
        Dokument kopi = side;
        Flettegrunnlag g = grunnlag();
        g.innhold = &innhold;
        QVERIFY(Forhandsvisningsfletting::flett(kopi, g).innholdSatt);
        // Merging the content "Notatet" gives the leading empty paragraph and then the text, and
        // no field is left behind.
        QCOMPARE(kopi.tekst().toPlainText(), QStringLiteral("\nNotatet"));
        QVERIFY(Flettefelter::finn(kopi.tekst()).isEmpty());
    }
};

QTEST_MAIN(TstFletting)
#include "tst_fletting.moc"
