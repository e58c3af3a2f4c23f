/*
 * Drives the commands of Redigeringskommandoer against a Dokumentredigering as a user would:
 * through triggered actions, typed keys and the clipboard. The data-driven test selects the second
 * paragraph, triggers a row's commands in order and runs the row's check twice. It checks once on
 * the live document and once on a copy saved with Dokumentformat::lagre and read back with last.
 * Further tests cover the font-size list, which commands stay enabled for protected and read-only
 * text, and which character formats a paste keeps.
 */
#include "documents/dokument.h"
#include "documents/dokumentformat.h"
#include "documents/flettefelt.h"
#include "documents/ui/dokumentredigering.h"
#include "documents/ui/redigeringskommandoer.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <QtTest>

#include <functional>

using Sjekk = std::function<bool(const QTextDocument &)>;
// Registers the check type with the meta-type system, so it can be a QTest data column and be
// fetched with QFETCH.
Q_DECLARE_METATYPE(Sjekk)

namespace {

// The first character of the second paragraph ("To tre").
QTextCharFormat tegn(const QTextDocument &d)
{
    // A cursor's charFormat is the format of the character before it. The cursor therefore steps
    // one character into the block to read the first character's format.
    QTextCursor c(d.findBlockByNumber(1));
    c.movePosition(QTextCursor::NextCharacter);
    return c.charFormat();
}

QTextBlock blokk(const QTextDocument &d) { return d.findBlockByNumber(1); }

}

// Each editing command on the second paragraph of a small document, then
// the document saved and read again: the change is still there.
class TstRedigeringskommandoer : public QObject
{
    Q_OBJECT

private slots:
    // Each row names the actions to trigger in order and a check on the result. Toggles are tested
    // by applying them twice, and two indents followed by one decrease must leave indent 1. For
    // copy and two pastes, the first paste replaces the selected "To tre" with itself and the
    // second adds it again at the caret, giving "To treTo tre".
    void overleverLagring_data()
    {
        QTest::addColumn<QStringList>("kommandoer");
        QTest::addColumn<Sjekk>("sjekk");
        QTest::newRow("Fet") << QStringList {QStringLiteral("Fet")}
                             << Sjekk([](const QTextDocument &d) { return tegn(d).fontWeight() == QFont::Bold; });
        QTest::newRow("Kursiv") << QStringList {QStringLiteral("Kursiv")}
                                << Sjekk([](const QTextDocument &d) { return tegn(d).fontItalic(); });
        QTest::newRow("Understreket") << QStringList {QStringLiteral("Understreket")}
                                      << Sjekk([](const QTextDocument &d) { return tegn(d).fontUnderline(); });
        QTest::newRow("Fet to ganger") << QStringList {QStringLiteral("Fet"), QStringLiteral("Fet")}
                                       << Sjekk([](const QTextDocument &d) { return tegn(d).fontWeight() != QFont::Bold; });
        QTest::newRow("Sentrert") << QStringList {QStringLiteral("Sentrert")} << Sjekk([](const QTextDocument &d) {
            return blokk(d).blockFormat().alignment() & Qt::AlignHCenter;
        });
        QTest::newRow("Høyrejustert") << QStringList {QStringLiteral("Høyrejustert")} << Sjekk([](const QTextDocument &d) {
            return blokk(d).blockFormat().alignment() & Qt::AlignRight;
        });
        QTest::newRow("Punktliste") << QStringList {QStringLiteral("Punktliste")} << Sjekk([](const QTextDocument &d) {
            // The first paragraph must stay outside the list, so only the selected paragraph is
            // listed.
            return blokk(d).textList() && blokk(d).textList()->format().style() == QTextListFormat::ListDisc
                && !d.findBlockByNumber(0).textList();
        });
        QTest::newRow("Nummerliste") << QStringList {QStringLiteral("Nummerliste")} << Sjekk([](const QTextDocument &d) {
            return blokk(d).textList() && blokk(d).textList()->format().style() == QTextListFormat::ListDecimal;
        });
        QTest::newRow("Punktliste av igjen") << QStringList {QStringLiteral("Punktliste"), QStringLiteral("Punktliste")}
                                             << Sjekk([](const QTextDocument &d) { return !blokk(d).textList(); });
        QTest::newRow("Øk innrykk to ganger, minsk en") << QStringList {QStringLiteral("Øk innrykk"), QStringLiteral("Øk innrykk"),
                                                                        QStringLiteral("Minsk innrykk")}
                                                        << Sjekk([](const QTextDocument &d) { return blokk(d).blockFormat().indent() == 1; });
        // Cutting all of the second paragraph leaves that paragraph empty, so the plain text ends
        // in the newline.
        QTest::newRow("Klipp ut") << QStringList {QStringLiteral("Klipp ut")}
                                  << Sjekk([](const QTextDocument &d) { return d.toPlainText() == QStringLiteral("En\n"); });
        QTest::newRow("Klipp ut, angre") << QStringList {QStringLiteral("Klipp ut"), QStringLiteral("Angre")}
                                         << Sjekk([](const QTextDocument &d) { return d.toPlainText() == QStringLiteral("En\nTo tre"); });
        QTest::newRow("Klipp ut, angre, gjenta")
            << QStringList {QStringLiteral("Klipp ut"), QStringLiteral("Angre"), QStringLiteral("Gjenta")}
            << Sjekk([](const QTextDocument &d) { return d.toPlainText() == QStringLiteral("En\n"); });
        QTest::newRow("Kopier, lim inn")
            << QStringList {QStringLiteral("Kopier"), QStringLiteral("Lim inn"), QStringLiteral("Lim inn")}
            << Sjekk([](const QTextDocument &d) { return d.toPlainText() == QStringLiteral("En\nTo treTo tre"); });
    }
    void overleverLagring()
    {
        QFETCH(QStringList, kommandoer);
        QFETCH(Sjekk, sjekk);
        Dokument dokument;
        dokument.tekst().setPlainText(QStringLiteral("En\nTo tre"));
        Dokumentredigering redigering;
        redigering.setDocument(&dokument.tekst());
        Redigeringskommandoer linje(redigering);
        QTextCursor c(dokument.tekst().findBlockByNumber(1));
        // The anchor stays at the start of the second paragraph and the cursor moves to its end,
        // so every command acts on all of "To tre".
        c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        redigering.setTextCursor(c);
        for (const QString &k : kommandoer) {
            QAction *a = linje.kommando(k);
            // The command name goes into the failure message, so a command that is absent or
            // disabled is named.
            QVERIFY2(a, qPrintable(k));
            QVERIFY2(a->isEnabled(), qPrintable(k));
            a->trigger();
        }
        QVERIFY(sjekk(dokument.tekst()));
        // Saving and loading must keep the change, so the same check runs again on the copy.
        const Dokument lest = Dokumentformat::last(Dokumentformat::lagre(dokument));
        QVERIFY(sjekk(lest.tekst()));
    }

    // The size list: a number typed is applied (and survives saving),
    // anything else gives 10; the list shows the caret's size rounded.
    void skriftstorrelse_data()
    {
        QTest::addColumn<QString>("skrevet");
        QTest::addColumn<double>("storrelse");
        QTest::newRow("tall") << QStringLiteral("14") << 14.0;
        QTest::newRow("desimal") << QStringLiteral("11.5") << 11.5;
        QTest::newRow("bokstaver avvises") << QStringLiteral("abc") << 10.0;
        QTest::newRow("bare punktum") << QStringLiteral(".") << 10.0;
    }
    void skriftstorrelse()
    {
        QFETCH(QString, skrevet);
        QFETCH(double, storrelse);
        Dokument dokument;
        dokument.tekst().setPlainText(QStringLiteral("En\nTo tre"));
        Dokumentredigering redigering;
        redigering.setDocument(&dokument.tekst());
        Redigeringskommandoer linje(redigering);
        QTextCursor c(dokument.tekst().findBlockByNumber(1));
        c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        redigering.setTextCursor(c);
        QComboBox *liste = linje.storrelser();
        // Clearing first makes the typed text the whole entry, rather than an addition to the size
        // shown.
        liste->lineEdit()->clear();
        QTest::keyClicks(liste->lineEdit(), skrevet);
        QTest::keyClick(liste->lineEdit(), Qt::Key_Return);
        // Rejected input, such as letters or a lone point, must leave size 10 on the text.
        QCOMPARE(tegn(dokument.tekst()).fontPointSize(), storrelse);
        QCOMPARE(tegn(Dokumentformat::last(Dokumentformat::lagre(dokument)).tekst()).fontPointSize(), storrelse);
        // Moved back onto the text, the list shows its size rounded.
        c.setPosition(c.position() - 1);
        // Moving the cursor one character back collapses the selection and puts the caret inside
        // the text. There the list must show the size rounded: 11.5 shows as 12, and 14 as 14.
        redigering.setTextCursor(c);
        QCOMPARE(liste->currentText(), QString::number(qRound(storrelse)));
    }

    // A read-only text offers no command that changes it; a protected form
    // none that formats, since only its fields may change.
    void tilstand()
    {
        QTextDocument d;
        d.setPlainText(QStringLiteral("Tekst"));
        Dokumentredigering redigering;
        redigering.setDocument(&d);
        Redigeringskommandoer linje(redigering);
        QVERIFY(linje.kommando(QStringLiteral("Fet"))->isEnabled());
        redigering.settBeskyttet(true);
        // The test calls oppdater after each state change before reading which commands are
        // enabled.
        linje.oppdater();
        QVERIFY(!linje.kommando(QStringLiteral("Fet"))->isEnabled());
        QVERIFY(!linje.kommando(QStringLiteral("Nummerliste"))->isEnabled());
        QVERIFY(linje.kommando(QStringLiteral("Lim inn"))->isEnabled());
        redigering.setReadOnly(true);
        linje.oppdater();
        QVERIFY(!linje.kommando(QStringLiteral("Lim inn"))->isEnabled());
        QVERIFY(!linje.kommando(QStringLiteral("Klipp ut"))->isEnabled());
        QVERIFY(linje.kommando(QStringLiteral("Kopier"))->isEnabled());
    }

    // Pasting keeps bold, italic and underline and loses colour and size.
    void limInnFiltrerer()
    {
        QTextDocument d;
        Dokumentredigering redigering;
        redigering.setDocument(&d);
        // The clipboard takes ownership of the QMimeData, so it is not deleted here.
        auto *data = new QMimeData;
        data->setHtml(QStringLiteral("<p><span style=\"color:#ff0000; font-size:14pt; font-weight:700; font-style:italic\">"
                                     "Rød</span> vanlig</p>"));
        data->setText(QStringLiteral("Rød vanlig"));
        QApplication::clipboard()->setMimeData(data);
        redigering.paste();
        QCOMPARE(d.toPlainText(), QStringLiteral("Rød vanlig"));
        QTextCursor c(&d);
        // Position 1 is inside the pasted span, so charFormat gives that span's formatting.
        c.setPosition(1);
        const QTextCharFormat f = c.charFormat();
        QCOMPARE(f.fontWeight(), int(QFont::Bold));
        QVERIFY(f.fontItalic());
        // Colour and size must be absent as properties, not merely equal to a default.
        QVERIFY(!f.hasProperty(QTextFormat::ForegroundBrush));
        QVERIFY(!f.hasProperty(QTextFormat::FontPointSize));
    }
};

// QTEST_MAIN starts a QApplication, which the editor widget and the clipboard need.
QTEST_MAIN(TstRedigeringskommandoer)
#include "tst_redigeringskommandoer.moc"
