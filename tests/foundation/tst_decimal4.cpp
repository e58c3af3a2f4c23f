/*
 * Tests Decimal4, a fixed-point number whose raw value counts ten-thousandths. parse accepts a dot
 * or a comma, rounds past the fourth decimal, and returns no value for empty or malformed text.
 * toString drops trailing zeros. The arithmetic checks show that division and repeated addition
 * stay exact, that dividing by zero gives zero, and that toNorsk rounds to the requested places
 * with a comma.
 */
#include "foundation/decimal4.h"

#include <QtTest>

class TestDecimal4 : public QObject
{
    Q_OBJECT
private slots:
    void parseAndPrint_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("raw");
        QTest::addColumn<QString>("printed");
        // raw is the count of ten-thousandths: 1234.5678 is 12345678, -37.5 is -375000 and 12 is
        // 120000; 0.00005 is half a unit and rounds to 1.
        QTest::newRow("money") << "1234.5678" << qint64(12345678) << "1234.5678";
        QTest::newRow("smallest") << "0,0001" << qint64(1) << "0.0001";
        QTest::newRow("negative") << "-37.5" << qint64(-375000) << "-37.5";
        QTest::newRow("rounds fifth decimal") << "0.00005" << qint64(1) << "0.0001";
        QTest::newRow("whole") << "12" << qint64(120000) << "12";
    }
    void parseAndPrint()
    {
        QFETCH(QString, text);
        QFETCH(qint64, raw);
        QFETCH(QString, printed);
        const auto d = Decimal4::parse(text);
        QVERIFY(d.has_value());
        QCOMPARE(qint64(d->raw()), raw);
        QCOMPARE(d->toString(), printed);
    }
    void rejectsGarbage()
    {
        QVERIFY(!Decimal4::parse(QStringLiteral("abc")).has_value());
        QVERIFY(!Decimal4::parse(QStringLiteral("")).has_value());
        QVERIFY(!Decimal4::parse(QStringLiteral("1.2.3")).has_value());
    }
    void arithmeticIsExact()
    {
        const Decimal4 a = *Decimal4::parse(QStringLiteral("30"));
        const Decimal4 b = *Decimal4::parse(QStringLiteral("37.5"));
        // 30 / 37.5 is exactly 0.8, so multiplying by 100 gives 80, printed with no decimals.
        QCOMPARE((a / b * Decimal4::fromInt(100)).toString(), QStringLiteral("80"));
        Decimal4 sum;
        for (int i = 0; i < 10; ++i)
            sum += *Decimal4::parse(QStringLiteral("0.1"));
        QCOMPARE(sum, Decimal4::fromInt(1));
        QCOMPARE(Decimal4::fromInt(1) / Decimal4(), Decimal4());
        QCOMPARE(Decimal4::parse(QStringLiteral("7.456"))->toNorsk(2), QStringLiteral("7,46"));
    }
};

QTEST_GUILESS_MAIN(TestDecimal4)
#include "tst_decimal4.moc"
