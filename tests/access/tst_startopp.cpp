/*
 * Tests the start that follows a successful login, and the whole login flow. StartOpp takes over
 * the login connection and opens the session's own connection. It then loads shared lookup lists
 * and the user's group rules, and writes one login record stamped by an injected clock; a failing
 * step must stop the start with a single stopping problem and no record. Innloggingsforlop is
 * driven from a settings file through start, loggInn and taOkt, with a step callback collecting
 * the reported steps in order. A byttPassord callback receives the Passordbytte whenever the
 * password must be changed before a session starts.
 */
#include "innloggingsfixtur.h"

#include "access/innloggingsforlop.h"
#include "access/startopp.h"
#include "foundation/passwordhash.h"
#include "foundation/skriptedemeldinger.h"
#include "foundation/sqlvalue.h"
#include "foundation/tprog.h"

#include <QtTest>

#include <functional>

// The start after a successful login (data module on a new connection, shared
// lists, access rules, the login record) and the whole road from settings
// file to session.
class TestStartOpp : public QObject
{
    Q_OBJECT

    // Breaks the database after the login connection was opened.
    using Sabotasje = std::function<void(TestDatabase &t)>;

    // A function-local static returned by reference, so every clock call and every later
    // comparison see the same value.
    static const QDateTime &fastTid()
    {
        static const QDateTime tid(QDate(2026, 3, 9), QTime(8, 15, 2));
        return tid;
    }

    // Opens a connection with the test database's options, as a login would. A failure is only
    // warned about, and callers check the returned pointer.
    static std::unique_ptr<DbConnection> innloggingsforbindelse(const TestDatabase &t)
    {
        QString feil;
        auto forbindelse = DbConnection::open(t.options(), &feil);
        if (!forbindelse)
            qWarning("%s", qPrintable(feil));
        return forbindelse;
    }

    // Describes user 1. startsTheSession expects its department and group names to be read back as
    // 'Alle avdelinger' and 'Administrator'.
    static TBrukerInfo admin()
    {
        TBrukerInfo b;
        b.Id = 1;
        b.Navn = QStringLiteral("admin");
        b.AvdelingId = -1;
        b.KontaktId = 1;
        b.Tilgang = 1;
        return b;
    }

    // Returns -1 when the query fails, which lets callers tell an unreadable table or file from
    // zero rows.
    static int antall(const QSqlDatabase &db, const QString &sql)
    {
        QSqlQuery q(db);
        return q.exec(sql) && q.next() ? q.value(0).toInt() : -1;
    }

private slots:
    void startsTheSession_data() { TestDatabase::addEngineRows(); }
    void startsTheSession()
    {
        TILTAK_TEST_DATABASE(t);
        QSqlQuery q(t.db());
        // Rules for two groups: only group 1's rules may end up in this user's session, as checked
        // below.
        QVERIFY(q.exec(QStringLiteral("INSERT INTO d_Tilgang (GruppeId, ModulSkjema, Avdeling, Eier, Vis) VALUES (1, 'DT', -1, -1, TRUE)")));
        QVERIFY(q.exec(QStringLiteral("INSERT INTO d_Tilgang (GruppeId, ModulSkjema, Avdeling, Eier, Vis) VALUES (2, 'KO', -1, -1, TRUE)")));
        auto login = innloggingsforbindelse(t);
        QVERIFY(login);
        const QString loginNavn = login->connectionName();
        QList<OppstartsSteg> steg;

        // The clock is injected so the time in the login record can be compared exactly.
        StartOppResultat r = StartOpp(std::move(login), admin(), [&](OppstartsSteg s) { steg.append(s); },
                                      [] { return fastTid(); });

        QVERIFY2(r.okt, qPrintable(r.problemer.value(0).tekst));
        QVERIFY(r.problemer.isEmpty());
        // StartOpp itself reports only these two steps. The full sequence is checked in
        // wholeRoadToASession.
        QCOMPARE(steg, (QList<OppstartsSteg>{OppstartsSteg::KontrollererDatabase, OppstartsSteg::LasterInn}));
        InnloggetOkt &okt = *r.okt;
        // The login connection is closed; the session has a connection of its own.
        QVERIFY(!QSqlDatabase::contains(loginNavn));
        QVERIFY(okt.forbindelse().connectionName() != loginNavn);
        // The data module must run on the session's connection, found by name.
        QCOMPARE(okt.data().forbindelse(), okt.forbindelse().connectionName());
        // The shared lists are open.
        QVERIFY(okt.data().oppslag(QStringLiteral("sqlLUBruker"))->antall() >= 1);
        // More than 1000 rows shows that the postal-code list was actually read.
        QVERIFY(okt.data().oppslag(QStringLiteral("sqlPostNrInfo"))->antall() > 1000);
        // Only the rules of the user's group.
        QStringList moduler;
        for (const TTilgang &regel : okt.tilgang().regler())
            moduler.append(regel.Modul);
        // The expected count comes from the database, so rules the test database already holds for
        // group 1 are included.
        QCOMPARE(moduler.size(), antall(t.db(), QStringLiteral("SELECT COUNT(*) FROM d_Tilgang WHERE GruppeId = 1")));
        QVERIFY(moduler.contains(QStringLiteral("DT")));
        QVERIFY(!moduler.contains(QStringLiteral("KO")));
        QCOMPARE(okt.bruker().Id, 1);
        QCOMPARE(okt.avdelingsnavn(), QStringLiteral("Alle avdelinger"));
        QCOMPARE(okt.tilgangsgruppenavn(), QStringLiteral("Administrator"));

        // The login record carries the local time given, not the server's clock.
        QVERIFY(q.exec(QStringLiteral("SELECT BrukerId, Tidspunkt, Handling FROM d_BrukerLogg")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);
        QCOMPARE(SqlValue::toTimestamp(q.value(1)), fastTid());
        // Exactly one record with the fixed time, and no second one.
        QCOMPARE(q.value(2).toInt(), 1);
        QVERIFY(!q.next());
    }

    void failingStepStopsTheStart_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<Sabotasje>("sabotasje");
        QTest::addColumn<QString>("tekst");
        // The fourth value marks cases that only apply to SQLite, whose database is a file that
        // can be renamed away.
        const QList<std::tuple<const char *, Sabotasje, QString, bool>> tilfeller = {
            {"database gone",
             [](TestDatabase &t) {
                 // Renaming the file after the login connection was opened makes the session's own
                 // connection fail.
                 QVERIFY(QFile::rename(t.options().sqliteFile, t.options().sqliteFile + QStringLiteral(".borte")));
             },
             QStringLiteral("Får ikke koblet opp til databasen."), true},
            {"lookup list that must open is missing",
             [](TestDatabase &t) { QVERIFY(QSqlQuery(t.db()).exec(QStringLiteral("DROP TABLE d_Stilnavn"))); },
             QStringLiteral("Problem med aktivering av systemdatatilkoblinger."), false},
            {"access rules unreadable",
             [](TestDatabase &t) { QVERIFY(QSqlQuery(t.db()).exec(QStringLiteral("DROP TABLE d_Tilgang"))); },
             QStringLiteral("Får ikke satt systemvariabler."), false},
        };
        // Server engines skip the SQLite-only file case.
        for (DbEngine e : TestDatabase::engines())
            for (const auto &[navn, sabotasje, tekst, bareSqlite] : tilfeller)
                if (e == DbEngine::SQLite || !bareSqlite)
                    QTest::newRow(TestDatabase::rowName(QString::fromLatin1(navn), e)) << e << sabotasje << tekst;
    }
    void failingStepStopsTheStart()
    {
        QFETCH(Sabotasje, sabotasje);
        QFETCH(QString, tekst);
        TILTAK_TEST_DATABASE(t);
        auto login = innloggingsforbindelse(t);
        QVERIFY(login);
        // A failing QVERIFY inside the lambda only returns from the lambda, so the test checks
        // here whether a failure was recorded before going on.
        sabotasje(t);
        if (QTest::currentTestFailed())
            return;

        // An empty step callback is accepted, so no steps are collected here.
        const StartOppResultat r = StartOpp(std::move(login), admin(), {}, [] { return fastTid(); });
        QVERIFY(!r.okt);
        // Each failure gives exactly one problem, with code 0 and marked as stopping the start.
        QCOMPARE(r.problemer.size(), 1);
        QCOMPARE(r.problemer.first().tekst, tekst);
        QCOMPARE(r.problemer.first().kode, 0);
        QVERIFY(r.problemer.first().stopper());
        // No login is recorded for a start that failed (the gone file has none to count).
        const int logg = antall(t.db(), QStringLiteral("SELECT COUNT(*) FROM d_BrukerLogg"));
        // antall gives -1 when the table or the file is unreadable, hence the check for at most
        // zero rather than exactly zero.
        QVERIFY2(logg <= 0, qPrintable(QString::number(logg)));
    }

    // From the settings file to a session, as the login window walks it.
    void wholeRoadToASession_data() { TestDatabase::addEngineRows(); }
    void wholeRoadToASession()
    {
        TILTAK_TEST_DATABASE(t);
        QString feil;
        QVERIFY2(InnloggingsFixtur::leggTilBruker(t.db(), {QStringLiteral("kari"), PasswordHash::lag(QStringLiteral("Hemmelig1"))},
                                                  &feil) > 0,
                 qPrintable(feil));
        // The installation supplies the program file, and the flow looks for the settings file
        // beside it.
        InnloggingsFixtur::Installasjon installasjon(t);
        QVERIFY2(installasjon.gyldig(), qPrintable(installasjon.feil()));

        TProg p = TProg::medFasteVerdier();
        TBrukerInfo bruker;
        Innloggingsforlop::Oppsett oppsett;
        oppsett.programFil = installasjon.programFil();
        oppsett.klokke = [] { return fastTid(); };
        Innloggingsforlop forlop(p, bruker, oppsett);
        QList<OppstartsSteg> steg;
        forlop.settStegMelder([&](OppstartsSteg s) { steg.append(s); });

        QVERIFY2(forlop.start(), qPrintable(forlop.problemer().value(0).tekst));
        // start sets the data folder from the settings file, with a trailing slash added.
        QCOMPARE(p.DataMappe, installasjon.dataMappe() + QLatin1Char('/'));
        // A wrong password gives Feil and no session, so the following login is the first to start
        // one.
        QCOMPARE(forlop.loggInn(QStringLiteral("kari"), QStringLiteral("feil")).utfall, Innlogging::Utfall::Feil);
        QVERIFY(!forlop.harOkt());
        // The user name matches regardless of letter case: Kari logs in, and the session reports
        // the stored name kari.
        QCOMPARE(forlop.loggInn(QStringLiteral("Kari"), QStringLiteral("Hemmelig1")).utfall, Innlogging::Utfall::Godkjent);
        QVERIFY(forlop.harOkt());
        QVERIFY(forlop.problemer().isEmpty());
        // Every step is reported once, in the order of the enum, across start and login together.
        QCOMPARE(steg.size(), AntallOppstartsSteg);
        for (int i = 0; i < AntallOppstartsSteg; ++i)
            QCOMPARE(steg.at(i), static_cast<OppstartsSteg>(i));
        // taOkt hands ownership of the session to the caller.
        const std::unique_ptr<InnloggetOkt> okt = forlop.taOkt();
        QCOMPARE(okt->bruker().Navn, QStringLiteral("kari"));
        // The caller's TBrukerInfo passed to the flow is filled in as well.
        QCOMPARE(bruker.Id, okt->bruker().Id);
        QCOMPARE(antall(t.db(), QStringLiteral("SELECT COUNT(*) FROM d_BrukerLogg")), 1);
    }

    // A login with the installation's default administrator password, or
    // with a password that breaks the rule, must change it before a session
    // starts; a change not stored (Avbryt) ends the start without one.
    void passwordToChangeBeforeTheSession_data()
    {
        QTest::addColumn<QString>("navn");
        QTest::addColumn<QString>("passord");
        QTest::addColumn<bool>("maaBytte");
        QTest::addColumn<QString>("nytt"); // typed in the dialog; empty: Avbryt
        QTest::addColumn<bool>("okt");
        QTest::newRow("good password, no dialog") << "kari" << "Hemmelig1" << false << "" << true;
        QTest::newRow("short password, changed") << "kari" << "kort" << true << "Nytt-passord1" << true;
        QTest::newRow("short password, cancelled") << "kari" << "kort" << true << "" << false;
        // Repeating the short password makes bytt refuse the change, so the start ends just as if
        // the dialog had been cancelled.
        QTest::newRow("short password, change refused") << "kari" << "kort" << true << "kort" << false;
        QTest::newRow("default admin password, changed") << "admin" << "Standard1" << true << "Nytt-passord1" << true;
        QTest::newRow("default admin password, cancelled") << "admin" << "Standard1" << true << "" << false;
    }
    void passwordToChangeBeforeTheSession()
    {
        QFETCH(QString, navn);
        QFETCH(QString, passord);
        QFETCH(bool, maaBytte);
        QFETCH(QString, nytt);
        QFETCH(bool, okt);
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        // The installation gets this hash as the default administrator password, and admin's
        // stored password is set to it, so logging in as admin hits the default.
        const QString standardHash = PasswordHash::lag(QStringLiteral("Standard1"));
        QString feil;
        if (navn == QLatin1String("admin")) {
            QSqlQuery q(t.db());
            q.prepare(QStringLiteral("UPDATE d_Bruker SET Passord = ? WHERE Id = 1"));
            q.addBindValue(standardHash);
            QVERIFY(q.exec());
        } else {
            QVERIFY2(InnloggingsFixtur::leggTilBruker(t.db(), {navn, PasswordHash::lag(passord)}, &feil) > 0, qPrintable(feil));
        }
        InnloggingsFixtur::Installasjon installasjon(t, standardHash);
        QVERIFY2(installasjon.gyldig(), qPrintable(installasjon.feil()));
        SkriptedeMeldinger meldinger; // the default password's warning
        MidlertidigMeldingstjeneste tjeneste(meldinger);

        TProg p = TProg::medFasteVerdier();
        TBrukerInfo bruker;
        Innloggingsforlop::Oppsett oppsett;
        oppsett.programFil = installasjon.programFil();
        oppsett.klokke = [] { return fastTid(); };
        QStringList dialoger;
        // The callback receives the pending change. Not calling bytt counts as cancelling, and it
        // passes the password just typed as the old one.
        oppsett.byttPassord = [&](Passordbytte &bytte) {
            dialoger << bytte.brukernavn();
            if (!nytt.isEmpty())
                bytte.bytt(passord, nytt, nytt);
        };
        Innloggingsforlop forlop(p, bruker, oppsett);
        QVERIFY2(forlop.start(), qPrintable(forlop.problemer().value(0).tekst));

        const Innlogging::Svar svar = forlop.loggInn(navn, passord);
        // The dialog is asked at most once, and only when the password must be changed.
        QCOMPARE(dialoger, maaBytte ? QStringList {navn} : QStringList {});
        // Any start that ends at the dialog without a stored change reports PassordIkkeByttet
        // instead of Godkjent.
        QCOMPARE(svar.utfall, okt ? Innlogging::Utfall::Godkjent : Innlogging::Utfall::PassordIkkeByttet);
        QCOMPARE(forlop.harOkt(), okt);
        QVERIFY(forlop.problemer().isEmpty());
        // No login is recorded for a start that ended at the dialog.
        QCOMPARE(antall(t.db(), QStringLiteral("SELECT COUNT(*) FROM d_BrukerLogg")), okt ? 1 : 0);
    }

    // Without a dialog to ask, a password that must be changed lets no one in.
    void passwordToChangeWithoutADialogIsRefused()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        QString feil;
        QVERIFY2(InnloggingsFixtur::leggTilBruker(t.db(), {QStringLiteral("kari"), PasswordHash::lag(QStringLiteral("kort"))}, &feil) > 0,
                 qPrintable(feil));
        InnloggingsFixtur::Installasjon installasjon(t);
        QVERIFY2(installasjon.gyldig(), qPrintable(installasjon.feil()));
        TProg p = TProg::medFasteVerdier();
        TBrukerInfo bruker;
        Innloggingsforlop::Oppsett oppsett;
        oppsett.programFil = installasjon.programFil();
        // No byttPassord callback is set, so there is nothing to ask when the password must be
        // changed.
        Innloggingsforlop forlop(p, bruker, oppsett);
        QVERIFY(forlop.start());
        // The short password must be changed and no dialog exists, so the login is refused.
        QCOMPARE(forlop.loggInn(QStringLiteral("kari"), QStringLiteral("kort")).utfall, Innlogging::Utfall::PassordIkkeByttet);
        QVERIFY(!forlop.harOkt());
    }

    void missingSettingsFileRunsNoCheck()
    {
        // An empty temporary folder, so no settings file lies beside the program file.
        QTemporaryDir programMappe;
        TProg p = TProg::medFasteVerdier();
        TBrukerInfo bruker;
        Innloggingsforlop::Oppsett oppsett;
        oppsett.programFil = programMappe.filePath(QStringLiteral("tiltak"));
        Innloggingsforlop forlop(p, bruker, oppsett);
        QList<OppstartsSteg> steg;
        forlop.settStegMelder([&](OppstartsSteg s) { steg.append(s); });

        // start fails with one problem, code 1, whose text names the exact path it tried.
        QVERIFY(!forlop.start());
        QCOMPARE(forlop.problemer().size(), 1);
        QCOMPARE(forlop.problemer().first().kode, 1);
        QCOMPARE(forlop.problemer().first().tekst, QStringLiteral("Finner ikke konfigurasjonsfil for Vekra Tiltak: Tiltak.ini (prøvde %1)")
                                                        .arg(programMappe.filePath(QStringLiteral("Tiltak.ini"))));
        // Only the first step is reported before the failure.
        QCOMPARE(steg, QList<OppstartsSteg>{OppstartsSteg::StarterOpp});
        // After a failed start, even admin's login gives Feil.
        QCOMPARE(forlop.loggInn(QStringLiteral("admin"), QStringLiteral("x")).utfall, Innlogging::Utfall::Feil);
    }
};

QTEST_GUILESS_MAIN(TestStartOpp)
#include "tst_startopp.moc"
