/*
 * Tests the heartbeat, the shutdown requests, the logged-in status and autosave against a small
 * test database, with no user present. Each heartbeat test builds a Hjerteslag with an injected
 * clock and an injected idle-time callback. A scripted message service is installed through
 * MidlertidigMeldingstjeneste so the heartbeat's questions get pre-queued answers and are recorded
 * for checking. The remaining tests cover three things: Avslutning's cleanup of requests and
 * logout on close, InnloggetStatus's rule that a logged-in flag needs a recent heartbeat time, and
 * how AutoLagring reports repeated save failures on a FakeRedigering.
 */
#include "support/skissedatabase.h"

#include "shell/autolagring.h"
#include "shell/avslutning.h"
#include "shell/avslutningsforesporsler.h"
#include "shell/hjerteslag.h"
#include "shell/innloggetstatus.h"
#include "shell/redigeringsokt.h"

#include "foundation/knappesett.h"
#include "foundation/skriptedemeldinger.h"

#include "fakeredigering.h"

#include <QtTest>

namespace {

// Every injected clock returns this fixed instant, so the heartbeat time written by a beat can be
// compared exactly with later reads.
const QDateTime Start(QDate(2024, 3, 5), QTime(10, 0, 0));

// Users 1, 2 and 3 with the logged-in columns; the shutdown requests table.
struct Database
{
    // The fixture's database; tests reach its connection through t.db().
    SkisseDatabase t;
    // Passing false leaves out the SisteLivstegn column so utenLivstegnkolonne can see how a beat
    // behaves when the heartbeat time has nowhere to go.
    explicit Database(bool medLivstegn = true)
    {
        // The three users are inserted with only Id, so Innlogget starts NULL and no user has a
        // heartbeat time.
        const QString bruker = medLivstegn
            ? QStringLiteral("CREATE TABLE d_Bruker (Id INTEGER PRIMARY KEY, Innlogget BOOLEAN, SisteLivstegn TIMESTAMP)")
            : QStringLiteral("CREATE TABLE d_Bruker (Id INTEGER PRIMARY KEY, Innlogget BOOLEAN)");
        QString feil;
        // qFatal stops the whole run, because no test here can mean anything without this schema.
        if (!t.kjor({bruker, "INSERT INTO d_Bruker (Id) VALUES (1), (2), (3)",
                     "CREATE TABLE d_SystemAvslutt (Id INTEGER PRIMARY KEY AUTOINCREMENT, AvsluttBrukerId INTEGER, "
                     "Aktiv BOOLEAN, Dato TIMESTAMP, BrukerId INTEGER, Beskjed VARCHAR(250))"},
                    &feil))
            qFatal("%s", qPrintable(feil));
    }
    // Adds a shutdown request aimed at avsluttBrukerId, where the slag rows use 0 for everyone;
    // aktiv is spliced in as raw SQL, so callers pass "1", "0" or "NULL", never a quoted string.
    void foresporsel(int avsluttBrukerId, const QString &aktiv = QStringLiteral("1"))
    {
        t.kjor({QStringLiteral("INSERT INTO d_SystemAvslutt (AvsluttBrukerId, Aktiv, BrukerId) VALUES (%1, %2, 1)")
                    .arg(avsluttBrukerId)
                    .arg(aktiv)});
    }
    // Only Aktiv = 1 counts, so requests stored with 0 or NULL are not included.
    int aktive(int avsluttBrukerId)
    {
        return t.verdi(QStringLiteral("SELECT COUNT(*) FROM d_SystemAvslutt WHERE AvsluttBrukerId = %1 AND Aktiv = 1")
                           .arg(avsluttBrukerId))
            .toInt();
    }
    // Returns the raw column, which callers turn into 0 or 1 with toInt().
    QVariant innlogget(int id) { return t.verdi(QStringLiteral("SELECT Innlogget FROM d_Bruker WHERE Id = %1").arg(id)); }
};

}

class TestHjerteslag : public QObject
{
    Q_OBJECT

private slots:
    // The limit is minutes times 60 seconds, reached at equality: with 10 minutes, 599 s is under
    // and 600 s is reached. A switched-off flag, zero minutes or negative minutes never reach it,
    // and zero idle seconds does not reach a 1-minute limit.
    void inaktivGrense_data()
    {
        QTest::addColumn<bool>("inaktiv");
        QTest::addColumn<int>("minutt");
        QTest::addColumn<qint64>("sekunder");
        QTest::addColumn<bool>("nadd");

        QTest::newRow("just under") << true << 10 << qint64(599) << false;
        QTest::newRow("at the limit") << true << 10 << qint64(600) << true;
        QTest::newRow("over") << true << 1 << qint64(3600) << true;
        QTest::newRow("switched off") << false << 10 << qint64(100000) << false;
        QTest::newRow("0 minutes is off") << true << 0 << qint64(100000) << false;
        QTest::newRow("negative minutes is off") << true << -5 << qint64(100000) << false;
        QTest::newRow("no idle time") << true << 1 << qint64(0) << false;
    }

    void inaktivGrense()
    {
        QFETCH(bool, inaktiv);
        QFETCH(int, minutt);
        QFETCH(qint64, sekunder);
        // QTEST compares the result with the "nadd" column of the current row.
        QTEST(Hjerteslag::inaktivGrenseNadd(inaktiv, minutt, sekunder), "nadd");
    }

    // One beat of user 2 with the given idle time, requests and answers.
    void slag_data()
    {
        QTest::addColumn<int>("inaktivMinutt");
        QTest::addColumn<qint64>("inaktivSekunder");
        QTest::addColumn<QList<int>>("foresporsler"); // AvsluttBrukerId of active requests
        // Answers are consumed in the order the questions are asked.
        QTest::addColumn<QList<int>>("svar");
        QTest::addColumn<QStringList>("titler");
        QTest::addColumn<bool>("avslutt");

        // The body tells the two prompts apart by the word "inaktivitet" in the idle one.
        const QString inaktiv = QStringLiteral("Avslutt Vekra Tiltak grunnet inaktivitet");
        const QString admin = QStringLiteral("Vekra Tiltak avsluttes");
        const QList<int> ingen;

        QTest::newRow("quiet") << 10 << qint64(60) << ingen << QList<int>() << QStringList() << false;
        QTest::newRow("idle, yes") << 10 << qint64(600) << ingen << QList<int> {SvarJa} << QStringList {inaktiv} << true;
        QTest::newRow("idle, no") << 10 << qint64(600) << ingen << QList<int> {SvarNei} << QStringList {inaktiv} << false;
        // Zero minutes switches idle logout off, so even a very long idle time asks nothing.
        QTest::newRow("idle but switched off by 0") << 0 << qint64(100000) << ingen << QList<int>() << QStringList() << false;
        QTest::newRow("request for everyone, yes") << 10 << qint64(0) << QList<int> {0} << QList<int> {SvarJa}
                                                   << QStringList {admin} << true;
        QTest::newRow("request for this user, no") << 10 << qint64(0) << QList<int> {2} << QList<int> {SvarNei}
                                                   << QStringList {admin} << false;
        // A request aimed at user 3 does not concern user 2, so no question is asked.
        QTest::newRow("request for another user") << 10 << qint64(0) << QList<int> {3} << QList<int>() << QStringList()
                                                  << false;
        // At 900 s idle with a 10-minute limit, the idle question comes first and is refused; the
        // pending request for user 2 is then asked in the same beat and accepted. This shows the
        // order and that a No to one question does not skip the other.
        QTest::newRow("idle no, then request yes") << 10 << qint64(900) << QList<int> {2} << QList<int> {SvarNei, SvarJa}
                                                   << QStringList {inaktiv, admin} << true;
    }

    void slag()
    {
        QFETCH(int, inaktivMinutt);
        QFETCH(qint64, inaktivSekunder);
        QFETCH(QList<int>, foresporsler);
        QFETCH(QList<int>, svar);
        QFETCH(QStringList, titler);

        Database d;
        // The ended and NULL requests are added in every row; the rows that expect no question
        // show that neither counts as active.
        d.foresporsel(2, QStringLiteral("0"));  // ended
        d.foresporsel(2, QStringLiteral("NULL")); // never set
        for (int id : foresporsler)
            d.foresporsel(id);
        SkriptedeMeldinger meldinger;
        // aktiv makes meldinger the service the heartbeat's questions reach, so the answers queued
        // below are what it receives.
        MidlertidigMeldingstjeneste aktiv(meldinger);
        for (int s : svar)
            meldinger.svar(s);

        // {2, true, inaktivMinutt} is user 2 with idle logout on at the row's minutes; the idle
        // callback captures the row's seconds by reference.
        Hjerteslag h(d.t.db(), {2, true, inaktivMinutt}, [] { return Start; }, [&] { return inaktivSekunder; });
        const bool avslutt = h.slag() == Hjerteslag::Utfall::Avslutt;

        QStringList viste;
        for (const Melding &m : meldinger.viste()) {
            viste << m.tittel;
            // Yes/No with Yes counting down: an unattended program closes.
            QCOMPARE(m.knapper, 4);
            QCOMPARE(Knappesett::lag(m.knapper, m.standardKnapp).navngittKnapp().svar, int(SvarJa));
            // The idle question is expected to count down longer than the shutdown-request
            // question.
            QCOMPARE(m.sekunder, m.tittel.contains(QStringLiteral("inaktivitet")) ? 31 : 11);
        }
        QCOMPARE(viste, titler);
        QTEST(avslutt, "avslutt");
        // A leftover answer would mean a question the row expected was never asked.
        QCOMPARE(meldinger.gjenstaaendeSvar(), 0);
        // Every beat marks the user as logged in, with its time.
        QCOMPARE(d.innlogget(2).toInt(), 1);
        // This holds only because the beat stored Start as the heartbeat time, and the check is
        // made at that same instant.
        QVERIFY(InnloggetStatus::erInnlogget(d.t.db(), 2, Start).value());
    }

    // The company screen switches the inactivity logout while the program
    // runs: the running heartbeat follows from its next beat.
    void inaktivitetEndresUnderveis()
    {
        Database d;
        SkriptedeMeldinger meldinger;
        MidlertidigMeldingstjeneste aktiv(meldinger);
        meldinger.svar(SvarNei);
        // Idle logout starts off with 3600 s idle, so the first beat asks nothing despite the long
        // idle time.
        Hjerteslag h(d.t.db(), {2, false, 0}, [] { return Start; }, [] { return qint64(3600); });
        QCOMPARE(h.slag(), Hjerteslag::Utfall::Fortsett);
        QVERIFY(meldinger.viste().isEmpty());
        // With 30 minutes the limit is 1800 s, which 3600 s exceeds, so this beat asks once; the
        // queued No keeps the program running.
        h.settInaktivitet(true, 30);
        QCOMPARE(h.slag(), Hjerteslag::Utfall::Fortsett);
        QCOMPARE(meldinger.viste().size(), 1);
        // Switching off again stops further questions even though the idle time is still past the
        // limit.
        h.settInaktivitet(false, 30);
        QCOMPARE(h.slag(), Hjerteslag::Utfall::Fortsett);
        QCOMPARE(meldinger.viste().size(), 1);
    }

    // A beat while the previous beat's question is still open does nothing.
    void slagMensSporsmaletStarApent()
    {
        Database d;
        // Idle logout is off and idle time is 0, so the only question can come from this request
        // for everyone.
        d.foresporsel(0);
        // The service calls h->slag() from inside the question, as a timer beat would while the
        // dialog is open. A sporsmal count of 1 shows that the nested beat returned without asking
        // again.
        struct Nestet : MeldingsTjeneste
        {
            Hjerteslag *h = nullptr;
            int sporsmal = 0;
            int visMelding(const Melding &) override
            {
                ++sporsmal;
                h->slag();
                return SvarNei;
            }
            void visFeil(const QString &) override {}
        } nestet;
        MidlertidigMeldingstjeneste aktiv(nestet);
        Hjerteslag h(d.t.db(), {2, false, 0}, [] { return Start; }, [] { return qint64(0); });
        // Set after the heartbeat exists, since the service is installed before it is built.
        nestet.h = &h;
        QCOMPARE(h.slag(), Hjerteslag::Utfall::Fortsett);
        QCOMPARE(nestet.sporsmal, 1);
    }

    void sikkerAvsluttingRydderBareEgneForesporsler()
    {
        Database d;
        d.foresporsel(0);
        d.foresporsel(2);
        d.foresporsel(3);
        // Closing safely as user 2 ends only the request aimed at user 2; the request for everyone
        // (0) and the one for user 3 stay active.
        Avslutning(d.t.db(), 2, nullptr).SikkerAvslutting();
        QCOMPARE(d.aktive(2), 0);
        QCOMPARE(d.aktive(0), 1);
        QCOMPARE(d.aktive(3), 1);

        // User 3 is still asked: the request for everyone survived.
        QCOMPARE(Avslutningsforesporsler::finnesAktiv(d.t.db(), 3), std::optional<bool>(true));
        // User 2 still sees an active request, because the request for everyone was not ended by
        // its own close.
        QCOMPARE(Avslutningsforesporsler::finnesAktiv(d.t.db(), 2), std::optional<bool>(true));
        // User 3's close likewise clears only its own request, leaving the request for everyone.
        Avslutning(d.t.db(), 3, nullptr).SikkerAvslutting();
        QCOMPARE(d.aktive(3), 0);
        QCOMPARE(d.aktive(0), 1);
    }

    void lukkingLagrerOgLoggerUt()
    {
        Database d;
        InnloggetStatus::markerInnlogget(d.t.db(), 2, Start);
        FakeRedigering red;
        SkriptedeMeldinger meldinger;
        MidlertidigMeldingstjeneste aktiv(meldinger);
        Avslutning avslutning(d.t.db(), 2, &red);

        // The edit cannot be saved: the window may stay open with it.
        red.ventende = true;
        red.feil = "Disken er full";
        // Refusing to close keeps the user logged in and shows the save error once, with its
        // reason in the text.
        QVERIFY(!avslutning.vedLukking(false));
        QVERIFY(red.ventende);
        QCOMPARE(d.innlogget(2).toInt(), 1);
        QCOMPARE(meldinger.feil().size(), 1);
        QVERIFY(meldinger.feil().first().contains("Disken er full"));

        // Closing anyway still logs the user out.
        QVERIFY(avslutning.vedLukking(true));
        QCOMPARE(d.innlogget(2).toInt(), 0);

        // With the error cleared the save succeeds, so the close both clears the pending edit and
        // logs the user out.
        red.feil.clear();
        InnloggetStatus::markerInnlogget(d.t.db(), 2, Start);
        QVERIFY(avslutning.vedLukking(false));
        QVERIFY(!red.ventende);
        QCOMPARE(d.innlogget(2).toInt(), 0);
        QCOMPARE(d.innlogget(1).toInt(), 0);
    }

    void innloggetKreverFerskeLivstegn_data()
    {
        QTest::addColumn<QVariant>("innlogget");
        QTest::addColumn<QVariant>("livstegn");
        QTest::addColumn<bool>("forventet");

        const QDateTime naa = Start;
        // The limit is 180 s before now: 30 s and exactly 180 s old count as logged in, while 181
        // s does not.
        QTest::newRow("fresh") << QVariant(true) << QVariant(naa.addSecs(-30)) << true;
        QTest::newRow("exactly at the limit") << QVariant(true) << QVariant(naa.addSecs(-180)) << true;
        QTest::newRow("just too old") << QVariant(true) << QVariant(naa.addSecs(-181)) << false;
        QTest::newRow("crashed yesterday") << QVariant(true) << QVariant(naa.addDays(-1)) << false;
        // A set flag with no heartbeat time counts as not logged in, and so does a false or NULL
        // flag even with a fresh time.
        QTest::newRow("never beat") << QVariant(true) << QVariant() << false;
        QTest::newRow("logged out") << QVariant(false) << QVariant(naa) << false;
        QTest::newRow("flag NULL") << QVariant() << QVariant(naa) << false;
        // Text times are read with either a T or a blank between date and time. 09:59 and 09:58
        // are 60 s and 120 s before Start, while 09:50 is 600 s, past the limit.
        QTest::newRow("text with T") << QVariant(1) << QVariant("2024-03-05T09:59:00.000") << true;
        QTest::newRow("text with blank") << QVariant(1) << QVariant("2024-03-05 09:58:00") << true;
        QTest::newRow("old text") << QVariant(1) << QVariant("2024-03-05 09:50:00") << false;
        // Text that does not parse as a time gives false, not an error.
        QTest::newRow("unreadable") << QVariant(1) << QVariant("i går") << false;
    }

    void innloggetKreverFerskeLivstegn()
    {
        QFETCH(QVariant, innlogget);
        QFETCH(QVariant, livstegn);
        QTEST(InnloggetStatus::erInnlogget(innlogget, livstegn, Start), "forventet");
    }

    // A workstation that stopped without closing leaves the flag set; the
    // heartbeat time tells it is gone.
    void stoppetArbeidsstasjonErIkkeInnlogget()
    {
        Database d;
        Hjerteslag h(d.t.db(), {2, false, 0}, [] { return Start; }, [] { return qint64(0); });
        h.slag();
        // 120 s after the beat is within the 180 s limit, while 240 s is past it. User 1 never
        // beat and user 99 has no row, and both read as false rather than as no answer.
        QCOMPARE(InnloggetStatus::erInnlogget(d.t.db(), 2, Start.addSecs(120)), std::optional<bool>(true));
        QCOMPARE(InnloggetStatus::erInnlogget(d.t.db(), 2, Start.addSecs(240)), std::optional<bool>(false));
        QCOMPARE(InnloggetStatus::erInnlogget(d.t.db(), 1, Start), std::optional<bool>(false));
        QCOMPARE(InnloggetStatus::erInnlogget(d.t.db(), 99, Start), std::optional<bool>(false));
        // After markerUtlogget the user is out even at the exact heartbeat instant.
        InnloggetStatus::markerUtlogget(d.t.db(), 2);
        QCOMPARE(InnloggetStatus::erInnlogget(d.t.db(), 2, Start), std::optional<bool>(false));
    }

    // Before the column exists the flag is still kept, and reading the
    // state reports the failure instead of an answer.
    void utenLivstegnkolonne()
    {
        Database d(false);
        Hjerteslag h(d.t.db(), {2, false, 0}, [] { return Start; }, [] { return qint64(0); });
        // The beat still continues and sets the flag when it cannot store the heartbeat time.
        QCOMPARE(h.slag(), Hjerteslag::Utfall::Fortsett);
        QCOMPARE(d.innlogget(2).toInt(), 1);
        QVERIFY(!InnloggetStatus::erInnlogget(d.t.db(), 2, Start).has_value());
    }

    void autolagring()
    {
        FakeRedigering red;
        SkriptedeMeldinger meldinger;
        MidlertidigMeldingstjeneste aktiv(meldinger);
        AutoLagring auto_(red);

        // With nothing pending no save is attempted at all, so lagringer stays 0.
        QCOMPARE(auto_.kjor(), AutoLagring::Utfall::IngenEndring);
        QCOMPARE(red.lagringer, 0);
        red.ventende = true;
        QCOMPARE(auto_.kjor(), AutoLagring::Utfall::Lagret);
        QVERIFY(!red.ventende);

        // A failure keeps the edit and is shown once, not every minute.
        red.ventende = true;
        red.feil = "Feltet Fornavn er for langt";
        QCOMPARE(auto_.kjor(), AutoLagring::Utfall::Feilet);
        // The second identical failure adds no message, which the size check below confirms.
        QCOMPARE(auto_.kjor(), AutoLagring::Utfall::Feilet);
        QVERIFY(red.ventende);
        QCOMPARE(meldinger.feil().size(), 1);
        QVERIFY(meldinger.feil().first().contains(red.feil));
        // Another failure is news.
        red.feil = "Databasen er låst";
        QCOMPARE(auto_.kjor(), AutoLagring::Utfall::Feilet);
        QCOMPARE(meldinger.feil().size(), 2);
        // After a save the same failure is shown again when it comes back.
        red.feil.clear();
        QCOMPARE(auto_.kjor(), AutoLagring::Utfall::Lagret);
        red.ventende = true;
        red.feil = "Databasen er låst";
        // The earlier successful save reset the memory of the last failure, so the same text
        // counts as news and raises the count to 3.
        QCOMPARE(auto_.kjor(), AutoLagring::Utfall::Feilet);
        QCOMPARE(meldinger.feil().size(), 3);
    }
};

QTEST_GUILESS_MAIN(TestHjerteslag)
#include "tst_hjerteslag.moc"
