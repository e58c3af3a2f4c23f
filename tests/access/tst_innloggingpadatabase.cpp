/*
 * Integration tests of Innlogging::loggInn against a full test database of each engine. Each test
 * adds users through InnloggingsFixtur and builds an Innlogging on the connection with
 * InstallationSettings. It then checks the returned Svar together with what the login writes into
 * TBrukerInfo, TProg, the log's user id and the stored password. Data functions add an engine
 * column and one row per engine from TestDatabase::engines(). The tests of the wait and of an
 * unreadable user table run on SQLite only, and the wait test injects a clock it moves by hand.
 */
#include "innloggingsfixtur.h"
#include "support/stegfra.h"

#include "access/innlogging.h"
#include "database/schemaupgrade.h"
#include "database/textupgradeprogress.h"
#include "foundation/installationsettings.h"
#include "foundation/logfile.h"
#include "foundation/passwordhash.h"
#include "foundation/skriptedemeldinger.h"
#include "foundation/tprog.h"

#include <QtTest>

// Registered so the outcome can be fetched as a QTest column.
Q_DECLARE_METATYPE(Innlogging::Utfall)

using InnloggingsFixtur::Bruker;

// The login's "Ok" on a full database of each engine: who gets in, what the
// login keeps, the rewrite of old plain passwords, the wait after repeated
// failures and the warning about the default administrator password.
class TestInnloggingPaDatabase : public QObject
{
    Q_OBJECT

    QString hashAvHemmelig; // "Hemmelig1"
    // Hash that the default-administrator test stores for both users and also compares with the
    // installation's default.
    QString hashAvStandard; // "Standard1"

    // Adds a user and returns its Id. On failure the id is negative and the fixture's message is
    // printed, so the callers' QVERIFY(> 0) fails with a reason in the log.
    static int bruker(TestDatabase &t, const Bruker &b)
    {
        QString feil;
        const int id = InnloggingsFixtur::leggTilBruker(t.db(), b, &feil);
        if (id < 0)
            qWarning("%s", qPrintable(feil));
        return id;
    }

    // Reads the stored password straight from d_Bruker; returns an empty string when the query
    // fails or the Id has no row.
    static QString lagretPassord(TestDatabase &t, int id)
    {
        QSqlQuery q(t.db());
        q.prepare(QStringLiteral("SELECT Passord FROM d_Bruker WHERE Id = ?"));
        q.addBindValue(id);
        return q.exec() && q.next() ? q.value(0).toString() : QString();
    }

private slots:
    void initTestCase()
    {
        // Made once and reused by every row, so the rows do not hash again.
        hashAvHemmelig = PasswordHash::lag(QStringLiteral("Hemmelig1"));
        hashAvStandard = PasswordHash::lag(QStringLiteral("Standard1"));
        QVERIFY(PasswordHash::erHash(hashAvHemmelig) && PasswordHash::erHash(hashAvStandard));
    }

    void whoGetsIn_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("navn");
        QTest::addColumn<QString>("passord");
        QTest::addColumn<Innlogging::Utfall>("forventet");
        using U = Innlogging::Utfall;
        // Each case becomes one row per engine. Blanks around the name and its letter case,
        // including the non-ASCII Å, do not matter, while the password must match exactly.
        const QList<std::tuple<const char *, QString, QString, U>> tilfeller = {
            {"right password", QStringLiteral("kari"), QStringLiteral("Hemmelig1"), U::Godkjent},
            {"user name in other case", QStringLiteral("KARI"), QStringLiteral("Hemmelig1"), U::Godkjent},
            {"user name with blanks around", QStringLiteral("  Kari "), QStringLiteral("Hemmelig1"), U::Godkjent},
            {"non-ASCII name in other case", QStringLiteral("ÅSE"), QStringLiteral("Hemmelig1"), U::Godkjent},
            {"wrong password", QStringLiteral("kari"), QStringLiteral("Feil1"), U::Feil},
            {"password in other case", QStringLiteral("kari"), QStringLiteral("hemmelig1"), U::Feil},
            {"unknown user", QStringLiteral("ingen"), QStringLiteral("Hemmelig1"), U::Feil},
            {"blocked user", QStringLiteral("sperret"), QStringLiteral("Hemmelig1"), U::Feil},
            {"deleted user", QStringLiteral("slettet"), QStringLiteral("Hemmelig1"), U::Feil},
            {"empty user name", QStringLiteral("  "), QStringLiteral("Hemmelig1"), U::TomtBrukernavn},
            {"blank password", QStringLiteral("kari"), QStringLiteral("   "), U::TomtPassord},
        };
        for (DbEngine e : TestDatabase::engines())
            for (const auto &[rad, navn, passord, forventet] : tilfeller)
                QTest::newRow(TestDatabase::rowName(QString::fromLatin1(rad), e)) << e << navn << passord << forventet;
    }
    void whoGetsIn()
    {
        QFETCH(QString, navn);
        QFETCH(QString, passord);
        QFETCH(Innlogging::Utfall, forventet);
        TILTAK_TEST_DATABASE(t);
        // Kari is stored capitalised and åse in lower case, so the KARI and ÅSE rows test case
        // folding in both directions.
        QVERIFY(bruker(t, {QStringLiteral("Kari"), hashAvHemmelig}) > 0);
        QVERIFY(bruker(t, {QStringLiteral("åse"), hashAvHemmelig}) > 0);
        // The third and fourth fields set blocked and deleted. Both users carry the right hash, so
        // only those flags refuse them.
        QVERIFY(bruker(t, {QStringLiteral("sperret"), hashAvHemmelig, true}) > 0);
        QVERIFY(bruker(t, {QStringLiteral("slettet"), hashAvHemmelig, false, true}) > 0);

        InstallationSettings installasjon;
        Innlogging innlogging(t.db(), installasjon);
        TBrukerInfo info;
        TProg p = TProg::medFasteVerdier();
        const Innlogging::Svar svar = innlogging.loggInn(navn, passord, info, p);
        QCOMPARE(svar.utfall, forventet);
        // The user info must show a logged-in user exactly when the outcome is Godkjent, so no
        // refused login leaves it filled.
        QCOMPARE(info.erInnlogget(), forventet == Innlogging::Utfall::Godkjent);
    }

    void acceptedLoginFillsTheRecords_data() { TestDatabase::addEngineRows(); }
    void acceptedLoginFillsTheRecords()
    {
        TILTAK_TEST_DATABASE(t);
        // The fifth field is the access level, which is expected back as info.Tilgang 3.
        const int id = bruker(t, {QStringLiteral("kari"), hashAvHemmelig, false, false, 3});
        QVERIFY(id > 0);
        QSqlQuery q(t.db());
        // Null font columns must make the login fall back to Arial at size 10, while Inaktiv with
        // InaktivMinutt 20 must reach TProg.
        QVERIFY(q.exec(QStringLiteral("UPDATE d_Bedrift SET Navn = 'Arbeid AS', Arbeidstid = 37.5, Inaktiv = TRUE, "
                                      "InaktivMinutt = 20, StdSkrift = NULL, StdSkriftStorrelse = NULL")));

        InstallationSettings installasjon;
        Innlogging innlogging(t.db(), installasjon);
        TBrukerInfo info;
        TProg p = TProg::medFasteVerdier();
        // Bildemappe is expected as DataMappe followed by Bilder/, so the trailing slash here
        // matters.
        p.DataMappe = QStringLiteral("/data/tiltak/");
        // The log's user id is cleared before the login and again at the end, so the check that
        // the login sets it to the new Id cannot pass on a value left by another test.
        loggen().settBrukerId(0);
        QCOMPARE(innlogging.loggInn(QStringLiteral("Kari"), QStringLiteral("Hemmelig1"), info, p).utfall,
                 Innlogging::Utfall::Godkjent);

        QCOMPARE(info.Id, id);
        QCOMPARE(info.Navn, QStringLiteral("kari"));
        QCOMPARE(info.FulltNavn, QStringLiteral("Administrator")); // the staff row of user 1
        QCOMPARE(info.Tilgang, 3);
        QCOMPARE(info.BedriftNavn, QStringLiteral("Arbeid AS"));
        QCOMPARE(info.Skrift, QStringLiteral("Arial"));
        QCOMPARE(info.SkriftStorrelse, Decimal4::fromInt(10));
        // The 37.5 from the company row must become StdTimer; building the expected value from a
        // string keeps the Decimal4 exact.
        QCOMPARE(p.StdTimer, Decimal4::fromVariant(QStringLiteral("37.5")));
        QVERIFY(p.Inaktiv);
        QCOMPARE(p.InaktivMinutt, 20);
        QCOMPARE(p.Bildemappe, QStringLiteral("/data/tiltak/Bilder/"));
        QCOMPARE(loggen().brukerId(), id);
        loggen().settBrukerId(0);
    }

    void oldPlainPasswordIsHashedAtLogin_data() { TestDatabase::addEngineRows(); }
    void oldPlainPasswordIsHashedAtLogin()
    {
        TILTAK_TEST_DATABASE(t);
        const int id = bruker(t, {QStringLiteral("ola"), QStringLiteral("gammelt")});
        QVERIFY(id > 0);
        InstallationSettings installasjon;
        Innlogging innlogging(t.db(), installasjon);
        TBrukerInfo info;
        TProg p = TProg::medFasteVerdier();

        // A plain password in the wrong case fails and must leave the plain value untouched; only
        // a successful login rewrites it.
        QCOMPARE(innlogging.loggInn(QStringLiteral("ola"), QStringLiteral("Gammelt"), info, p).utfall, Innlogging::Utfall::Feil);
        QCOMPARE(lagretPassord(t, id), QStringLiteral("gammelt"));

        QCOMPARE(innlogging.loggInn(QStringLiteral("ola"), QStringLiteral("gammelt"), info, p).utfall,
                 Innlogging::Utfall::Godkjent);
        const QString lagret = lagretPassord(t, id);
        // After the right plain password the stored value is a hash that verifies "gammelt", which
        // shows the login rewrote it.
        QVERIFY2(PasswordHash::erHash(lagret), qPrintable(lagret));
        QVERIFY(PasswordHash::stemmer(QStringLiteral("gammelt"), lagret));

        // The next login checks the hash.
        Innlogging neste(t.db(), installasjon);
        QCOMPARE(neste.loggInn(QStringLiteral("ola"), QStringLiteral("gammelt"), info, p).utfall, Innlogging::Utfall::Godkjent);
        QCOMPARE(neste.loggInn(QStringLiteral("ola"), QStringLiteral("feil"), info, p).utfall, Innlogging::Utfall::Feil);
        // Logging in against a hash must not rewrite it: the stored value stays exactly the same.
        QCOMPARE(lagretPassord(t, id), lagret);
    }

    // A database of the version before passwords were hashed at upgrade:
    // after the upgrade no plain password is left, and its user logs in
    // with it as before.
    void plainPasswordIsHashedByTheUpgrade_data() { TestDatabase::addEngineRows(); }
    void plainPasswordIsHashedByTheUpgrade()
    {
        TILTAK_TEST_DATABASE(t);
        const int id = bruker(t, {QStringLiteral("ola"), QStringLiteral("gammelt")});
        QVERIFY(id > 0);
        // The full schema less what version 5.5.3 adds is the schema of 5.5.2.
        QSqlQuery q(t.db());
        QVERIFY2(q.exec(QStringLiteral("DROP TABLE d_SisteLagring")), qPrintable(q.lastError().text()));
        QVERIFY2(q.exec(QStringLiteral("DROP INDEX d_Deltaker_KONTAKT_LEVENDE")), qPrintable(q.lastError().text()));
        QVERIFY(q.exec(QStringLiteral("UPDATE d_Verifiser SET ProgramVersjon = 'v552'")));
        QTemporaryDir dataMappe;
        QString utskrift;
        QTextStream ut(&utskrift);
        TextUpgradeProgress fremdrift(ut);
        // The upgrade runs on the test connection with a temporary data folder and writes its
        // progress to a string. The steps it ran must equal stegFra for v553.
        const SchemaUpgrade::Result r = SchemaUpgrade::kjor(t.connection(), dataMappe.path(), fremdrift);
        QVERIFY2(r.ok, qPrintable(r.melding));
        QCOMPARE(r.kjorteSteg, stegFra(QStringLiteral("v553")));

        // The plain value is already a hash before any login, unlike the previous test, where only
        // the login rewrote it.
        const QString lagret = lagretPassord(t, id);
        QVERIFY2(PasswordHash::erHash(lagret), qPrintable(lagret));
        InstallationSettings installasjon;
        Innlogging innlogging(t.db(), installasjon);
        TBrukerInfo info;
        TProg p = TProg::medFasteVerdier();
        QCOMPARE(innlogging.loggInn(QStringLiteral("ola"), QStringLiteral("feil"), info, p).utfall, Innlogging::Utfall::Feil);
        QCOMPARE(innlogging.loggInn(QStringLiteral("ola"), QStringLiteral("gammelt"), info, p).utfall,
                 Innlogging::Utfall::Godkjent);
        // A login against the hash made by the upgrade does not rewrite it.
        QCOMPARE(lagretPassord(t, id), lagret);
    }

    // After five failures in a row even the right password must wait; the
    // wait is in the answer, and the check does not run before it is over.
    void repeatedFailuresMustWait()
    {
        // Runs on SQLite alone. The third constructor argument replaces the clock with na, which
        // the test moves by hand.
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        QVERIFY(bruker(t, {QStringLiteral("kari"), hashAvHemmelig}) > 0);
        using namespace std::chrono;
        steady_clock::time_point na{seconds{1000}};
        InstallationSettings installasjon;
        Innlogging innlogging(t.db(), installasjon, [&na] { return na; });
        TBrukerInfo info;
        TProg p = TProg::medFasteVerdier();

        // The loop runs FeilForVenting − 1 times (4 if the limit is 5), and none of these failures
        // gives a wait.
        for (int i = 1; i < InnloggingsForsok::FeilForVenting; ++i) {
            const Innlogging::Svar svar = innlogging.loggInn(QStringLiteral("kari"), QStringLiteral("gjett"), info, p);
            QCOMPARE(svar.utfall, Innlogging::Utfall::Feil);
            QCOMPARE(svar.ventetid, milliseconds{0});
        }
        const Innlogging::Svar femte = innlogging.loggInn(QStringLiteral("kari"), QStringLiteral("gjett"), info, p);
        QCOMPARE(femte.utfall, Innlogging::Utfall::Feil);
        QCOMPARE(femte.ventetid, InnloggingsForsok::Ventetid);

        na += seconds{2};
        // The right password 2 s into the wait is refused with MaaVente and the remaining wait,
        // and the user info stays empty.
        const Innlogging::Svar forTidlig = innlogging.loggInn(QStringLiteral("kari"), QStringLiteral("Hemmelig1"), info, p);
        QCOMPARE(forTidlig.utfall, Innlogging::Utfall::MaaVente);
        QCOMPARE(forTidlig.ventetid, InnloggingsForsok::Ventetid - seconds{2});
        QVERIFY(!info.erInnlogget());

        // Once the clock is past the whole wait, the right password gets in.
        na += InnloggingsForsok::Ventetid;
        QCOMPARE(innlogging.loggInn(QStringLiteral("kari"), QStringLiteral("Hemmelig1"), info, p).utfall,
                 Innlogging::Utfall::Godkjent);
        // A success starts the count again.
        QCOMPARE(innlogging.loggInn(QStringLiteral("kari"), QStringLiteral("gjett"), info, p).ventetid, milliseconds{0});
    }

    void defaultAdministratorPasswordWarns_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("navn");
        QTest::addColumn<QString>("standardPassord"); // the installation's; empty: none set
        QTest::addColumn<bool>("advarsel");
        for (DbEngine e : TestDatabase::engines()) {
            QTest::newRow(TestDatabase::rowName(QStringLiteral("admin with the default password"), e))
                << e << QStringLiteral("Admin") << QStringLiteral("Standard1") << true;
            QTest::newRow(TestDatabase::rowName(QStringLiteral("admin with another password"), e))
                << e << QStringLiteral("admin") << QStringLiteral("EtAnnet1") << false;
            QTest::newRow(TestDatabase::rowName(QStringLiteral("installation without a default"), e))
                << e << QStringLiteral("admin") << QString() << false;
            QTest::newRow(TestDatabase::rowName(QStringLiteral("other user with the default password"), e))
                << e << QStringLiteral("kari") << QStringLiteral("Standard1") << false;
        }
    }
    void defaultAdministratorPasswordWarns()
    {
        QFETCH(QString, navn);
        QFETCH(QString, standardPassord);
        QFETCH(bool, advarsel);
        TILTAK_TEST_DATABASE(t);
        // Both users log in with their own password "Standard1".
        QSqlQuery q(t.db());
        // The rows log in as admin, which is user 1 here, and user 1 gets the hash of Standard1
        // directly. kari gets the same password and must never cause a warning.
        q.prepare(QStringLiteral("UPDATE d_Bruker SET Passord = ? WHERE Id = 1"));
        q.addBindValue(hashAvStandard);
        QVERIFY(q.exec());
        QVERIFY(bruker(t, {QStringLiteral("kari"), hashAvStandard}) > 0);
        InstallationSettings installasjon;
        // With no default set the installation field stays empty, and no warning may appear even
        // though the admin uses Standard1.
        if (!standardPassord.isEmpty())
            installasjon.standardAdminPassordHash = PasswordHash::lag(standardPassord);

        // Messages go to meldinger through tjeneste, so the test can read what would have been
        // shown.
        SkriptedeMeldinger meldinger;
        MidlertidigMeldingstjeneste tjeneste(meldinger);
        Innlogging innlogging(t.db(), installasjon);
        TBrukerInfo info;
        TProg p = TProg::medFasteVerdier();
        const Innlogging::Svar svar = innlogging.loggInn(navn, QStringLiteral("Standard1"), info, p);
        QCOMPARE(svar.utfall, Innlogging::Utfall::Godkjent);
        QCOMPARE(svar.standardAdminPassord, advarsel);
        // "Standard1" passes the password rule: only the default must be changed.
        QCOMPARE(svar.maaByttePassord, advarsel);
        // Exactly one message appears on a warning and none otherwise; it must have knapper 0 and
        // sekunder 10.
        QCOMPARE(meldinger.viste().size(), advarsel ? 1 : 0);
        if (advarsel) {
            const Melding &m = meldinger.viste().first();
            QCOMPARE(m.tittel, QStringLiteral("Standard brukernavn og passord"));
            QCOMPARE(m.tekst, QStringLiteral("ADVARSEL: Grunnet datasikkerhet er det ikke anbefalt å ha standard "
                                             "installasjonspassord satt på administratorkontoen. Dette kan endres under "
                                             "brukeroppsett."));
            QCOMPARE(m.knapper, 0);
            QCOMPARE(m.sekunder, 10);
        }
    }

    void unreadableUserTableStopsTheLogin()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        QSqlQuery q(t.db());
        // Dropping d_Bruker makes the user query fail. The login must then report BrukertabellFeil
        // with a problem that stops, not an ordinary refusal.
        QVERIFY(q.exec(QStringLiteral("DROP TABLE d_Bruker")));
        InstallationSettings installasjon;
        Innlogging innlogging(t.db(), installasjon);
        TBrukerInfo info;
        TProg p = TProg::medFasteVerdier();
        const Innlogging::Svar svar = innlogging.loggInn(QStringLiteral("admin"), QStringLiteral("x"), info, p);
        QCOMPARE(svar.utfall, Innlogging::Utfall::BrukertabellFeil);
        QCOMPARE(svar.problem.tekst, QStringLiteral("Får ikke koblet til brukertabellen"));
        QVERIFY(svar.problem.stopper());
    }
};

QTEST_GUILESS_MAIN(TestInnloggingPaDatabase)
#include "tst_innloggingpadatabase.moc"
