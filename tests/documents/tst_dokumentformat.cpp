/*
 * Tests the stored byte format of documents. One document holding every kind of content is saved,
 * loaded and compared, both as bytes and as content. Other tests check that field display marks
 * are not stored, and that foreign, broken or truncated blobs load with the right readability and
 * message and are written back untouched. Documents in the older format become editable while
 * keeping their source bytes, and unknown optional sections are skipped. Every test goes through
 * Dokumentformat::last for loading and lagre for saving.
 */
#include "testdokument.h"

#include "documents/dokument.h"
#include "documents/dokumentformat.h"
#include "documents/feltvisning.h"
#include "documents/flettefelt.h"

#include <QImage>
#include <QPainter>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <QtTest>

namespace {

// A document with every kind of content the format walks.
Dokument alleSlag()
{
    Dokument d;
    // Landscape, a left margin and mirrored margins put page setup into the round trip, and
    // lastetDokumentHarInnholdet compares it after loading.
    d.sideoppsett().liggende = true;
    d.sideoppsett().margVenstre = 1440;
    d.sideoppsett().speilvendteMarger = true;
    QTextDocument &t = d.tekst();
    QTextCursor m(&t);

    QTextBlockFormat sentrert;
    sentrert.setAlignment(Qt::AlignHCenter);
    sentrert.setTopMargin(6);
    m.setBlockFormat(sentrert);
    QTextCharFormat fet;
    fet.setFontWeight(QFont::Bold);
    fet.setFontPointSize(14);
    fet.setForeground(QColor(200, 0, 0));
    m.insertText(QStringLiteral("Overskrift "), fet);
    QTextCharFormat kursiv;
    kursiv.setFontItalic(true);
    kursiv.setFontFamilies({QStringLiteral("Liberation Sans")});
    // The tab and the non-ASCII letters check that such characters survive the byte format.
    m.insertText(QStringLiteral("æøå\tmed tab"), kursiv);

    // Empty block and character formats keep the new paragraph from inheriting the heading's
    // centring and bold.
    m.insertBlock(QTextBlockFormat(), QTextCharFormat());
    m.insertText(QStringLiteral("Navn: "));
    // A merged field with limit 30 and a field with empty display text; after loading, the test
    // expects these back as the first two fields, the second with an empty value.
    Flettefelt::settInn(m, {0, "Fornavn", "Fornavn", Flettefelt::Flettet, 30});
    m.insertText(QStringLiteral(" fritt: "));
    Flettefelt::settInn(m, {0, "FRITEKST", "", Flettefelt::Flettet, 0});

    m.insertBlock();
    QTextListFormat punkter;
    punkter.setStyle(QTextListFormat::ListDisc);
    m.createList(punkter);
    m.insertText(QStringLiteral("første punkt"));
    m.insertBlock();
    m.insertText(QStringLiteral("andre punkt"));
    m.insertBlock();
    QTextListFormat tall;
    tall.setStyle(QTextListFormat::ListDecimal);
    tall.setIndent(2);
    // createList on the third paragraph starts a second list separate from the bullets, which is
    // why two lists are counted after loading.
    m.createList(tall);
    m.insertText(QStringLiteral("nummerert"));

    m.insertBlock(QTextBlockFormat(), QTextCharFormat());
    QTextTableFormat tf;
    tf.setBorder(1);
    tf.setCellPadding(3);
    tf.setColumnWidthConstraints({QTextLength(QTextLength::PercentageLength, 30),
                                  QTextLength(QTextLength::PercentageLength, 70)});
    QTextTable *tabell = m.insertTable(3, 3, tf);
    QTextTableCellFormat cf;
    cf.setBackground(QColor(220, 230, 240));
    cf.setLeftPadding(5);
    tabell->cellAt(0, 0).setFormat(cf);
    // Cell (0,0) now spans two columns and (1,2) two rows; both spans are checked after loading.
    tabell->mergeCells(0, 0, 1, 2);
    tabell->mergeCells(1, 2, 2, 1);
    QTextCursor c = tabell->cellAt(0, 0).firstCursorPosition();
    c.insertText(QStringLiteral("sammenslått"), fet);
    c = tabell->cellAt(1, 0).firstCursorPosition();
    c.insertText(QStringLiteral("celle"));
    c.insertBlock();
    c.insertText(QStringLiteral("to avsnitt"));
    c = tabell->cellAt(1, 2).firstCursorPosition();
    Flettefelt::settInn(c, {0, "Etternavn", "Etternavn", QString(), 0});
    c = tabell->cellAt(2, 1).firstCursorPosition();
    // This nested table sits inside a cell, so it is not a direct child of the root frame and the
    // loaded document counts one table.
    c.insertTable(1, 2)->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("inni"));

    // Moving to the end leaves the table, so the frame is placed after it at root level.
    m.movePosition(QTextCursor::End);
    QTextFrameFormat ramme;
    ramme.setBorder(2);
    ramme.setPadding(4);
    QTextFrame *f = m.insertFrame(ramme);
    QTextCursor i = f->firstCursorPosition();
    i.insertText(QStringLiteral("i ramme"));

    m.movePosition(QTextCursor::End);
    QImage bilde(8, 6, QImage::Format_ARGB32);
    bilde.fill(QColor(10, 120, 200, 128));
    // The yellow corner lets the test check the image content after loading, not only its size.
    QPainter(&bilde).fillRect(0, 0, 3, 3, Qt::yellow);
    t.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("bilde1.png")), bilde);
    QTextImageFormat bf;
    bf.setName(QStringLiteral("bilde1.png"));
    bf.setWidth(40);
    m.insertText(QStringLiteral("Bilde: "));
    m.insertImage(bf);
    // Both images use the same format, so they may share one fragment. The count after loading
    // therefore sums fragment lengths.
    m.insertImage(bf);
    // A line separator breaks the line inside the paragraph without starting a new block.
    m.insertText(QString(QChar::LineSeparator) + QStringLiteral("linjeskift"));
    QTextBlockFormat sideskift;
    sideskift.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    m.insertBlock(sideskift);
    m.insertText(QStringLiteral("ny side"));

    // Header and footer are documents of their own; the header's field is counted separately after
    // loading.
    QTextCursor topp(&d.topptekst());
    topp.insertText(QStringLiteral("Topptekst "));
    Flettefelt::settInn(topp, {0, "Dato", "", QString(), 0});
    QTextCursor bunn(&d.bunntekst());
    bunn.insertText(QStringLiteral("Bunntekst"), kursiv);
    return d;
}

}

class TstDokumentformat : public QObject
{
    Q_OBJECT

private slots:
    void lagreLasteLagreGirSammeBytes()
    {
        const Dokument original = alleSlag();
        // The saved bytes must be recognised as the format's own, and saving the loaded document
        // must give the same bytes.
        const QByteArray forste = Dokumentformat::lagre(original);
        QVERIFY(Dokumentformat::erEgetFormat(forste));
        const Dokument lastet = Dokumentformat::last(forste);
        QVERIFY(lastet.lesbar());
        QCOMPARE(Dokumentformat::lagre(lastet), forste);
        // And once more, from a copy of the loaded one.
        QCOMPARE(Dokumentformat::lagre(Dokumentformat::last(Dokumentformat::lagre(Dokument(lastet)))), forste);
    }

    void lastetDokumentHarInnholdet()
    {
        const Dokument original = alleSlag();
        const Dokument d = Dokumentformat::last(Dokumentformat::lagre(original));
        // Page setup is compared as a whole value, so every field set in alleSlag must come back.
        QCOMPARE(d.sideoppsett(), original.sideoppsett());
        QCOMPARE(d.tekst().toPlainText(), original.tekst().toPlainText());
        QCOMPARE(d.topptekst().toPlainText(), original.topptekst().toPlainText());
        QCOMPARE(d.bunntekst().toPlainText(), original.bunntekst().toPlainText());

        const QList<Feltforekomst> felter = Flettefelter::finn(d.tekst());
        // There are three body fields in document order: two from the second paragraph and then
        // the one in table cell (1,2).
        QCOMPARE(felter.size(), 3);
        QCOMPARE(felter.at(0).felt.navn, QStringLiteral("Fornavn"));
        QCOMPARE(felter.at(0).felt.grense, 30);
        QCOMPARE(felter.at(0).felt.merke, Flettefelt::Flettet);
        QCOMPARE(felter.at(1).felt.navn, QStringLiteral("FRITEKST"));
        QCOMPARE(felter.at(1).verdi, QString());
        QCOMPARE(felter.at(2).felt.navn, QStringLiteral("Etternavn"));
        QCOMPARE(Flettefelter::finn(d.topptekst()).size(), 1);

        int tabeller = 0, lister = 0, bilder = 0, rammer = 0;
        // Paragraphs of the same list share one QTextList, so counting distinct pointers gives 2:
        // the bullets and the numbered list.
        QSet<QTextList *> sett;
        for (QTextBlock b = d.tekst().begin(); b.isValid(); b = b.next()) {
            if (b.textList() && !sett.contains(b.textList())) {
                sett.insert(b.textList());
                ++lister;
            }
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isImageFormat()) {
                    const QImage bilde = d.tekst()
                                             .resource(QTextDocument::ImageResource,
                                                       QUrl(it.fragment().charFormat().toImageFormat().name()))
                                             .value<QImage>();
                    QCOMPARE(bilde.size(), QSize(8, 6));
                    QCOMPARE(bilde.pixelColor(0, 0), QColor(Qt::yellow));
                    // Adjacent images can share one fragment, so each object character is counted
                    // by adding the fragment length.
                    bilder += it.fragment().length();
                }
        }
        // Only direct children of the root frame are counted, so the table nested in a cell is not
        // included.
        for (QTextFrame *f : d.tekst().rootFrame()->childFrames())
            qobject_cast<QTextTable *>(f) ? ++tabeller : ++rammer;
        QCOMPARE(tabeller, 1);
        QCOMPARE(rammer, 1);
        QCOMPARE(lister, 2);
        QCOMPARE(bilder, 2);
        // The table was inserted before the frame, so it is the first child frame.
        QTextTable *t = qobject_cast<QTextTable *>(d.tekst().rootFrame()->childFrames().first());
        QCOMPARE(t->cellAt(0, 0).columnSpan(), 2);
        QCOMPARE(t->cellAt(1, 2).rowSpan(), 2);
        QCOMPARE(t->cellAt(0, 0).format().background().color(), QColor(220, 230, 240));
        QCOMPARE(t->format().columnWidthConstraints().size(), 2);
    }

    // Brackets and background are only shown: the stored bytes stay those of
    // the document without them.
    void visningLagresIkke()
    {
        Dokument d = alleSlag();
        const QByteArray uten = Dokumentformat::lagre(d);
        Feltvisning::vis(d.tekst(), true, true);
        Feltvisning::vis(d.topptekst(), true, true);
        // This confirms the display really is on; otherwise the byte comparison below would pass
        // for nothing.
        QVERIFY(d.tekst().toPlainText().contains(QStringLiteral("[Fornavn]")));
        QCOMPARE(Dokumentformat::lagre(d), uten);
    }

    void fremmedeBlobber_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("lesbar");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("melding");
        // An unreadable blob shows the message as its text, so for those rows the message is also
        // the expected text.
        const QString melding = Dokumentformat::UlesbarMelding;
        // CR LF becomes one paragraph break, and the tab stays in the text.
        QTest::newRow("ren tekst") << QByteArray("Første linje\r\nandre\tlinje") << true
                                   << QStringLiteral("Første linje\nandre\tlinje") << QString();
        // Bytes that are not valid UTF-8 still load as readable text.
        QTest::newRow("tekst fra Windows") << QByteArray("bl\xe5" "b\xe6r") << true << QStringLiteral("blåbær")
                                           << QString();
        // The explicit length is needed because the bytes contain zeros, which would otherwise end
        // the literal.
        QTest::newRow("binær") << QByteArray("PK\x03\x04\x00\x01gammelt", 13) << false << melding << melding;
        // An older document's text is shown, read-only, under its own message.
        QTest::newRow("RTF") << QByteArray("{\\rtf1\\ansi hei}") << false << QStringLiteral("hei")
                             << Dokumentformat::EldreFormatMelding;
        QByteArray avkortet = Dokumentformat::lagre(alleSlag());
        // Cutting away half keeps the start of a real saved document but not the rest, which must
        // make it unreadable.
        avkortet.chop(avkortet.size() / 2);
        QTest::newRow("avkortet eget format") << avkortet << false << melding << melding;
        // The signature followed by four more bytes is the row for a version newer than the reader
        // knows.
        QByteArray nyVersjon(Dokumentformat::Signatur);
        nyVersjon.append("\x00\x00\x00\x63", 4);
        QTest::newRow("nyere versjon") << nyVersjon << false << melding << melding;
    }
    void fremmedeBlobber()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, lesbar);
        QFETCH(QString, tekst);
        QFETCH(QString, melding);
        const Dokument d = Dokumentformat::last(bytes);
        QCOMPARE(d.lesbar(), lesbar);
        // A document can be printed exactly when it is readable, in every row.
        QCOMPARE(d.kanSkrivesUt(), lesbar);
        QCOMPARE(d.tekst().toPlainText(), tekst);
        if (!lesbar)
            QCOMPARE(d.melding(), melding);
        // Untouched, the blob goes back as it came.
        QCOMPARE(Dokumentformat::lagre(d), bytes);
        // An unreadable one is never rewritten, even after a change.
        if (!lesbar) {
            // A copy is edited so that d itself stays untouched for the comparison above.
            Dokument endret = d;
            QTextCursor(&endret.tekst()).insertText(QStringLiteral("x"));
            QCOMPARE(Dokumentformat::lagre(endret), bytes);
        }
    }

    // "Gjør redigerbar": the older document's text becomes ours, and its
    // bytes travel inside our format unchanged through every later save.
    void eldreDokumentGjoresRedigerbart()
    {
        // The two trailing bytes, one of them zero, must come back exactly in eldreKilde, so the
        // source is kept as raw bytes and not as text.
        const QByteArray rtf = QByteArray("{\\rtf1\\ansi\\ansicpg1252 Gammel {\\b tekst}\\par ny linje}")
            + QByteArray("\x00\xff", 2);
        Dokument d = Dokumentformat::last(rtf);
        QVERIFY(d.fraEldreFormat());
        QVERIFY(!d.lesbar());
        // gjorRedigerbar succeeds once; the second call at the end of this block returns false
        // because the document is no longer from the older format.
        QVERIFY(d.gjorRedigerbar());
        QVERIFY(d.lesbar());
        QVERIFY(!d.fraEldreFormat());
        QVERIFY(!d.gjorRedigerbar());
        const QByteArray ny = Dokumentformat::lagre(d);
        QVERIFY(Dokumentformat::erEgetFormat(ny));
        Dokument lest = Dokumentformat::last(ny);
        QVERIFY(lest.lesbar());
        // "\par" gives the second paragraph, and the bold group ends up as plain text in
        // toPlainText.
        QCOMPARE(lest.tekst().toPlainText(), QStringLiteral("Gammel tekst\nny linje"));
        QCOMPARE(lest.eldreKilde(), rtf);
        QTextCursor m(&lest.tekst());
        m.movePosition(QTextCursor::End);
        m.insertText(QStringLiteral("!"));
        const Dokument igjen = Dokumentformat::last(Dokumentformat::lagre(lest));
        // After an edit and one more save and load, the older source bytes are still carried
        // unchanged.
        QCOMPARE(igjen.eldreKilde(), rtf);
        QCOMPARE(igjen.tekst().toPlainText(), QStringLiteral("Gammel tekst\nny linje!"));
    }

    // A document stored before the optional sections existed loads and
    // saves to the very same bytes; a section a reader does not know is
    // passed over.
    void valgfrieSeksjoner()
    {
        const QByteArray uten = Dokumentformat::lagre(alleSlag());
        QCOMPARE(Dokumentformat::lagre(Dokumentformat::last(uten)), uten);
        // A document that was never in the older format carries no older source.
        QVERIFY(Dokumentformat::last(uten).eldreKilde().isEmpty());
        QByteArray ukjent = uten;
        // The appended bytes form a section this reader does not know; loading must pass over it
        // and still give the same text.
        ukjent.append("\x7f\x00\x00\x00\x02xy", 7);
        const Dokument d = Dokumentformat::last(ukjent);
        QVERIFY(d.lesbar());
        QCOMPARE(d.tekst().toPlainText(), Dokumentformat::last(uten).tekst().toPlainText());
    }

    void endretTekstLagresIEgetFormat()
    {
        // A plain text blob loads as readable. Once edited, it is saved in the own format instead
        // of going back as text.
        Dokument d = Dokumentformat::last("gammel tekst");
        QTextCursor m(&d.tekst());
        m.movePosition(QTextCursor::End);
        m.insertText(QStringLiteral(" og ny"));
        const QByteArray ny = Dokumentformat::lagre(d);
        QVERIFY(Dokumentformat::erEgetFormat(ny));
        QCOMPARE(Dokumentformat::last(ny).tekst().toPlainText(), QStringLiteral("gammel tekst og ny"));
    }

    void tomBlobErTomtDokument()
    {
        // An empty blob gives an empty readable document. Unlike the text blobs in
        // fremmedeBlobber, it is saved in the own format.
        const Dokument d = Dokumentformat::last(QByteArray());
        QVERIFY(d.lesbar());
        QVERIFY(d.tekst().isEmpty());
        QVERIFY(Dokumentformat::erEgetFormat(Dokumentformat::lagre(d)));
    }
};

// QTEST_MAIN runs every private slot in turn. The moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_MAIN(TstDokumentformat)
#include "tst_dokumentformat.moc"
