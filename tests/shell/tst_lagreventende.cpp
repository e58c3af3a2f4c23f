/*
 * Table-driven test of lagreVentende. Each row sets up a FakeRedigering with or without a pending
 * edit and a save error, and calls lagreVentende with a scripted message service and an optional
 * follow-up phrase. The test then checks the returned go-on flag, the number of save attempts, the
 * exact error texts shown and whether the edit is still pending.
 */
#include "shell/lagreventende.h"
#include "shell/redigeringsokt.h"

#include "foundation/skriptedemeldinger.h"

#include "fakeredigering.h"

#include <QtTest>

class TestLagreVentende : public QObject
{
    Q_OBJECT

private slots:
    // Nothing pending is not saved; a save that works lets the caller go on
    // silently; a failure keeps the edit, stops the caller and tells the
    // user why, with what it stopped when the caller says so.
    void lagrerEllerStopper_data()
    {
        QTest::addColumn<bool>("ventende");
        QTest::addColumn<QString>("feil");
        QTest::addColumn<QString>("folge");
        QTest::addColumn<bool>("fortsett");
        QTest::addColumn<int>("lagringer");
        QTest::addColumn<QStringList>("meldinger");

        QTest::newRow("nothing pending") << false << QString() << QString() << true << 0 << QStringList();
        // With nothing pending no save is attempted, so the configured error is never reached.
        QTest::newRow("nothing pending, a save would fail")
            << false << QStringLiteral("Disken er full") << QString() << true << 0 << QStringList();
        QTest::newRow("saved") << true << QString() << QString() << true << 1 << QStringList();
        QTest::newRow("failed") << true << QStringLiteral("Verdien er for lang") << QString() << false << 1
                                << QStringList {QStringLiteral("Endringene kunne ikke lagres.\nVerdien er for lang")};
        // A non-empty folge is joined after a comma onto the first line, and the reason follows on
        // the next line.
        QTest::newRow("failed, with what it stopped")
            << true << QStringLiteral("Verdien er for lang") << QStringLiteral("og skjermbildet ble ikke byttet")
            << false << 1
            << QStringList {
                   QStringLiteral("Endringene kunne ikke lagres, og skjermbildet ble ikke byttet.\nVerdien er for lang")};
    }
    void lagrerEllerStopper()
    {
        QFETCH(bool, ventende);
        QFETCH(QString, feil);
        QFETCH(QString, folge);
        QFETCH(bool, fortsett);
        QFETCH(int, lagringer);
        QFETCH(QStringList, meldinger);

        FakeRedigering red;
        red.ventende = ventende;
        red.feil = feil;
        SkriptedeMeldinger m;
        QCOMPARE(lagreVentende(red, m, QStringLiteral("i en test"), folge), fortsett);
        QCOMPARE(red.lagringer, lagringer);
        QCOMPARE(m.feil(), meldinger);
        // The edit stays pending only when there was one and its save failed.
        QCOMPARE(red.ventende, ventende && !fortsett);
    }
};

QTEST_GUILESS_MAIN(TestLagreVentende)
#include "tst_lagreventende.moc"
