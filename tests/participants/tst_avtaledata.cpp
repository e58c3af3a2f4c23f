/*
 * Runs the agreement code against a test database for each engine. Each test writes its rows with
 * the Avtaledata helpers, calls the code under test, then reads the tables directly with SQL to
 * see what was stored. Every slot has a _data twin that adds one row per engine, and
 * TILTAK_TEST_DATABASE opens the database for that row. Dates are fixed in the tests, so results
 * do not depend on the day they run.
 */
#include "avtaledata.h"

#include "support/testdatabase.h"

#include "participants/aktivavtale.h"
#include "participants/avtaleliste.h"
#include "participants/avtaleredigering.h"
#include "participants/avtaler.h"
#include "participants/bistandsbedrifter.h"

#include "foundation/sqlbetingelse.h"

#include "foundation/skriptedemeldinger.h"
#include "foundation/sqlvalue.h"

#include <QAbstractItemModelTester>
#include <QSqlQuery>
#include <QtTest>

using namespace Avtaledata;

// Agreements in the database: the active rule in SQL, editing with its
// history, creation with a copy, deletion, assisting companies, the list.
class tst_avtaledata : public QObject
{
    Q_OBJECT

private slots:
    // Each _data slot adds the engine rows, so every test below runs once per database engine.
    void aktivRegelISqlSomIKode_data() { TestDatabase::addEngineRows(); }
    void aktivRegelISqlSomIKode();
    void datoendringGirHistorikk_data() { TestDatabase::addEngineRows(); }
    void datoendringGirHistorikk();
    void sluttForStartAvvises_data() { TestDatabase::addEngineRows(); }
    void sluttForStartAvvises();
    void opprettMedKopi_data() { TestDatabase::addEngineRows(); }
    void opprettMedKopi();
    void slettFlytterTilSoppel_data() { TestDatabase::addEngineRows(); }
    void slettFlytterTilSoppel();
    void bistandsbedrifter_data() { TestDatabase::addEngineRows(); }
    void bistandsbedrifter();
    void avtalelisten_data() { TestDatabase::addEngineRows(); }
    void avtalelisten();
};

void tst_avtaledata::aktivRegelISqlSomIKode()
{
    TILTAK_TEST_DATABASE(t);
    const QSqlDatabase db = t.db();
    // A fixed day keeps the cases independent of the real date.
    const QDate idag(2024, 5, 15);
    struct Tilfelle
    {
        QDate fra, til;
        QVariant aktiv;
    };
    // Six cases around the edges of the rule: the end date relative to today, Aktiv NULL or false,
    // a start tomorrow, and no dates at all.
    const QList<Tilfelle> tilfeller {
        {idag.addDays(-10), idag.addDays(-1), true}, // ended yesterday
        {idag.addDays(-10), idag, true},             // ends today
        {idag.addDays(-10), QDate(), QVariant()},    // Aktiv NULL
        {idag.addDays(-10), QDate(), false},         // not active
        {idag.addDays(1), QDate(), true},            // starts tomorrow
        {QDate(), QDate(), true},                    // waiting list
    };
    QList<int> forventet;
    // Each case gets its own participant. The C++ rule decides which ids are expected, and the SQL
    // condition must pick the same ones.
    for (const Tilfelle &c : tilfeller) {
        const int d = deltaker(db, QStringLiteral("F"), QStringLiteral("E"), c.aktiv);
        avtale(db, d, c.fra, c.til);
        if (AktivAvtale::erAktiv(c.fra, c.til, c.aktiv, idag))
            forventet << d;
    }
    // Guards the case list itself: exactly two of the six count as active under erAktiv.
    QCOMPARE(forventet.size(), 2);

    SqlBetingelse b;
    // The condition is built for the aliases a and d used in the query. Its values are bound after
    // prepare.
    AktivAvtale::leggTil(b, QStringLiteral("a"), QStringLiteral("d"), idag);
    QSqlQuery q(db);
    QVERIFY(q.prepare(QStringLiteral("SELECT d.Id FROM d_Deltaker d JOIN d_Avtale a ON a.DeltakerId = d.Id ") + b.hvor()
                      + QStringLiteral(" ORDER BY d.Id")));
    b.bind(q);
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    QList<int> funnet;
    while (q.next())
        funnet << q.value(0).toInt();
    // The comparison is ordered: the SQL sorts by d.Id, and the expected list follows insert
    // order.
    QCOMPARE(funnet, forventet);
}

void tst_avtaledata::datoendringGirHistorikk()
{
    TILTAK_TEST_DATABASE(t);
    const QSqlDatabase db = t.db();
    const int d = deltaker(db, QStringLiteral("Kari"), QStringLiteral("Hansen"));
    const int a = avtale(db, d, QDate(2024, 1, 1), QDate());
    // The editor is given the connection name and must load the agreement before any sett.
    Avtaleredigering r(t.db().connectionName());
    QVERIFY(r.hent(a));
    // kilde supplies the participant id, author and date that each history line carries.
    const AvtaleHistorikk::Kilde kilde {d, QStringLiteral("Ola Bruker"), QDate(2024, 5, 15)};

    // Set where there was none: no line. Moved, then cleared: a line each.
    QVERIFY2(r.sett(QStringLiteral("DatoTil"), QDate(2024, 6, 30), kilde), qPrintable(r.feil()));
    QVERIFY(r.sett(QStringLiteral("DatoTil"), QDate(2024, 7, 31), kilde));
    // Setting the date it already has succeeds but adds no line, which is why five calls give
    // three lines.
    QVERIFY(r.sett(QStringLiteral("DatoTil"), QDate(2024, 7, 31), kilde));
    QVERIFY(r.sett(QStringLiteral("DatoTil"), QDate(), kilde));
    // A given text is stored as the history line in place of a generated one.
    QVERIFY(r.sett(QStringLiteral("Kontakt1Id"), 7, kilde, QStringLiteral("Ansvarlig endret til Per Ansatt")));

    QSqlQuery q(db);
    QVERIFY(q.exec(QStringLiteral("SELECT AvtaleId, DeltakerId, DatoEndret, EndretAv, Endring FROM d_AvtaleHistorikk ORDER BY Id")));
    QStringList linjer;
    while (q.next()) {
        QCOMPARE(q.value(0).toInt(), a);
        QCOMPARE(q.value(1).toInt(), d);
        QCOMPARE(SqlValue::toDate(q.value(2)), QDate(2024, 5, 15));
        QCOMPARE(q.value(3).toString().trimmed(), QStringLiteral("Ola Bruker"));
        linjer << q.value(4).toString().trimmed();
    }
    // Generated lines name the field and both values in dd.MM.yyyy, with <blank> for a cleared
    // date.
    QCOMPARE(linjer, (QStringList {QStringLiteral("sqlAvtaleDatoTil endret fra 30.06.2024 til 31.07.2024"),
                                   QStringLiteral("sqlAvtaleDatoTil endret fra 31.07.2024 til <blank>"),
                                   QStringLiteral("Ansvarlig endret til Per Ansatt")}));
    QCOMPARE(verdi(db, QStringLiteral("SELECT Kontakt1Id FROM d_Avtale WHERE Id = :id"), {{":id", a}}).toInt(), 7);
    QVERIFY(verdi(db, QStringLiteral("SELECT DatoTil FROM d_Avtale WHERE Id = :id"), {{":id", a}}).isNull());
}

void tst_avtaledata::sluttForStartAvvises()
{
    TILTAK_TEST_DATABASE(t);
    const QSqlDatabase db = t.db();
    const int d = deltaker(db, QStringLiteral("Kari"), QStringLiteral("Hansen"));
    const int a = avtale(db, d, QDate(2024, 3, 1), QDate(2024, 6, 30));
    Avtaleredigering r(db.connectionName());
    QVERIFY(r.hent(a));
    const AvtaleHistorikk::Kilde kilde {d, QStringLiteral("Ola Bruker"), QDate(2024, 5, 15)};

    // An end before the start is refused with a message in feil(), and a start after the stored
    // end is refused as well.
    QVERIFY(!r.sett(QStringLiteral("DatoTil"), QDate(2024, 2, 28), kilde));
    QVERIFY(r.feil().contains(QStringLiteral("kan ikke være før")));
    QVERIFY(!r.sett(QStringLiteral("DatoFra"), QDate(2024, 7, 1), kilde));
    // Nothing was written and the row still shows the stored dates.
    QCOMPARE(SqlValue::toDate(verdi(db, QStringLiteral("SELECT DatoTil FROM d_Avtale WHERE Id = :id"), {{":id", a}})),
             QDate(2024, 6, 30));
    // The editor's own value also stays at the stored start.
    QCOMPARE(SqlValue::toDate(r.verdi(QStringLiteral("DatoFra"))), QDate(2024, 3, 1));
    // redigeres() being false shows the refused edits left no pending change.
    QVERIFY(!r.datasett().redigeres());
    QCOMPARE(verdi(db, QStringLiteral("SELECT COUNT(*) FROM d_AvtaleHistorikk")).toInt(), 0);
    // The same day is a sound period.
    QVERIFY(r.sett(QStringLiteral("DatoTil"), QDate(2024, 3, 1), kilde));
}

void tst_avtaledata::opprettMedKopi()
{
    TILTAK_TEST_DATABASE(t);
    const QSqlDatabase db = t.db();
    const int d = deltaker(db, QStringLiteral("Kari"), QStringLiteral("Hansen"));
    // Before any agreement exists, harAvtaler is false. After the insert, that agreement is the
    // one copy source.
    QVERIFY(!Avtaler::harAvtaler(db, d));
    const int o = ordning(db, QStringLiteral("AB"), QStringLiteral("Arbeid"));
    // The old agreement fills every field a copy could take, so the checks below show which ones
    // are carried over.
    const int gammel = avtale(db, d, QDate(2023, 1, 1), QDate(2023, 12, 31),
                              {{"OrdningId", o}, {"StillingId", 4}, {"Kommentar", QStringLiteral("God start")},
                               {"Kontakt1Id", 9}, {"AvdelingId", 2}});
    QVERIFY(Avtaler::harAvtaler(db, d));
    QCOMPARE(Avtaler::kopikilder(db, d).size(), 1);

    // Only the ticked fields, in the fixed order, whatever order they were ticked in.
    const auto kopi = Avtaler::kopiliste(db, gammel, {QStringLiteral("Kontakt1Id"), QStringLiteral("Kommentar")});
    QVERIFY(kopi);
    QCOMPARE(kopi->size(), 2);
    QCOMPARE(kopi->at(0).FieldName, QStringLiteral("Kommentar"));
    QCOMPARE(kopi->at(1).FieldName, QStringLiteral("Kontakt1Id"));

    QString feil;
    // The new agreement starts on the given day, and feil receives the reason if creation fails.
    const auto ny = Avtaler::opprett(db, d, QDate(2024, 5, 15), *kopi, &feil);
    QVERIFY2(ny, qPrintable(feil));
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT DeltakerId, DatoFra, DatoTil, LonnFraDato, AvdelingId, Kommentar, Kontakt1Id, StillingId "
                             "FROM d_Avtale WHERE Id = :id"));
    q.bindValue(QStringLiteral(":id"), *ny);
    QVERIFY(q.exec() && q.next());
    QCOMPARE(q.value(0).toInt(), d);
    // DatoFra and LonnFraDato both take the start day while DatoTil stays empty. Of the old
    // values, only the ticked Kommentar and Kontakt1Id arrive; AvdelingId reads as 0 and
    // StillingId is NULL.
    QCOMPARE(SqlValue::toDate(q.value(1)), QDate(2024, 5, 15));
    QVERIFY(q.value(2).isNull());
    QCOMPARE(SqlValue::toDate(q.value(3)), QDate(2024, 5, 15));
    QCOMPARE(q.value(4).toInt(), 0);
    QCOMPARE(q.value(5).toString().trimmed(), QStringLiteral("God start"));
    QCOMPARE(q.value(6).toInt(), 9);
    QVERIFY(q.value(7).isNull());
    // Creating writes no history.
    QCOMPARE(verdi(db, QStringLiteral("SELECT COUNT(*) FROM d_AvtaleHistorikk")).toInt(), 0);

    // A field outside the copy list never reaches the statement.
    QVERIFY(!Avtaler::opprett(db, d, QDate(2024, 5, 15), {{QStringLiteral("Deleted"), true}}, &feil));
}

void tst_avtaledata::slettFlytterTilSoppel()
{
    TILTAK_TEST_DATABASE(t);
    const QSqlDatabase db = t.db();
    // The scripted service is installed through installert for the rest of the test, and its
    // feil() is checked empty at the end.
    SkriptedeMeldinger meldinger;
    MidlertidigMeldingstjeneste installert(meldinger);
    const int d = deltaker(db, QStringLiteral("Kari"), QStringLiteral("Hansen"));
    const int o = ordning(db, QStringLiteral("AB"), QStringLiteral("Arbeid"));
    const int a = avtale(db, d, QDate(2023, 1, 1), QDate(), {{"OrdningId", o}});
    // An assisting company on the agreement shows that the delete leaves it in place.
    QVERIFY(Bistandsbedrifter::leggTil(db, d, a, kontakt(db, {}, QStringLiteral("Firma AS"), false)) > 0);

    // Deletion marks the row instead of removing it. Deleted is set, DeletedBy takes the user,
    // DeletedName the scheme code, and DeletedFrom the text "Tiltak på" plus the given name.
    QVERIFY(Avtaler::slett(db.connectionName(), a, QStringLiteral("Hansen, Kari"), QStringLiteral("Ola Bruker"), QDate(2024, 5, 15)));
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT Deleted, DeletedBy, DeletedName, DeletedFrom FROM d_Avtale WHERE Id = :id"));
    q.bindValue(QStringLiteral(":id"), a);
    QVERIFY(q.exec() && q.next());
    QVERIFY(SqlValue::toLogical(q.value(0)));
    QCOMPARE(q.value(1).toString().trimmed(), QStringLiteral("Ola Bruker"));
    QCOMPARE(q.value(2).toString().trimmed(), QStringLiteral("AB"));
    QCOMPARE(q.value(3).toString().trimmed(), QStringLiteral("Tiltak på Hansen, Kari"));
    // A deleted agreement no longer counts for harAvtaler.
    QVERIFY(!Avtaler::harAvtaler(db, d));
    // The assisting company stays with the deleted agreement.
    QCOMPARE(verdi(db, QStringLiteral("SELECT COUNT(*) FROM d_DeltakerBistand")).toInt(), 1);
    QVERIFY(meldinger.feil().isEmpty());
}

void tst_avtaledata::bistandsbedrifter()
{
    TILTAK_TEST_DATABASE(t);
    const QSqlDatabase db = t.db();
    const int d = deltaker(db, QStringLiteral("Kari"), QStringLiteral("Hansen"));
    const int a = avtale(db, d, QDate(2023, 1, 1), QDate());
    const int firma = kontakt(db, {}, QStringLiteral("Firma AS"), false);
    // leggTil returns the new d_DeltakerBistand row id, and the row also stores the participant,
    // as checked below.
    const int rad = Bistandsbedrifter::leggTil(db, d, a, firma);
    QVERIFY(rad > 0);
    // KontaktId and Aktiv can be changed, while TiltakId is refused, so sett accepts only some
    // columns.
    QVERIFY(Bistandsbedrifter::sett(db, rad, QStringLiteral("KontaktId"), 5));
    QVERIFY(Bistandsbedrifter::sett(db, rad, QStringLiteral("Aktiv"), false));
    QVERIFY(!Bistandsbedrifter::sett(db, rad, QStringLiteral("TiltakId"), 1));

    QSqlQuery q(db);
    // The list query takes the agreement through :avtale, and Bedrift is the company name given to
    // leggTil.
    q.prepare(Bistandsbedrifter::listeSql());
    q.bindValue(QStringLiteral(":avtale"), a);
    QVERIFY(q.exec() && q.next());
    QCOMPARE(q.value(QStringLiteral("Bedrift")).toString(), QStringLiteral("Firma AS"));
    QCOMPARE(q.value(QStringLiteral("KontaktId")).toInt(), 5);
    QVERIFY(!SqlValue::toLogical(q.value(QStringLiteral("Aktiv"))));
    QCOMPARE(verdi(db, QStringLiteral("SELECT DeltakerId FROM d_DeltakerBistand WHERE Id = :id"), {{":id", rad}}).toInt(), d);

    QVERIFY(Bistandsbedrifter::slett(db, rad));
    QCOMPARE(verdi(db, QStringLiteral("SELECT COUNT(*) FROM d_DeltakerBistand")).toInt(), 0);
}

void tst_avtaledata::avtalelisten()
{
    TILTAK_TEST_DATABASE(t);
    const QSqlDatabase db = t.db();
    const int d = deltaker(db, QStringLiteral("Kari"), QStringLiteral("Hansen"));
    const int o = ordning(db, QStringLiteral("AB"), QStringLiteral("Arbeid"));
    // An hour group with 37.5 as TPU, which the running agreement points to through TimerPrUke.
    const int gruppe = kjor(db, QStringLiteral("INSERT INTO d_OppsettTimer (Navn, TPU) VALUES ('Full', :t) RETURNING Id"),
                            {{":t", SqlValue::money(*Decimal4::parse(QStringLiteral("37.5")))}});
    // A plan of 30 hours a week, assigned to the participant from the running agreement's start.
    const int turnus = kjor(db, QStringLiteral("INSERT INTO d_Turnus (Navn, TimPrUke) VALUES ('Dag', :t) RETURNING Id"),
                            {{":t", SqlValue::money(Decimal4::fromInt(30))}});
    kjor(db, QStringLiteral("INSERT INTO d_AvtaleTurnus (DeltakerId, TurnusId, StartDato) VALUES (:d, :t, :s)"),
         {{":d", d}, {":t", turnus}, {":s", SqlValue::date(QDate(2024, 1, 1))}});
    const int gammel = avtale(db, d, QDate(2014, 1, 1), QDate(2015, 1, 1));
    const int lopende = avtale(db, d, QDate(2024, 1, 1), QDate(), {{"OrdningId", o}, {"TimerPrUke", gruppe}});
    // The deleted agreement must be left out of the list.
    const int slettet = avtale(db, d, QDate(2024, 2, 1), QDate(), {{"Deleted", SqlValue::logical(true)}});
    Q_UNUSED(slettet);

    Avtaleliste liste(db.connectionName());
    // The tester checks the model's indexes and change signals while les fills it.
    QAbstractItemModelTester tester(&liste);
    // Read as of midday on the fixed day. The running agreement comes first, then the old one.
    QVERIFY(liste.les(d, QDateTime(QDate(2024, 5, 15), QTime(12, 0))));
    QCOMPARE(liste.rowCount(), 2);
    QCOMPARE(liste.rad(0).id, lopende);
    QCOMPARE(liste.rad(1).id, gammel);
    const auto celle = [&](int rad, int kolonne) { return liste.data(liste.index(rad, kolonne)).toString(); };
    QCOMPARE(celle(0, Avtaleliste::Tiltak), QStringLiteral("Arbeid (AB)"));
    QCOMPARE(celle(0, Avtaleliste::Status), QStringLiteral("Vedtatt - I gang"));
    QCOMPARE(celle(0, Avtaleliste::Varighet), QStringLiteral("Løpende"));
    // Hours per week come from the assigned plan (30). The position share matches 30 / 37.5 = 0.8,
    // shown as 80,0 %, while the old agreement has no hour group and so no share.
    QCOMPARE(celle(0, Avtaleliste::TimerPrUke), QStringLiteral("30,00"));
    QCOMPARE(celle(0, Avtaleliste::Stilling), QStringLiteral("80,0 %"));
    QCOMPARE(celle(1, Avtaleliste::Status), QStringLiteral("Vedtatt - Avsluttet"));
    // The old agreement's one-year period is shown split into months, weeks and days.
    QCOMPARE(celle(1, Avtaleliste::Varighet), QStringLiteral("11 mnd, 4 uker og 3 dager"));
    QCOMPARE(celle(1, Avtaleliste::Stilling), QString());
}

QTEST_GUILESS_MAIN(tst_avtaledata)
#include "tst_avtaledata.moc"
