/*
 * Tests the document helpers for saving under a file type, opening external files, editing links,
 * and search and replace. The save tests build one letter containing a merge field, bold text and
 * a footer. They write it into a temporary directory under each file ending and check its leading
 * bytes and content. Only the own format is read back, to confirm that the field and the footer
 * survive. The open tests write raw bytes to a file and expect either a readable document with
 * matching plain text or a null document plus a message. The link and search tests work directly
 * on a QTextDocument.
 */
#include "documents/dokument.h"
#include "documents/dokumentformat.h"
#include "documents/eksterntdokument.h"
#include "documents/flettefelt.h"
#include "documents/lenke.h"
#include "documents/sok.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QtTest>

namespace {

// A file that cannot be opened gives an empty array, so the caller's startsWith or contains check
// fails instead of reading garbage.
QByteArray les(const QString &fil)
{
    QFile f(fil);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void skriv(const QString &fil, const QByteArray &innhold)
{
    QFile f(fil);
    // On failure QVERIFY returns only from this helper, so the calling test goes on and fails
    // later when the file is opened.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(innhold);
}

// "Kjære " + a merge field + ", **velkommen**." with a footer.
Dokument brev()
{
    Dokument d;
    QTextCursor c(&d.tekst());
    c.insertText(QStringLiteral("Kjære "));
    // The field is inserted after the six characters of "Kjære ", so it starts at index 6. A
    // cursor at position 7 then reports the format of index 6, which is the field's first
    // character.
    Flettefelt::settInn(c, {0, "Fornavn", "Kari", Flettefelt::Flettet, 0});
    // An explicit empty format keeps this text from inheriting the merge field's character format.
    c.insertText(QStringLiteral(", "), QTextCharFormat());
    QTextCharFormat fet;
    fet.setFontWeight(QFont::Bold);
    c.insertText(QStringLiteral("velkommen"), fet);
    c.insertText(QStringLiteral("."), QTextCharFormat());
    d.bunntekst().setPlainText(QStringLiteral("Vekra"));
    return d;
}

}

class TstEksterntdokument : public QObject
{
    Q_OBJECT

private slots:
    // Saved in the kind the file's ending names; only ours keeps the merge
    // field (and the footer).
    void lagreSom_data()
    {
        QTest::addColumn<QString>("fil");
        QTest::addColumn<QByteArray>("begynner");
        QTest::addColumn<QByteArray>("inneholder");
        QTest::addColumn<bool>("beholder");
        QTest::newRow("eget") << "brev.vtd" << QByteArray(Dokumentformat::Signatur) << QByteArray() << true;
        // An ending that is not recognised falls back to the own format, so the file still starts
        // with the signature and keeps the field.
        QTest::newRow("ukjent ending er eget") << "brev.dok" << QByteArray(Dokumentformat::Signatur) << QByteArray() << true;
        // ODF is a zip container, which explains the "PK" header and the content.xml entry name
        // inside it.
        QTest::newRow("ODF") << "brev.odt" << QByteArray("PK") << QByteArray("content.xml") << false;
        // The ending is written in upper case, so choosing HTML must not depend on the case of the
        // ending.
        QTest::newRow("HTML") << "brev.HTML" << QByteArray("<!DOCTYPE HTML") << QByteArray("velkommen</span>") << false;
        // An empty inneholder always satisfies contains(), so only the header is checked for PDF.
        QTest::newRow("PDF") << "brev.pdf" << QByteArray("%PDF") << QByteArray() << false;
    }
    void lagreSom()
    {
        QFETCH(QString, fil);
        QFETCH(QByteArray, begynner);
        QFETCH(QByteArray, inneholder);
        QFETCH(bool, beholder);
        QTemporaryDir mappe;
        const QString sti = mappe.filePath(fil);
        // Checks the per-type decision through filtype on the path, apart from the save itself.
        QCOMPARE(Eksterntdokument::beholderFlettefelt(Eksterntdokument::filtype(sti)), beholder);
        // An empty string means the save worked; otherwise lagreSom returns a message, as
        // lagreSomFeil shows.
        QCOMPARE(Eksterntdokument::lagreSom(brev(), sti), QString());
        const QByteArray innhold = les(sti);
        // On failure, prints the first 40 bytes so the wrong header can be seen.
        QVERIFY2(innhold.startsWith(begynner), innhold.left(40).constData());
        QVERIFY(innhold.contains(inneholder));
        if (beholder) {
            const Dokument lest = Dokumentformat::last(innhold);
            QCOMPARE(lest.bunntekst().toPlainText(), QStringLiteral("Vekra"));
            QTextCursor c(lest.tekst().begin());
            // Position 7 reports the format of index 6, the merge field's first character, which
            // must still carry field data after the round trip.
            c.setPosition(7);
            QVERIFY(Flettefelt::fra(c.charFormat()).has_value());
        }
    }

    void lagreSomFeil()
    {
        // The parent directory does not exist, so the write fails and a message comes back instead
        // of an empty string.
        const QString feil = Eksterntdokument::lagreSom(brev(), QStringLiteral("/finnes/ikke/brev.html"));
        QVERIFY(feil.startsWith(QStringLiteral("Kan ikke skrive filen")));
    }

    // Ours, HTML, Markdown, text and RTF open; what cannot be read gives a
    // message and no document.
    void apne_data()
    {
        QTest::addColumn<QString>("fil");
        QTest::addColumn<QByteArray>("innhold");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<bool>("fet");
        Dokument eget;
        eget.tekst().setPlainText(QStringLiteral("Eget format"));
        // The bytes come from Dokumentformat::lagre, so opening this row is a full save-and-load
        // round trip.
        QTest::newRow("eget") << "a.vtd" << Dokumentformat::lagre(eget) << "Eget format" << false;
        QTest::newRow("HTML") << "a.htm" << QByteArray("<p>Hei <b>på</b> deg</p>") << "Hei på deg" << true;
        QTest::newRow("Markdown") << "a.md" << QByteArray("Hei **på** deg\n") << "Hei på deg" << true;
        // A CRLF pair must turn into a single newline in the plain text.
        QTest::newRow("tekst") << "a.txt" << QByteArray("Linje 1\r\nLinje 2") << "Linje 1\nLinje 2" << false;
        QTest::newRow("RTF") << "a.rtf" << QByteArray("{\\rtf1\\ansi Hei p\\'e5 deg\\par}") << "Hei på deg" << false;
        // An empty expected text marks the rows that must fail: three control bytes under an
        // unknown ending, and a zip header under the ODF ending.
        QTest::newRow("binært") << "a.bin" << QByteArray("\x01\x02\x03", 3) << QString() << false;
        QTest::newRow("ODF åpnes ikke") << "a.odt" << QByteArray("PK\x03\x04") << QString() << false;
    }
    void apne()
    {
        QFETCH(QString, fil);
        QFETCH(QByteArray, innhold);
        QFETCH(QString, tekst);
        QFETCH(bool, fet);
        QTemporaryDir mappe;
        skriv(mappe.filePath(fil), innhold);
        const Eksterntdokument::Apnet apnet = Eksterntdokument::apne(mappe.filePath(fil));
        if (tekst.isEmpty()) {
            QVERIFY(!apnet.dokument);
            QVERIFY(!apnet.melding.isEmpty());
            return;
        }
        QVERIFY2(apnet.dokument, qPrintable(apnet.melding));
        QVERIFY(apnet.dokument->lesbar());
        // trimmed() removes the line breaks that some importers add around the text.
        QCOMPARE(apnet.dokument->tekst().toPlainText().trimmed(), tekst);
        if (fet) {
            QTextCursor c(apnet.dokument->tekst().begin());
            // Position 5 reports the format of index 4, the "p" that begins the bold word in the
            // HTML and Markdown rows.
            c.setPosition(5);
            QCOMPARE(c.charFormat().fontWeight(), int(QFont::Bold));
        }
        // Saved, it is a document of ours.
        QVERIFY(Dokumentformat::erEgetFormat(Dokumentformat::lagre(*apnet.dokument)));
    }

    // A link made, edited and taken away again; clicking opens the address
    // or, without one, the text.
    void lenke()
    {
        QTextDocument d;
        d.setPlainText(QStringLiteral("Se nav for mer."));
        QTextCursor c(&d);
        c.setPosition(3);
        // Selects indices 3 to 6, the three-letter word after "Se ".
        c.setPosition(6, QTextCursor::KeepAnchor);
        // ved on a selection gives the selected text even where no link exists yet.
        QCOMPARE(Lenke::ved(c).tekst, QStringLiteral("nav"));
        // sett replaces the selected text with the link text; both words are three letters long,
        // so the positions after them do not move.
        Lenke::sett(c, {QStringLiteral("NAV"), QStringLiteral("https://www.nav.no")});
        QCOMPARE(d.toPlainText(), QStringLiteral("Se NAV for mer."));

        QTextCursor inni(&d);
        // A bare caret inside the link, with no selection, must still find the whole link, its
        // text and its address.
        inni.setPosition(4);
        const Lenke::Innhold funnet = Lenke::ved(inni);
        QCOMPARE(funnet.tekst, QStringLiteral("NAV"));
        QCOMPARE(funnet.adresse, QStringLiteral("https://www.nav.no"));
        QCOMPARE(Lenke::mal(funnet), QStringLiteral("https://www.nav.no"));
        // With an empty address, mal gives the link text instead.
        QCOMPARE(Lenke::mal({QStringLiteral("c:/brev.pdf"), {}}), QStringLiteral("c:/brev.pdf"));

        // Typing after the link is plain text.
        c.insertText(QStringLiteral("!"));
        // The cursor is still at the end of the link, and text inserted there must not carry the
        // anchor format.
        QVERIFY(!c.charFormat().isAnchor());

        // sett from a caret inside the link replaces the whole link, while the "!" after it stays.
        Lenke::sett(inni, {QStringLiteral("NAV-kontoret"), QStringLiteral("https://nav.no/kontor")});
        QCOMPARE(d.toPlainText(), QStringLiteral("Se NAV-kontoret! for mer."));
        inni.setPosition(5);
        QCOMPARE(Lenke::ved(inni).adresse, QStringLiteral("https://nav.no/kontor"));
        // An empty address takes the link away and leaves plain text without an anchor format.
        Lenke::sett(inni, {QStringLiteral("NAV"), QString()});
        inni.setPosition(4);
        QVERIFY(Lenke::ved(inni).adresse.isEmpty());
        QVERIFY(!inni.charFormat().isAnchor());
    }

    void sok_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<bool>("skillStore");
        QTest::addColumn<int>("antall");
        QTest::addColumn<QString>("etter");
        // Without case matching, "Mål", "mål" and the start of "måltall" all match, which gives
        // three replacements.
        QTest::newRow("uten store/små") << "mål" << false << 3 << "Et MÅL. Et MÅL og et MÅLtall.";
        // With case matching, only the capitalised first word matches.
        QTest::newRow("med store/små") << "Mål" << true << 1 << "Et MÅL. Et mål og et måltall.";
        QTest::newRow("ingen treff") << "sak" << false << 0 << "Et Mål. Et mål og et måltall.";
        // An empty search string finds nothing and replaces nothing.
        QTest::newRow("tomt") << "" << false << 0 << "Et Mål. Et mål og et måltall.";
    }
    void sok()
    {
        QFETCH(QString, tekst);
        QFETCH(bool, skillStore);
        QFETCH(int, antall);
        QFETCH(QString, etter);
        QTextDocument d;
        d.setPlainText(QStringLiteral("Et Mål. Et mål og et måltall."));
        // Finding goes round to the start when nothing is below the caret.
        QTextCursor slutt(&d);
        // The caret is at the very end, so finn can only succeed by wrapping round to the start.
        slutt.movePosition(QTextCursor::End);
        const QTextCursor treff = Sok::finn(d, slutt, tekst, skillStore);
        // A null cursor means no match was found.
        QCOMPARE(treff.isNull(), antall == 0);
        if (antall > 0)
            QCOMPARE(treff.selectedText().compare(tekst, Qt::CaseInsensitive), 0);
        // erstattAlle returns the number of replacements it made.
        QCOMPARE(Sok::erstattAlle(d, tekst, QStringLiteral("MÅL"), skillStore), antall);
        QCOMPARE(d.toPlainText(), etter);
        // One step undoes every replacement.
        if (antall > 0) {
            // A single undo restores the original text, so all replacements must be grouped into
            // one edit block.
            d.undo();
            QCOMPARE(d.toPlainText(), QStringLiteral("Et Mål. Et mål og et måltall."));
        }
    }
};

QTEST_MAIN(TstEksterntdokument)
#include "tst_eksterntdokument.moc"
