/*
 * Tests PersonNrKontroll's judgement of the personal-number field: when it shows red, which sex it
 * reads, and whether a whole number fills in or contradicts the birth date. It also tests the
 * display name KontaktNavn builds. The valid five-digit tail for a birth date is searched for at
 * data time by gyldigeSiffer through Identitetsnummer::kontrollregel, so the cases hold whatever
 * digits that rule accepts instead of fixed ones.
 */
#include "contacts/kontaktnavn.h"
#include "contacts/personnrkontroll.h"

#include "foundation/identitetsnummer.h"

#include <QtTest>

namespace {

// The five digits that make a valid number of today's rule with the birth
// date: the first check digit and the second follow from the weights.
// (Some individual numbers have no valid check digit; the next one is tried.)
QString gyldigeSiffer(const QDate &fodt)
{
    // Tries individual numbers 123 to 998 and, for each, all 100 two-digit endings; the first
    // eleven-character string rated Dagens wins. For 1990-01-01 the candidates start as
    // "010190123" followed by "00" to "99".
    for (int individ = 123; individ < 999; ++individ) {
        const QString ni = fodt.toString(QStringLiteral("ddMMyy")) + QString::number(individ);
        for (int k = 0; k <= 99; ++k) {
            // Pads the ending to two digits, e.g. 7 becomes "07", so the string is always eleven
            // characters long.
            const QString elleve = ni + QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
            if (Identitetsnummer::kontrollregel(elleve) == Identitetsnummer::Regel::Dagens)
                return elleve.mid(6);
        }
    }
    // Empty when no candidate passes; visesRodt_data rejects that with its size check.
    return {};
}

}

class TestPersonnrKontroll : public QObject
{
    Q_OBJECT

private slots:
    // The colour of the personal-number field.
    void visesRodt_data()
    {
        QTest::addColumn<bool>("person");
        QTest::addColumn<QDate>("fodt");
        QTest::addColumn<QString>("personNr");
        QTest::addColumn<bool>("rodt");
        const QDate fodt(1990, 1, 1);
        const QString gyldig = gyldigeSiffer(fodt);
        // Aborts the data setup when no valid tail was found, before rows are built on an empty
        // string.
        QVERIFY(gyldig.size() == 5);
        QString feilKontroll = gyldig;
        // Raises the last check digit by one, wrapping "9" to "0", so feilKontroll always differs
        // from gyldig in that digit.
        feilKontroll[4] = QChar('0' + (gyldig.at(4).digitValue() + 1) % 10);
        QTest::newRow("valid") << true << fodt << gyldig << false;
        QTest::newRow("wrong check digits") << true << fodt << feilKontroll << true;
        // The same five digits with a date one day later must be red, so the tail is judged
        // against the date and not alone.
        QTest::newRow("valid digits, other birth date") << true << QDate(1990, 1, 2) << gyldig << true;
        QTest::newRow("letter") << true << fodt << QStringLiteral("12a45") << true;
        QTest::newRow("short") << true << fodt << QStringLiteral("1234") << true;
        QTest::newRow("no birth date") << true << QDate() << gyldig << true;
        // An empty field is not red; an organisation is never red, even with rubbish in it.
        QTest::newRow("empty") << true << fodt << QString() << false;
        QTest::newRow("organisation") << false << fodt << QStringLiteral("974760673") << false;
        QTest::newRow("organisation, rubbish") << false << QDate() << QStringLiteral("x") << false;
        // Five digits that make a number of the 2032 rule with the birth date.
        QTest::newRow("2032 rule, five digits") << true << fodt << QStringLiteral("00091") << false;
        QTest::newRow("2032 rule, five digits, other date") << true << QDate(1990, 1, 2) << QStringLiteral("00091") << true;
        // Whole numbers are judged by themselves and against a given date.
        QTest::newRow("whole") << true << fodt << QStringLiteral("010190") + gyldig << false;
        QTest::newRow("whole, no birth date") << true << QDate() << QStringLiteral("010190") + gyldig << false;
        QTest::newRow("whole, other birth date") << true << QDate(1991, 1, 1) << QStringLiteral("010190") + gyldig << true;
        QTest::newRow("whole, wrong check digits") << true << fodt << QStringLiteral("010190") + feilKontroll << true;
        QTest::newRow("D-number") << true << fodt << QStringLiteral("41019000158") << false;
        QTest::newRow("D-number, no birth date") << true << QDate() << QStringLiteral("41019000158") << false;
        QTest::newRow("H-number") << true << fodt << QStringLiteral("01419000066") << false;
        QTest::newRow("2032 rule, whole") << true << fodt << QStringLiteral("01019000180") << false;
        QTest::newRow("31 February") << true << QDate() << QStringLiteral("31029000096") << true;
        // The full stop keeps the text from being a whole number, so it is red.
        QTest::newRow("whole with a full stop") << true << fodt << QStringLiteral("010190.") + gyldig << true;
    }
    void visesRodt()
    {
        QFETCH(bool, person);
        QFETCH(QDate, fodt);
        QFETCH(QString, personNr);
        QFETCH(bool, rodt);
        QCOMPARE(PersonNrKontroll::visesRodt(person, fodt, personNr), rodt);
    }

    // The sex follows the third of exactly five characters, when it is a
    // digit, or what a whole number tells; the 2032 rule tells nothing.
    void kjonn_data()
    {
        QTest::addColumn<QString>("personNr");
        QTest::addColumn<QDate>("fodt");
        QTest::addColumn<QString>("kjonn");
        // The third character decides: odd gives M, even gives K, and zero counts as even.
        QTest::newRow("odd") << QStringLiteral("12345") << QDate() << QStringLiteral("M");
        QTest::newRow("even") << QStringLiteral("12245") << QDate() << QStringLiteral("K");
        QTest::newRow("zero") << QStringLiteral("12045") << QDate() << QStringLiteral("K");
        QTest::newRow("letter") << QStringLiteral("12a45") << QDate() << QString();
        QTest::newRow("full stop") << QStringLiteral("12.45") << QDate() << QString();
        QTest::newRow("four") << QStringLiteral("1234") << QDate() << QString();
        QTest::newRow("eleven, not valid") << QStringLiteral("01019012345") << QDate() << QString();
        // A non-ASCII digit gives no answer; only ASCII digits are read.
        QTest::newRow("non-ascii digit") << QStringLiteral("12٣45") << QDate() << QString();
        // A birth date that makes the five digits invalid does not stop the sex being read.
        QTest::newRow("odd, invalid with the date") << QStringLiteral("12345") << QDate(1990, 1, 1) << QStringLiteral("M");
        // The same "00091": with 1990-01-01 it completes a 2032-rule number and gives nothing.
        // Without a date its third character "0" gives K.
        QTest::newRow("five digits of a 2032 number") << QStringLiteral("00091") << QDate(1990, 1, 1) << QString();
        QTest::newRow("the same, no date") << QStringLiteral("00091") << QDate() << QStringLiteral("K");
        QTest::newRow("whole, man") << QStringLiteral("15064090175") << QDate() << QStringLiteral("M");
        QTest::newRow("whole D-number, woman") << QStringLiteral("41819000032") << QDate(1990, 1, 1) << QStringLiteral("K");
        QTest::newRow("whole D-number, man") << QStringLiteral("41019000158") << QDate() << QStringLiteral("M");
        QTest::newRow("whole 2032 number") << QStringLiteral("01019000091") << QDate(1990, 1, 1) << QString();
    }
    void kjonn()
    {
        QFETCH(QString, personNr);
        QFETCH(QDate, fodt);
        QFETCH(QString, kjonn);
        const std::optional<QString> k = PersonNrKontroll::kjonn(personNr, fodt);
        // No answer is compared as an empty string, so the empty expected values cover both.
        QCOMPARE(k.value_or(QString()), kjonn);
    }

    // Leaving the field with a whole number: an empty birth date is filled
    // in, a given one that the number does not encode is reported.
    void sjekkFodselsdato_data()
    {
        QTest::addColumn<QString>("personNr");
        QTest::addColumn<QDate>("fodt");
        QTest::addColumn<QDate>("utfyll");
        QTest::addColumn<bool>("avviker");
        QTest::newRow("D-number, no date") << QStringLiteral("41019000158") << QDate() << QDate(1990, 1, 1) << false;
        QTest::newRow("1899, no date") << QStringLiteral("31129950369") << QDate() << QDate(1899, 12, 31) << false;
        QTest::newRow("D-number, its date") << QStringLiteral("41019000158") << QDate(1990, 1, 1) << QDate() << false;
        QTest::newRow("D-number, other date") << QStringLiteral("41019000158") << QDate(2024, 5, 1) << QDate() << true;
        QTest::newRow("other century") << QStringLiteral("31129950369") << QDate(1999, 12, 31) << QDate() << true;
        // A whole number that leaves the century open neither fills in a date nor contradicts one.
        QTest::newRow("century left open, no date") << QStringLiteral("01018575082") << QDate() << QDate() << false;
        QTest::newRow("century left open, its day") << QStringLiteral("01018575082") << QDate(1985, 1, 1) << QDate() << false;
        // A number that is not valid is never reported as differing, and five digits never fill or
        // differ.
        QTest::newRow("not valid") << QStringLiteral("41019000258") << QDate(2024, 5, 1) << QDate() << false;
        QTest::newRow("not valid, no date") << QStringLiteral("41019000258") << QDate() << QDate() << false;
        QTest::newRow("five digits") << QStringLiteral("00158") << QDate(2024, 5, 1) << QDate() << false;
    }
    void sjekkFodselsdato()
    {
        QFETCH(QString, personNr);
        QFETCH(QDate, fodt);
        QFETCH(QDate, utfyll);
        QFETCH(bool, avviker);
        // The date comes first here, unlike the number-first order of kjonn.
        const PersonNrKontroll::Fodselsdatosjekk s = PersonNrKontroll::sjekkFodselsdato(fodt, personNr);
        QCOMPARE(s.utfyll, utfyll);
        QCOMPARE(s.avviker, avviker);
    }

    void navn_data()
    {
        QTest::addColumn<bool>("person");
        QTest::addColumn<QString>("fornavn");
        QTest::addColumn<QString>("etternavn");
        QTest::addColumn<QString>("navn");
        // Both parts are trimmed and joined as "Etternavn, Fornavn"; without a first name no comma
        // is added.
        QTest::newRow("person") << true << QStringLiteral(" Kari ") << QStringLiteral("Nordmann ") << QStringLiteral("Nordmann, Kari");
        QTest::newRow("person without first name") << true << QString() << QStringLiteral("Nordmann") << QStringLiteral("Nordmann");
        // For an organisation the first name is ignored and the last name is the whole name.
        QTest::newRow("organisation") << false << QStringLiteral("x") << QStringLiteral("Vekra AS") << QStringLiteral("Vekra AS");
    }
    void navn()
    {
        QFETCH(bool, person);
        QFETCH(QString, fornavn);
        QFETCH(QString, etternavn);
        QFETCH(QString, navn);
        QCOMPARE(KontaktNavn(person, fornavn, etternavn), navn);
    }
};

QTEST_MAIN(TestPersonnrKontroll)
#include "tst_personnrkontroll.moc"
