/*
 * Tests the generic register model and the helpers behind it. `Registermodell` is built from a
 * `Registerbeskrivelse` taken from `Registre`; the tests cover the work-plan rules in
 * `Bedriftsturnus` and the holiday year logic in `Fellesfridager`. Each test seeds rows with
 * direct SQL, drives the model through `lesRegister`, `nyRad`, `setData` and `slettRad`, and then
 * reads the tables back with direct SQL. Questions and errors go to a `SkriptedeMeldinger`
 * installed for the scope of each test. That object records what was shown and hands out queued
 * yes/no answers, so `svar` must be called before the step that asks.
 */
#include "support/testdatabase.h"

#include "setup/bedriftsturnus.h"
#include "setup/fellesfridager.h"
#include "setup/registermodell.h"
#include "setup/registre.h"

#include "foundation/decimal4.h"
#include "foundation/knappesett.h"
#include "foundation/skriptedemeldinger.h"
#include "foundation/sqlrutiner.h"
#include "foundation/sqlvalue.h"

#include <QAbstractItemModelTester>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <functional>

namespace {

// Returns the first column of the first row. On failure, or when there are no rows, it returns an
// invalid QVariant, so a caller's `toInt()` reads 0.
QVariant verdi(const QSqlDatabase &db, const QString &sql, const QVariantList &verdier = {})
{
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant &v : verdier)
        q.addBindValue(v);
    if (!q.exec()) {
        qWarning() << sql << q.lastError().text();
        return {};
    }
    return q.next() ? q.value(0) : QVariant();
}

// Appends `RETURNING Id` so the insert yields its new key in one round trip. It returns 0 on
// failure, which callers catch with `id > 0` checks or later mismatches.
int settInn(const QSqlDatabase &db, const QString &sql, const QVariantList &verdier = {})
{
    QSqlQuery q(db);
    q.prepare(sql + QStringLiteral(" RETURNING Id"));
    for (const QVariant &v : verdier)
        q.addBindValue(v);
    if (!q.exec() || !q.next()) {
        qWarning() << sql << q.lastError().text();
        return 0;
    }
    return q.value(0).toInt();
}

// The table name and condition are pasted into the SQL as given; only the values are bound. The
// default condition counts every row.
int antall(const QSqlDatabase &db, const QString &tabell, const QString &hvor = QStringLiteral("1 = 1"),
           const QVariantList &verdier = {})
{
    return verdi(db, QStringLiteral("SELECT COUNT(*) FROM ") + tabell + QStringLiteral(" WHERE ") + hvor, verdier).toInt();
}

using Beskrivelse = Registerbeskrivelse (*)();

// Maps a data-row name to the function that builds its register description. The data rows use
// only these eight names.
Beskrivelse beskrivelse(const QString &navn)
{
    static const QHash<QString, Beskrivelse> alle {
        {QStringLiteral("stillinger"), &Registre::stillinger}, {QStringLiteral("timegrupper"), &Registre::timegrupper},
        {QStringLiteral("lonnstrinn"), &Registre::lonnstrinn}, {QStringLiteral("turnuser"), &Registre::turnuser},
        {QStringLiteral("turnusdager"), &Registre::turnusdager}, {QStringLiteral("fridager"), &Registre::fridager},
        {QStringLiteral("satser"), &Registre::satser},         {QStringLiteral("plasser"), &Registre::plasser}};
    return alle.value(navn);
}

// A participant with an assignment to the plan from `start`, and hour rows
// computed (Status 1) on the days given and one edited by hand (Status 2).
int deltakerMedTimer(const QSqlDatabase &db, int turnusId, const QDate &start, const QList<QDate> &dager, const QDate &forHand)
{
    // The participant's own Id serves as `AnsattId` on the hour rows, and `KontaktId` is left
    // NULL.
    const int deltaker = settInn(db, QStringLiteral("INSERT INTO d_Deltaker (KontaktId) VALUES (NULL)"));
    settInn(db, QStringLiteral("INSERT INTO d_AvtaleTurnus (DeltakerId, TurnusId, StartDato) VALUES (?, ?, ?)"),
            {deltaker, turnusId, SqlValue::date(start)});
    for (const QDate &d : dager)
        settInn(db, QStringLiteral("INSERT INTO d_DeltakerTimer (AnsattId, Dato, Status) VALUES (?, ?, 1)"),
                {deltaker, SqlValue::date(d)});
    settInn(db, QStringLiteral("INSERT INTO d_DeltakerTimer (AnsattId, Dato, Status) VALUES (?, ?, 2)"),
            {deltaker, SqlValue::date(forHand)});
    return deltaker;
}

// A missing row also reads as 0, since an invalid QVariant converts to 0.
int status(const QSqlDatabase &db, int deltaker, const QDate &dag)
{
    return verdi(db, QStringLiteral("SELECT Status FROM d_DeltakerTimer WHERE AnsattId = ? AND Dato = ?"),
                 {deltaker, SqlValue::date(dag)})
        .toInt();
}

}

// Lets `Sletting` be a QTest column type and be read back with `QFETCH`.
Q_DECLARE_METATYPE(Registerbeskrivelse::Sletting)

class TestRegistre : public QObject
{
    Q_OBJECT

private slots:
    // Every register: "Ny ..." writes a row with the description's values
    // (and the parent's key), a typed value is stored at once, and "Slett
    // ..." deletes as the description says - outright, outright after a
    // yes, or into the recycle bin after a yes.
    void rundtur_data()
    {
        // Adds the engine column first, so each row below starts with its engine.
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("navn");
        QTest::addColumn<QString>("forelder"); // "ordning", "turnus" or ""
        QTest::addColumn<QString>("nyttFelt");
        // "< ny >" and "<ny>" are literal placeholder names; "true" and ISO dates take the
        // branches in `rundtur`.
        QTest::addColumn<QString>("nyVerdi");  // what a new row holds there; "*" the parent's key
        QTest::addColumn<int>("kolonne");
        QTest::addColumn<QVariant>("skrevet");
        QTest::addColumn<QString>("lagret");
        QTest::addColumn<Registerbeskrivelse::Sletting>("sletting");
        using S = Registerbeskrivelse::Sletting;
        // Rates and places are expected to start on today's date, so the expected value is
        // computed when the test runs.
        const QString idag = QDate::currentDate().toString(Qt::ISODate);
        struct Rad { const char *navn; const char *forelder; const char *felt; QString ny; int kolonne; QVariant skrevet; const char *lagret; S sletting; };
        const QList<Rad> rader {
            {"stillinger", "", "Navn", QStringLiteral("<ny>"), 0, QStringLiteral("Konsulent"), "Konsulent", S::Helt},
            {"timegrupper", "", "Navn", QStringLiteral("< ny >"), 1, 37.5, "37.5", S::Helt},
            {"lonnstrinn", "", "Navn", QStringLiteral("< ny >"), 1, 245, "245", S::Helt},
            {"turnuser", "", "BedriftTurnus", QStringLiteral("true"), 0, QStringLiteral("Natt"), "Natt", S::TilSoppel},
            {"turnusdager", "turnus", "TurnusId", QStringLiteral("*"), 4, 1, "1", S::Helt},
            {"fridager", "", "DatoFra", QStringLiteral("2026-01-01"), 3, QStringLiteral("Planleggingsdag"), "Planleggingsdag",
             S::HeltEtterSporsmal},
            {"satser", "ordning", "FraDato", idag, 3, 12000, "12000", S::Helt},
            {"plasser", "ordning", "FraDato", idag, 0, QStringLiteral("0301"), "0301", S::Helt},
        };
        // Gives one row per engine for each of the eight registers.
        for (DbEngine e : TestDatabase::engines()) {
            for (const Rad &r : rader)
                QTest::newRow(TestDatabase::rowName(QString::fromLatin1(r.navn), e))
                    << e << QString::fromLatin1(r.navn) << QString::fromLatin1(r.forelder) << QString::fromLatin1(r.felt)
                    << r.ny << r.kolonne << r.skrevet << QString::fromLatin1(r.lagret) << r.sletting;
        }
    }
    void rundtur()
    {
        TILTAK_TEST_DATABASE(t);
        QFETCH(QString, navn);
        QFETCH(QString, forelder);
        QFETCH(QString, nyttFelt);
        QFETCH(QString, nyVerdi);
        QFETCH(int, kolonne);
        QFETCH(QVariant, skrevet);
        QFETCH(QString, lagret);
        QFETCH(Registerbeskrivelse::Sletting, sletting);
        const QSqlDatabase db = t.db();
        SkriptedeMeldinger meldinger;
        MidlertidigMeldingstjeneste installert(meldinger);

        // Only the rate, place and plan-day registers need a parent row. For the others
        // `forelderId` stays 0 and is passed to `lesRegister` as such.
        int forelderId = 0;
        if (forelder == QLatin1String("ordning"))
            forelderId = settInn(db, QStringLiteral("INSERT INTO d_Ordning (Kode, Navn, SysOrdning) VALUES ('TST', 'Test', FALSE)"));
        else if (forelder == QLatin1String("turnus"))
            forelderId = settInn(db, QStringLiteral("INSERT INTO d_Turnus (Navn, AntUker, BedriftTurnus) VALUES ('Dag', 1, TRUE)"));

        Registermodell m(db.connectionName(), beskrivelse(navn)());
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Sets the year conditions to 2026; the holiday row expects a new row's `DatoFra` of
        // 2026-01-01.
        m.settBetingelsesverdier(Fellesfridager::arsverdier(2026));
        QVERIFY2(m.lesRegister(forelderId), qPrintable(m.feil()));
        // Counts the rows read before the insert, so the checks after insert and delete can
        // compare against it.
        const int for_ = m.rowCount();
        const QString tabell = m.beskrivelse().tabell;

        const int rad = m.nyRad();
        QVERIFY2(rad >= 0, qPrintable(meldinger.feil().join('\n')));
        QCOMPARE(m.rowCount(), for_ + 1);
        const int id = m.id(rad);
        QVERIFY(id > 0);
        // Reads the new row straight from the table to see what `nyRad` stored, not what the model
        // shows.
        const QVariant ny = verdi(db, QStringLiteral("SELECT ") + nyttFelt + QStringLiteral(" FROM ") + tabell
                                          + QStringLiteral(" WHERE Id = ?"), {id});
        // The order of checks matters. "*" compares with the parent's key, and "true" is tested as
        // a logical before any date parsing. Only then is the value tried as a date, so a stored
        // date is compared in ISO form whatever type the driver returns. The rest are compared as
        // trimmed text.
        if (nyVerdi == QLatin1String("*"))
            QCOMPARE(ny.toInt(), forelderId);
        else if (nyVerdi == QLatin1String("true"))
            QVERIFY(SqlValue::toLogical(ny));
        else if (SqlValue::toDate(ny).isValid())
            QCOMPARE(SqlValue::toDate(ny).toString(Qt::ISODate), nyVerdi);
        else
            QCOMPARE(ny.toString().trimmed(), nyVerdi);

        // Writes through the model, then reads the column's database field by name, so the test
        // proves the value reached the table at once.
        QVERIFY2(m.setData(m.index(rad, kolonne), skrevet), qPrintable(meldinger.feil().join('\n')));
        const QString felt = m.kolonner()[kolonne].felt;
        const QVariant lest = verdi(db, QStringLiteral("SELECT ") + felt + QStringLiteral(" FROM ") + tabell
                                            + QStringLiteral(" WHERE Id = ?"), {id});
        // Numbers are compared as doubles, so 37.5 matches however the engine formats it. "0301"
        // also parses, as 301, and would lose its leading zero, so it is compared as text.
        bool tall = false;
        const double forventet = lagret.toDouble(&tall);
        if (tall && lagret != QLatin1String("0301"))
            QCOMPARE(lest.toDouble(), forventet);
        else
            QCOMPARE(lest.toString().trimmed(), lagret);
        // After a successful `setData` the record must no longer be in editing, because the write
        // was committed.
        QVERIFY(!m.datasett().redigeres());

        // Registers that ask before deleting first get a no, which must leave the row in the
        // table, and then a yes for the real delete.
        if (sletting != Registerbeskrivelse::Sletting::Helt) {
            // A no keeps the row; a yes lets it go.
            meldinger.svar(SvarNei);
            QVERIFY(!m.slettRad(rad, QStringLiteral("Test Testesen")));
            QCOMPARE(antall(db, tabell, QStringLiteral("Id = ?"), {id}), 1);
            meldinger.svar(SvarJa);
        }
        QVERIFY2(m.slettRad(rad, QStringLiteral("Test Testesen")), qPrintable(meldinger.feil().join('\n')));
        QCOMPARE(m.rowCount(), for_);
        // Two questions shown (the no and the yes) for asking registers, none for plain deletes.
        // All queued answers must be used up.
        QCOMPARE(meldinger.viste().size(), sletting == Registerbeskrivelse::Sletting::Helt ? 0 : 2);
        QCOMPARE(meldinger.gjenstaaendeSvar(), 0);
        // A recycle-bin delete keeps the row and marks it `Deleted` with the user's name. A fresh
        // read still leaves it out of the model.
        if (sletting == Registerbeskrivelse::Sletting::TilSoppel) {
            QVERIFY(SqlValue::toLogical(verdi(db, QStringLiteral("SELECT Deleted FROM ") + tabell + QStringLiteral(" WHERE Id = ?"), {id})));
            QCOMPARE(verdi(db, QStringLiteral("SELECT DeletedBy FROM ") + tabell + QStringLiteral(" WHERE Id = ?"), {id}).toString(),
                     QStringLiteral("Test Testesen"));
            QVERIFY(m.lesRegister(forelderId));
            QCOMPARE(m.rowCount(), for_);
        } else {
            QCOMPARE(antall(db, tabell, QStringLiteral("Id = ?"), {id}), 0);
        }
        QVERIFY2(meldinger.feil().isEmpty(), qPrintable(meldinger.feil().join('\n')));
    }

    // A position, hour group or salary step that an agreement names stays,
    // with the number of agreements; one in the recycle bin counts, as it
    // may come back. Once none names it, it goes.
    void iBruk_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("navn");
        QTest::addColumn<QString>("avtalefelt");
        QTest::addColumn<QString>("melding");
        for (DbEngine e : TestDatabase::engines()) {
            QTest::newRow(TestDatabase::rowName(QStringLiteral("stilling"), e))
                << e << QStringLiteral("stillinger") << QStringLiteral("StillingId")
                << QStringLiteral("Stillingen er i bruk på 2 avtaler og kan ikke slettes.");
            QTest::newRow(TestDatabase::rowName(QStringLiteral("timegruppe"), e))
                << e << QStringLiteral("timegrupper") << QStringLiteral("TimerPrUke")
                << QStringLiteral("Timegruppen er i bruk på 2 avtaler og kan ikke slettes.");
            QTest::newRow(TestDatabase::rowName(QStringLiteral("lonnstrinn"), e))
                << e << QStringLiteral("lonnstrinn") << QStringLiteral("Lonn")
                << QStringLiteral("Lønnstrinnet er i bruk på 2 avtaler og kan ikke slettes.");
        }
    }
    void iBruk()
    {
        TILTAK_TEST_DATABASE(t);
        QFETCH(QString, navn);
        QFETCH(QString, avtalefelt);
        QFETCH(QString, melding);
        const QSqlDatabase db = t.db();
        SkriptedeMeldinger meldinger;
        MidlertidigMeldingstjeneste installert(meldinger);
        Registermodell m(db.connectionName(), beskrivelse(navn)());
        QVERIFY(m.lesRegister());
        const int rad = m.nyRad();
        QVERIFY(rad >= 0);
        const int id = m.id(rad);
        // Two agreements name the new row, one live and one in the recycle bin; the expected
        // message counts both as 2.
        const QString sett = QStringLiteral("INSERT INTO d_Avtale (") + avtalefelt + QStringLiteral(", Deleted) VALUES (?, ?)");
        const int levende = settInn(db, sett, {id, false});
        settInn(db, sett, {id, true});
        QVERIFY(levende > 0);

        // Called without a user name, as these registers delete outright when not in use.
        QVERIFY(!m.slettRad(rad));
        QCOMPARE(meldinger.feil(), QStringList {melding});
        QCOMPARE(antall(db, m.beskrivelse().tabell, QStringLiteral("Id = ?"), {id}), 1);
        // The refused row stays in the model as the last row.
        QCOMPARE(m.rowCount(), rad + 1);

        // Clearing the field on every agreement, deleted ones included, leaves nothing naming the
        // row, so the same delete now goes through.
        QVERIFY(KjorSql(db, QStringLiteral("UPDATE d_Avtale SET ") + avtalefelt + QStringLiteral(" = NULL")));
        QVERIFY(m.slettRad(rad));
        QCOMPARE(antall(db, m.beskrivelse().tabell, QStringLiteral("Id = ?"), {id}), 0);
    }

    // A day's hours: an end before the start is on the next day.
    void dagtimer_data()
    {
        QTest::addColumn<QTime>("start");
        QTest::addColumn<QTime>("slutt");
        // 7.5 hours is 75000. 22:00 to 06:00 crosses midnight and gives 8 hours, 80000. Equal
        // times give 0, not 24 hours. An end of 00:00 counts as midnight after 16:00, so 8 hours.
        // A missing end gives 0.
        QTest::addColumn<qint64>("timer"); // ten-thousandths
        QTest::newRow("dag") << QTime(8, 0) << QTime(15, 30) << qint64(75000);
        QTest::newRow("natt") << QTime(22, 0) << QTime(6, 0) << qint64(80000);
        QTest::newRow("like") << QTime(8, 0) << QTime(8, 0) << qint64(0);
        QTest::newRow("til midnatt") << QTime(16, 0) << QTime(0, 0) << qint64(80000);
        QTest::newRow("uten slutt") << QTime(8, 0) << QTime() << qint64(0);
    }
    void dagtimer()
    {
        QFETCH(QTime, start);
        QFETCH(QTime, slutt);
        QFETCH(qint64, timer);
        QCOMPARE(Bedriftsturnus::dagtimer(start, slutt).raw(), timer);
    }

    // "Antall uker" from 0 to 2 makes 14 days from "mandag"; a later change
    // asks first, and a no leaves days, times and weeks as they were; a yes
    // makes the days anew. Out of 1 to 52 is refused. A day's times give its
    // hours, and each change marks the plan's hours stale from today.
    void uker_data() { TestDatabase::addEngineRows(); }
    void uker()
    {
        TILTAK_TEST_DATABASE(t);
        const QSqlDatabase db = t.db();
        SkriptedeMeldinger meldinger;
        MidlertidigMeldingstjeneste installert(meldinger);
        // The plan starts with 0 weeks, so the first change to 2 is made without a question.
        const int plan = settInn(db, QStringLiteral("INSERT INTO d_Turnus (Navn, AntUker, BedriftTurnus) VALUES ('Skift', 0, TRUE)"));
        const QDate idag = QDate::currentDate();
        // Assigned from ten days ago, with computed hours yesterday, today and tomorrow, and a
        // hand-edited day the day after tomorrow.
        const int deltaker = deltakerMedTimer(db, plan, idag.addDays(-10), {idag.addDays(-1), idag, idag.addDays(1)}, idag.addDays(2));

        Registermodell planer(db.connectionName(), Registre::turnuser());
        QVERIFY(planer.lesRegister());
        const int rad = planer.radForId(plan);
        QVERIFY(rad >= 0);
        // Going from 0 to 2 weeks shows no question and creates 14 numbered days.
        QVERIFY2(planer.setData(planer.index(rad, Registre::TurnusUker), 2), qPrintable(meldinger.feil().join('\n')));
        QCOMPARE(meldinger.viste().size(), 0);
        Registermodell dager(db.connectionName(), Registre::turnusdager());
        QVERIFY(dager.lesRegister(plan));
        QCOMPARE(dager.rowCount(), 14);
        for (int d = 0; d < 14; ++d)
            QCOMPARE(dager.verdi(d, QStringLiteral("DagNr")).toInt(), d + 1);
        // Day 8 is a Monday and day 14 a Sunday, so day numbers start on Monday.
        QCOMPARE(dager.data(dager.index(7, Registre::DagNavn)).toString(), QStringLiteral("mandag"));
        QCOMPARE(dager.data(dager.index(13, Registre::DagNavn)).toString(), QStringLiteral("søndag"));
        // Only computed rows from today on are marked stale (0). Yesterday keeps 1, and the
        // hand-edited day keeps 2.
        QCOMPARE(status(db, deltaker, idag.addDays(-1)), 1);
        QCOMPARE(status(db, deltaker, idag), 0);
        QCOMPARE(status(db, deltaker, idag.addDays(1)), 0);
        QCOMPARE(status(db, deltaker, idag.addDays(2)), 2);

        // Times: 22:00 to 06:00 is 8 hours.
        QVERIFY(KjorSql(db, QStringLiteral("UPDATE d_DeltakerTimer SET Status = 1 WHERE Status = 0")));
        QVERIFY(dager.setData(dager.index(0, Registre::DagStart), QTime(22, 0)));
        QVERIFY(dager.setData(dager.index(0, Registre::DagSlutt), QTime(6, 0)));
        // The model shows hours with a decimal comma and two decimals; the table holds them as
        // ten-thousandths.
        QCOMPARE(dager.data(dager.index(0, Registre::DagTimer)).toString(), QStringLiteral("8,00"));
        QCOMPARE(SqlValue::toMoney(verdi(db, QStringLiteral("SELECT Timer FROM d_TurnusRad WHERE TurnusId = ? AND DagNr = 1"), {plan})).raw(),
                 qint64(80000));
        QCOMPARE(status(db, deltaker, idag), 0);
        QCOMPARE(status(db, deltaker, idag.addDays(-1)), 1);

        // No: the days and the weeks stay.
        meldinger.svar(SvarNei);
        // With a no, the change is refused after exactly one question. All 14 days, their times
        // and the stored week count stay.
        QVERIFY(!planer.setData(planer.index(rad, Registre::TurnusUker), 1));
        QCOMPARE(meldinger.viste().size(), 1);
        QCOMPARE(meldinger.viste().first().tekst, Bedriftsturnus::EndreUkerSporsmal);
        QCOMPARE(antall(db, QStringLiteral("d_TurnusRad"), QStringLiteral("TurnusId = ?"), {plan}), 14);
        QCOMPARE(verdi(db, QStringLiteral("SELECT AntUker FROM d_Turnus WHERE Id = ?"), {plan}).toInt(), 2);
        QVERIFY(!verdi(db, QStringLiteral("SELECT StartTid FROM d_TurnusRad WHERE TurnusId = ? AND DagNr = 1"), {plan}).isNull());

        // Out of range: refused without a question.
        for (int uker : {0, 53}) {
            QVERIFY(!planer.setData(planer.index(rad, Registre::TurnusUker), uker));
            QCOMPARE(meldinger.feil().last(), Bedriftsturnus::UkerUtenforTekst);
        }
        QCOMPARE(meldinger.viste().size(), 1);

        // Yes: one new week of empty days.
        meldinger.svar(SvarJa);
        // With a yes, the week count changes and the days are made anew, so day 1 loses its start
        // time.
        QVERIFY(planer.setData(planer.index(rad, Registre::TurnusUker), 1));
        QVERIFY(dager.lesRegister(plan));
        QCOMPARE(dager.rowCount(), 7);
        QVERIFY(dager.verdi(0, QStringLiteral("StartTid")).isNull());
        QCOMPARE(verdi(db, QStringLiteral("SELECT AntUker FROM d_Turnus WHERE Id = ?"), {plan}).toInt(), 1);

        // Deleting the plan names the participants it is assigned to.
        meldinger.svar(SvarNei);
        // The question counts the participants the plan is assigned to; the no keeps the plan.
        QVERIFY(!planer.slettRad(rad, QStringLiteral("Test Testesen")));
        QCOMPARE(meldinger.viste().last().tekst, QStringLiteral("Vil du slette turnusen Skift?\nTurnusen er tildelt 1 deltaker."));
        QCOMPARE(meldinger.viste().last().tittel, QStringLiteral("Slette Turnus"));
    }

    // Computed and formatted columns: a rate's sum of state and municipal
    // support, hours per week with two decimals; a sum is never typed.
    void sumOgFormat_data() { TestDatabase::addEngineRows(); }
    void sumOgFormat()
    {
        TILTAK_TEST_DATABASE(t);
        const QSqlDatabase db = t.db();
        const int ordning = settInn(db, QStringLiteral("INSERT INTO d_Ordning (Kode, Navn) VALUES ('TST', 'Test')"));
        // Unit 2 shows as "Mnd" and 3 as "År". The first rate's sum in column 5 is 12000 + 3000 =
        // 15000; the second has no amounts and shows an empty cell, not 0.
        settInn(db, QStringLiteral("INSERT INTO d_OrdningSats (OrdningId, Enhet, StatBelop, KommBelop) VALUES (?, 2, 12000, 3000)"), {ordning});
        settInn(db, QStringLiteral("INSERT INTO d_OrdningSats (OrdningId, Enhet) VALUES (?, 3)"), {ordning});
        Registermodell satser(db.connectionName(), Registre::satser());
        QVERIFY(satser.lesRegister(ordning));
        QCOMPARE(satser.rowCount(), 2);
        QCOMPARE(satser.data(satser.index(0, 5)).toString(), QStringLiteral("15000"));
        QCOMPARE(satser.data(satser.index(1, 5)).toString(), QString());
        QCOMPARE(satser.data(satser.index(0, 2)).toString(), QStringLiteral("Mnd"));
        QCOMPARE(satser.data(satser.index(1, 2)).toString(), QStringLiteral("År"));
        // The sum column is not editable, and writing to it is refused.
        QVERIFY(!(satser.flags(satser.index(0, 5)) & Qt::ItemIsEditable));
        QVERIFY(!satser.setData(satser.index(0, 5), 1));

        Registermodell grupper(db.connectionName(), Registre::timegrupper());
        QVERIFY(grupper.lesRegister());
        QStringList timer;
        for (int r = 0; r < grupper.rowCount(); ++r)
            timer << grupper.data(grupper.index(r, 1)).toString();
        // The display role gives two decimals with a comma, while the edit role keeps the plain
        // number.
        QCOMPARE(timer, QStringList({"37,50", "35,00"}));
        QCOMPARE(grupper.data(grupper.index(0, 1), Qt::EditRole).toDouble(), 37.5);
    }

    // The year shows every row with a day in it: one over New Year in both
    // years. An end before the start is refused and nothing is stored.
    void nyttar_data() { TestDatabase::addEngineRows(); }
    void nyttar()
    {
        TILTAK_TEST_DATABASE(t);
        const QSqlDatabase db = t.db();
        SkriptedeMeldinger meldinger;
        MidlertidigMeldingstjeneste installert(meldinger);
        // This row runs from 2025-12-29 to 2026-01-02, so it belongs to both 2025 and 2026.
        const int over = settInn(db, QStringLiteral("INSERT INTO d_FraverOffFridager (DatoFra, DatoTil, TypeID) VALUES (?, ?, 3)"),
                                 {SqlValue::date(QDate(2025, 12, 29)), SqlValue::date(QDate(2026, 1, 2))});
        // A one-day row with no end date, counted only in 2026. Expected counts per year: 2024
        // none, 2025 one, 2026 two, 2027 none.
        settInn(db, QStringLiteral("INSERT INTO d_FraverOffFridager (DatoFra, DatoTil, TypeID) VALUES (?, NULL, 2)"),
                {SqlValue::date(QDate(2026, 5, 17))});
        Registermodell m(db.connectionName(), Registre::fridager());
        const QList<std::pair<int, int>> forventet {{2024, 0}, {2025, 1}, {2026, 2}, {2027, 0}};
        for (const auto &[ar, rader] : forventet) {
            m.settBetingelsesverdier(Fellesfridager::arsverdier(ar));
            QVERIFY(m.lesRegister());
            QCOMPARE(m.rowCount(), rader);
        }
        m.settBetingelsesverdier(Fellesfridager::arsverdier(2026));
        QVERIFY(m.lesRegister());
        // The row over New Year comes first of the two in 2026.
        QCOMPARE(m.id(0), over);

        // Column 1 is the end date. 2025-12-28 lies before the start of 2025-12-29, so the write
        // is refused with one error. The stored end stays and the record leaves editing.
        QVERIFY(!m.setData(m.index(0, 1), QDate(2025, 12, 28)));
        QCOMPARE(meldinger.feil().size(), 1);
        QCOMPARE(SqlValue::toDate(verdi(db, QStringLiteral("SELECT DatoTil FROM d_FraverOffFridager WHERE Id = ?"), {over})),
                 QDate(2026, 1, 2));
        QVERIFY(!m.datasett().redigeres());
    }

    // The year's public holidays go in once: the second run adds nothing,
    // and a holiday typed by hand is not doubled. The hours of the days
    // added are computed again.
    void helligdager_data() { TestDatabase::addEngineRows(); }
    void helligdager()
    {
        TILTAK_TEST_DATABASE(t);
        const QSqlDatabase db = t.db();
        // The plan id 0 means no real plan. Computed hours exist on 1 and 2 January, and 2 April
        // is edited by hand.
        const int deltaker = deltakerMedTimer(db, 0, QDate(2026, 1, 1), {QDate(2026, 1, 1), QDate(2026, 1, 2)}, QDate(2026, 4, 2));
        QString feil;
        // The first run adds 12 holidays for 2026; the second finds them all present and adds
        // none.
        QCOMPARE(Fellesfridager::leggInnHelligdager(db, 2026, &feil), 12);
        QCOMPARE(Fellesfridager::leggInnHelligdager(db, 2026, &feil), 0);
        QVERIFY2(feil.isEmpty(), qPrintable(feil));
        QCOMPARE(antall(db, QStringLiteral("d_FraverOffFridager"), QStringLiteral("TypeID = 2")), 12);
        // 1 January is a holiday, so its computed hours are marked stale. 2 January is not a
        // holiday and stays computed.
        QCOMPARE(status(db, deltaker, QDate(2026, 1, 1)), 0);
        QCOMPARE(status(db, deltaker, QDate(2026, 1, 2)), 1);
        QCOMPARE(status(db, deltaker, QDate(2026, 4, 2)), 2); // Skjærtorsdag, edited by hand

        // A 17 May 2028 holiday typed by hand means only 11 are added for 2028. The total is 12 +
        // 1 + 11 = 24.
        settInn(db, QStringLiteral("INSERT INTO d_FraverOffFridager (DatoFra, DatoTil, TypeID) VALUES (?, ?, 2)"),
                {SqlValue::date(QDate(2028, 5, 17)), SqlValue::date(QDate(2028, 5, 17))});
        QCOMPARE(Fellesfridager::leggInnHelligdager(db, 2028, &feil), 11);
        QCOMPARE(antall(db, QStringLiteral("d_FraverOffFridager"), QStringLiteral("TypeID = 2")), 24);
    }

    // The years offered run from 2000 to five ahead.
    void ar()
    {
        // From 2000 through 2026 + 5 = 2031, which is 32 years.
        const QList<int> ar = Fellesfridager::ar(QDate(2026, 6, 1));
        QCOMPARE(ar.first(), 2000);
        QCOMPARE(ar.last(), 2031);
        QCOMPARE(ar.size(), 32);
    }
};

QTEST_GUILESS_MAIN(TestRegistre)
#include "tst_registre.moc"
