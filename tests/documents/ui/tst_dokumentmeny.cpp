/*
 * Exercises Dokumentmenu, the menu bound to a Dokumentredigering editor and, through settDokument,
 * to a Dokument. Commands are looked up by their menu text through kommando and fired as QActions.
 * The data-driven test prepares text and cursor, runs the commands, and applies the same check to
 * the edited document and to a copy saved and read back through Dokumentformat. The other tests
 * switch between body, header and footer, change page settings, insert a picture file, use Tab in
 * tables, and check which commands are enabled. Each test points the editor at the body text
 * before handing the document to the menu.
 */
#include "documents/bilde.h"
#include "documents/dokument.h"
#include "documents/dokumentformat.h"
#include "documents/tabellredigering.h"
#include "documents/tekstobjekt.h"
#include "documents/ui/dokumentmeny.h"
#include "documents/ui/dokumentredigering.h"

#include <QAction>
#include <QImage>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>
#include <QtTest>

#include <functional>

using Forbered = std::function<void(Dokument &, QTextCursor &)>;
using Sjekk = std::function<bool(const Dokument &)>;
// Registering the std::function types lets them serve as QTest data columns and be read back with
// QFETCH.
Q_DECLARE_METATYPE(Forbered)
Q_DECLARE_METATYPE(Sjekk)

namespace {

// QTextCursor::charFormat gives the format of the character before the cursor, so the cursor steps
// one character into block 1 first. With "En\nTo tre" this reads the format of the "T" of the
// second line.
QTextCharFormat tegn(const QTextDocument &d)
{
    QTextCursor c(d.findBlockByNumber(1));
    c.movePosition(QTextCursor::NextCharacter);
    return c.charFormat();
}

// Only the root frame's direct children are searched: the first table found is returned, nested
// tables are not looked for, and the result is nullptr when there is none.
QTextTable *tabell(const QTextDocument &d)
{
    for (QTextFrame *r : d.rootFrame()->childFrames())
        if (auto *t = qobject_cast<QTextTable *>(r))
            return t;
    return nullptr;
}

// Finds the first occurrence of the character in the plain text and returns the format of the
// fragment that covers that position. This is the character's own stored format, not a cursor's
// view of it. An empty format is returned when no fragment covers the position.
QTextCharFormat lagretFormat(const QTextDocument &d, QChar tegn)
{
    const int p = d.toPlainText().indexOf(tegn);
    for (auto it = d.findBlock(p).begin(); !it.atEnd(); ++it)
        if (it.fragment().contains(p))
            return it.fragment().charFormat();
    return {};
}

// The caret in the first cell of a 2 x 2 table after "En".
void medTabell(Dokument &d, QTextCursor &c)
{
    // Replaces the cursor the test placed on the second line: the table goes at the end of "En",
    // block 0.
    c = QTextCursor(d.tekst().findBlockByNumber(0));
    c.movePosition(QTextCursor::EndOfBlock);
    Tabellredigering::settInn(c, 2, 2);
}

// A picture at the start of "To tre", selected.
void medBilde(Dokument &d, QTextCursor &c)
{
    QImage bilde(30, 30, QImage::Format_ARGB32);
    bilde.fill(Qt::green);
    c = QTextCursor(d.tekst().findBlockByNumber(1));
    Bilde::settInn(c, bilde);
    // "En" occupies positions 0 and 1 and its block separator is at 2, so the picture inserted at
    // the start of block 1 sits at position 3. Selecting 3 to 4 covers exactly its object
    // character.
    c.setPosition(3);
    c.setPosition(4, QTextCursor::KeepAnchor);
}

}

// The menu commands that need no dialog, on a small document, then saved
// and read again.
class TstDokumentmeny : public QObject
{
    Q_OBJECT

private slots:
    void overleverLagring_data()
    {
        // Each row has an optional preparation of document and cursor, the command texts fired in
        // order, and a check that must hold both before and after a save and reload.
        QTest::addColumn<Forbered>("forbered");
        QTest::addColumn<QStringList>("kommandoer");
        QTest::addColumn<Sjekk>("sjekk");
        // A default-constructed Forbered is empty, and overleverLagring skips calling it.
        const Forbered ingenting;
        QTest::newRow("Overstreket") << ingenting << QStringList {"Overstreket"}
                                     << Sjekk([](const Dokument &d) { return tegn(d.tekst()).fontStrikeOut(); });
        // Raised then lowered on the same text: the later command wins, so subscript is expected.
        QTest::newRow("Hevet, så senket") << ingenting << QStringList {"Hevet skrift", "Senket skrift"} << Sjekk([](const Dokument &d) {
            return tegn(d.tekst()).verticalAlignment() == QTextCharFormat::AlignSubScript;
        });
        QTest::newRow("Normal") << ingenting << QStringList {"Overstreket", "Hevet skrift", "Normal"} << Sjekk([](const Dokument &d) {
            return !tegn(d.tekst()).fontStrikeOut() && tegn(d.tekst()).verticalAlignment() == QTextCharFormat::AlignNormal;
        });
        // The check expects three blocks, with the last one breaking to a new page before it.
        QTest::newRow("Sett inn sideskift") << ingenting << QStringList {"Sett inn sideskift"} << Sjekk([](const Dokument &d) {
            return d.tekst().blockCount() == 3
                && d.tekst().lastBlock().blockFormat().pageBreakPolicy() == QTextFormat::PageBreak_AlwaysBefore;
        });
        QTest::newRow("Sideantall") << ingenting << QStringList {"Sideantall"} << Sjekk([](const Dokument &d) {
            // The page count is stored as an object replacement character, and Tekstobjekt::art
            // reads its kind from that character's stored format.
            return Tekstobjekt::art(lagretFormat(d.tekst(), QChar::ObjectReplacementCharacter)) == Tekstobjekt::Art::Sideantall;
        });
        // From the first cell of the 2 x 2 table, one row is added (3 rows), and the merge must
        // leave cell (0,0) spanning both columns.
        QTest::newRow("Sett inn rad, Slå sammen celler") << Forbered(medTabell) << QStringList {"Sett inn rad", "Slå sammen celler"}
                                                         << Sjekk([](const Dokument &d) {
                                                                const QTextTable *t = tabell(d.tekst());
                                                                return t && t->rows() == 3 && t->cellAt(0, 0).columnSpan() == 2;
                                                            });
        // Only the top border of the caret's cell goes off: its bottom border and the top of the
        // neighbouring cell must stay above 0.
        QTest::newRow("Toppkant av") << Forbered(medTabell) << QStringList {"Toppkant"} << Sjekk([](const Dokument &d) {
            const QTextTable *t = tabell(d.tekst());
            QTextCursor forste = t->cellAt(0, 0).firstCursorPosition();
            QTextCursor andre = t->cellAt(0, 1).firstCursorPosition();
            return Tabellredigering::kant(forste, Tabellredigering::Side::Topp) == 0
                && Tabellredigering::kant(forste, Tabellredigering::Side::Bunn) > 0
                && Tabellredigering::kant(andre, Tabellredigering::Side::Topp) > 0;
        });
        QTest::newRow("Fjern kolonne") << Forbered(medTabell) << QStringList {"Fjern kolonne"} << Sjekk([](const Dokument &d) {
            const QTextTable *t = tabell(d.tekst());
            // After the removal the single remaining column must carry a width constraint with raw
            // value 100.
            return t && t->columns() == 1 && t->format().columnWidthConstraints().value(0).rawValue() == 100;
        });
        QTest::newRow("Til avsnitt") << Forbered(medBilde) << QStringList {"Til avsnitt (omkranset høyre/venstre)"} << Sjekk([](const Dokument &d) {
            return Bilde::plassering(d.tekst(), lagretFormat(d.tekst(), QChar::ObjectReplacementCharacter))
                == Bilde::Plassering::AvsnittVenstre;
        });
        // The selected second line becomes bold and red, and a bold red "x" goes at the start of
        // the first line. The check also requires that "x" to lose its colour, although it lies
        // outside the selection.
        QTest::newRow("Fjern formatering") << Forbered([](Dokument &d, QTextCursor &c) {
            QTextCharFormat fet;
            fet.setFontWeight(QFont::Bold);
            fet.setForeground(Qt::red);
            c.mergeCharFormat(fet);
            QTextCursor(d.tekst().findBlockByNumber(0)).insertText(QStringLiteral("x"), fet);
        }) << QStringList {"Fjern formatering"} << Sjekk([](const Dokument &d) {
            QTextCursor forste(d.tekst().begin());
            forste.movePosition(QTextCursor::NextCharacter);
            return tegn(d.tekst()).fontWeight() != QFont::Bold && forste.charFormat().foreground().style() == Qt::NoBrush;
        });
    }
    void overleverLagring()
    {
        QFETCH(Forbered, forbered);
        QFETCH(QStringList, kommandoer);
        QFETCH(Sjekk, sjekk);
        Dokument dokument;
        // Every case starts from two lines, and the cursor then selects all of "To tre", which is
        // the text the character commands act on and the text tegn reads.
        dokument.tekst().setPlainText(QStringLiteral("En\nTo tre"));
        Dokumentredigering redigering;
        redigering.setDocument(&dokument.tekst());
        Dokumentmeny meny(redigering);
        meny.settDokument(&dokument);
        QTextCursor c(dokument.tekst().findBlockByNumber(1));
        c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        if (forbered)
            forbered(dokument, c);
        redigering.setTextCursor(c);
        // Marking the document unchanged after preparation means that endret() afterwards proves
        // the commands themselves changed it.
        dokument.settUendret();
        for (const QString &k : kommandoer) {
            QAction *a = meny.kommando(k);
            // A command that is not found, or is disabled, fails with its own name in the message.
            QVERIFY2(a, qPrintable(k));
            QVERIFY2(a->isEnabled(), qPrintable(k));
            a->trigger();
        }
        QVERIFY(dokument.endret());
        QVERIFY(sjekk(dokument));
        // The second check runs on a freshly loaded copy, so each formatting change must survive
        // the stored format.
        QVERIFY(sjekk(Dokumentformat::last(Dokumentformat::lagre(dokument))));
    }

    // "Topptekst" and "Bunntekst" put the header or footer in the editor;
    // what is typed there is stored with them. "Dokument" goes back.
    void toppOgBunntekst()
    {
        Dokument dokument;
        dokument.tekst().setPlainText(QStringLiteral("Brødtekst"));
        Dokumentredigering redigering;
        redigering.setDocument(&dokument.tekst());
        Dokumentmeny meny(redigering);
        meny.settDokument(&dokument);
        // delValgt is counted across the Bunntekst, Topptekst and Dokument triggers, and 3 signals
        // are expected, one per switch.
        QSignalSpy valgt(&meny, &Dokumentmeny::delValgt);

        meny.kommando(QStringLiteral("Bunntekst"))->trigger();
        QCOMPARE(redigering.document(), &dokument.bunntekst());
        QVERIFY(meny.kommando(QStringLiteral("Bunntekst"))->isChecked());
        QTest::keyClicks(&redigering, QStringLiteral("Side "));
        // The page number field is a single object character after "Side ". It appears in the
        // reloaded footer's plain text.
        meny.kommando(QStringLiteral("Sidenummer"))->trigger();
        meny.kommando(QStringLiteral("Topptekst"))->trigger();
        QCOMPARE(redigering.document(), &dokument.topptekst());
        QTest::keyClicks(&redigering, QStringLiteral("Brev"));
        meny.kommando(QStringLiteral("Dokument"))->trigger();
        QCOMPARE(redigering.document(), &dokument.tekst());
        QCOMPARE(valgt.size(), 3);

        const Dokument lest = Dokumentformat::last(Dokumentformat::lagre(dokument));
        QCOMPARE(lest.topptekst().toPlainText(), QStringLiteral("Brev"));
        QCOMPARE(lest.bunntekst().toPlainText(), QStringLiteral("Side ") + QChar(QChar::ObjectReplacementCharacter));
        QCOMPARE(lest.tekst().toPlainText(), QStringLiteral("Brødtekst"));

        // A new document shows its body again.
        Dokument annet;
        // The menu is left on the header before another document is set. settDokument must return
        // it to the body part and check the Dokument action.
        meny.kommando(QStringLiteral("Topptekst"))->trigger();
        redigering.setDocument(&annet.tekst());
        meny.settDokument(&annet);
        QCOMPARE(meny.del(), Dokumentmeny::Del::Dokument);
        QVERIFY(meny.kommando(QStringLiteral("Dokument"))->isChecked());
    }

    // The page settings are part of the document: a change marks it changed.
    void sideoppsettEndrerDokumentet()
    {
        Dokument dokument;
        Dokumentredigering redigering;
        redigering.setDocument(&dokument.tekst());
        Dokumentmeny meny(redigering);
        meny.settDokument(&dokument);
        QSignalSpy endret(&meny, &Dokumentmeny::sideEndret);
        Sideoppsett s = dokument.sideoppsett();
        // Passing the unchanged settings neither marks the document changed nor counts toward the
        // single sideEndret signal expected later.
        meny.settSideoppsett(s);
        QVERIFY(!dokument.endret());
        s.liggende = true;
        s.margTopp = 1440;
        meny.settSideoppsett(s);
        QVERIFY(dokument.endret());
        QCOMPARE(endret.size(), 1);
        // The changed orientation and margin must come back equal after a save and reload.
        QCOMPARE(Dokumentformat::last(Dokumentformat::lagre(dokument)).sideoppsett(), s);
    }

    // A picture from a file goes into the document; a file that is no
    // picture is refused.
    void bildeFraFil()
    {
        QTemporaryDir mappe;
        const QString fil = mappe.filePath(QStringLiteral("bilde.png"));
        QImage bilde(20, 10, QImage::Format_RGB32);
        bilde.fill(Qt::red);
        QVERIFY(bilde.save(fil));
        Dokument dokument;
        Dokumentredigering redigering;
        redigering.setDocument(&dokument.tekst());
        Dokumentmeny meny(redigering);
        meny.settDokument(&dokument);
        // A PNG really written to a temporary folder is inserted, and with the picture at the
        // cursor the picture commands become enabled.
        QVERIFY(meny.settInnBilde(fil));
        QVERIFY(Bilde::ved(redigering.textCursor()));
        QVERIFY(meny.kommando(QStringLiteral("Størrelse på bilde"))->isEnabled());
        QVERIFY(meny.kommando(QStringLiteral("Som tekst"))->isEnabled());
    }

    // Tab walks the cells of a table and adds a row after the last one;
    // Shift+Tab walks back. Outside a table Tab is a tab.
    void tabITabell()
    {
        Dokument dokument;
        dokument.tekst().setPlainText(QStringLiteral("En"));
        Dokumentredigering redigering;
        redigering.setDocument(&dokument.tekst());
        QTextCursor c(&dokument.tekst());
        c.movePosition(QTextCursor::End);
        // A 1 x 2 table after "En". Tab from its last cell must add a second row.
        QTextTable *t = Tabellredigering::settInn(c, 1, 2);
        redigering.setTextCursor(c);
        QTest::keyClicks(&redigering, QStringLiteral("a"));
        QTest::keyClick(&redigering, Qt::Key_Tab);
        QTest::keyClicks(&redigering, QStringLiteral("b"));
        QTest::keyClick(&redigering, Qt::Key_Tab);
        QCOMPARE(t->rows(), 2);
        QTest::keyClicks(&redigering, QStringLiteral("c"));
        // Shift+Tab goes back to the previous cell and selects its content, so typing "B" replaces
        // "b".
        QTest::keyClick(&redigering, Qt::Key_Backtab);
        QCOMPARE(redigering.textCursor().selectedText(), QStringLiteral("b"));
        QTest::keyClicks(&redigering, QStringLiteral("B"));
        QCOMPARE(t->cellAt(0, 0).firstCursorPosition().block().text(), QStringLiteral("a"));
        QCOMPARE(t->cellAt(0, 1).firstCursorPosition().block().text(), QStringLiteral("B"));
        QCOMPARE(t->cellAt(1, 0).firstCursorPosition().block().text(), QStringLiteral("c"));
        // At the document start, outside the table, Tab inserts a tab character into "En".
        redigering.moveCursor(QTextCursor::Start);
        QTest::keyClick(&redigering, Qt::Key_Tab);
        QCOMPARE(dokument.tekst().begin().text(), QStringLiteral("\tEn"));
    }

    // What the text's state does not allow is not offered: protected text
    // takes no formatting, table commands wait for a table, and what the
    // layout cannot do is shown disabled with the reason.
    void tilgjengelighet()
    {
        Dokument dokument;
        dokument.tekst().setPlainText(QStringLiteral("En"));
        Dokumentredigering redigering;
        redigering.setDocument(&dokument.tekst());
        Dokumentmeny meny(redigering);
        meny.settDokument(&dokument);
        QVERIFY(meny.kommando(QStringLiteral("Overstreket"))->isEnabled());
        // Without a table or picture at the cursor, the table and picture commands are disabled.
        QVERIFY(!meny.kommando(QStringLiteral("Sett inn rad"))->isEnabled());
        QVERIFY(!meny.kommando(QStringLiteral("Som tekst"))->isEnabled());
        for (const QString &k : {QStringLiteral("Under tekst"), QStringLiteral("Til side (ikke omkranset)"),
                                 QStringLiteral("Til side (omkranset høyre/venstre))")}) {
            // Layout commands the document cannot do stay visible but disabled, with a tooltip
            // starting "Ikke tilgjengelig".
            QVERIFY2(!meny.kommando(k)->isEnabled(), qPrintable(k));
            QVERIFY2(meny.kommando(k)->toolTip().startsWith(QStringLiteral("Ikke tilgjengelig")), qPrintable(k));
        }
        // In protected text, formatting and editing commands are disabled after oppdater, while
        // search and the header switch stay enabled.
        redigering.settBeskyttet(true);
        meny.oppdater();
        for (const QString &k : {QStringLiteral("Overstreket"), QStringLiteral("Tabell"), QStringLiteral("Marger"),
                                 QStringLiteral("Sidenummer"), QStringLiteral("Erstatt")})
            QVERIFY2(!meny.kommando(k)->isEnabled(), qPrintable(k));
        QVERIFY(meny.kommando(QStringLiteral("Søk"))->isEnabled());
        QVERIFY(meny.kommando(QStringLiteral("Topptekst"))->isEnabled());
        // With no document set, even the header switch is disabled.
        meny.settDokument(nullptr);
        QVERIFY(!meny.kommando(QStringLiteral("Topptekst"))->isEnabled());
    }
};

QTEST_MAIN(TstDokumentmeny)
#include "tst_dokumentmeny.moc"
