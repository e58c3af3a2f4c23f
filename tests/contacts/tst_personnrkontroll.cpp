#include "contacts/kontaktnavn.h"
#include "contacts/personnrkontroll.h"

#include "foundation/personnummer.h"

#include <QtTest>

namespace {

// The five digits that make a valid number with the birth date: the first
// check digit and the second follow from the weights.
// (Some individual numbers have no valid check digit; the next one is tried.)
QString gyldigeSiffer(const QDate &fodt)
{
    for (int individ = 123; individ < 999; ++individ) {
        const QString ni = fodt.toString(QStringLiteral("ddMMyy")) + QString::number(individ);
        for (int k = 0; k <= 99; ++k) {
            const QString elleve = ni + QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
            if (SjekkPersonNr(elleve))
                return elleve.mid(6);
        }
    }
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
        QVERIFY(gyldig.size() == 5);
        QString feilKontroll = gyldig;
        feilKontroll[4] = QChar('0' + (gyldig.at(4).digitValue() + 1) % 10);
        QTest::newRow("valid") << true << fodt << gyldig << false;
        QTest::newRow("wrong check digits") << true << fodt << feilKontroll << true;
        QTest::newRow("valid digits, other birth date") << true << QDate(1990, 1, 2) << gyldig << true;
        QTest::newRow("letter") << true << fodt << QStringLiteral("12a45") << true;
        QTest::newRow("short") << true << fodt << QStringLiteral("1234") << true;
        QTest::newRow("no birth date") << true << QDate() << gyldig << true;
        QTest::newRow("empty") << true << fodt << QString() << false;
        QTest::newRow("organisation") << false << fodt << QStringLiteral("974760673") << false;
        QTest::newRow("organisation, rubbish") << false << QDate() << QStringLiteral("x") << false;
    }
    void visesRodt()
    {
        QFETCH(bool, person);
        QFETCH(QDate, fodt);
        QFETCH(QString, personNr);
        QFETCH(bool, rodt);
        QCOMPARE(PersonNrKontroll::visesRodt(person, fodt, personNr), rodt);
    }

    // The sex follows the third of exactly five characters, when it is a digit.
    void kjonn_data()
    {
        QTest::addColumn<QString>("personNr");
        QTest::addColumn<QString>("kjonn");
        QTest::newRow("odd") << QStringLiteral("12345") << QStringLiteral("M");
        QTest::newRow("even") << QStringLiteral("12245") << QStringLiteral("K");
        QTest::newRow("zero") << QStringLiteral("12045") << QStringLiteral("K");
        QTest::newRow("letter") << QStringLiteral("12a45") << QString();
        QTest::newRow("full stop") << QStringLiteral("12.45") << QString();
        QTest::newRow("four") << QStringLiteral("1234") << QString();
        QTest::newRow("eleven") << QStringLiteral("01019012345") << QString();
        QTest::newRow("non-ascii digit") << QStringLiteral("12٣45") << QString();
    }
    void kjonn()
    {
        QFETCH(QString, personNr);
        QFETCH(QString, kjonn);
        const std::optional<QString> k = PersonNrKontroll::kjonn(personNr);
        QCOMPARE(k.value_or(QString()), kjonn);
    }

    void navn_data()
    {
        QTest::addColumn<bool>("person");
        QTest::addColumn<QString>("fornavn");
        QTest::addColumn<QString>("etternavn");
        QTest::addColumn<QString>("navn");
        QTest::newRow("person") << true << QStringLiteral(" Kari ") << QStringLiteral("Nordmann ") << QStringLiteral("Nordmann, Kari");
        QTest::newRow("person without first name") << true << QString() << QStringLiteral("Nordmann") << QStringLiteral("Nordmann");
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
