/*
 * Tests OppstartsSjekk::SjekkDataBase, the checks run before login. For each engine, pekPa builds
 * a TProg and InstallationSettings that point at a test database, which is then damaged or left
 * sound. Each test compares the reported StartupProblems, the connection, the stored version and
 * the upgrade outcome. The damage cases also compare tilstand and the stop file before and after,
 * to prove the checks wrote nothing. The upgrade is injected through settOppgradering and step
 * reports through settStegMelder, so the tests see when the upgrade is called and with what.
 */
#include "support/testdatabase.h"

#include "access/oppstartssjekk.h"
#include "database/schemaversion.h"
#include "database/stoppfil.h"
#include "access/versjonspost.h"
#include "foundation/installationsettings.h"
#include "foundation/tprog.h"

#include <QtTest>

#include <functional>

// The start-up checks on broken and on sound installations: which entries
// they give, that they write nothing when something is wrong, and how they
// hand an older database to the upgrade.
class TestOppstartssjekk : public QObject
{
    Q_OBJECT

    using Sabotasje = std::function<void(TestDatabase &, TProg &, const QString &dataMappe)>;

    // What the checks are given for a test database: the program record and
    // installation settings that point at it.
    struct Oppsett
    {
        // Starts from fixed program values; pekPa then fills in the data folder and, on the server
        // engine, the connection fields.
        TProg prog = TProg::medFasteVerdier();
        InstallationSettings installasjon;
        // Serves as the data folder on the server engine, which has no database file of its own;
        // it lives as long as the Oppsett.
        QTemporaryDir pgDataMappe;
        QString dataMappe;
    };

    // On SQLite the data folder is the database file's folder with a trailing slash, and
    // DataDictionary is the file's name. On the server the file name is fixed, ServerType is
    // REMOTE, and the connection comes from the test database's options.
    static void pekPa(const TestDatabase &t, Oppsett &o)
    {
        const ConnectionOptions valg = t.options();
        if (t.engine() == DbEngine::SQLite) {
            const QFileInfo fil(valg.sqliteFile);
            o.dataMappe = fil.absolutePath() + QLatin1Char('/');
            o.prog.DataDictionary = fil.fileName();
        } else {
            o.dataMappe = o.pgDataMappe.path() + QLatin1Char('/');
            o.prog.DataDictionary = QStringLiteral("s_vtDB.add");
            o.prog.ServerType = QStringLiteral("REMOTE");
            o.installasjon.databaseVert = valg.host;
            o.installasjon.databasePort = valg.port;
            o.installasjon.databaseNavn = valg.database;
            o.installasjon.databaseBruker = valg.user;
            o.installasjon.databasePassord = valg.password;
        }
        o.prog.DataMappe = o.dataMappe;
    }

    // Runs one statement and fails the test with the statement and its error. QVERIFY2 returns
    // only from this helper, which is why the callers check QTest::currentTestFailed.
    static void kjor(TestDatabase &t, const QString &sql)
    {
        QSqlQuery q(t.db());
        QVERIFY2(q.exec(sql), qPrintable(sql + QStringLiteral(": ") + q.lastError().text()));
    }

    // Keeps only the codes, in reported order, so a test can compare the whole sequence, including
    // repeats such as {1007, 1007}.
    static QList<int> koder(const StartupProblems &problemer)
    {
        QList<int> k;
        for (const StartupProblem &p : problemer)
            k.append(p.kode);
        return k;
    }

    // What the database holds that the checks could change: the version,
    // the number of login records and, on SQLite, the file itself.
    static QString tilstand(TestDatabase &t)
    {
        // An unreadable version becomes a fixed text, so a change from readable to unreadable
        // still shows in the comparison.
        QString s = Versjonspost::les(t.db()).value_or(QStringLiteral("<ulesbar>"));
        QSqlQuery q(t.db());
        // The count is added only when the table can be read, so a dropped table leaves it out
        // both before and after.
        if (q.exec(QStringLiteral("SELECT COUNT(*) FROM d_BrukerLogg")) && q.next())
            s += QStringLiteral(" logg=") + q.value(0).toString();
        if (t.engine() == DbEngine::SQLite) {
            const QFileInfo fil(t.options().sqliteFile);
            // File size plus modification time in milliseconds catches any write to the SQLite
            // file.
            s += QStringLiteral(" fil=%1/%2").arg(fil.size()).arg(fil.lastModified().toMSecsSinceEpoch());
        }
        return s;
    }

private slots:
    void brokenInstallations_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<Sabotasje>("sabotasje");
        QTest::addColumn<QList<int>>("forventet");

        // Each case holds a row name, the damage to apply, the expected codes in order, and
        // whether the case applies to SQLite only.
        const QList<std::tuple<const char *, Sabotasje, QList<int>, bool>> tilfeller = {
            {"no data folder",
             [](TestDatabase &, TProg &p, const QString &) { p.DataMappe = QStringLiteral("/finnes/ikke/"); },
             {1000, 1001}, false},
            {"no database file",
             [](TestDatabase &, TProg &p, const QString &) { p.DataDictionary = QStringLiteral("mangler.add"); },
             {1001}, true},
            {"not a database",
             [](TestDatabase &, TProg &p, const QString &mappe) {
                 // A 4096-byte file of 'x' exists, so there is no 1001, but it is no database,
                 // which gives 1002. Owner-only rights keep code 6 (readable by all) out of the
                 // expected list.
                 QFile fil(QDir(mappe).filePath(QStringLiteral("tull.add")));
                 QVERIFY(fil.open(QIODevice::WriteOnly));
                 fil.write(QByteArray(4096, 'x'));
                 fil.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
                 p.DataDictionary = QStringLiteral("tull.add");
             },
             {1002}, true},
            {"stop file present",
             [](TestDatabase &, TProg &, const QString &mappe) { QCOMPARE(Stoppfil(mappe).opprett(nullptr), Stoppfil::Utfall::Opprettet); },
             {999}, false},
            {"maintenance block",
             [](TestDatabase &t, TProg &, const QString &) {
                 // An active block with AvsluttBrukerId 0 keeps everyone out and is reported as
                 // code 0.
                 kjor(t, QStringLiteral("INSERT INTO d_SystemAvslutt (AvsluttBrukerId, Aktiv, BrukerId) VALUES (0, TRUE, 1)"));
             },
             {0}, false},
            {"version table missing",
             [](TestDatabase &t, TProg &, const QString &) { kjor(t, QStringLiteral("DROP TABLE d_Verifiser")); },
             {1004}, false},
            {"empty version",
             [](TestDatabase &t, TProg &, const QString &) { kjor(t, QStringLiteral("UPDATE d_Verifiser SET ProgramVersjon = ''")); },
             {1003}, false},
            {"no version row",
             [](TestDatabase &t, TProg &, const QString &) { kjor(t, QStringLiteral("DELETE FROM d_Verifiser")); },
             {1003}, false},
            {"newer database",
             [](TestDatabase &t, TProg &, const QString &) { kjor(t, QStringLiteral("UPDATE d_Verifiser SET ProgramVersjon = 'v6'")); },
             {OppstartsSjekk::KodeNyereVersjon}, false},
            {"older database without an upgrade",
             [](TestDatabase &t, TProg &, const QString &) { kjor(t, QStringLiteral("UPDATE d_Verifiser SET ProgramVersjon = 'v540'")); },
             {1007, 1007}, false},
        };
        // The database file is SQLite's; on the server there is none to miss.
        for (DbEngine e : TestDatabase::engines())
            for (auto [navn, sabotasje, forventet, bareSqlite] : tilfeller) {
                // SQLite-only cases are skipped on other engines, and 1001 is dropped from the
                // expected list there, so "no data folder" expects just {1000} on the server.
                if (e != DbEngine::SQLite && bareSqlite)
                    continue;
                if (e != DbEngine::SQLite)
                    forventet.removeAll(1001);
                QTest::newRow(TestDatabase::rowName(QString::fromLatin1(navn), e)) << e << sabotasje << forventet;
            }
    }
    void brokenInstallations()
    {
        QFETCH(Sabotasje, sabotasje);
        QFETCH(QList<int>, forventet);
        TILTAK_TEST_DATABASE(t);
        Oppsett o;
        pekPa(t, o);
        sabotasje(t, o.prog, o.dataMappe);
        // A failed damage step has already failed the test, so return before running the checks on
        // a half-made state.
        if (QTest::currentTestFailed())
            return;
        // Stop file and database state are captured after the damage, so the comparisons below see
        // only changes made by the checks.
        const bool stoppfilFor = Stoppfil(o.dataMappe).finnes();
        const QString for_ = tilstand(t);

        OppstartsSjekk sjekk(o.prog, o.installasjon);
        OppstartsSjekk::Resultat r = sjekk.SjekkDataBase(o.prog.DataMappe);

        QCOMPARE(koder(r.problemer), forventet);
        // Every damage case must refuse login, give no connection, and report at least one
        // stopping problem.
        QVERIFY(!r.kanLoggeInn());
        QVERIFY(!r.forbindelse);
        QVERIFY(harStoppendeProblem(r.problemer));
        QCOMPARE(tilstand(t), for_);
        // A stop file found stays; the checks never make one (the upgrade does).
        QCOMPARE(Stoppfil(o.dataMappe).finnes(), stoppfilFor);
    }

    void entryTextsOfTheOverview()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Oppsett o;
        pekPa(t, o);
        // A stop file made with default details gives exactly one problem: the in-progress text at
        // grade Forste.
        QCOMPARE(Stoppfil(o.dataMappe).opprett(nullptr), Stoppfil::Utfall::Opprettet);
        OppstartsSjekk::Resultat r = OppstartsSjekk(o.prog, o.installasjon).SjekkDataBase(o.prog.DataMappe);
        QCOMPARE(r.problemer.size(), 1);
        QCOMPARE(r.problemer.first().tekst,
                 QStringLiteral("Du kan ikke logge på for øyeblikket fordi en oppdatering av programmet pågår!"));
        QCOMPARE(r.problemer.first().grad, StartupProblem::Grad::Forste);

        // A stop file of an upgrade that no longer runs says so, and how to clear it.
        QVERIFY(Stoppfil(o.dataMappe).fjern());
        // Two days old and from another host and process, so the check reports it as left behind,
        // naming the host, the process and the local start time in dd.MM.yyyy HH:mm.
        const QDateTime startet = QDateTime::currentDateTimeUtc().addDays(-2);
        QCOMPARE(Stoppfil(o.dataMappe).opprett(nullptr, {QStringLiteral("annen-maskin"), 4711, startet}),
                 Stoppfil::Utfall::Opprettet);
        r = OppstartsSjekk(o.prog, o.installasjon).SjekkDataBase(o.prog.DataMappe);
        QCOMPARE(r.problemer.size(), 1);
        QCOMPARE(r.problemer.first().tekst,
                 QStringLiteral("Stoppfilen %1 er etterlatt av en oppdatering som ikke kjører lenger (startet %2 på "
                                "maskinen annen-maskin av prosess 4711). Ingen kan logge på før den er fjernet med: "
                                "tiltak-admin upgrade --clear-stale-stop-file")
                     .arg(Stoppfil(o.dataMappe).sti(), startet.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"))));
        QCOMPARE(r.problemer.first().kode, 999);
        QCOMPARE(r.problemer.first().grad, StartupProblem::Grad::Forste);
        // Reporting a stale stop file does not remove it.
        QVERIFY(Stoppfil(o.dataMappe).finnes());

        // With no stop file and a DataDictionary that is not in the folder, the first problem is
        // the missing-or-corrupt text naming that file.
        o.prog.DataDictionary = QStringLiteral("s_vtDB.add");
        QVERIFY(Stoppfil(o.dataMappe).fjern());
        r = OppstartsSjekk(o.prog, o.installasjon).SjekkDataBase(o.prog.DataMappe);
        QCOMPARE(r.problemer.first().tekst, QStringLiteral("Angitt databasefil (s_vtDB.add) finnes ikke, eller er korrupt!"));
    }

    // Blocks that end a shutdown of one user, or that were ended, keep no one out.
    void onlyActiveGeneralBlocksKeepUsersOut_data() { TestDatabase::addEngineRows(); }
    void onlyActiveGeneralBlocksKeepUsersOut()
    {
        TILTAK_TEST_DATABASE(t);
        // AvsluttBrukerId 5 marks a block that ends one user's shutdown, and Aktiv FALSE or NULL
        // marks ended blocks. None of the three rows may produce a problem.
        kjor(t, QStringLiteral("INSERT INTO d_SystemAvslutt (AvsluttBrukerId, Aktiv, BrukerId) VALUES (5, TRUE, 1)"));
        kjor(t, QStringLiteral("INSERT INTO d_SystemAvslutt (AvsluttBrukerId, Aktiv, BrukerId) VALUES (0, FALSE, 1)"));
        kjor(t, QStringLiteral("INSERT INTO d_SystemAvslutt (AvsluttBrukerId, Aktiv, BrukerId) VALUES (0, NULL, 1)"));
        Oppsett o;
        pekPa(t, o);
        const OppstartsSjekk::Resultat r = OppstartsSjekk(o.prog, o.installasjon).SjekkDataBase(o.prog.DataMappe);
        // If a problem does appear, its text becomes the failure message.
        QVERIFY2(r.problemer.isEmpty(), qPrintable(r.problemer.value(0).tekst));
        QVERIFY(r.kanLoggeInn());
    }

    // A database file everyone on the machine may read is reported (code 6)
    // without keeping anyone out; one for owner and group only is not.
    void databaseFileReadableByAllIsReported_data()
    {
        QTest::addColumn<bool>("forAlle");
        QTest::newRow("0644") << true;
        QTest::newRow("0660") << false;
    }
    void databaseFileReadableByAllIsReported()
    {
        QFETCH(bool, forAlle);
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Oppsett o;
        pekPa(t, o);
        const QString fil = QDir(o.dataMappe).filePath(o.prog.DataDictionary);
        // Owner and group may read and write. Only ReadOther differs between the rows, and it
        // alone decides whether code 6 appears.
        QFileDevice::Permissions modus = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
            | QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::WriteGroup;
        if (forAlle)
            modus |= QFileDevice::ReadOther;
        QVERIFY(QFile::setPermissions(fil, modus));

        const OppstartsSjekk::Resultat r = OppstartsSjekk(o.prog, o.installasjon).SjekkDataBase(o.prog.DataMappe);
        // Code 6 never blocks login.
        QVERIFY(r.kanLoggeInn());
        QCOMPARE(koder(r.problemer).contains(6), forAlle);
    }

    void currentDatabaseNeedsNoUpgrade_data() { TestDatabase::addEngineRows(); }
    void currentDatabaseNeedsNoUpgrade()
    {
        TILTAK_TEST_DATABASE(t);
        Oppsett o;
        pekPa(t, o);
        int kall = 0;
        QList<OppstartsSteg> steg;
        OppstartsSjekk sjekk(o.prog, o.installasjon);
        // The upgrade callback only counts calls; a current database must never call it.
        sjekk.settOppgradering([&](DbConnection &, const QString &) {
            ++kall;
            return OppgraderingsUtfall{true};
        });
        sjekk.settStegMelder([&](OppstartsSteg s) { steg.append(s); });
        const QString for_ = tilstand(t);

        const OppstartsSjekk::Resultat r = sjekk.SjekkDataBase(o.prog.DataMappe);
        QVERIFY(r.kanLoggeInn());
        QVERIFY(r.forbindelse->database().isOpen());
        // lagretVersjon is the version read from the database, which here is
        // SchemaVersion::Current.
        QCOMPARE(r.lagretVersjon, SchemaVersion::Current);
        QCOMPARE(kall, 0);
        QCOMPARE(tilstand(t), for_);
        QVERIFY(!Stoppfil(o.dataMappe).finnes());
        // Without an upgrade, exactly these three step reports arrive, in this order.
        QCOMPARE(steg, (QList<OppstartsSteg>{OppstartsSteg::SjekkerTilkobling, OppstartsSteg::SjekkerOppdateringer,
                                             OppstartsSteg::Innlogging}));
    }

    void olderDatabaseIsUpgraded_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<bool>("lykkes");
        QTest::addColumn<QString>("grunn");
        QTest::addColumn<QList<int>>("forventet");
        QTest::addColumn<QString>("versjonEtter");
        for (DbEngine e : TestDatabase::engines()) {
            QTest::newRow(TestDatabase::rowName(QStringLiteral("upgrade succeeds"), e))
                << e << true << QString() << QList<int>{} << SchemaVersion::Current;
            // A failed upgrade without a reason gives only 1007. With a reason, the reason follows
            // as 1006, the code the callback returns.
            QTest::newRow(TestDatabase::rowName(QStringLiteral("upgrade fails silently"), e))
                << e << false << QString() << QList<int>{1007} << QStringLiteral("v540");
            QTest::newRow(TestDatabase::rowName(QStringLiteral("upgrade fails with a reason"), e))
                << e << false << QStringLiteral("Tabellen d_Logg er i bruk") << QList<int>{1007, 1006}
                << QStringLiteral("v540");
        }
    }
    void olderDatabaseIsUpgraded()
    {
        QFETCH(bool, lykkes);
        QFETCH(QString, grunn);
        QFETCH(QList<int>, forventet);
        QFETCH(QString, versjonEtter);
        TILTAK_TEST_DATABASE(t);
        // v540 is older than SchemaVersion::Current, so the check hands the database to the
        // upgrade.
        kjor(t, QStringLiteral("UPDATE d_Verifiser SET ProgramVersjon = 'v540'"));
        Oppsett o;
        pekPa(t, o);

        QStringList sett;
        OppstartsSjekk sjekk(o.prog, o.installasjon);
        // The callback records the stored version it is given, whether a stop file exists during
        // the call, and the version read over the connection it receives.
        sjekk.settOppgradering([&](DbConnection &forbindelse, const QString &lagret) {
            sett << lagret << (Stoppfil(o.dataMappe).finnes() ? QStringLiteral("stoppfil") : QStringLiteral("ingen stoppfil"))
                 << Versjonspost::les(forbindelse.database()).value_or(QString());
            return OppgraderingsUtfall{lykkes, 1006, grunn};
        });
        const OppstartsSjekk::Resultat r = sjekk.SjekkDataBase(o.prog.DataMappe);

        // The upgrade ran once, on the login connection; the stop file is its own to take.
        QCOMPARE(sett, (QStringList{QStringLiteral("v540"), QStringLiteral("ingen stoppfil"), QStringLiteral("v540")}));
        QCOMPARE(koder(r.problemer), forventet);
        // The callback writes nothing, so the Current version after a success must come from the
        // checks themselves; after a failure v540 stays.
        QCOMPARE(Versjonspost::les(t.db()).value_or(QString()), versjonEtter);
        QCOMPARE(r.kanLoggeInn(), lykkes);
        QCOMPARE(r.oppgradert, lykkes);
        // No stop file is left behind, whether the upgrade succeeds or fails.
        QVERIFY(!Stoppfil(o.dataMappe).finnes());
        if (!lykkes) {
            // On failure the first problem is the general upgrade text at grade Andre, and the
            // callback's reason, when given, comes last.
            QCOMPARE(r.problemer.first().tekst, QStringLiteral("Feil under oppdatering av programmet, vennligst prøv igjen senere"));
            QCOMPARE(r.problemer.first().grad, StartupProblem::Grad::Andre);
        }
        if (!grunn.isEmpty())
            QCOMPARE(r.problemer.last().tekst, grunn);
    }
};

QTEST_GUILESS_MAIN(TestOppstartssjekk)
#include "tst_oppstartssjekk.moc"
