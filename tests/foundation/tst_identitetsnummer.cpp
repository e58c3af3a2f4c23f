/*
 * Checks Identitetsnummer through its static entry points: tolk turns a string into kind,
 * check-digit rule, birth date and gender, stemmerMed compares a parsed number with a date, and
 * kontrollregel judges only the check digits. Every row parses afresh, so rows share no state.
 * Where the century cannot be fixed or the date does not exist, the expected date is an invalid
 * QDate, and gender is empty for the 2032 rule and for invalid numbers.
 */
#include "foundation/identitetsnummer.h"

#include <QtTest>

using Art = Identitetsnummer::Art;
using Regel = Identitetsnummer::Regel;

// Registers both enums so they can serve as table columns and QFETCH types.
Q_DECLARE_METATYPE(Identitetsnummer::Art)
Q_DECLARE_METATYPE(Identitetsnummer::Regel)

class TestIdentitetsnummer : public QObject
{
    Q_OBJECT

private slots:
    // What a number tells: its kind, the rule its check digits follow, the
    // birth date (century from the individual number) and the gender.
    void tolk_data()
    {
        QTest::addColumn<QString>("nummer");
        QTest::addColumn<Art>("art");
        QTest::addColumn<Regel>("regel");
        QTest::addColumn<QDate>("fodt");
        QTest::addColumn<QString>("kjonn");

        // Birth numbers across the individual-number ranges.
        QTest::newRow("1899, 500-749") << "31129950369" << Art::Fodselsnummer << Regel::Dagens << QDate(1899, 12, 31) << "M";
        // In each row the first six digits are the expected date as day, month and two-digit year,
        // and the row name gives the individual-number range that picks the century: "01010000463"
        // is 01.01.00 in the 000-499 range and so falls in 1900.
        QTest::newRow("1900, 000-499") << "01010000463" << Art::Fodselsnummer << Regel::Dagens << QDate(1900, 1, 1) << "K";
        QTest::newRow("1940, 900-999") << "15064090175" << Art::Fodselsnummer << Regel::Dagens << QDate(1940, 6, 15) << "M";
        QTest::newRow("2000, 500-999") << "01010050053" << Art::Fodselsnummer << Regel::Dagens << QDate(2000, 1, 1) << "K";
        QTest::newRow("1985") << "15038545660" << Art::Fodselsnummer << Regel::Dagens << QDate(1985, 3, 15) << "K";
        QTest::newRow("1999, 900-999") << "31129998787" << Art::Fodselsnummer << Regel::Dagens << QDate(1999, 12, 31) << "M";

        // The kinds, read through their additions to day or month.
        QTest::newRow("D-number") << "41019000158" << Art::DNummer << Regel::Dagens << QDate(1990, 1, 1) << "M";
        // Like the D-number above, whose day 41 reads as day 1, these read month 41 and month 81
        // as month 1. A test number that also carries the day addition still counts as Testnummer.
        QTest::newRow("H-number") << "01419000066" << Art::HNummer << Regel::Dagens << QDate(1990, 1, 1) << "K";
        QTest::newRow("test number") << "01819000391" << Art::Testnummer << Regel::Dagens << QDate(1990, 1, 1) << "M";
        QTest::newRow("test D-number") << "41819000032" << Art::Testnummer << Regel::Dagens << QDate(1990, 1, 1) << "K";

        // The 2032 rule: the first sum may leave 1, 2 or 3; no gender.
        QTest::newRow("2032, remainder 1") << "01019000091" << Art::Fodselsnummer << Regel::Fra2032 << QDate(1990, 1, 1) << "";
        // Even under the 2032 rule, the date and century still come from the number when the
        // individual number lies in an old range, here 1 January 1990.
        QTest::newRow("2032, remainder 2") << "01019000180" << Art::Fodselsnummer << Regel::Fra2032 << QDate(1990, 1, 1) << "";
        QTest::newRow("2032, remainder 3") << "01019000008" << Art::Fodselsnummer << Regel::Fra2032 << QDate(1990, 1, 1) << "";
        // Individual numbers outside the old ranges leave the century open:
        // only the 2032 rule can have issued them, whatever the remainder.
        QTest::newRow("2032, no century") << "01018575082" << Art::Fodselsnummer << Regel::Fra2032 << QDate() << "";
        QTest::newRow("remainder 0, no century") << "01018575066" << Art::Fodselsnummer << Regel::Fra2032 << QDate() << "";
        // Here the 500-749 range would put the year at 1840, before 1854, so the century stays
        // open too.
        QTest::newRow("500-749 before 1854") << "15034050063" << Art::Fodselsnummer << Regel::Fra2032 << QDate() << "";
        // 29 February 1900 never was, but 29 February 2000 was.
        QTest::newRow("29.02.00 in the 1900 range") << "29020000064" << Art::Fodselsnummer << Regel::Fra2032 << QDate() << "";

        // Not valid.
        QTest::newRow("second check digit changed") << "15038545661" << Art::Ukjent << Regel::Ingen << QDate() << "";
        QTest::newRow("first check digit changed") << "15038545650" << Art::Ukjent << Regel::Ingen << QDate() << "";
        QTest::newRow("digit changed") << "41019000258" << Art::Ukjent << Regel::Ingen << QDate() << "";
        // A first sum leaving 4 fits neither rule.
        QTest::newRow("first remainder 4") << "15038500160" << Art::Ukjent << Regel::Ingen << QDate() << "";
        QTest::newRow("31 February") << "31029000096" << Art::Ukjent << Regel::Ingen << QDate() << "";
        // Additions to both day and month at once are not a known kind.
        QTest::newRow("D- and H-number at once") << "41419000130" << Art::Ukjent << Regel::Ingen << QDate() << "";
        QTest::newRow("letter") << "15038A45660" << Art::Ukjent << Regel::Ingen << QDate() << "";
        QTest::newRow("ten digits") << "1503854566" << Art::Ukjent << Regel::Ingen << QDate() << "";
        QTest::newRow("twelve digits") << "150385456600" << Art::Ukjent << Regel::Ingen << QDate() << "";
        // tolk wants exactly eleven characters, so a trailing blank makes the number invalid,
        // though kontrollregel accepts text after eleven digits.
        QTest::newRow("blank after") << "15038545660 " << Art::Ukjent << Regel::Ingen << QDate() << "";
        QTest::newRow("empty") << "" << Art::Ukjent << Regel::Ingen << QDate() << "";
    }
    void tolk()
    {
        QFETCH(QString, nummer);
        QFETCH(Art, art);
        QFETCH(Regel, regel);
        QFETCH(QDate, fodt);
        QFETCH(QString, kjonn);
        const Identitetsnummer n = Identitetsnummer::tolk(nummer);
        QCOMPARE(n.art, art);
        QCOMPARE(n.regel, regel);
        // gyldig() must agree with the rule in every row: it is true exactly when some rule
        // matched.
        QCOMPARE(n.gyldig(), regel != Regel::Ingen);
        QCOMPARE(n.fodselsdato, fodt);
        QCOMPARE(n.kjonn, kjonn);
    }

    // A birth date matches the whole date where the number tells the
    // century, and day, month and two-digit year where it does not.
    void stemmerMed_data()
    {
        QTest::addColumn<QString>("nummer");
        QTest::addColumn<QDate>("dato");
        QTest::addColumn<bool>("stemmer");
        QTest::newRow("birth number") << "15038545660" << QDate(1985, 3, 15) << true;
        QTest::newRow("other century") << "15038545660" << QDate(1885, 3, 15) << false;
        QTest::newRow("other day") << "15038545660" << QDate(1985, 3, 16) << false;
        // A D-number matches its real date, 1 January, not the day 41 written in it.
        QTest::newRow("D-number, the real day") << "41019000158" << QDate(1990, 1, 1) << true;
        QTest::newRow("H-number") << "01419000066" << QDate(1990, 1, 1) << true;
        // With the century open, year 85 matches both 1985 and 2085, but 1986 matches neither.
        QTest::newRow("open century, 1900s") << "01018575082" << QDate(1985, 1, 1) << true;
        QTest::newRow("open century, 2000s") << "01018575082" << QDate(2085, 1, 1) << true;
        QTest::newRow("open century, other year") << "01018575082" << QDate(1986, 1, 1) << false;
        // An invalid date never matches, and neither does the right date with a number whose check
        // digit is wrong.
        QTest::newRow("no date") << "15038545660" << QDate() << false;
        QTest::newRow("invalid number") << "15038545661" << QDate(1985, 3, 15) << false;
    }
    void stemmerMed()
    {
        QFETCH(QString, nummer);
        QFETCH(QDate, dato);
        QFETCH(bool, stemmer);
        QCOMPARE(Identitetsnummer::tolk(nummer).stemmerMed(dato), stemmer);
    }

    // The check digits alone look at the first eleven characters only and
    // not at the date.
    void kontrollregel_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<Regel>("regel");
        QTest::newRow("today's") << "15038545660" << Regel::Dagens;
        QTest::newRow("2032") << "15038500055" << Regel::Fra2032;
        QTest::newRow("remainder 4") << "15038500160" << Regel::Ingen;
        // The check digits pass for "31 February" even though tolk rejects that number, since the
        // date is not looked at here.
        QTest::newRow("31 February") << "31029000096" << Regel::Dagens;
        // Only the first eleven characters count, so trailing text leaves the rule unchanged,
        // while ten digits give Ingen.
        QTest::newRow("text after eleven digits") << "15038545660 x" << Regel::Dagens;
        QTest::newRow("ten digits") << "1503854566" << Regel::Ingen;
    }
    void kontrollregel()
    {
        QFETCH(QString, tekst);
        QFETCH(Regel, regel);
        QCOMPARE(Identitetsnummer::kontrollregel(tekst), regel);
    }
};

QTEST_MAIN(TestIdentitetsnummer)
#include "tst_identitetsnummer.moc"
