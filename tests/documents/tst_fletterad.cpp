/*
 * Checks Fletterad's lookup by column name: the match ignores case, Norwegian letters included,
 * the first of two equal names wins, and a column with an empty value still counts as present; a
 * default-built Fletterad has no row and finds no value.
 */
#include "documents/fletterad.h"

#include <QtTest>

class TstFletterad : public QObject
{
    Q_OBJECT

private slots:
    void oppslag_data()
    {
        QTest::addColumn<QString>("navn");
        QTest::addColumn<bool>("finnes");
        QTest::addColumn<QString>("verdi");
        QTest::newRow("samme skrivemåte") << "Fornavn" << true << "Åse";
        QTest::newRow("store bokstaver") << "FORNAVN" << true << "Åse";
        QTest::newRow("norsk bokstav i navnet") << "poststed" << true << "Ørsta";
        // Both "Dato" and "DATO" are columns; the lookup returns the first one's value,
        // "01.02.2026".
        QTest::newRow("første av to like navn") << "dato" << true << "01.02.2026";
        QTest::newRow("tom verdi finnes") << "Merknad" << true << "";
        QTest::newRow("ukjent kolonne") << "Etternavn" << false << "";
    }
    void oppslag()
    {
        QFETCH(QString, navn);
        QFETCH(bool, finnes);
        QFETCH(QString, verdi);
        // Names and values are paired by position in the two lists.
        const Fletterad rad({"Fornavn", "PostSted", "Dato", "DATO", "Merknad"},
                            {"Åse", "Ørsta", "01.02.2026", "03.04.2026", ""});
        QVERIFY(rad.harRad());
        QCOMPARE(rad.verdi(navn).has_value(), finnes);
        if (finnes)
            QCOMPARE(*rad.verdi(navn), verdi);
    }

    void utenRadFinnesIngenting()
    {
        const Fletterad tom;
        QVERIFY(!tom.harRad());
        QVERIFY(!tom.verdi("Fornavn").has_value());
    }
};

// No Qt application object is created, since these tests use no GUI or event loop.
QTEST_APPLESS_MAIN(TstFletterad)
#include "tst_fletterad.moc"
