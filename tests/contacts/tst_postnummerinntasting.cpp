/*
 * Tests how typed postal-code text is judged against a small fixed register. VurderPostnummer
 * takes the typed text and the stored code and returns whether to save, the resulting code, the
 * text to show and the candidates to offer. VisPostnummer shows a stored code by exact match.
 */
#include "contacts/postnummerinntasting.h"

#include <QtTest>

namespace {

// Two OSLO codes share the prefix "015" and the place, so "015" and "oslo" each match two; BERGEN
// and BÅTSFJORD match alone.
Postregister registeret()
{
    return Postregister({{QStringLiteral("0150"), QStringLiteral("OSLO"), {}},
                         {QStringLiteral("0151"), QStringLiteral("OSLO"), {}},
                         {QStringLiteral("5003"), QStringLiteral("BERGEN"), {}},
                         {QStringLiteral("9990"), QStringLiteral("BÅTSFJORD"), {}}});
}

}

class TestPostnummerinntasting : public QObject
{
    Q_OBJECT

private slots:
    void vurder_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("lagret");
        QTest::addColumn<bool>("lagre");
        QTest::addColumn<QString>("postNr");
        QTest::addColumn<QString>("visning");
        QTest::addColumn<int>("kandidater");
        QTest::newRow("one") << QStringLiteral("5003") << QString() << true << QStringLiteral("5003") << QStringLiteral("5003 BERGEN") << 0;
        // A single place match, in any case, replaces the stored 0150 and is saved.
        QTest::newRow("one by place") << QStringLiteral("bergen") << QStringLiteral("0150") << true << QStringLiteral("5003")
                                      << QStringLiteral("5003 BERGEN") << 0;
        // An unknown four-digit code is still saved and shown with "<Ukjent>".
        QTest::newRow("unknown code") << QStringLiteral("1234") << QString() << true << QStringLiteral("1234")
                                      << QStringLiteral("1234 <Ukjent>") << 0;
        // Several places: the stored code stays, the places are offered.
        QTest::newRow("several") << QStringLiteral("015") << QStringLiteral("5003") << false << QStringLiteral("5003")
                                 << QStringLiteral("5003 BERGEN") << 2;
        QTest::newRow("several, nothing stored") << QStringLiteral("oslo") << QString() << false << QString() << QString() << 2;
        // Text that matches nothing keeps the stored code and saves nothing.
        QTest::newRow("none") << QStringLiteral("Xyzzy") << QStringLiteral("0150") << false << QStringLiteral("0150")
                              << QStringLiteral("0150 OSLO") << 0;
        // Text equal to the current display, or the same code again, is no change and is not
        // saved.
        QTest::newRow("unchanged text") << QStringLiteral("0150 OSLO") << QStringLiteral("0150") << false
                                        << QStringLiteral("0150") << QStringLiteral("0150 OSLO") << 0;
        // Emptying the field clears the code and is saved.
        QTest::newRow("cleared") << QString() << QStringLiteral("0150") << true << QString() << QString() << 0;
        QTest::newRow("same code again") << QStringLiteral("0150") << QStringLiteral("0150") << false << QStringLiteral("0150")
                                         << QStringLiteral("0150 OSLO") << 0;
    }
    void vurder()
    {
        QFETCH(QString, tekst);
        QFETCH(QString, lagret);
        QFETCH(bool, lagre);
        QFETCH(QString, postNr);
        QFETCH(QString, visning);
        QFETCH(int, kandidater);
        // A fresh register for each row; the utfall is compared field by field.
        const PostnummerUtfall u = VurderPostnummer(registeret(), tekst, lagret);
        QCOMPARE(u.lagre, lagre);
        QCOMPARE(u.postNr, postNr);
        QCOMPARE(u.visning, visning);
        QCOMPARE(u.kandidater.size(), kandidater);
    }

    // A stored code is shown by its own place, never by a code that contains it.
    void visLagret()
    {
        const Postregister r = registeret();
        QCOMPARE(VisPostnummer(r, QStringLiteral("0151")), QStringLiteral("0151 OSLO"));
        // "015" is a prefix of both OSLO codes, yet it is shown as unknown because only an exact
        // code counts.
        QCOMPARE(VisPostnummer(r, QStringLiteral("015")), QStringLiteral("015 <Ukjent>"));
        QCOMPARE(VisPostnummer(r, QString()), QString());
    }
};

QTEST_MAIN(TestPostnummerinntasting)
#include "tst_postnummerinntasting.moc"
