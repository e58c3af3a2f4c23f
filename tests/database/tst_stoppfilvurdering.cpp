/*
 * Tests when Stoppfilvurdering judges a stop file foreldet. Its Omgivelser supply the host name,
 * the clock and the process check, so every case runs against fixed values. Each case writes into
 * a temporary directory. A current-format file is written by Stoppfil::opprett with a host,
 * process 4711 and a start time. An old-format file is empty, and its modification time gives its
 * age. In the rows, a file from another host turns foreldet only after more than six hours and its
 * process is never asked. The second test checks the exact owner lines opprett writes and reads
 * them back through eier().
 */
#include "database/stoppfil.h"
#include "database/stoppfilvurdering.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// The host name the surroundings report as this machine; rows use it to mean the file was written
// here.
const QString DenneVerten = QStringLiteral("tiltak01");
// Fixed noon UTC, returned by the test clock; every age is counted back from it.
const QDateTime Na = QDateTime(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC);

}

// When a stop file counts as left behind, judged with a clock and a process
// check of the test's own.
class TestStoppfilvurdering : public QObject
{
    Q_OBJECT

private slots:
    void levendeEllerForeldet_data()
    {
        QTest::addColumn<bool>("gammeltFormat");
        QTest::addColumn<QString>("vert");
        QTest::addColumn<int>("alderSekunder"); // of the start line, or of the file in the old format
        QTest::addColumn<bool>("prosessLever");
        QTest::addColumn<bool>("foreldet");
        // Seconds in an hour; ages are written as multiples of it.
        const int time = 3600;
        QTest::newRow("own host, live process") << false << DenneVerten << 60 << true << false;
        QTest::newRow("own host, process gone") << false << DenneVerten << 60 << false << true;
        QTest::newRow("own host, live process, past the limit") << false << DenneVerten << 7 * time << true << true;
        // Another machine's process cannot be asked: a pid that is free here says nothing.
        QTest::newRow("other host, fresh") << false << "tiltak02" << 60 << false << false;
        // Exactly six hours old is still live; the next row, one second older at 21601 seconds, is
        // foreldet.
        QTest::newRow("other host, at the limit") << false << "tiltak02" << 6 * time << false << false;
        QTest::newRow("other host, just past the limit") << false << "tiltak02" << 6 * time + 1 << true << true;
        QTest::newRow("other host, old") << false << "tiltak02" << 30 * time << true << true;
        QTest::newRow("old format, fresh file") << true << "" << 60 << false << false;
        QTest::newRow("old format, old file") << true << "" << 7 * time << true << true;
    }
    void levendeEllerForeldet()
    {
        QFETCH(bool, gammeltFormat);
        QFETCH(QString, vert);
        QFETCH(int, alderSekunder);
        QFETCH(bool, prosessLever);
        QFETCH(bool, foreldet);

        QTemporaryDir mappe;
        Stoppfil fil(mappe.path());
        // For example, an age of 60 seconds gives a start at 11:59:00 UTC.
        const QDateTime startet = Na.addSecs(-alderSekunder);
        if (gammeltFormat) {
            QFile tom(fil.sti());
            QVERIFY(tom.open(QIODevice::WriteOnly));
            // The old format holds no owner lines, so only the file's modification time carries
            // its age.
            QVERIFY(tom.setFileTime(startet, QFileDevice::FileModificationTime));
        } else {
            // Process 4711 is fixed, so the test can confirm which process number the check was
            // asked about.
            QCOMPARE(fil.opprett(nullptr, {vert, 4711, startet}), Stoppfil::Utfall::Opprettet);
        }

        QList<qint64> spurt;
        Stoppfilvurdering::Omgivelser omgivelser;
        omgivelser.vert = DenneVerten;
        omgivelser.klokke = [] { return Na; };
        // Each process number asked about is recorded, and the row's flag is returned as the
        // answer.
        omgivelser.prosessLever = [&](qint64 prosess) {
            spurt << prosess;
            return prosessLever;
        };
        const Stoppfilvurdering vurdering(fil, omgivelser);
        QCOMPARE(vurdering.foreldet(), foreldet);
        // For another host the process check must never run. For this host it must run exactly
        // once, with 4711.
        if (!gammeltFormat && vert != DenneVerten)
            QVERIFY(spurt.isEmpty());
        if (!gammeltFormat && vert == DenneVerten)
            QCOMPARE(spurt, QList<qint64> {4711});
        QVERIFY(fil.finnes()); // judged, never removed
    }

    // The owner's lines are written by opprett() and read back as written.
    void eierenLesesSomSkrevet()
    {
        QTemporaryDir mappe;
        Stoppfil fil(mappe.path());
        const QDateTime startet(QDate(2026, 12, 15), QTime(10, 12, 5), Qt::UTC);
        QCOMPARE(fil.opprett(nullptr, {QStringLiteral("tiltak01"), 4711, startet}), Stoppfil::Utfall::Opprettet);
        QFile f(fil.sti());
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file holds three Key=value lines, and the start time is written in ISO form in UTC
        // with a trailing Z.
        QCOMPARE(QString::fromUtf8(f.readAll()), QStringLiteral("Vert=tiltak01\nProsess=4711\nStartet=2026-12-15T10:12:05Z\n"));
        const Stoppfil::Eier eier = fil.eier();
        QVERIFY(eier.kjent());
        QCOMPARE(eier.vert, QStringLiteral("tiltak01"));
        QCOMPARE(eier.prosess, qint64(4711));
        QCOMPARE(eier.startet, startet);

        // This process is alive on this machine: its own file is live.
        QVERIFY(fil.fjern());
        // Without an owner argument, opprett writes this process as owner, and the surroundings
        // Stoppfilvurdering builds by default must judge it live.
        QCOMPARE(fil.opprett(nullptr), Stoppfil::Utfall::Opprettet);
        QVERIFY(!Stoppfilvurdering(fil).foreldet());
    }
};

QTEST_GUILESS_MAIN(TestStoppfilvurdering)
#include "tst_stoppfilvurdering.moc"
