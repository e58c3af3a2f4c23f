/*
 * Database tests of participant features: age and title text, which pages the rights show,
 * creating a participant from a contact, responsible staff, the staff overview, the event log,
 * soft delete, and the background and diagnosis grids. Most slots run once per database engine:
 * the _data slot adds the engine rows, and TILTAK_TEST_DATABASE gives the slot its database. The
 * slots build their rows with the Deltakerdata helpers kontakt, deltaker, ansatt, avtale and kjor,
 * then read results back with verdi, antall or plain QSqlQuery. Concurrency is tested with a
 * second connection opened on its own thread.
 */
#include "deltakerdata.h"

#include "support/loggfanger.h"
#include "support/testdatabase.h"

#include "contacts/kontaktregister.h"
#include "contacts/oppslagsporring.h"

#include "participants/bakgrunnstabell.h"
#include "participants/deltakeransvarlige.h"
#include "participants/deltakerhendelser.h"
#include "participants/deltakernavn.h"
#include "participants/deltakeropprettelse.h"
#include "participants/deltakersider.h"
#include "participants/deltakersletting.h"
#include "participants/deltakertittel.h"
#include "participants/diagnosetabell.h"
#include "participants/personaloversikt.h"

#include "shell/redigerbarmodell.h"

#include "foundation/skriptedemeldinger.h"
#include "foundation/sporring.h"
#include "foundation/sqlrutiner.h"
#include "foundation/sqlvalue.h"
#include "foundation/tprog.h"
#include "foundation/transaksjon.h"

#include <QAbstractItemModelTester>
#include <QSqlQuery>
#include <QtTest>

#include <thread>

using namespace Deltakerdata;

namespace {

// The fixed "today" the date-dependent rules are checked against.
const QDate Idag(2024, 5, 15);

// Turns each row of an opened query into one "a|b|c" string of the given columns, using
// SqlValue::toText. One QCOMPARE then checks the values, their order and the row count.
QStringList rader(Sporring &s, const QStringList &kolonner)
{
    QStringList r;
    for (int i = 0; i < s.antall(); ++i) {
        QStringList celler;
        for (const QString &k : kolonner)
            celler << SqlValue::toText(s.verdi(i, k));
        r << celler.join(QLatin1Char('|'));
    }
    return r;
}

// The names the person lookup lists with the new-participant condition.
QStringList tilbudtePersoner(const QSqlDatabase &db)
{
    // The query is built from the same condition the person lookup uses, restricted to contacts
    // not soft-deleted. If exec fails, next() returns false and the list comes back empty.
    QSqlQuery q(db);
    q.exec(QStringLiteral("SELECT Etternavn FROM d_Kontakt WHERE (Deleted IS NULL OR Deleted = FALSE) AND (")
           + OppslagSporring::ikkeDeltaker() + QStringLiteral(") ORDER BY Etternavn"));
    QStringList n;
    while (q.next())
        n << q.value(0).toString();
    return n;
}

}

class TestDeltaker : public QObject
{
    Q_OBJECT

private slots:
    // Age by the calendar: the birthday counts on the day; 29 February is
    // reached on 1 March in a common year. The header shows it from one year.
    void alder_data()
    {
        QTest::addColumn<QDate>("fodt");
        QTest::addColumn<QDate>("idag");
        QTest::addColumn<int>("alder");
        QTest::addColumn<QString>("tittel");
        const QString ola = QStringLiteral("Personalinformasjon for Ola Nordmann");
        // The title adds " ( N år )" only from age 1 upward. At age 0 or unknown (-1), the plain
        // title is shown.
        QTest::newRow("birthday today") << QDate(1990, 5, 15) << Idag << 34 << ola + " ( 34 år )";
        QTest::newRow("birthday tomorrow") << QDate(1990, 5, 16) << Idag << 33 << ola + " ( 33 år )";
        QTest::newRow("birthday yesterday") << QDate(1990, 5, 14) << Idag << 34 << ola + " ( 34 år )";
        // A 29 February birthday is not yet reached on 28 February of a common year, so the age
        // stays 22. On 1 March it becomes 23, as in the next row.
        QTest::newRow("29 Feb, on 28 Feb of a common year") << QDate(2000, 2, 29) << QDate(2023, 2, 28) << 22
                                                            << ola + " ( 22 år )";
        QTest::newRow("29 Feb, on 1 Mar of a common year") << QDate(2000, 2, 29) << QDate(2023, 3, 1) << 23
                                                           << ola + " ( 23 år )";
        QTest::newRow("29 Feb, on 29 Feb") << QDate(2000, 2, 29) << QDate(2024, 2, 29) << 24 << ola + " ( 24 år )";
        // 365.25-day years would make this one 1 a day early.
        QTest::newRow("first birthday tomorrow") << QDate(2023, 5, 16) << Idag << 0 << ola;
        QTest::newRow("first birthday today") << QDate(2023, 5, 15) << Idag << 1 << ola + " ( 1 år )";
        QTest::newRow("born today") << Idag << Idag << 0 << ola;
        // A missing birth date and a date after today both give -1.
        QTest::newRow("no birth date") << QDate() << Idag << -1 << ola;
        QTest::newRow("birth date in the future") << QDate(2025, 1, 1) << Idag << -1 << ola;
    }
    void alder()
    {
        QFETCH(QDate, fodt);
        QFETCH(QDate, idag);
        QFETCH(int, alder);
        QFETCH(QString, tittel);
        QCOMPARE(DeltakerTittel::alder(fodt, idag), alder);
        QCOMPARE(DeltakerTittel::tekst(QStringLiteral("Ola"), QStringLiteral("Nordmann"), fodt, idag), tittel);
    }

    // Which pages the rights show; the write right hides none.
    void siderEtterRettigheter_data()
    {
        QTest::addColumn<QString>("rettigheter");
        QTest::addColumn<QStringList>("sider");
        const QString info = QStringLiteral("Informasjon");
        const QString turnus = QStringLiteral("Turnus");
        const QString hendelser = QStringLiteral("Hendelseslogg");
        QTest::newRow("none") << QString("") << QStringList {info, turnus, hendelser};
        QTest::newRow("edit only") << QString("R") << QStringList {info, turnus, hendelser};
        QTest::newRow("Logg") << QString("L") << QStringList {info, "Loggføring", turnus, hendelser};
        QTest::newRow("Tiltak") << QString("T") << QStringList {info, "Tiltaksordning", turnus, hendelser};
        QTest::newRow("Fraver") << QString("F") << QStringList {info, turnus, "Fraværsføring", hendelser};
        QTest::newRow("Bakgrunn") << QString("B") << QStringList {info, turnus, "Bakgrunn && utdannelse", hendelser};
        QTest::newRow("Diagnose") << QString("D") << QStringList {info, turnus, "Tilpasning && Diagnose", hendelser};
        QTest::newRow("all") << QString("RLTFBD")
                             << QStringList {info, "Loggføring", "Tiltaksordning", turnus, "Fraværsføring",
                                             "Bakgrunn && utdannelse", "Tilpasning && Diagnose", hendelser};
    }
    void siderEtterRettigheter()
    {
        QFETCH(QString, rettigheter);
        QFETCH(QStringList, sider);
        // Vis is always set; the other flags come from the letters in the row, so "RLTFBD" sets
        // all six.
        AktivTilgang t;
        t.Vis = true;
        t.Rediger = rettigheter.contains('R');
        t.Logg = rettigheter.contains('L');
        t.Tiltak = rettigheter.contains('T');
        t.Fraver = rettigheter.contains('F');
        t.Bakgrunn = rettigheter.contains('B');
        t.Diagnose = rettigheter.contains('D');
        // Evaluering is among the candidates, yet no row expects it, so none of these rights show
        // it. Pages come out in the order of this list.
        const QList<DeltakerSide> alle {DeltakerSide::Informasjon, DeltakerSide::Loggforing,
                                        DeltakerSide::Tiltaksordning, DeltakerSide::Turnus,
                                        DeltakerSide::Fraversforing, DeltakerSide::Bakgrunn,
                                        DeltakerSide::Diagnose, DeltakerSide::Evaluering,
                                        DeltakerSide::Hendelseslogg};
        QStringList vist;
        // Informasjon, Turnus and Hendelseslogg appear with every combination in the rows. The
        // "&&" in page texts is Qt's escape for one literal ampersand in a label.
        for (DeltakerSide s : DeltakerSider::synlige(alle, t))
            vist << DeltakerSider::tekst(s);
        QCOMPARE(vist, sider);
    }

    // A participant from a contact: the participant, the user as responsible
    // and a first agreement, with the values the product gives them; the
    // lookup no longer offers the person, but offers again a person whose
    // participant row was deleted - also when a participant has no person.
    void opprett_data() { TestDatabase::addEngineRows(); }
    void opprett()
    {
        TILTAK_TEST_DATABASE(t);
        const QSqlDatabase db = t.db();
        const int ny = kontakt(db, QStringLiteral("Kari"), QStringLiteral("Aas"));
        const int gammel = kontakt(db, QStringLiteral("Per"), QStringLiteral("Berg"));
        // A participant marked deleted: its person, Berg, must be offered again.
        deltaker(db, gammel, true);
        const int aktiv = kontakt(db, QStringLiteral("Lise"), QStringLiteral("Cappelen"));
        deltaker(db, aktiv);
        // A participant row with no contact at all, which must not stop the lookup offering the
        // people checked below.
        QVERIFY(kjor(db, QStringLiteral("INSERT INTO d_Deltaker (Aktiv) VALUES (?)"), {SqlValue::logical(true)}));
        QVERIFY(tilbudtePersoner(db).contains(QStringLiteral("Aas")));
        QVERIFY(tilbudtePersoner(db).contains(QStringLiteral("Berg")));
        QVERIFY(!tilbudtePersoner(db).contains(QStringLiteral("Cappelen")));

        // The values fill kontaktId, eierId, ansvarligId, avdelingId and idag in that order. The
        // checks below read them back as EierId 7, AnsvarligId 3 and AvdelingId 2.
        Deltakeropprettelse::Valg valg {ny, 7, 3, 2, Idag};
        QString feil;
        const int id = Deltakeropprettelse::opprett(db, valg, &feil);
        QVERIFY2(id > 0, qPrintable(feil));
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("SELECT KontaktId, Aktiv, EierId, Dato, Deleted FROM d_Deltaker WHERE Id = %1").arg(id)));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), ny);
        QVERIFY(SqlValue::toLogical(q.value(1)));
        QCOMPARE(q.value(2).toInt(), 7);
        QCOMPARE(SqlValue::toDate(q.value(3)), Idag);
        QVERIFY(!SqlValue::toLogical(q.value(4)));
        QCOMPARE(verdi(db, QStringLiteral("SELECT AnsvarligId FROM d_Deltaker_Ansvarlig WHERE DeltakerId = ?"), {id}).toInt(), 3);
        QVERIFY(q.exec(QStringLiteral("SELECT DatoFra, LonnFraDato, AvdelingId, OrdningId, DatoTil FROM d_Avtale WHERE DeltakerId = %1").arg(id)));
        QVERIFY(q.next());
        QCOMPARE(SqlValue::toDate(q.value(0)), Idag);
        QCOMPARE(SqlValue::toDate(q.value(1)), Idag);
        QCOMPARE(q.value(2).toInt(), 2);
        // The first agreement gets no scheme and no end date. LonnFraDato starts on the same day
        // as DatoFra.
        QVERIFY(q.value(3).isNull());
        QVERIFY(q.value(4).isNull());
        QVERIFY(!q.next());
        QVERIFY(!tilbudtePersoner(db).contains(QStringLiteral("Aas")));
    }

    // The user's department choice "Alle avdelinger" (-1) or "Egne
    // avdelinger" (-2) is no department: the first agreement gets none,
    // whichever way the participant is made (list command or contact form).
    void opprettUtenAvdeling_data() { TestDatabase::addEngineRows(); }
    void opprettUtenAvdeling()
    {
        TILTAK_TEST_DATABASE(t);
        const QSqlDatabase db = t.db();
        // Pairs of department chosen and department read back. toInt() reads NULL as 0, so these
        // checks cannot tell a stored NULL from 0.
        const QList<QPair<int, int>> tilfeller {{-1, 0}, {-2, 0}, {0, 0}, {4, 4}};
        for (const auto &[avdeling, lagret] : tilfeller) {
            const int k = kontakt(db, QStringLiteral("Avd"), QStringLiteral("Nr%1").arg(avdeling));
            QString feil;
            const int id = Deltakeropprettelse::opprett(db, {k, 7, 3, avdeling, Idag}, &feil);
            QVERIFY2(id > 0, qPrintable(feil));
            QCOMPARE(verdi(db, QStringLiteral("SELECT AvdelingId FROM d_Avtale WHERE DeltakerId = ?"), {id}).toInt(), lagret);
        }
    }

    // A contact becomes a participant once: the participant, its responsible
    // staff member and a first agreement, all or nothing.
    void opprettEnGang_data() { TestDatabase::addEngineRows(); }
    void opprettEnGang()
    {
        TILTAK_TEST_DATABASE(t);
        const QSqlDatabase db = t.db();
        // The new database already holds the administrator's staff member.
        const QString antall = QStringLiteral("SELECT (SELECT COUNT(*) FROM d_Deltaker) * 10000 "
                                              "+ (SELECT COUNT(*) FROM d_Deltaker_Ansvarlig) * 100 + (SELECT COUNT(*) FROM d_Avtale)");
        const int kontakt = Kontaktregister::opprett(db, true);
        // deltakerId returns 0 when the contact has no participant.
        QCOMPARE(Kontaktregister::deltakerId(db, kontakt), 0);
        const int forut = verdi(db, antall).toInt();
        Deltakeropprettelse::Valg ny;
        ny.kontaktId = kontakt;
        ny.eierId = 1;
        ny.ansvarligId = 7;
        ny.avdelingId = 3;
        ny.idag = QDate(2026, 3, 2);
        QString feil;
        const int id = Deltakeropprettelse::opprett(db, ny, &feil);
        QVERIFY2(id > 0, qPrintable(feil));
        QCOMPARE(Kontaktregister::deltakerId(db, kontakt), id);
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("SELECT d.KontaktId, d.Aktiv, d.EierId, d.Dato, a.AnsvarligId, v.DatoFra, v.LonnFraDato, "
                                      "v.AvdelingId, v.OrdningId FROM d_Deltaker d JOIN d_Deltaker_Ansvarlig a ON a.DeltakerId = d.Id "
                                      "JOIN d_Avtale v ON v.DeltakerId = d.Id WHERE d.Id = %1").arg(id)));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), kontakt);
        QVERIFY(SqlValue::toLogical(q.value(1)));
        QCOMPARE(q.value(2).toInt(), 1);
        QCOMPARE(SqlValue::toDate(q.value(3)), ny.idag);
        QCOMPARE(q.value(4).toInt(), 7);
        QCOMPARE(SqlValue::toDate(q.value(5)), ny.idag);
        QCOMPARE(SqlValue::toDate(q.value(6)), ny.idag);
        QCOMPARE(q.value(7).toInt(), 3);
        QVERIFY(q.value(8).isNull());
        QVERIFY(!q.next());

        // Not twice; and a participant in the recycle bin no longer counts.
        QString igjen;
        QCOMPARE(Deltakeropprettelse::opprett(db, ny, &igjen), 0);
        QCOMPARE(igjen, QStringLiteral("Kontakten er allerede registrert som personal."));
        QCOMPARE(verdi(db, antall).toInt(), forut + 10101);
        QVERIFY(kjor(db, QStringLiteral("UPDATE d_Deltaker SET Deleted = TRUE WHERE Id = ?"), {id}));
        // Once soft-deleted, the participant no longer links the contact.
        QCOMPARE(Kontaktregister::deltakerId(db, kontakt), 0);

        // A deleted contact is refused, and nothing is left half written.
        const int slettet = Kontaktregister::opprett(db, true);
        QVERIFY(kjor(db, QStringLiteral("UPDATE d_Kontakt SET Deleted = TRUE WHERE Id = ?"), {slettet}));
        ny.kontaktId = slettet;
        // A refusal may come back as 0 or a negative id; the count check below proves nothing was
        // written.
        QVERIFY(Deltakeropprettelse::opprett(db, ny) <= 0);
        QCOMPARE(verdi(db, antall).toInt(), forut + 10101);
    }

    // Any failing insert undoes the others: no participant without its
    // responsible and agreement. The last insert fails here.
    void opprettRullesTilbake_data() { TestDatabase::addEngineRows(); }
    void opprettRullesTilbake()
    {
        TILTAK_TEST_DATABASE(t);
        const QSqlDatabase db = t.db();
        const int k = kontakt(db, QStringLiteral("Kari"), QStringLiteral("Aas"));
        const int deltakere = antall(db, QStringLiteral("d_Deltaker"));
        const int ansvarlige = antall(db, QStringLiteral("d_Deltaker_Ansvarlig"));
        // Views on PostgreSQL name the table; they go with it.
        QVERIFY(kjor(db, t.engine() == DbEngine::PostgreSQL ? QStringLiteral("DROP TABLE d_Avtale CASCADE")
                                                            : QStringLiteral("DROP TABLE d_Avtale")));
        QString feil;
        QCOMPARE(Deltakeropprettelse::opprett(db, {k, 1, 1, 0, Idag}, &feil), 0);
        QVERIFY(!feil.isEmpty());
        QCOMPARE(antall(db, QStringLiteral("d_Deltaker")), deltakere);
        QCOMPARE(antall(db, QStringLiteral("d_Deltaker_Ansvarlig")), ansvarlige);
        // The connection is usable afterwards (no transaction left open).
        QVERIFY(kjor(db, QStringLiteral("INSERT INTO d_Deltaker (KontaktId) VALUES (?)"), {k}));
        QCOMPARE(antall(db, QStringLiteral("d_Deltaker")), deltakere + 1);
    }

    // Two workstations make the same person a participant at once: B's
    // check runs while A's new row is not yet committed. B is refused with
    // the plain message and the person is a participant once.
    void opprettFraToArbeidsstasjoner_data() { TestDatabase::addEngineRows(); }
    void opprettFraToArbeidsstasjoner()
    {
        TILTAK_TEST_DATABASE(t);
        const QSqlDatabase db = t.db();
        const int k = kontakt(db, QStringLiteral("Kari"), QStringLiteral("Aas"));
        // COALESCE makes a NULL Deleted count as not deleted, so this counts live participants of
        // the contact.
        const QString levende = QStringLiteral("SELECT COUNT(*) FROM d_Deltaker WHERE KontaktId = ? AND COALESCE(Deleted, FALSE) = FALSE");

        // A's transaction holds its insert uncommitted while B runs.
        Transaksjon a(db);
        QVERIFY2(a.aktiv(), qPrintable(a.feil()));
        QVERIFY(kjor(db, QStringLiteral("INSERT INTO d_Deltaker (KontaktId, Aktiv) VALUES (?, TRUE)"), {k}));

        int idB = -1;
        QString feilB;
        QString apneFeil;
        // B opens its own connection inside its thread, since a Qt SQL connection may only be used
        // in the thread that created it.
        std::thread b([&] {
            std::unique_ptr<DbConnection> forbindelse = DbConnection::open(t.options(), &apneFeil);
            if (forbindelse)
                idB = Deltakeropprettelse::opprett(forbindelse->database(), {k, 1, 1, 0, Idag}, &feilB);
        });
        // B waits for A: for its write lock (SQLite) or for the row A's
        // unique index entry holds (PostgreSQL).
        QThread::msleep(700);
        // A must commit before join: B is waiting on A, so joining first would leave B blocked
        // until A ended.
        const bool fullfort = a.fullfor();
        b.join();
        QVERIFY2(fullfort, qPrintable(a.feil()));
        QVERIFY2(apneFeil.isEmpty(), qPrintable(apneFeil));
        // B gets 0 and the same message as a second attempt on one workstation, not a database
        // error.
        QCOMPARE(idB, 0);
        QCOMPARE(feilB, QStringLiteral("Kontakten er allerede registrert som personal."));
        QCOMPARE(verdi(db, levende, {k}).toInt(), 1);

        // The database itself holds to it, and a participant in the recycle
        // bin does not count.
        QVERIFY(!kjor(db, QStringLiteral("INSERT INTO d_Deltaker (KontaktId) VALUES (?)"), {k}));
        QVERIFY(kjor(db, QStringLiteral("UPDATE d_Deltaker SET Deleted = TRUE WHERE KontaktId = ?"), {k}));
        // After soft-deleting the live one, the contact may be inserted again.
        QVERIFY(kjor(db, QStringLiteral("INSERT INTO d_Deltaker (KontaktId) VALUES (?)"), {k}));
        QCOMPARE(verdi(db, levende, {k}).toInt(), 1);
    }

    // "Følgende har tilgang": staff with a usable account only; adding
    // skips those already there; removing deletes the row.
    void ansvarlige_data() { TestDatabase::addEngineRows(); }
    void ansvarlige()
    {
        TILTAK_TEST_DATABASE(t);
        const QSqlDatabase db = t.db();
        const int d = deltaker(db, kontakt(db, QStringLiteral("Kari"), QStringLiteral("Aas")));
        const int anne = ansatt(db, QStringLiteral("Anne"), QStringLiteral("Dahl"));
        const int bjorn = ansatt(db, QStringLiteral("Bjørn"), QStringLiteral("Eng"));
        // The last argument makes this staff member blocked.
        const int sperret = ansatt(db, QStringLiteral("Siri"), QStringLiteral("Sperre"), true);
        const int slettet = ansatt(db, QStringLiteral("Sven"), QStringLiteral("Slett"));
        // Staff are d_Deltaker rows, so marking that row deleted removes Sven from the usable
        // staff.
        QVERIFY(kjor(db, QStringLiteral("UPDATE d_Deltaker SET Deleted = ? WHERE Id = ?"), {SqlValue::logical(true), slettet}));
        const int utenBruker = deltaker(db, kontakt(db, QStringLiteral("Ulf"), QStringLiteral("Ubruker")));

        QString feil;
        // Anne twice in one call counts once, giving 4. The blocked, deleted and account-less
        // people are stored all the same.
        QCOMPARE(DeltakerAnsvarlige::leggTil(db, d, {anne, sperret, slettet, utenBruker, anne}, &feil), 4);
        // Anne and Siri are already there, so only Bjørn is added.
        QCOMPARE(DeltakerAnsvarlige::leggTil(db, d, {anne, sperret, bjorn}, &feil), 1);
        QCOMPARE(verdi(db, QStringLiteral("SELECT COUNT(*) FROM d_Deltaker_Ansvarlig WHERE DeltakerId = ?"), {d}).toInt(), 5);

        Sporring s(QStringLiteral("sqlAnsvarlig"), db.connectionName());
        s.settSql(DeltakerAnsvarlige::listeSql(), DeltakerAnsvarlige::listeParametre(d));
        QVERIFY(AktiverSQL(s));
        // The five stored rows list as only Anne and Bjørn, so the list filters out the blocked,
        // deleted and account-less staff.
        QCOMPARE(rader(s, {QStringLiteral("Ansattnavn")}), QStringList({"Anne Dahl", "Bjørn Eng"}));

        // fjern takes the Id column of the listed row, the responsible row of the first line
        // (Anne), and deletes it.
        QVERIFY(DeltakerAnsvarlige::fjern(db, s.verdi(0, QStringLiteral("Id")).toInt()));
        QVERIFY(AktiverSQL(s));
        QCOMPARE(rader(s, {QStringLiteral("Ansattnavn")}), QStringList({"Bjørn Eng"}));
    }

    // "Personaloversikt": of two agreements active today the one with the
    // highest Id; names, counts and the shift plan of today.
    void oversikt_data() { TestDatabase::addEngineRows(); }
    void oversikt()
    {
        TILTAK_TEST_DATABASE(t);
        const QSqlDatabase db = t.db();
        const int d = deltaker(db, kontakt(db, QStringLiteral("Kari"), QStringLiteral("Aas")));
        const int leder = ansatt(db, QStringLiteral("Anne"), QStringLiteral("Dahl"));
        const int lege = kontakt(db, QStringLiteral("Lars"), QStringLiteral("Lege"));
        QVERIFY(kjor(db, QStringLiteral("INSERT INTO d_Ordning (Kode, Navn) VALUES ('AB', 'Arbeidstrening')")));
        const int ordning = verdi(db, QStringLiteral("SELECT MAX(Id) FROM d_Ordning")).toInt();
        QVERIFY(kjor(db, QStringLiteral("INSERT INTO d_Avdeling (Navn) VALUES (' Verksted ')")));
        const int avdeling = verdi(db, QStringLiteral("SELECT MAX(Id) FROM d_Avdeling")).toInt();
        QVERIFY(kjor(db, QStringLiteral("INSERT INTO d_OppsettTimer (Navn, TPU) VALUES ('Full', 37.5)")));
        const int timer = verdi(db, QStringLiteral("SELECT MAX(Id) FROM d_OppsettTimer")).toInt();

        Personaloversikt o;
        // Reading succeeds for a participant without agreements; harAvtale is then false and the
        // scheme text empty.
        QVERIFY(Personaloversikt::les(db, d, Idag, &o));
        QVERIFY(!o.harAvtale);
        QCOMPARE(o.aktivtTiltak(), QString());

        avtale(db, d, Idag.addYears(-2), Idag.addYears(-1), ordning);          // ended
        avtale(db, d, Idag.addDays(-10), {}, 0);                                  // active, older
        // Ends today and is still active. It wins over the open agreement above only because its
        // Id is higher, though it started earlier.
        const int aktiv = avtale(db, d, Idag.addDays(-20), Idag, ordning);       // active, highest Id
        avtale(db, d, Idag.addDays(-5), {}, 0, true);                             // deleted
        avtale(db, d, Idag.addDays(1), {}, 0);                                    // not begun
        QVERIFY(kjor(db, QStringLiteral("UPDATE d_Avtale SET AvdelingId = ?, Kontakt2Id = ?, FastlegeID = ?, TimerPrUke = ? WHERE Id = ?"),
                     {avdeling, leder, lege, timer, aktiv}));
        // Two type-11 rows count as conversations and the one type-3 form as a form. The deleted
        // type-11 row below is counted by neither.
        for (int type : {11, 11, 3})
            QVERIFY(kjor(db, QStringLiteral("INSERT INTO d_Logg (DeltakerId, TypeId, ErSkjema) VALUES (?, ?, ?)"),
                         {d, type, SqlValue::logical(type == 3)}));
        QVERIFY(kjor(db, QStringLiteral("INSERT INTO d_Logg (DeltakerId, TypeId, Deleted) VALUES (?, 11, ?)"),
                     {d, SqlValue::logical(true)}));
        // Notices from today and from 365 days back count; 366 days back does not, giving 2.
        for (const QDate &fra : {Idag.addDays(-365), Idag.addDays(-366), Idag})
            QVERIFY(kjor(db, QStringLiteral("INSERT INTO d_FraverMelding (DeltakerId, MeldingTypeId, MeldingDatoFra) VALUES (?, 1, ?)"),
                         {d, SqlValue::date(fra)}));

        QVERIFY(Personaloversikt::les(db, d, Idag, &o));
        QVERIFY(o.harAvtale);
        QCOMPARE(o.aktivtTiltak(), QStringLiteral("AB - Arbeidstrening"));
        QCOMPARE(o.datoFra, Idag.addDays(-20));
        QCOMPARE(o.avdeling, QStringLiteral("Verksted"));
        QCOMPARE(o.arbeidsleder, QStringLiteral("Anne Dahl"));
        // The leader's person id is the KontaktId of the leader's d_Deltaker row, not the leader's
        // own Id.
        QCOMPARE(o.arbeidslederPersonId, verdi(db, QStringLiteral("SELECT KontaktId FROM d_Deltaker WHERE Id = ?"), {leder}).toInt());
        QCOMPARE(o.fastlege, QStringLiteral("Lars Lege"));
        // No responsible is set in this test, so the text stays empty.
        QCOMPARE(o.ansvarlig, QString());
        QCOMPARE(o.antallSamtaler, 2);
        QCOMPARE(o.antallSkjema, 1);
        QCOMPARE(o.egenmeldinger, 2);
        // No shift plan today: no percentage.
        QVERIFY(!o.harTurnus);
        QCOMPARE(o.stillingsprosent(), QString());

        QVERIFY(kjor(db, QStringLiteral("INSERT INTO d_Turnus (Navn, TimPrUke) VALUES ('Dag', 30)")));
        const int turnus = verdi(db, QStringLiteral("SELECT MAX(Id) FROM d_Turnus")).toInt();
        // A shift plan from three days ago is the plan of today. 30 of 37.5 hours gives "80 %",
        // with no decimal here, unlike Stillingsprosent::tekst.
        QVERIFY(kjor(db, QStringLiteral("INSERT INTO d_AvtaleTurnus (DeltakerId, TurnusId, StartDato) VALUES (?, ?, ?)"),
                     {d, turnus, SqlValue::date(Idag.addDays(-3))}));
        QVERIFY(Personaloversikt::les(db, d, Idag, &o));
        QCOMPARE(o.turnus, QStringLiteral("Dag"));
        QCOMPARE(o.stillingsprosent(), QStringLiteral("80 %"));
        // Without an hour group: no percentage.
        QVERIFY(kjor(db, QStringLiteral("UPDATE d_Avtale SET TimerPrUke = NULL WHERE Id = ?"), {aktiv}));
        QVERIFY(Personaloversikt::les(db, d, Idag, &o));
        QCOMPARE(o.stillingsprosent(), QString());
    }

    void stillingsprosent_data()
    {
        QTest::addColumn<double>("turnus");
        QTest::addColumn<double>("tpu");
        QTest::addColumn<QString>("tekst");
        QTest::newRow("whole") << 37.5 << 37.5 << QString("100 %");
        // 14 / 37.5 = 37.333…, shown with two decimals as "37,33 %". 15 / 40 = 37.5 becomes "37,5
        // %" and 37.5 / 37.5 becomes "100 %", so trailing zeros are dropped.
        QTest::newRow("one decimal") << 14.0 << 37.5 << QString("37,33 %");
        QTest::newRow("half") << 15.0 << 40.0 << QString("37,5 %");
        // A zero hour group yields an empty text rather than a division.
        QTest::newRow("hour group zero") << 15.0 << 0.0 << QString("");
    }
    void stillingsprosent()
    {
        QFETCH(double, turnus);
        QFETCH(double, tpu);
        QFETCH(QString, tekst);
        Personaloversikt o;
        o.harTurnus = true;
        o.turnusTimerPrUke = Decimal4::fromDouble(turnus);
        o.timegruppeTpu = Decimal4::fromDouble(tpu);
        QCOMPARE(o.stillingsprosent(), tekst);
    }

    // "Hendelseslogg": every agreement's history, deleted agreements too,
    // ordered by time, type and user; other participants' lines not.
    void hendelser_data() { TestDatabase::addEngineRows(); }
    void hendelser()
    {
        TILTAK_TEST_DATABASE(t);
        const QSqlDatabase db = t.db();
        const int d = deltaker(db, kontakt(db, QStringLiteral("Kari"), QStringLiteral("Aas")));
        const int annen = deltaker(db, kontakt(db, QStringLiteral("Per"), QStringLiteral("Berg")));
        QVERIFY(kjor(db, QStringLiteral("INSERT INTO d_Ordning (Kode, Navn) VALUES ('AB', 'Arbeidstrening ')")));
        const int ordning = verdi(db, QStringLiteral("SELECT MAX(Id) FROM d_Ordning")).toInt();
        const int med = avtale(db, d, Idag, {}, ordning);
        // A deleted agreement without a scheme: its lines still show, typed "Tiltakshistorikk".
        const int uten = avtale(db, d, Idag, {}, 0, true);
        const int fremmed = avtale(db, annen, Idag);
        // Every line is written with DeltakerId = d, even for the other participant's agreement.
        // The "Fremmed" line is still left out, so selection goes by the agreement's participant.
        const auto linje = [&](int avtaleId, const QDate &dato, const QString &endring, const QString &av) {
            return kjor(db, QStringLiteral("INSERT INTO d_AvtaleHistorikk (AvtaleId, DeltakerId, DatoEndret, Endring, EndretAv) "
                                           "VALUES (?, ?, ?, ?, ?)"),
                        {avtaleId, d, SqlValue::date(dato), endring, av});
        };
        QVERIFY(linje(med, Idag, QStringLiteral("Ny"), QStringLiteral("Bo")));
        QVERIFY(linje(uten, Idag, QStringLiteral("Slettet"), QStringLiteral("Ada")));
        QVERIFY(linje(med, Idag.addDays(-1), QStringLiteral("Før"), QStringLiteral("Ada")));
        QVERIFY(linje(med, Idag, QStringLiteral("Endret"), QStringLiteral("Ada")));
        QVERIFY(linje(fremmed, Idag, QStringLiteral("Fremmed"), QStringLiteral("Ada")));

        Sporring s(QStringLiteral("sqlHendelser"), db.connectionName());
        s.settSql(DeltakerHendelser::sql(), DeltakerHendelser::parametre(d));
        QVERIFY2(AktiverSQL(s), qPrintable(s.feil()));
        // Yesterday's line comes first. Today's follow ordered by type ("Tiltakh…" sorts before
        // "Tiltaks…") and then by user (Ada before Bo).
        QCOMPARE(rader(s, {"Type", "Beskrivelse", "Brukernavn"}),
                 QStringList({"Tiltakhistorikk på Arbeidstrening|Før|Ada", "Tiltakhistorikk på Arbeidstrening|Endret|Ada",
                              "Tiltakhistorikk på Arbeidstrening|Ny|Bo", "Tiltakshistorikk|Slettet|Ada"}));
        // A participant with no agreements gets no rows.
        const int tom = deltaker(db, kontakt(db, QStringLiteral("Tom"), QStringLiteral("Tomt")));
        s.settSql(DeltakerHendelser::sql(), DeltakerHendelser::parametre(tom));
        QVERIFY(AktiverSQL(s));
        QCOMPARE(s.antall(), 0);
    }

    // Soft delete: the participant row is marked with who, when, what and
    // where; the person and the agreements stay as they are.
    void slett_data() { TestDatabase::addEngineRows(); }
    void slett()
    {
        TILTAK_TEST_DATABASE(t);
        const QSqlDatabase db = t.db();
        SkriptedeMeldinger meldinger;
        MidlertidigMeldingstjeneste installert(meldinger);
        const int k = kontakt(db, QStringLiteral("Kari"), QStringLiteral("Aas"));
        const int d = deltaker(db, k);
        avtale(db, d, Idag);
        QCOMPARE(Deltakernavn::hent(db, d), QStringLiteral("Aas, Kari"));
        // slett takes a connection name, the deleting user's name and the date to record.
        QVERIFY(Deltakersletting::slett(db.connectionName(), d, QStringLiteral("Ada Administrator"), Idag));
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("SELECT Deleted, DeletedBy, DeletedDate, DeletedName, DeletedFrom, KontaktId FROM d_Deltaker WHERE Id = %1").arg(d)));
        QVERIFY(q.next());
        QVERIFY(SqlValue::toLogical(q.value(0)));
        QCOMPARE(q.value(1).toString(), QStringLiteral("Ada Administrator"));
        QCOMPARE(SqlValue::toDate(q.value(2)), Idag);
        // DeletedName holds the name as Deltakernavn gives it, "Etternavn, Fornavn", and
        // DeletedFrom holds "Personal".
        QCOMPARE(q.value(3).toString(), QStringLiteral("Aas, Kari"));
        QCOMPARE(q.value(4).toString(), QStringLiteral("Personal"));
        QCOMPARE(q.value(5).toInt(), k);
        QVERIFY(!SqlValue::toLogical(verdi(db, QStringLiteral("SELECT Deleted FROM d_Kontakt WHERE Id = ?"), {k})));
        QCOMPARE(verdi(db, QStringLiteral("SELECT COUNT(*) FROM d_Avtale WHERE DeltakerId = ? AND (Deleted IS NULL OR Deleted = FALSE)"), {d}).toInt(), 1);
        QVERIFY(meldinger.feil().isEmpty());
    }

    // A participant whose row cannot be read is not deleted, and the
    // failure is no silent "nothing happened": the database's message is
    // shown and logged.
    void slettUlesbar_data() { TestDatabase::addEngineRows(); }
    void slettUlesbar()
    {
        TILTAK_TEST_DATABASE(t);
        const QSqlDatabase db = t.db();
        SkriptedeMeldinger meldinger;
        MidlertidigMeldingstjeneste installert(meldinger);
        const int d = deltaker(db, kontakt(db, QStringLiteral("Kari"), QStringLiteral("Aas")));
        // Renaming a column slett reads makes reading the row fail while the row itself stays.
        QVERIFY(kjor(db, QStringLiteral("ALTER TABLE d_Deltaker RENAME COLUMN DeletedFrom TO SlettetFra")));
        Loggfanger logg;
        QVERIFY(!Deltakersletting::slett(db.connectionName(), d, QStringLiteral("Ada Administrator"), Idag));
        QCOMPARE(meldinger.feil().size(), 1);
        // Compared case-insensitively, since PostgreSQL folds unquoted names to lower case.
        QVERIFY2(meldinger.feil().first().contains(QStringLiteral("deletedfrom"), Qt::CaseInsensitive),
                 qPrintable(meldinger.feil().first()));
        QVERIFY2(!logg.linjer.filter(QStringLiteral("deletedfrom"), Qt::CaseInsensitive).filter(QStringLiteral("Får ikke lest")).isEmpty(),
                 qPrintable(logg.linjer.join('\n')));
        QVERIFY(!SqlValue::toLogical(verdi(db, QStringLiteral("SELECT Deleted FROM d_Deltaker WHERE Id = ?"), {d})));
    }

    // The background grid: a new line is written at once; edits wait in
    // the dataset; delete moves the line to the recycle bin and the grid
    // no longer shows it.
    void bakgrunnslinjer_data() { TestDatabase::addEngineRows(); }
    void bakgrunnslinjer()
    {
        TILTAK_TEST_DATABASE(t);
        const QSqlDatabase db = t.db();
        SkriptedeMeldinger meldinger;
        MidlertidigMeldingstjeneste installert(meldinger);
        const int d = deltaker(db, kontakt(db, QStringLiteral("Kari"), QStringLiteral("Aas")));
        std::unique_ptr<RedigerbarModell> m(Bakgrunnstabell::lagModell(db.connectionName(), nullptr));
        // The tester checks the model's invariants on every change and reports breaches as QtTest
        // failures.
        QAbstractItemModelTester tester(m.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(m->les(d));
        QCOMPARE(m->rowCount(), 0);
        const int rad = m->leggTil();
        QCOMPARE(rad, 0);
        const int id = m->id(rad);
        QCOMPARE(verdi(db, QStringLiteral("SELECT DeltakerId FROM d_DeltakerBakgrunn WHERE Id = ?"), {id}).toInt(), d);
        QVERIFY(m->setData(m->index(rad, 0), QStringLiteral("Snekker"), Qt::EditRole));
        QVERIFY(m->setData(m->index(rad, 1), 5, Qt::EditRole));
        // The stored code 5 in column 1 displays as its text.
        QCOMPARE(m->index(rad, 1).data().toString(), QStringLiteral("Erfaring / Praksis"));
        QVERIFY(m->datasett().redigeres());
        // The edit waits in the dataset, so Beskrivelse is still NULL in the database.
        QVERIFY(verdi(db, QStringLiteral("SELECT Beskrivelse FROM d_DeltakerBakgrunn WHERE Id = ?"), {id}).isNull());
        // Adding a second line saves the pending edit first, as the next check shows.
        QCOMPARE(m->leggTil(), 1);
        QCOMPARE(verdi(db, QStringLiteral("SELECT Beskrivelse FROM d_DeltakerBakgrunn WHERE Id = ?"), {id}).toString(),
                 QStringLiteral("Snekker"));

        QVERIFY(m->flyttTilSoppel(0, QStringLiteral("Snekker"), QStringLiteral("Bakgrunn/Utdannelse på Aas, Kari"), QStringLiteral("Ada")));
        QCOMPARE(m->rowCount(), 1);
        QCOMPARE(verdi(db, QStringLiteral("SELECT DeletedFrom FROM d_DeltakerBakgrunn WHERE Id = ?"), {id}).toString(),
                 QStringLiteral("Bakgrunn/Utdannelse på Aas, Kari"));
        QVERIFY(m->les(d));
        QCOMPARE(m->rowCount(), 1);

        // When read-only, setData, leggTil (-1) and flyttTilSoppel all refuse.
        m->settSkrivebeskyttet(true);
        QVERIFY(!m->setData(m->index(0, 0), QStringLiteral("x"), Qt::EditRole));
        QCOMPARE(m->leggTil(), -1);
        QVERIFY(!m->flyttTilSoppel(0, {}, {}, {}));
    }

    // At log level 4 the change record of a diagnosis edit names the fields
    // but never shows what was written in them.
    void diagnoseendringViserIkkeTeksten_data() { TestDatabase::addEngineRows(); }
    void diagnoseendringViserIkkeTeksten()
    {
        TILTAK_TEST_DATABASE(t);
        const QSqlDatabase db = t.db();
        const int d = deltaker(db, kontakt(db, QStringLiteral("Kari"), QStringLiteral("Aas")));
        std::unique_ptr<RedigerbarModell> m(Diagnosetabell::lagModell(db.connectionName(), nullptr));
        QVERIFY(m->les(d));
        QCOMPARE(m->leggTil(), 0);

        Loggfanger logg;
        // Log level 4 is where the change record of a diagnosis edit is logged.
        prog().LoggNiva = 4;
        const QString type = QStringLiteral("Psykiske lidelser");
        const QString betegnelse = QStringLiteral("Alvorlig depressiv episode");
        const QString beskrivelse = QStringLiteral("Trenger hvilepauser");
        // Column 0 is the type, column 2 the description and column 3 the medical term.
        QVERIFY(m->setData(m->index(0, 0), type, Qt::EditRole));
        QVERIFY(m->setData(m->index(0, 2), beskrivelse, Qt::EditRole));
        QVERIFY(m->setData(m->index(0, 3), betegnelse, Qt::EditRole));
        // Reading again saves the pending edit, which the next check reads back from the database.
        QVERIFY(m->les(d)); // saves the pending edit
        QCOMPARE(verdi(db, QStringLiteral("SELECT MedBeteg FROM d_Diagnose WHERE DeltakerId = ?"), {d}).toString(), betegnelse);

        const QString alt = logg.linjer.join(QLatin1Char('\n'));
        QVERIFY2(alt.contains(QStringLiteral("Tabell D_DIAGNOSE(")), qPrintable(alt));
        // Changed values appear as "****" in the change record.
        QVERIFY2(alt.contains(QStringLiteral("- Medisinsk betegnelse endret fra **** til ****")), qPrintable(alt));
        QVERIFY2(alt.contains(QStringLiteral("- Type endret fra **** til ****")), qPrintable(alt));
        // None of the three entered texts may appear anywhere in the captured log, including the
        // description, whose change line is not checked above.
        for (const QString &tekst : {type, betegnelse, beskrivelse})
            QVERIFY2(!alt.contains(tekst), qPrintable(alt));
    }
};

QTEST_GUILESS_MAIN(TestDeltaker)
#include "tst_deltaker.moc"
