#include "foundation/connectionoptions.h"
#include "foundation/startupreport.h"
#include "foundation/tprog.h"

#include <QTemporaryDir>
#include <QtTest>

// TLS to the database server as the installation file sets it: a program
// folder with a settings file naming the server and an installation file
// beside it, read the way the start reads them.
class TestTilkoblingsTls : public QObject
{
    Q_OBJECT

    static bool skriv(const QString &sti, const QString &tekst)
    {
        QFile f(sti);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return f.write(tekst.toUtf8()) == tekst.toUtf8().size();
    }

    // Reads a program folder whose installation file has `database` under [Database].
    static StartupReport les(const QTemporaryDir &mappe, const QString &database, TProg &p)
    {
        skriv(mappe.filePath(QStringLiteral("Tiltak.ini")),
              QStringLiteral("[Data]\nMappe=%1\n[Server]\nType=REMOTE\n").arg(mappe.path()));
        skriv(mappe.filePath(QStringLiteral("Tiltak.hemmelig")),
              QStringLiteral("[Database]\nVert=db.example\nNavn=tiltak\nBruker=vekra\nPassord=x\n") + database);
        p = TProg::medFasteVerdier();
        return StartupReport::les(p, mappe.filePath(QStringLiteral("tiltak")), {}, nullptr);
    }

private slots:
    // What the file says becomes the driver's options; without a word about
    // it the server's certificate and name are checked (verify-full).
    void innstillingGirTilkoblingsvalg_data()
    {
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("valg");
        const QString fast = QStringLiteral("connect_timeout=15;application_name=tiltak;");
        QTest::newRow("not set") << "" << fast + "sslmode=verify-full";
        QTest::newRow("empty value") << "SslModus=\n" << fast + "sslmode=verify-full";
        QTest::newRow("disable only when written") << "SslModus=disable\n" << fast + "sslmode=disable";
        QTest::newRow("require") << "SslModus=require\n" << fast + "sslmode=require";
        QTest::newRow("verify-ca, any letter case") << "SslModus= Verify-CA \n" << fast + "sslmode=verify-ca";
        QTest::newRow("root certificate")
            << "SslRotsertifikat=/etc/tiltak/root.crt\n" << fast + "sslmode=verify-full;sslrootcert='/etc/tiltak/root.crt'";
        QTest::newRow("root certificate with blank and quote")
            << "SslModus=verify-ca\nSslRotsertifikat=/srv/Tiltak data/kari's.crt\n"
            << fast + "sslmode=verify-ca;sslrootcert='/srv/Tiltak data/kari\\'s.crt'";
    }
    void innstillingGirTilkoblingsvalg()
    {
        QFETCH(QString, database);
        QFETCH(QString, valg);
        QTemporaryDir mappe;
        TProg p;
        const StartupReport r = les(mappe, database, p);
        QVERIFY(r.installasjonLest.finnes);
        for (const StartupProblem &problem : r.problemer())
            QVERIFY2(!problem.stopper(), qPrintable(problem.tekst));
        const ConnectionOptions o = ConnectionOptions::fromSettings(p, r.installasjon);
        QCOMPARE(o.engine, DbEngine::PostgreSQL);
        QCOMPARE(o.postgresConnectOptions(), valg);
    }

    // A value libpq does not know is no silent fallback: the start stops
    // with a message that names the value and what it may be.
    void ukjentVerdiStopperOppstarten_data()
    {
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("melding");
        QTest::newRow("misspelt mode") << "SslModus=verify_full\n"
                                       << "Ukjent SslModus «verify_full» under [Database] i installasjonsfilen. Gyldige "
                                          "verdier: disable, allow, prefer, require, verify-ca, verify-full.";
        QTest::newRow("Norwegian word") << "SslModus=av\n"
                                        << "Ukjent SslModus «av» under [Database] i installasjonsfilen. Gyldige "
                                           "verdier: disable, allow, prefer, require, verify-ca, verify-full.";
        QTest::newRow("option separator in path") << "SslRotsertifikat=/etc/a.crt;sslmode=disable\n"
                                                  << "SslRotsertifikat under [Database] i installasjonsfilen kan ikke "
                                                     "inneholde «;».";
    }
    void ukjentVerdiStopperOppstarten()
    {
        QFETCH(QString, database);
        QFETCH(QString, melding);
        QTemporaryDir mappe;
        TProg p;
        const StartupReport r = les(mappe, database, p);
        const StartupProblems problemer = r.problemer();
        QCOMPARE(problemer.size(), 1);
        QCOMPARE(problemer[0].kode, StartupReport::KodeTls);
        QVERIFY(problemer[0].stopper());
        QCOMPARE(problemer[0].tekst, melding + " (" + mappe.filePath(QStringLiteral("Tiltak.hemmelig")) + ")");
    }
};

QTEST_GUILESS_MAIN(TestTilkoblingsTls)
#include "tst_tilkoblingstls.moc"
