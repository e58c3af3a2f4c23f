/*
 * Checks how Vindusplassering reads and writes the main window's placement through a QSettings
 * object backed by an INI file in a fresh temporary folder, and how its two pure helpers place a
 * frame. les and skriv share the keys VinduMaksimert, VinduVenstre, VinduTopp, VinduBredde and
 * VinduHoyde, so a value written by one is read back by the other. innenfor pulls a frame onto a
 * screen area, and forsteStart sizes the window for a first start. Each data slot declares columns
 * and rows, and the slot of the same name fetches one row at a time.
 */
#include "shell/vindusplassering.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

// The main window's placement under the user's settings.
class TestVindusplassering : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the stored settings as strings, whether les returns a placement at all, the
    // maximised flag and the frame; an empty QRect means the frame was not taken.
    void les_data()
    {
        QTest::addColumn<QVariantMap>("lagret");
        QTest::addColumn<bool>("finnes");
        QTest::addColumn<bool>("maksimert");
        QTest::addColumn<QRect>("ramme");
        // VinduVenstre becomes x and VinduTopp becomes y, so this map reads back as QRect(20, 30,
        // 700, 500).
        const QVariantMap normal {{"VinduMaksimert", "0"}, {"VinduTopp", "30"}, {"VinduVenstre", "20"},
                                  {"VinduBredde", "700"}, {"VinduHoyde", "500"}};
        QTest::newRow("nothing stored") << QVariantMap() << false << false << QRect();
        QTest::newRow("normal") << normal << true << false << QRect(20, 30, 700, 500);
        QVariantMap maks = normal;
        maks["VinduMaksimert"] = "1";
        QTest::newRow("maximised keeps the frame") << maks << true << true << QRect(20, 30, 700, 500);
        QTest::newRow("maximised without frame") << QVariantMap({{"VinduMaksimert", "1"}}) << true << true << QRect();
        // Only "0" reads as not maximised, so a word such as "ja" counts as maximised.
        QTest::newRow("any value but 0 is maximised") << QVariantMap({{"VinduMaksimert", "ja"}}) << true << true << QRect();
        QVariantMap rot = normal;
        rot["VinduBredde"] = "bred";
        // A width that is not a number drops only the frame; the placement itself is still
        // returned.
        QTest::newRow("unreadable width") << rot << true << false << QRect();
        QVariantMap liten = normal;
        liten["VinduHoyde"] = "12";
        // A height of 12 is read but refused as too small, so the frame is empty while the flag is
        // still read.
        QTest::newRow("too small to use") << liten << true << false << QRect();
        QVariantMap mangler = normal;
        mangler.remove("VinduTopp");
        // One frame value missing empties the frame but keeps the placement.
        QTest::newRow("a value missing") << mangler << true << false << QRect();
    }
    void les()
    {
        QFETCH(QVariantMap, lagret);
        QFETCH(bool, finnes);
        QFETCH(bool, maksimert);
        QFETCH(QRect, ramme);
        // A new folder for each row keeps values from an earlier row out of this one.
        QTemporaryDir mappe;
        QSettings s(mappe.filePath("t.ini"), QSettings::IniFormat);
        for (auto it = lagret.cbegin(); it != lagret.cend(); ++it)
            s.setValue(it.key(), it.value());
        const auto p = Vindusplassering::les(s);
        QCOMPARE(p.has_value(), finnes);
        if (!p)
            return;
        QCOMPARE(p->maksimert, maksimert);
        QCOMPARE(p->ramme, ramme);
    }

    // Maximised, only the flag is written; the frame values stay as they were.
    void skriv()
    {
        QTemporaryDir mappe;
        QSettings s(mappe.filePath("t.ini"), QSettings::IniFormat);
        // The first write stores a full frame, so the next line can show that a maximised write
        // leaves VinduVenstre and VinduTopp at 5 and 6.
        Vindusplassering {false, QRect(5, 6, 800, 600)}.skriv(s);
        Vindusplassering {true, QRect()}.skriv(s);
        QCOMPARE(s.value("VinduMaksimert").toString(), QStringLiteral("1"));
        QCOMPARE(s.value("VinduVenstre").toString(), QStringLiteral("5"));
        QCOMPARE(s.value("VinduTopp").toString(), QStringLiteral("6"));
        // Read back through the same QSettings object, the maximised flag comes back as set.
        const auto p = Vindusplassering::les(s);
        QVERIFY(p && p->maksimert);
    }

    // A window closed on a screen that is gone opens where it can be seen.
    void innenfor_data()
    {
        QTest::addColumn<QRect>("ramme");
        QTest::addColumn<QRect>("forventet");
        QTest::newRow("fits") << QRect(10, 10, 400, 300) << QRect(10, 10, 400, 300);
        // A frame with x 3000 is moved left until its right edge meets the screen's: 1920 - 400 =
        // 1520. y stays 10.
        QTest::newRow("right of the screen") << QRect(3000, 10, 400, 300) << QRect(1520, 10, 400, 300);
        // A top of -500 is raised to 0, and the size is kept.
        QTest::newRow("above") << QRect(10, -500, 400, 300) << QRect(10, 0, 400, 300);
        // A frame bigger than the screen shrinks to the screen's 1920x1040 at its corner.
        QTest::newRow("larger than the screen") << QRect(-50, -50, 3000, 2000) << QRect(0, 0, 1920, 1040);
    }
    void innenfor()
    {
        QFETCH(QRect, ramme);
        QFETCH(QRect, forventet);
        QCOMPARE(Vindusplassering::innenfor(ramme, QRect(0, 0, 1920, 1040)), forventet);
    }

    // A first start takes most of the screen it opens on, whatever its size
    // and wherever it sits; a screen below the standard size is filled.
    void forsteStart_data()
    {
        QTest::addColumn<QRect>("tilgjengelig");
        QTest::addColumn<QRect>("forventet");
        // The result is 90% of each side, centred: 1920*0.9 = 1728 and (1920-1728)/2 = 96;
        // 1040*0.9 = 936 and (1040-936)/2 = 52.
        QTest::newRow("full hd") << QRect(0, 0, 1920, 1040) << QRect(96, 52, 1728, 936);
        // The offsets add to the screen's own origin: 1920 + (2560-2304)/2 = 2048, and 30 + 141/2
        // rounds down to 100.
        QTest::newRow("second screen, panel on top") << QRect(1920, 30, 2560, 1410) << QRect(2048, 100, 2304, 1269);
        // 90% would give 990x720, which is below 1024x768, so the standard size is centred
        // instead: (1100-1024)/2 = 38 and (800-768)/2 = 16.
        QTest::newRow("just above the standard") << QRect(0, 0, 1100, 800) << QRect(38, 16, 1024, 768);
        QTest::newRow("smaller than the standard") << QRect(0, 0, 800, 600) << QRect(0, 0, 800, 600);
        // An empty screen rect gives the standard 1024x768 at the origin.
        QTest::newRow("unknown screen") << QRect() << QRect(0, 0, 1024, 768);
    }
    void forsteStart()
    {
        QFETCH(QRect, tilgjengelig);
        QFETCH(QRect, forventet);
        QCOMPARE(Vindusplassering::forsteStart(tilgjengelig), forventet);
    }
};

QTEST_MAIN(TestVindusplassering)
#include "tst_vindusplassering.moc"
