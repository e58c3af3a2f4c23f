/*
 * Tests three parsers for form text that may come from anywhere in the program. Skjemakode::tolk
 * splits a form code from what follows its first colon and derives a module. Postfilter::tolk
 * accepts at most one column compared with a non-negative whole number and turns it into a bound
 * SQL condition. Skjemakode::gyldigeRapportparametre checks comma-separated name=value pairs, and
 * a refused text gives no value and, for the first two parsers, a non-empty reason.
 */
#include "shell/postfilter.h"
#include "shell/skjemakode.h"

#include <QtTest>

// Form codes come from callers, the history, bookmarks stored in the
// database and the system tables: only the forms below may get through.
class TestSkjemakode : public QObject
{
    Q_OBJECT

private slots:
    void kode_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<bool>("gyldig");
        QTest::addColumn<QString>("kode");
        QTest::addColumn<QString>("etterKolon");
        QTest::addColumn<QString>("modul");

        // The module is the code without its first character, upper-cased: SDT gives DT, R001
        // gives 01 and sdt gives DT, while kode keeps the case given.
        QTest::newRow("plain") << "SDT" << true << "SDT" << "" << "DT";
        QTest::newRow("with filter") << "SDT:Id=5" << true << "SDT" << "Id=5" << "DT";
        QTest::newRow("empty after colon") << "SKO:" << true << "SKO" << "" << "KO";
        QTest::newRow("report with parameters") << "R001:PersonalId=3,Vis=1" << true << "R001" << "PersonalId=3,Vis=1" << "01";
        // Blanks around the code are dropped, but a blank inside it or a quote makes the whole
        // text invalid.
        QTest::newRow("blanks around code") << " VDT :Id=1" << true << "VDT" << "Id=1" << "DT";
        QTest::newRow("lower case") << "sdt:Id=5" << true << "sdt" << "Id=5" << "DT";
        QTest::newRow("only the first colon splits") << "SDT:Id=5:7" << true << "SDT" << "Id=5:7" << "DT";
        QTest::newRow("empty") << "" << false << "" << "" << "";
        QTest::newRow("only a filter") << ":Id=5" << false << "" << "" << "";
        QTest::newRow("quote in code") << "SDT'--" << false << "" << "" << "";
        QTest::newRow("blank inside code") << "S DT" << false << "" << "" << "";
        // Eleven letters is too long, and letters outside ASCII are refused.
        QTest::newRow("too long") << "ABCDEFGHIJK" << false << "" << "" << "";
        QTest::newRow("non-ASCII letter") << "SØK" << false << "" << "" << "";
    }

    void kode()
    {
        QFETCH(QString, tekst);
        QFETCH(bool, gyldig);
        QString feil;
        const std::optional<Skjemakode> k = Skjemakode::tolk(tekst, &feil);
        QCOMPARE(k.has_value(), gyldig);
        if (!gyldig) {
            QVERIFY(!feil.isEmpty());
            return;
        }
        QTEST(k->kode(), "kode");
        QTEST(k->etterKolon(), "etterKolon");
        QTEST(k->modul(), "modul");
    }

    void postfilter_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<bool>("gyldig");
        QTest::addColumn<QString>("kanonisk");

        QTest::newRow("id") << "Id=5" << true << "Id=5";
        QTest::newRow("new record") << "Id=0" << true << "Id=0";
        // The canonical text drops blanks and leading zeros: " Id = 12 " becomes Id=12 and Id=007
        // becomes Id=7.
        QTest::newRow("blanks") << " Id = 12 " << true << "Id=12";
        QTest::newRow("leading zeros") << "Id=007" << true << "Id=7";
        QTest::newRow("other column") << "DeltakerId=3" << true << "DeltakerId=3";
        // The value has to fit a signed 32-bit int: 2147483647 passes, while 2147483648 below is
        // refused.
        QTest::newRow("largest int") << "Id=2147483647" << true << "Id=2147483647";
        // An empty or blank filter is valid and means no filter.
        QTest::newRow("empty") << "" << true << "";
        QTest::newRow("blank") << "   " << true << "";

        QTest::newRow("no value") << "Id=" << false << "";
        QTest::newRow("no column") << "=5" << false << "";
        QTest::newRow("no equals") << "Id" << false << "";
        // Only plain ASCII digits are taken for the value, so signs, quotes, decimals, SQL text
        // and the non-ASCII and full-width digits below are all refused.
        QTest::newRow("negative") << "Id=-1" << false << "";
        QTest::newRow("plus sign") << "Id=+1" << false << "";
        QTest::newRow("too large") << "Id=2147483648" << false << "";
        QTest::newRow("text value") << "Navn=Per" << false << "";
        QTest::newRow("quoted value") << "Id='5'" << false << "";
        QTest::newRow("decimal") << "Id=5.0" << false << "";
        QTest::newRow("or true") << "Id=5 OR 1=1" << false << "";
        QTest::newRow("statement after") << "Id=5; DROP TABLE d_Deltaker" << false << "";
        QTest::newRow("comment") << "Id=5--" << false << "";
        QTest::newRow("subquery column") << "(SELECT 1)=1" << false << "";
        QTest::newRow("two conditions") << "Id=5 AND Aktiv=1" << false << "";
        QTest::newRow("double equals") << "Id==5" << false << "";
        // The column must be a bare name, so a quote, a leading digit or a table prefix makes it
        // invalid.
        QTest::newRow("column with quote") << "I'd=5" << false << "";
        QTest::newRow("column starting with digit") << "1d=5" << false << "";
        QTest::newRow("qualified column") << "d.Id=5" << false << "";
        QTest::newRow("non-ASCII digit") << QString::fromUtf8("Id=\u0665") << false << "";
        QTest::newRow("full-width digit") << QString::fromUtf8("Id=\uFF15") << false << "";
    }

    void postfilter()
    {
        QFETCH(QString, tekst);
        QFETCH(bool, gyldig);
        QString feil;
        const std::optional<Postfilter> f = Postfilter::tolk(tekst, &feil);
        QCOMPARE(f.has_value(), gyldig);
        if (!gyldig) {
            QVERIFY2(!feil.isEmpty(), "a refusal says why");
            return;
        }
        QTEST(f->tekst(), "kanonisk");
    }

    // The value reaches SQL only as a bound value.
    void postfilterBindesSomVerdi()
    {
        // Dereferencing the result relies on Id=42 being valid; the condition names the column and
        // a placeholder, and 42 goes in only as a bound int.
        const Postfilter f = *Postfilter::tolk(QStringLiteral("Id=42"));
        QCOMPARE(f.sqlBetingelse(), QStringLiteral("Id = :postfilter"));
        QCOMPARE(f.sqlVerdier(), (QVariantMap {{QStringLiteral(":postfilter"), 42}}));
        // A default Postfilter gives no condition and nothing to bind.
        QVERIFY(Postfilter().sqlBetingelse().isEmpty());
        QVERIFY(Postfilter().sqlVerdier().isEmpty());
    }

    void rapportparametre_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<bool>("gyldig");

        QTest::newRow("empty") << "" << true;
        QTest::newRow("by name") << "PersonalId=3" << true;
        // A parameter may be named by a positive number as well as by a name, but 0 is refused
        // below.
        QTest::newRow("by number") << "1=UtvalgsSide" << true;
        // Blanks around each pair and an empty value are allowed, while an empty part between two
        // commas is not.
        QTest::newRow("several") << "PersonalId=3, StartDato=3/5/2014 ,Vis=" << true;
        // Values are free text, so a quote there is allowed, while names may hold neither a quote
        // nor a blank.
        QTest::newRow("value with quote is data") << "Topptekst=O'Brien" << true;
        QTest::newRow("no equals") << "PersonalId" << false;
        QTest::newRow("empty name") << "=3" << false;
        QTest::newRow("number zero") << "0=x" << false;
        QTest::newRow("name with blank") << "Personal Id=3" << false;
        QTest::newRow("name with quote") << "Navn'=3" << false;
        QTest::newRow("empty part") << "PersonalId=3,,Vis=1" << false;
    }

    void rapportparametre()
    {
        QFETCH(QString, tekst);
        QFETCH(bool, gyldig);
        QCOMPARE(Skjemakode::gyldigeRapportparametre(tekst), gyldig);
    }
};

QTEST_GUILESS_MAIN(TestSkjemakode)
#include "tst_skjemakode.moc"
