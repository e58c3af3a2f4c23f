#include "documents/rtftekst.h"

#include <QtTest>

// The plain text read from documents older versions stored as RTF.
class TstRtfTekst : public QObject
{
    Q_OBJECT

private slots:
    void tekst_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("tekst");

        QTest::newRow("avsnitt og tabulator")
            << QByteArray("{\\rtf1\\ansi Navn:\\tab Ola\\par Neste linje\\par}") << QStringLiteral("Navn:\tOla\nNeste linje");
        // The row name says a document without \ansicpg is read as code page 1252.
        QTest::newRow("æøå som hex, 1252 uten \\ansicpg")
            << QByteArray("{\\rtf1\\ansi bl\\'e5b\\'e6r p\\'e5 \\'e6\\'f8\\'e5}") << QStringLiteral("blåbær på æøå");
        QTest::newRow("1252: 0x8a er Š, 0xb9 er ¹")
            << QByteArray("{\\rtf1\\ansi\\ansicpg1252 \\'8a\\'b9}") << QStringLiteral("Š¹");
        // The same two bytes expected under 1252 in the row above give different characters here,
        // which shows that \ansicpg is followed.
        QTest::newRow("1250: 0x8a er Š, 0xb9 er ą")
            << QByteArray("{\\rtf1\\ansi\\ansicpg1250 \\'8a\\'b9}") << QStringLiteral("Šą");
        // A raw 8-bit byte outside any escape is decoded with the document's code page too.
        QTest::newRow("råbytes i tegnsettet")
            << QByteArray("{\\rtf1\\ansi\\ansicpg1250 \x8a}") << QStringLiteral("Š");
        QTest::newRow("\\u med \\uc1 hopper over reserven")
            << QByteArray("{\\rtf1\\uc1 a\\u8364?b\\u-3913\\'3fc}") << QStringLiteral("a€b") + QChar(0xF0B7) + QStringLiteral("c");
        QTest::newRow("\\uc0 har ingen reserve")
            << QByteArray("{\\rtf1\\uc0 x\\u248 y}") << QStringLiteral("xøy");
        QTest::newRow("\\uc2 hopper over to, også \\'hh")
            << QByteArray("{\\rtf1\\uc2 \\u269\\'63\\'68ek}") << QStringLiteral("ček");
        QTest::newRow("\\uc gjelder bare i sin gruppe")
            << QByteArray("{\\rtf1 {\\uc0 \\u229}\\u248?}") << QStringLiteral("åø");
        QTest::newRow("nøstede grupper")
            << QByteArray("{\\rtf1 Ett {\\b to {\\i tre} fire} fem}") << QStringLiteral("Ett to tre fire fem");
        QTest::newRow("skrift, farger, stiler, info og bilde hoppes over")
            << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}{\\f1 Times;}}"
                          "{\\colortbl;\\red255\\green0\\blue0;}{\\stylesheet{\\s0 Normal;}}"
                          "{\\info{\\title Tittel}{\\author Noen}}"
                          "\\f0\\fs20 Tekst{\\pict\\pngblip 89504e47} her}")
            << QStringLiteral("Tekst her");
        QTest::newRow("\\* ukjent mål hoppes over")
            << QByteArray("{\\rtf1 a{\\*\\generator Noe {indre};}b}") << QStringLiteral("ab");
        // The CRLF and the bytes after the closing brace of the outermost group are ignored.
        QTest::newRow("det som følger den ytterste gruppen")
            << (QByteArray("{\\rtf1 ferdig}\r\n") + QByteArray("\x00\xff", 2)) << QStringLiteral("ferdig");
        // The CR LF in the source vanishes, so "y" and "z" join. \~ becomes the no-break space
        // U+00A0.
        QTest::newRow("escapede tegn og linjeskift i kilden")
            << QByteArray("{\\rtf1 \\{x\\}\\\\y\r\nz\\~w}") << QStringLiteral("{x}\\yz") + QChar(0xA0) + QStringLiteral("w");
    }
    void tekst()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, tekst);
        // Every parsing row also checks recognition.
        QVERIFY(RtfTekst::erRtf(rtf));
        QCOMPARE(RtfTekst::tekst(rtf), tekst);
    }

    void bareRtfGjenkjennes()
    {
        QVERIFY(!RtfTekst::erRtf("rtf1 uten krøllparentes"));
        QVERIFY(!RtfTekst::erRtf(" {\\rtf1 foran"));
        QVERIFY(!RtfTekst::erRtf({}));
    }
};

QTEST_MAIN(TstRtfTekst)
#include "tst_rtftekst.moc"
