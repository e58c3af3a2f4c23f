/*
 * Tests absence notices in d_FraverMelding: the rules in Fraverregler, the editable grid
 * Fravermeldingmodell, the self-certification count and warning, and the monthly summary
 * Fraveroversikt. Rows are inserted directly through melding, and the grid is loaded with
 * lesDeltaker for a fixed today. lagret reads a row back as strings, so a refused or undone edit
 * can be compared with the row as stored before. Oppsett gives each database test one participant,
 * a model checked by QAbstractItemModelTester, and scripted messages whose errors and shown texts
 * the tests read. The hook set with settForeldelse is called for each saved change, and the save
 * stands only if it succeeds.
 */
#include "deltakerdata.h"

#include "support/testdatabase.h"

#include "participants/egenmeldinger.h"
#include "participants/fravermeldingmodell.h"
#include "participants/fraveroversikt.h"
#include "participants/fraverregler.h"
#include "participants/timerstatus.h"

#include "foundation/skriptedemeldinger.h"
#include "foundation/sqlvalue.h"

#include <QAbstractItemModelTester>
#include <QSqlQuery>
#include <QtTest>

using namespace Deltakerdata;

namespace {

// The twelve-month window and the self-certification count are measured back from this date. The
// window's first day is 2025-06-15: a notice ending then counts and one ending 2025-06-14 does
// not.
const QDate Idag(2026, 6, 15);

// Returns the new Id, or 0 when the insert fails. MeldingDager is the inclusive day count, so 1 to
// 31 March stores 31. When either date is missing it is a typed NULL.
int melding(const QSqlDatabase &db, int deltakerId, const QDate &fra, const QDate &til, int type = 0,
            const QString &tekst = {}, bool slettet = false)
{
    if (!kjor(db, QStringLiteral("INSERT INTO d_FraverMelding (DeltakerId, MeldingDatoFra, MeldingDatoTil, MeldingTypeId, "
                                 "MeldingBeskrivelse, MeldingDager, Deleted) VALUES (?, ?, ?, ?, ?, ?, ?)"),
              {deltakerId, SqlValue::date(fra), SqlValue::date(til), type, tekst,
               fra.isValid() && til.isValid() ? QVariant(int(fra.daysTo(til)) + 1) : QVariant(QMetaType::fromType<int>()),
               SqlValue::logical(slettet)}))
        return 0;
    // The highest Id is taken as the row just inserted.
    return verdi(db, QStringLiteral("SELECT MAX(Id) FROM d_FraverMelding")).toInt();
}

// A notice row as stored, to see that a refused edit wrote nothing.
QVariantList lagret(const QSqlDatabase &db, int id)
{
    QSqlQuery q(db);
    // Columns 0 to 5: from date, to date, type, days, hours, description.
    q.prepare(QStringLiteral("SELECT MeldingDatoFra, MeldingDatoTil, MeldingTypeId, MeldingDager, MeldingTimer, "
                             "MeldingBeskrivelse FROM d_FraverMelding WHERE Id = ?"));
    q.addBindValue(id);
    QVariantList rad;
    if (q.exec() && q.next()) {
        // Each non-NULL value is turned into a string so two reads compare with QCOMPARE whatever
        // type the driver returns. An Id not found gives an empty list.
        for (int i = 0; i < 6; ++i)
            rad << (q.value(i).isNull() ? QVariant() : QVariant(q.value(i).toString()));
    }
    return rad;
}

struct Oppsett
{
    // The participant is created before the model, which is opened on the same connection by name.
    // The tester watches the model for the whole test.
    explicit Oppsett(TestDatabase &t) : db(t.db())
    {
        deltakerId = deltaker(db, kontakt(db, QStringLiteral("Kari"), QStringLiteral("Hansen")));
        modell = std::make_unique<Fravermeldingmodell>(db.connectionName());
        tester = std::make_unique<QAbstractItemModelTester>(modell.get());
    }
    QSqlDatabase db;
    int deltakerId = 0;
    SkriptedeMeldinger meldinger;
    // Declared before the model, so the scripted message handling outlives the model and the
    // tester, which are destroyed first.
    MidlertidigMeldingstjeneste installert {meldinger};
    std::unique_ptr<Fravermeldingmodell> modell;
    std::unique_ptr<QAbstractItemModelTester> tester;

    // Finds a notice by Id, so tests need not know the order the model sorts its rows in.
    QModelIndex celle(int id, int kolonne) const { return modell->index(modell->radForId(id), kolonne); }
};

}

// The absence notices of the page "Fraværsføring": day counts, what is
// refused, the warning on repeated self-certification, the twelve-month
// filter, deletion and the monthly summary.
class TestFravermeldinger : public QObject
{
    Q_OBJECT

private slots:
    void regler_data()
    {
        QTest::addColumn<QDate>("fra");
        QTest::addColumn<QDate>("til");
        QTest::addColumn<int>("dager");
        QTest::addColumn<bool>("avvist");
        // Counts are inclusive: 28 Dec to 5 Jan is 9 days, and 28 Feb to 1 Mar 2028 is 3 because
        // of the leap day. The -1 rows have no count because a date is missing.
        QTest::newRow("one day") << QDate(2026, 3, 1) << QDate(2026, 3, 1) << 1 << false;
        QTest::newRow("March") << QDate(2026, 3, 1) << QDate(2026, 3, 31) << 31 << false;
        QTest::newRow("over New Year") << QDate(2025, 12, 28) << QDate(2026, 1, 5) << 9 << false;
        QTest::newRow("leap day") << QDate(2028, 2, 28) << QDate(2028, 3, 1) << 3 << false;
        QTest::newRow("only from") << QDate(2026, 3, 1) << QDate() << -1 << false;
        QTest::newRow("only to") << QDate() << QDate(2026, 3, 1) << -1 << false;
        QTest::newRow("end before start") << QDate(2026, 3, 2) << QDate(2026, 3, 1) << 0 << true;
    }
    void regler()
    {
        QFETCH(QDate, fra);
        QFETCH(QDate, til);
        QFETCH(int, dager);
        QFETCH(bool, avvist);
        // The field names passed in are used in the message. A period ending before it starts is
        // refused and its count is not checked.
        const QString melding = Fraverregler::sjekkPeriode(fra, til, QStringLiteral("Fra dato"), QStringLiteral("Til dato"));
        QCOMPARE(melding.isEmpty(), !avvist);
        if (avvist) {
            QCOMPARE(melding, QStringLiteral("Til dato kan ikke være før fra dato."));
            return;
        }
        // value_or(-1) turns the empty optional for a missing date into the -1 of the data rows.
        QCOMPARE(Fraverregler::dager(fra, til).value_or(-1), dager);
    }

    void timer_data()
    {
        QTest::addColumn<QVariant>("skrevet");
        QTest::addColumn<QVariant>("lagres");
        QTest::addColumn<QString>("melding");
        // Accepted: numbers or text with a decimal comma from 0 to 24 inclusive, and blank text,
        // which clears to NULL. Anything else returns the message and no value.
        QTest::newRow("whole day") << QVariant(0.0) << QVariant(0.0) << QString();
        QTest::newRow("comma") << QVariant(QStringLiteral("7,5")) << QVariant(7.5) << QString();
        QTest::newRow("24") << QVariant(24) << QVariant(24.0) << QString();
        QTest::newRow("cleared") << QVariant(QStringLiteral(" ")) << QVariant() << QString();
        QTest::newRow("negative") << QVariant(-0.5) << QVariant() << QStringLiteral("Antall timer kan ikke være negativt.");
        QTest::newRow("over 24") << QVariant(QStringLiteral("24,25")) << QVariant()
                                 << QStringLiteral("Antall timer kan ikke være mer enn 24 per dag.");
        QTest::newRow("text") << QVariant(QStringLiteral("mye")) << QVariant()
                              << QStringLiteral("\"mye\" er ikke et gyldig antall timer.");
    }
    void timer()
    {
        QFETCH(QVariant, skrevet);
        QFETCH(QVariant, lagres);
        QFETCH(QString, melding);
        QVariant verdi;
        QCOMPARE(Fraverregler::sjekkTimer(skrevet, &verdi), melding);
        if (melding.isEmpty()) {
            QCOMPARE(verdi.isNull(), lagres.isNull());
            QCOMPARE(verdi.toDouble(), lagres.toDouble());
        }
    }

    // A changed date is saved at once; the day count is stored once both
    // dates are set, and only then.
    void dagtelling_data() { TestDatabase::addEngineRows(); }
    void dagtelling()
    {
        TILTAK_TEST_DATABASE(t);
        Oppsett o(t);
        const int kontaktId = verdi(o.db, QStringLiteral("SELECT KontaktId FROM d_Deltaker WHERE Id = ?"), {o.deltakerId}).toInt();
        // false loads every notice, not only the last twelve months.
        QVERIFY(o.modell->lesDeltaker(o.deltakerId, false, Idag));
        // nyMelding stores the new notice at once, with today as its first day, the contact's Id
        // and type 0. It returns the new row, or a negative one with feil() set.
        const int rad = o.modell->nyMelding(kontaktId);
        QVERIFY2(rad >= 0, qPrintable(o.modell->feil()));
        const int id = o.modell->id(rad);
        // left(10) keeps the date part, whichever date or timestamp text the engine returns.
        QCOMPARE(lagret(o.db, id).value(0).toString().left(10), QStringLiteral("2026-06-15"));
        QCOMPARE(verdi(o.db, QStringLiteral("SELECT KontaktId FROM d_FraverMelding WHERE Id = ?"), {id}).toInt(), kontaktId);
        QCOMPARE(verdi(o.db, QStringLiteral("SELECT MeldingTypeId FROM d_FraverMelding WHERE Id = ?"), {id}).toInt(), 0);

        // Only "Fra dato": stored, no count.
        QVERIFY(o.modell->setData(o.celle(id, Fravermeldingmodell::FraDato), QDate(2026, 3, 1)));
        // redigeres() false shows that the change was written rather than left pending.
        QVERIFY(!o.modell->datasett().redigeres());
        QCOMPARE(lagret(o.db, id).value(0).toString().left(10), QStringLiteral("2026-03-01"));
        QVERIFY(lagret(o.db, id).value(3).isNull());

        QVERIFY(o.modell->setData(o.celle(id, Fravermeldingmodell::TilDato), QDate(2026, 3, 31)));
        QVERIFY(!o.modell->datasett().redigeres());
        QCOMPARE(lagret(o.db, id).value(3).toInt(), 31);
        QCOMPARE(o.modell->data(o.celle(id, Fravermeldingmodell::Dager)).toString(), QStringLiteral("31"));

        // Moving the first day onto the last gives 31 March to 31 March, one day.
        QVERIFY(o.modell->setData(o.celle(id, Fravermeldingmodell::FraDato), QDate(2026, 3, 31)));
        QCOMPARE(lagret(o.db, id).value(3).toInt(), 1);
        QVERIFY(o.meldinger.feil().isEmpty());
    }

    // Every saved change hands the notice as it was and as it is to the
    // marking of stale hours; a deletion hands it as it was.
    void foreldelse_data() { TestDatabase::addEngineRows(); }
    void foreldelse()
    {
        TILTAK_TEST_DATABASE(t);
        Oppsett o(t);
        struct Kall
        {
            std::optional<Fravermelding> for_, etter;
        };
        QList<Kall> kall;
        // Each call's before and after notice is recorded. The hook reports success for any
        // positive participant Id.
        o.modell->settForeldelse([&kall](int deltakerId, const std::optional<Fravermelding> &for_,
                                         const std::optional<Fravermelding> &etter, QString *) {
            kall.append({for_, etter});
            return deltakerId > 0;
        });
        const int id = melding_(o, QDate(2026, 3, 1), QDate());
        QVERIFY(o.modell->lesDeltaker(o.deltakerId, false, Idag));
        // First call: before has no last day, after runs 1 to 6 March.
        QVERIFY(o.modell->setData(o.celle(id, Fravermeldingmodell::TilDato), QDate(2026, 3, 6)));
        QCOMPARE(kall.size(), 1);
        QVERIFY(kall[0].for_ && kall[0].etter);
        QCOMPARE(kall[0].for_->id, id);
        QVERIFY(!kall[0].for_->til.isValid());
        QCOMPARE(kall[0].etter->fra, QDate(2026, 3, 1));
        QCOMPARE(kall[0].etter->til, QDate(2026, 3, 6));
        QVERIFY(o.modell->setData(o.celle(id, Fravermeldingmodell::Timer), 3.5));
        QCOMPARE(kall.last().etter->timer.toDouble(), 3.5);
        QVERIFY(o.modell->setData(o.celle(id, Fravermeldingmodell::Beskrivelse), QStringLiteral("Lege")));
        QCOMPARE(kall.last().etter->beskrivelse, QStringLiteral("Lege"));
        QVERIFY(!o.modell->datasett().redigeres());
        // Refused: nothing handed on.
        QVERIFY(!o.modell->setData(o.celle(id, Fravermeldingmodell::Timer), 30));
        QCOMPARE(kall.size(), 3);
        // slettMeldinger returns how many rows it removed; here one, followed by a fourth call.
        QCOMPARE(o.modell->slettMeldinger({o.modell->radForId(id)}, QStringLiteral("Hansen, Kari"), QStringLiteral("Ola")), 1);
        QCOMPARE(kall.size(), 4);
        QCOMPARE(kall.last().for_->beskrivelse, QStringLiteral("Lege"));
        QVERIFY(!kall.last().etter);
    }

    // With the program's own marking, a changed notice makes the computed
    // hours of its days stale; a row edited by hand stays as it is.
    void timerMerkesForeldet_data() { TestDatabase::addEngineRows(); }
    void timerMerkesForeldet()
    {
        TILTAK_TEST_DATABASE(t);
        Oppsett o(t);
        // Hour rows on 3, 4 and 20 March with status 1, 2 and 1.
        for (const auto &[dag, status] : {std::pair {3, 1}, std::pair {4, 2}, std::pair {20, 1}})
            QVERIFY(kjor(o.db, QStringLiteral("INSERT INTO d_DeltakerTimer (AnsattId, Dato, TimerPlanlagt, Status) VALUES (?, ?, 7.5, ?)"),
                         {o.deltakerId, SqlValue::date(QDate(2026, 3, dag)), status}));
        // Type 2 notice from 2 to 5 March. Changing it to type 8 resets day 3 to status 0. Day 4
        // keeps status 2, and day 20, outside the notice, keeps 1.
        const int id = melding_(o, QDate(2026, 3, 2), QDate(2026, 3, 5), 2);
        QVERIFY(o.modell->lesDeltaker(o.deltakerId, false, Idag));
        QVERIFY(o.modell->setData(o.celle(id, Fravermeldingmodell::Type), 8));
        const auto status = [&o](int dag) {
            return verdi(o.db, QStringLiteral("SELECT Status FROM d_DeltakerTimer WHERE AnsattId = ? AND Dato = ?"),
                         {o.deltakerId, SqlValue::date(QDate(2026, 3, dag))}).toInt();
        };
        QCOMPARE(status(3), 0);
        QCOMPARE(status(4), 2);
        QCOMPARE(status(20), 1);
        QVERIFY2(o.meldinger.feil().isEmpty(), qPrintable(o.meldinger.feil().join('\n')));
    }

    // The save and the marking are one unit: a marking that fails after it
    // has written undoes both the marking's rows and the save (the change
    // of type, or the deletion), the grid shows the notice as stored and a
    // later edit of it goes through.
    void merkingSomFeilerAngrerLagringen_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<bool>("slett");
        for (DbEngine e : TestDatabase::engines()) {
            QTest::newRow(TestDatabase::rowName("change", e)) << e << false;
            QTest::newRow(TestDatabase::rowName("delete", e)) << e << true;
        }
    }
    void merkingSomFeilerAngrerLagringen()
    {
        TILTAK_TEST_DATABASE(t);
        QFETCH(bool, slett);
        Oppsett o(t);
        QVERIFY(kjor(o.db, QStringLiteral("INSERT INTO d_DeltakerTimer (AnsattId, Dato, TimerPlanlagt, Status) VALUES (?, ?, 7.5, 1)"),
                     {o.deltakerId, SqlValue::date(QDate(2026, 3, 3))}));
        const int id = melding_(o, QDate(2026, 3, 2), QDate(2026, 3, 5), 2, QStringLiteral("Lege"));
        bool feile = true;
        // The real Timerstatus marking runs first; while feile is true the hook then fails anyway,
        // so the failure comes after the marking has written rows.
        o.modell->settForeldelse([&o, &feile](int deltakerId, const std::optional<Fravermelding> &for_,
                                              const std::optional<Fravermelding> &etter, QString *feil) {
            if (!Timerstatus::meldingEndret(o.db, deltakerId, for_, etter, feil))
                return false;
            if (!feile)
                return true;
            *feil = QStringLiteral("stoppet med vilje");
            return false;
        });
        QVERIFY(o.modell->lesDeltaker(o.deltakerId, false, Idag));
        // The row as stored before the attempt, compared after the undo.
        const QVariantList for_ = lagret(o.db, id);
        const auto status = [&o] {
            return verdi(o.db, QStringLiteral("SELECT Status FROM d_DeltakerTimer WHERE AnsattId = ?"), {o.deltakerId}).toInt();
        };
        // A deletion undone this way reports 0 rows removed.
        if (slett)
            QCOMPARE(o.modell->slettMeldinger({o.modell->radForId(id)}, QStringLiteral("Hansen, Kari"), QStringLiteral("Ola")), 0);
        else
            QVERIFY(!o.modell->setData(o.celle(id, Fravermeldingmodell::Type), 8));
        // A single error message joins the fixed text and the hook's own reason with a newline.
        QCOMPARE(o.meldinger.feil(),
                 QStringList {QStringLiteral("Får ikke merket timene for ny beregning, så endringen er ikke lagret.\n"
                                             "stoppet med vilje")});
        // Row, Deleted flag, hour status and grid all match the state before the attempt: one row,
        // still showing type 2.
        QCOMPARE(lagret(o.db, id), for_);
        QVERIFY(!verdi(o.db, QStringLiteral("SELECT Deleted FROM d_FraverMelding WHERE Id = ?"), {id}).toBool());
        QCOMPARE(status(), 1);
        QVERIFY(!o.modell->datasett().redigeres());
        QCOMPARE(o.modell->rowCount(), 1);
        QCOMPARE(o.modell->data(o.celle(id, Fravermeldingmodell::Type), Qt::EditRole).toInt(), 2);

        // With the hook succeeding, the same edit stores type 8 and the marking sets the hour row
        // to status 0. No error is added.
        feile = false;
        QVERIFY(o.modell->setData(o.celle(id, Fravermeldingmodell::Type), 8));
        QCOMPARE(lagret(o.db, id).value(2).toInt(), 8);
        QCOMPARE(status(), 0);
        QCOMPARE(o.meldinger.feil().size(), 1);
    }

    // What a notice may not hold is refused with a message before anything
    // is written, and no edit is left pending.
    void avvisning_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<int>("kolonne");
        QTest::addColumn<QVariant>("verdi");
        QTest::addColumn<QString>("melding");
        for (DbEngine e : TestDatabase::engines()) {
            QTest::newRow(TestDatabase::rowName("end before start", e))
                << e << int(Fravermeldingmodell::TilDato) << QVariant(QDate(2026, 2, 28))
                << QStringLiteral("Til dato kan ikke være før fra dato.");
            QTest::newRow(TestDatabase::rowName("start after end", e))
                << e << int(Fravermeldingmodell::FraDato) << QVariant(QDate(2026, 4, 1))
                << QStringLiteral("Til dato kan ikke være før fra dato.");
            QTest::newRow(TestDatabase::rowName("negative hours", e))
                << e << int(Fravermeldingmodell::Timer) << QVariant(-1.0) << QStringLiteral("Antall timer kan ikke være negativt.");
            QTest::newRow(TestDatabase::rowName("25 hours", e))
                << e << int(Fravermeldingmodell::Timer) << QVariant(QStringLiteral("25"))
                << QStringLiteral("Antall timer kan ikke være mer enn 24 per dag.");
        }
    }
    void avvisning()
    {
        QFETCH(DbEngine, engine);
        QFETCH(int, kolonne);
        QFETCH(QVariant, verdi);
        QFETCH(QString, melding);
        // If the engine gives a skip reason, the row is skipped; otherwise the database must be
        // valid.
        TestDatabase t(engine);
        if (!t.skipReason().isEmpty())
            QSKIP(qPrintable(t.skipReason()));
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Oppsett o(t);
        // The notice runs 1 to 31 March, so a to date of 28 February or a from date of 1 April is
        // refused as ending before it starts.
        const int id = melding_(o, QDate(2026, 3, 1), QDate(2026, 3, 31));
        QVERIFY(o.modell->lesDeltaker(o.deltakerId, false, Idag));
        const QVariantList for_ = lagret(o.db, id);
        QVERIFY(!o.modell->setData(o.celle(id, kolonne), verdi));
        QCOMPARE(o.meldinger.feil(), QStringList {melding});
        QCOMPARE(lagret(o.db, id), for_);
        QVERIFY(!o.modell->datasett().redigeres());
        // The grid still shows the stored last day in dd.MM.yyyy form.
        QCOMPARE(o.modell->data(o.celle(id, Fravermeldingmodell::TilDato)).toString(), QStringLiteral("31.03.2026"));
    }

    // Setting the type to self-certification warns once four are stored
    // within twelve months; the notice edited counts only as stored.
    void egenmeldingsvarsel_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<int>("lagrede");
        QTest::addColumn<int>("redigertSom");
        QTest::addColumn<int>("varsel");
        for (DbEngine e : TestDatabase::engines()) {
            // varsel is the number expected in the warning text, or -1 for no warning. The notice
            // being edited is not among those counted, so three stored plus it make four and give
            // no warning.
            QTest::newRow(TestDatabase::rowName("fourth: no warning", e)) << e << 3 << 0 << -1;
            QTest::newRow(TestDatabase::rowName("fifth: warning with 4", e)) << e << 4 << 0 << 4;
            QTest::newRow(TestDatabase::rowName("edited was sick leave", e)) << e << 3 << 2 << -1;
            QTest::newRow(TestDatabase::rowName("six stored", e)) << e << 6 << 0 << 6;
        }
    }
    void egenmeldingsvarsel()
    {
        QFETCH(DbEngine, engine);
        QFETCH(int, lagrede);
        QFETCH(int, redigertSom);
        QFETCH(int, varsel);
        TestDatabase t(engine);
        if (!t.skipReason().isEmpty())
            QSKIP(qPrintable(t.skipReason()));
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Oppsett o(t);
        // One three-day type 1 notice per month going back from today, so all fall within the
        // twelve months.
        for (int i = 0; i < lagrede; ++i)
            melding_(o, Idag.addMonths(-i - 1), Idag.addMonths(-i - 1).addDays(2), 1);
        // Not counted: ended more than twelve months ago, deleted, another participant's.
        melding_(o, Idag.addMonths(-14), Idag.addMonths(-12).addDays(-1), 1);
        melding(o.db, o.deltakerId, Idag.addDays(-3), Idag.addDays(-2), 1, {}, true);
        const int annen = deltaker(o.db, kontakt(o.db, QStringLiteral("Per"), QStringLiteral("Berg")));
        melding(o.db, annen, Idag.addDays(-3), Idag.addDays(-2), 1);
        // The notice to edit, yesterday to today, starts with type 0 or 2 (redigertSom).
        const int id = melding_(o, Idag.addDays(-1), Idag, redigertSom);
        QVERIFY(o.modell->lesDeltaker(o.deltakerId, false, Idag));

        QVERIFY(o.modell->setData(o.celle(id, Fravermeldingmodell::Type), 1));
        QCOMPARE(verdi(o.db, QStringLiteral("SELECT MeldingTypeId FROM d_FraverMelding WHERE Id = ?"), {id}).toInt(), 1);
        // The grid shows the type by code and name, not by its number.
        QCOMPARE(o.modell->data(o.celle(id, Fravermeldingmodell::Type)).toString(), QStringLiteral("EM - Egenmelding"));
        if (varsel < 0) {
            QVERIFY(o.meldinger.viste().isEmpty());
            return;
        }
        QCOMPARE(o.meldinger.viste().size(), 1);
        const Melding &m = o.meldinger.viste().first();
        QCOMPARE(m.tekst, QStringLiteral("ADVARSEL! Denne personen har allerede %1 egenmeldinger de siste 12 månedene.").arg(varsel));
        QCOMPARE(m.tittel, QStringLiteral("Antall egenmeldinger"));
        QCOMPARE(m.knapper, 0);
        QCOMPARE(m.standardKnapp, QStringLiteral("IDOk"));
        QCOMPARE(m.sekunder, 10);

        // Set to type 1 again: it is one already, no second warning.
        QVERIFY(o.modell->setData(o.celle(id, Fravermeldingmodell::Type), 1));
        QCOMPARE(o.meldinger.viste().size(), 1);
    }

    // The count's boundary: a last day exactly twelve months back counts, the day before does not.
    void tellEgenmeldinger_data() { TestDatabase::addEngineRows(); }
    // With 12 months only the notice ending 2025-06-15 counts; with 13 the one ending 2025-06-14
    // joins it. The notice without a last day and the type 2 notice are counted in neither.
    void tellEgenmeldinger()
    {
        TILTAK_TEST_DATABASE(t);
        Oppsett o(t);
        melding_(o, QDate(2025, 6, 1), QDate(2025, 6, 15), 1);
        melding_(o, QDate(2025, 6, 1), QDate(2025, 6, 14), 1);
        melding_(o, QDate(2026, 6, 1), QDate(), 1);
        melding_(o, QDate(2026, 6, 1), QDate(2026, 6, 2), 2);
        QCOMPARE(TellEgenmeldinger(o.db, o.deltakerId, 12, Idag), 1);
        QCOMPARE(TellEgenmeldinger(o.db, o.deltakerId, 13, Idag), 2);
    }

    // "Vis kun siste 12 måneder": notices started in the twelve months,
    // and those begun before that still run into them; newest first.
    void tolvManeder_data() { TestDatabase::addEngineRows(); }
    void tolvManeder()
    {
        TILTAK_TEST_DATABASE(t);
        Oppsett o(t);
        const int nylig = melding_(o, QDate(2026, 5, 2), QDate(2026, 5, 3), 2, QStringLiteral("nylig"));
        const int grense = melding_(o, QDate(2025, 6, 15), QDate(2025, 6, 15), 2, QStringLiteral("grense"));
        const int gammel = melding_(o, QDate(2025, 1, 1), QDate(2025, 6, 14), 2, QStringLiteral("gammel"));
        const int lopende = melding_(o, QDate(2025, 1, 1), QDate(2026, 12, 31), 2, QStringLiteral("løpende"));
        const int inn = melding_(o, QDate(2025, 3, 1), QDate(2025, 7, 1), 2, QStringLiteral("inn i perioden"));
        const int apen = melding_(o, QDate(2024, 2, 1), QDate(), 2, QStringLiteral("uten slutt"));
        const int utenDato = melding_(o, QDate(), QDate(), 0, QStringLiteral("uten dato"));
        // Deleted, so it never appears in the grid.
        melding(o.db, o.deltakerId, QDate(2026, 6, 1), QDate(2026, 6, 2), 2, QStringLiteral("slettet"), true);

        const auto ider = [&o] {
            QList<int> l;
            for (int r = 0; r < o.modell->rowCount(); ++r)
                l << o.modell->id(r);
            return l;
        };
        // A notice without a first day on top, then by first day, newest first.
        QVERIFY(o.modell->lesDeltaker(o.deltakerId, false, Idag));
        // The undated notice is on top, then the rest by first day, newest first.
        QCOMPARE(ider(), (QList<int> {utenDato, nylig, grense, inn, lopende, gammel, apen}));
        // Ended the day before the twelve months began: the only one left out.
        QVERIFY(o.modell->lesDeltaker(o.deltakerId, true, Idag));
        // Only gammel, ending 2025-06-14, drops out. apen, begun in 2024 with no end, and the
        // undated one stay.
        QCOMPARE(ider(), (QList<int> {utenDato, nylig, grense, inn, lopende, apen}));
    }

    // Several notices into the recycle bin at once, each named by its
    // description cut to the column's width.
    void sletting_data() { TestDatabase::addEngineRows(); }
    void sletting()
    {
        TILTAK_TEST_DATABASE(t);
        Oppsett o(t);
        // 250 characters; the bin's name keeps the first 200.
        const QString lang = QString(250, QLatin1Char('x'));
        const int a = melding_(o, QDate(2026, 1, 1), QDate(2026, 1, 2), 2, lang);
        const int b = melding_(o, QDate(2026, 2, 1), QDate(2026, 2, 2), 3, QStringLiteral("Barn syk"));
        const int c = melding_(o, QDate(2026, 3, 1), QDate(2026, 3, 2), 8, QStringLiteral("Blir"));
        QVERIFY(o.modell->lesDeltaker(o.deltakerId, false, Idag));
        // Two rows in one call. DeletedFrom is "Fraværsmelding på " plus the name passed, and
        // DeletedBy is the user name passed.
        QCOMPARE(o.modell->slettMeldinger({o.modell->radForId(a), o.modell->radForId(b)}, QStringLiteral("Hansen, Kari"),
                                          QStringLiteral("Ola Nordmann")),
                 2);
        QCOMPARE(o.modell->rowCount(), 1);
        QCOMPARE(o.modell->id(0), c);
        QSqlQuery q(o.db);
        QVERIFY(q.exec(QStringLiteral("SELECT Id, DeletedName, DeletedFrom, DeletedBy FROM d_FraverMelding "
                                      "WHERE Deleted = TRUE ORDER BY Id")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), a);
        // trimmed() so any padding the column or driver adds does not matter.
        QCOMPARE(q.value(1).toString().trimmed(), QString(200, QLatin1Char('x')));
        QCOMPARE(q.value(2).toString().trimmed(), QStringLiteral("Fraværsmelding på Hansen, Kari"));
        QCOMPARE(q.value(3).toString().trimmed(), QStringLiteral("Ola Nordmann"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), b);
        QCOMPARE(q.value(1).toString().trimmed(), QStringLiteral("Barn syk"));
        QVERIFY(!q.next());
        QVERIFY(o.meldinger.feil().isEmpty());
    }

    // Without the write right nothing is changed, added or removed.
    void skrivebeskyttet_data() { TestDatabase::addEngineRows(); }
    void skrivebeskyttet()
    {
        TILTAK_TEST_DATABASE(t);
        Oppsett o(t);
        const int id = melding_(o, QDate(2026, 3, 1), QDate(2026, 3, 31), 2);
        QVERIFY(o.modell->lesDeltaker(o.deltakerId, false, Idag));
        // Empty rights remove the right to write.
        o.modell->settRettigheter({});
        const QVariantList for_ = lagret(o.db, id);
        // Every column from FraDato to Timer must be read-only and refuse a value. Type is given
        // an int, the others a date.
        for (int k = Fravermeldingmodell::FraDato; k <= Fravermeldingmodell::Timer; ++k) {
            QVERIFY(!(o.modell->flags(o.celle(id, k)) & Qt::ItemIsEditable));
            QVERIFY(!o.modell->setData(o.celle(id, k), k == Fravermeldingmodell::Type ? QVariant(1) : QVariant(QDate(2026, 3, 2))));
        }
        // Adding reports -1 and deleting 0, and the table still holds its one row.
        QCOMPARE(o.modell->nyMelding(0), -1);
        QCOMPARE(o.modell->slettMeldinger({0}, QStringLiteral("Hansen, Kari"), QStringLiteral("Ola")), 0);
        QCOMPARE(lagret(o.db, id), for_);
        QCOMPARE(antall(o.db, QStringLiteral("d_FraverMelding")), 1);
    }

    // The year list runs from 2000 to 2030 inclusive, 31 entries.
    void arliste()
    {
        const QList<int> ar = Fraveroversikt::ar();
        QCOMPARE(ar.size(), 31);
        QCOMPARE(ar.first(), 2000);
        QCOMPARE(ar.last(), 2030);
    }

    // The monthly summary: hours per month from the hour rows, notices in
    // the month and year of their first day; months without data empty.
    void oversikt_data() { TestDatabase::addEngineRows(); }
    void oversikt()
    {
        TILTAK_TEST_DATABASE(t);
        Oppsett o(t);
        const QSqlDatabase &db = o.db;
        const int d = o.deltakerId;
        // Inserts an hour row with zero invalid hours and status 1.
        const auto timer = [&db](int ansatt, const QDate &dato, double planlagt, double arbeid, double gyldig) {
            return kjor(db, QStringLiteral("INSERT INTO d_DeltakerTimer (AnsattId, Dato, TimerPlanlagt, TimerArbeid, "
                                           "TimerGyldig, TimerUgyldig, Status) VALUES (?, ?, ?, ?, ?, 0, 1)"),
                        {ansatt, SqlValue::date(dato), planlagt, arbeid, gyldig});
        };
        // March 2026: planned 7.5 + 7.5 = 15, worked 4.5 + 7.5 = 12, valid 3. The 2025 row and the
        // other participant's row are not part of it.
        QVERIFY(timer(d, QDate(2026, 3, 2), 7.5, 4.5, 3));
        QVERIFY(timer(d, QDate(2026, 3, 3), 7.5, 7.5, 0));
        QVERIFY(timer(d, QDate(2025, 3, 3), 7.5, 7.5, 0));
        const int annen = deltaker(db, kontakt(db, QStringLiteral("Per"), QStringLiteral("Berg")));
        QVERIFY(timer(annen, QDate(2026, 3, 2), 8, 8, 0));
        // Type 2 notice from 28 Dec 2025 to 5 Jan 2026: it counts in December 2025 with 9 days and
        // not in January 2026.
        melding_(o, QDate(2025, 12, 28), QDate(2026, 1, 5), 2);
        melding_(o, QDate(2026, 3, 2), QDate(2026, 3, 2), 2);
        // Two type 1 notices of 3 and 2 days give March its 5 self-certification days.
        melding_(o, QDate(2026, 3, 10), QDate(2026, 3, 12), 1);
        melding_(o, QDate(2026, 3, 20), QDate(2026, 3, 21), 1);
        // Type 8 for 7 to 10 April gives April 4 invalid days; the other participant's matching
        // notice is not added.
        melding_(o, QDate(2026, 4, 7), QDate(2026, 4, 10), 8);
        melding(db, annen, QDate(2026, 4, 7), QDate(2026, 4, 10), 8);

        Fraveroversikt oversikt;
        QAbstractItemModelTester tester(&oversikt);
        QVERIFY2(oversikt.les(db, d, 2026), qPrintable(oversikt.feil()));
        QCOMPARE(oversikt.rowCount(), 12);
        QCOMPARE(oversikt.headerData(Fraveroversikt::UgyldigDager, Qt::Horizontal).toString(), QStringLiteral("Ugyldig fravær"));
        // Row index 2 is March: rows are the months from 0.
        QCOMPARE(oversikt.data(oversikt.index(2, Fraveroversikt::Maned)).toString(), QStringLiteral("Mars"));
        // March: two hour rows, one sick note of one day, two self-certifications of five days.
        QCOMPARE(oversikt.data(oversikt.index(2, Fraveroversikt::Planlagt)).toString(), QStringLiteral("15,00"));
        QCOMPARE(oversikt.data(oversikt.index(2, Fraveroversikt::Arbeidet)).toString(), QStringLiteral("12,00"));
        QCOMPARE(oversikt.data(oversikt.index(2, Fraveroversikt::Gyldig)).toString(), QStringLiteral("3,00"));
        QCOMPARE(oversikt.verdi(2, Fraveroversikt::Sykemeldinger).toInt(), 1);
        QCOMPARE(oversikt.verdi(2, Fraveroversikt::Sykemeldingsdager).toInt(), 1);
        QCOMPARE(oversikt.verdi(2, Fraveroversikt::Egenmeldinger).toInt(), 2);
        QCOMPARE(oversikt.verdi(2, Fraveroversikt::Egenmeldingsdager).toInt(), 5);
        QCOMPARE(oversikt.verdi(2, Fraveroversikt::UgyldigDager).toInt(), 0);
        // April: four days of undocumented absence; the other participant's are not here.
        QCOMPARE(oversikt.verdi(3, Fraveroversikt::UgyldigDager).toInt(), 4);
        // January shows nothing of the notice that began in December.
        for (int k = Fraveroversikt::Planlagt; k < Fraveroversikt::AntallKolonner; ++k) {
            QVERIFY(oversikt.verdi(0, Fraveroversikt::Kolonne(k)).isNull());
            QVERIFY(oversikt.data(oversikt.index(0, k)).toString().isEmpty());
        }

        // Reading 2025 replaces the rows. December holds the cross-year notice, March 2025 only
        // its one 7.5-hour row, and January no hours at all.
        QVERIFY(oversikt.les(db, d, 2025));
        QCOMPARE(oversikt.verdi(11, Fraveroversikt::Sykemeldinger).toInt(), 1);
        QCOMPARE(oversikt.verdi(11, Fraveroversikt::Sykemeldingsdager).toInt(), 9);
        QCOMPARE(oversikt.data(oversikt.index(2, Fraveroversikt::Planlagt)).toString(), QStringLiteral("7,50"));
        QVERIFY(oversikt.verdi(0, Fraveroversikt::Planlagt).isNull());
    }

private:
    // Inserts a notice for the fixture's participant, never deleted, and returns its Id.
    static int melding_(Oppsett &o, const QDate &fra, const QDate &til, int type = 0, const QString &tekst = {})
    {
        return melding(o.db, o.deltakerId, fra, til, type, tekst);
    }
};

QTEST_MAIN(TestFravermeldinger)
#include "tst_fravermeldinger.moc"
