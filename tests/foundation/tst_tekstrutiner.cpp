/*
 * Table-driven checks of the text helpers. Each _data slot lists inputs with expected results, and
 * the matching slot fetches one row and compares. They cover person-number checking, mapping file
 * names to icon numbers, building history lines, counting occurrences of a part and recognising
 * country codes. The rows focus on empty input, letter case, blanks and length limits.
 */
#include "foundation/filtype.h"
#include "foundation/personnummer.h"
#include "foundation/tekstrutiner.h"

#include <QtTest>

class TestTekstrutiner : public QObject
{
    Q_OBJECT

private slots:
    void sjekkPersonNr_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<bool>("gyldig");
        QTest::newRow("valid") << QStringLiteral("15038545660") << true;
        QTest::newRow("valid other") << QStringLiteral("31129998787") << true;
        // Text after the eleven digits is expected to be accepted. A blank before or among the
        // digits is not.
        QTest::newRow("text after eleven digits") << QStringLiteral("15038545660 x") << true;
        QTest::newRow("first sum leaves 1 (2032 rule)") << QStringLiteral("15038500055") << true;
        QTest::newRow("first sum leaves 4") << QStringLiteral("15038500160") << false;
        QTest::newRow("second check digit wrong") << QStringLiteral("15038545661") << false;
        QTest::newRow("first check digit wrong") << QStringLiteral("15038545650") << false;
        QTest::newRow("digit swapped") << QStringLiteral("51038545660") << false;
        QTest::newRow("letter") << QStringLiteral("15038A45660") << false;
        QTest::newRow("blank inside") << QStringLiteral("150385 45660") << false;
        QTest::newRow("ten digits") << QStringLiteral("1503854566") << false;
        QTest::newRow("leading blank") << QStringLiteral(" 15038545660") << false;
        QTest::newRow("empty") << QString() << false;
        // Only ASCII digits count. Arabic-Indic digits of the same values are expected to fail, so
        // a check based on Unicode's idea of a digit would break this row.
        QTest::newRow("arabic-indic digits") << QString::fromUtf8("١٥٠٣٨٥٤٥٦٦٠") << false;
    }
    void sjekkPersonNr()
    {
        QFETCH(QString, tekst);
        QFETCH(bool, gyldig);
        QCOMPARE(SjekkPersonNr(tekst), gyldig);
    }

    void filType_data()
    {
        QTest::addColumn<QString>("navn");
        QTest::addColumn<int>("ikon");
        // Extensions match without regard to letter case. A name with no extension, an unknown one
        // such as docx, an empty name and a bare pdf with no dot all give 11.
        const QList<std::pair<const char *, int>> tilfeller = {
            {"brev.txt", 6}, {"brev.RTF", 6}, {"brev.doc", 6}, {"liste.xls", 10}, {"bilde.bmp", 4},
            {"bilde.jpg", 5}, {"bilde.JPEG", 5}, {"bilde.gif", 5}, {"skjema.pdf", 8}, {"side.htm", 7},
            {"SIDE.HTML", 7}, {"gammel.mdb", 2}, {"pakke.rar", 2}, {"pakke.zip", 3},
            {"uten_endelse", 11}, {"brev.docx", 11}, {"", 11}, {"pdf", 11},
        };
        for (const auto &[navn, ikon] : tilfeller)
            QTest::newRow(navn[0] ? navn : "tom") << QString::fromUtf8(navn) << ikon;
    }
    void filType()
    {
        QFETCH(QString, navn);
        QFETCH(int, ikon);
        QCOMPARE(FilType(navn), ikon);
    }

    void historikkLinje_data()
    {
        QTest::addColumn<QString>("gammel");
        QTest::addColumn<QString>("navn");
        QTest::addColumn<QString>("forventet");
        // naa is at 08:05:59, and the stamp drops the seconds.
        const QString stempel = QStringLiteral("03.09.2014 08:05 - ");
        // The name and its colon are padded with blanks to 14 characters: "Kari:" is 5 characters
        // plus 9 blanks. A 13-letter name fills the field exactly, and a longer one is kept whole.
        QTest::newRow("first line") << QString() << QStringLiteral("Kari")
                                    << stempel + QStringLiteral("Kari:         Ringte");
        // Earlier text is followed by a line break. Empty earlier text gives no leading break.
        QTest::newRow("appended") << QStringLiteral("tidligere") << QStringLiteral("Kari")
                                  << QStringLiteral("tidligere\n") + stempel + QStringLiteral("Kari:         Ringte");
        QTest::newRow("name of 13") << QString() << QStringLiteral("Kari Nordmann")
                                    << stempel + QStringLiteral("Kari Nordmann:Ringte");
        QTest::newRow("longer name") << QString() << QStringLiteral("Kari Nordmann Ås")
                                     << stempel + QStringLiteral("Kari Nordmann Ås:Ringte");
    }
    void historikkLinje()
    {
        QFETCH(QString, gammel);
        QFETCH(QString, navn);
        QFETCH(QString, forventet);
        const QDateTime naa(QDate(2014, 9, 3), QTime(8, 5, 59));
        QCOMPARE(HistorikkLinje(gammel, QStringLiteral("Ringte"), navn, naa), forventet);
    }

    void antallForekomster_data()
    {
        QTest::addColumn<QString>("del");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<int>("antall");
        QTest::newRow("none") << QStringLiteral("x") << QStringLiteral("abc") << 0;
        QTest::newRow("several") << QStringLiteral(", ") << QStringLiteral("1, 2, 3") << 2;
        // The search goes on after each match, so aaaaa holds two aa, not four.
        QTest::newRow("non-overlapping") << QStringLiteral("aa") << QStringLiteral("aaaaa") << 2;
        QTest::newRow("case matters") << QStringLiteral("A") << QStringLiteral("aA") << 1;
        // An empty part counts zero rather than a match at every position.
        QTest::newRow("empty part") << QString() << QStringLiteral("abc") << 0;
        QTest::newRow("empty text") << QStringLiteral("a") << QString() << 0;
    }
    void antallForekomster()
    {
        QFETCH(QString, del);
        QFETCH(QString, tekst);
        QFETCH(int, antall);
        QCOMPARE(AntallForekomster(del, tekst), antall);
    }

    void erLandKode_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<bool>("kjent");
        // Codes match without regard to letter case.
        for (const char *kode : {"AU", "no", "Se", "at", "US", "GB", "KR"})
            QTest::newRow(kode) << QString::fromLatin1(kode) << true;
        // UK is rejected although GB is accepted. Codes of three letters or one letter are
        // rejected, and a leading blank is not trimmed.
        for (const char *kode : {"UK", "NOR", "N", "", " NO", "IS"})
            QTest::newRow(kode[0] ? kode : "tom") << QString::fromLatin1(kode) << false;
    }
    void erLandKode()
    {
        QFETCH(QString, tekst);
        QFETCH(bool, kjent);
        QCOMPARE(ErLandKode(tekst), kjent);
    }
};

QTEST_GUILESS_MAIN(TestTekstrutiner)
#include "tst_tekstrutiner.moc"
