// The time registration overview's lines without a screen: who is listed
// and in what order, what filling computes, and how an edited line is
// stored, refused or kept.
#include "deltakerdata.h"
#include "timerdata.h"

#include "participants/beregntimer.h"
#include "participants/timeforingleser.h"
#include "participants/timeforingmodell.h"

#include "access/tilgangsregler.h"
#include "foundation/meldingstjeneste.h"
#include "foundation/skriptedemeldinger.h"
#include "foundation/sqlvalue.h"
#include "foundation/transaksjon.h"
#include "support/testdatabase.h"

#include <QAbstractItemModelTester>
#include <QtTest>

using namespace Deltakerdata;

namespace {

// 2 February 2026 is a Monday, so Uke gives it 7.5 hours; every stored row these tests read is on
// this date.
const QDate Mandag(2026, 2, 2);
// Monday to Friday 7.5 hours; Timerdata::plan stores it as plan 1, which the assignments refer to.
const QList<double> Uke {7.5, 7.5, 7.5, 7.5, 7.5, 0, 0};

Decimal4 d(double v) { return Decimal4::fromDouble(v); }

// A single rule covering all modules, with view, new, delete and edit, so every participant is
// visible and editable.
TilgangsRegler alleRegler()
{
    TTilgang t;
    t.Modul = TilgangsRegler::alleModuler();
    t.Vis = t.Ny = t.Slett = t.Rediger = true;
    return TilgangsRegler({t}, 0, 0);
}

// Creates a contact and a participant for it, and returns the id that model lines carry as
// ansattId.
int person(const QSqlDatabase &db, const char *fornavn, const char *etternavn)
{
    return deltaker(db, kontakt(db, QString::fromUtf8(fornavn), QString::fromUtf8(etternavn)));
}

// Searches the lines one by one and returns -1 when the participant is not listed.
int linje(const Timeforingmodell &m, int ansattId)
{
    for (int i = 0; i < m.rowCount(); ++i) {
        if (m.rad(i).ansattId == ansattId)
            return i;
    }
    return -1;
}

// The column name is put into the SQL text; the participant and the date are bound values.
QVariant lagret(const QSqlDatabase &db, const QString &kolonne, int ansattId)
{
    return verdi(db, QStringLiteral("SELECT %1 FROM d_DeltakerTimer WHERE AnsattId = ? AND Dato = ?").arg(kolonne),
                 {ansattId, SqlValue::date(Mandag)});
}

// Every stored value of a line, to compare a line before and after.
QStringList verdier(const Timeforingrad &r)
{
    // Status, remark and holiday first, then the hour columns as Decimal4 text, so two lines
    // compare as equal lists only when every stored value matches.
    QStringList s {QString::number(r.status), r.merknad, QString::number(r.ferie)};
    for (const Decimal4 &t : {r.planlagt, r.arbeid, r.gyldig, r.ugyldig, r.fleksiUt, r.fleksiInn, r.ord, r.tim50, r.tim100})
        s << t.toString();
    return s;
}

}

class TestTimeforing : public QObject
{
    Q_OBJECT

    SkriptedeMeldinger m_meldinger;
    // Installs m_meldinger as the message service from initTestCase until cleanupTestCase resets
    // it; messages shown by the model end up there.
    std::unique_ptr<MidlertidigMeldingstjeneste> m_installert;

private slots:
    void initTestCase() { m_installert = std::make_unique<MidlertidigMeldingstjeneste>(m_meldinger); }
    void cleanupTestCase() { m_installert.reset(); }
    // A fresh script for each test, so feil() holds only the messages of the current test.
    void init() { m_meldinger = SkriptedeMeldinger(); }

    // Active participants with a person, in Norwegian order ("Aas" as "Ås",
    // after "Ødegård"); the day computed in the mode "fill": a missing and a
    // stale row are written, a row edited by hand is not; a participant
    // without an assignment gets zeros and no stored row.
    void fillComputesTheDayAndListsEveryoneByName_data() { TestDatabase::addEngineRows(); }
    void fillComputesTheDayAndListsEveryoneByName()
    {
        TILTAK_TEST_DATABASE(t);
        const QSqlDatabase db = t.db();
        // Participants already in the test database are listed too, so the counts below add this
        // number.
        const int seedet = verdi(db, QStringLiteral("SELECT COUNT(*) FROM d_Deltaker")).toInt();
        const int aas = person(db, "Øyvind", "Aas");
        const int zahl = person(db, "Kari", "Zahl");
        const int odegard = person(db, "Per", "Ødegård");
        const int berg = person(db, "Anne", "Berg");
        const int inaktiv = person(db, "Ivar", "Hansen");
        QVERIFY(kjor(db, QStringLiteral("UPDATE d_Deltaker SET Aktiv = ? WHERE Id = ?"), {SqlValue::logical(false), inaktiv}));
        // Olsen is given an assignment below like the others, yet is not computed, as the check at
        // the end of this test shows.
        const int slettet = deltaker(db, kontakt(db, QStringLiteral("Siv"), QStringLiteral("Olsen")), true);
        // KontaktId 0 gives a participant without a person; its id is read back with MAX(Id) on
        // the next line.
        QVERIFY(kjor(db, QStringLiteral("INSERT INTO d_Deltaker (KontaktId) VALUES (0)")));
        const int utenPerson = verdi(db, QStringLiteral("SELECT MAX(Id) FROM d_Deltaker")).toInt();
        Timerdata data(db);
        data.plan(1, Uke);
        int tildeling = 0;
        // Berg alone gets no assignment, so Berg's line is the all-zero one.
        for (int id : {aas, zahl, odegard, inaktiv, slettet, utenPerson})
            data.tildeling(++tildeling, id, 1, Mandag);
        // A status 0 row with 3 planned hours; fill recomputes it to 7.5 with status 1.
        data.rad(odegard, Mandag, 0, 3); // stale
        // A status 2 row with 4 planned hours; fill keeps the 4.
        data.rad(aas, Mandag, 2, 4);     // edited by hand
        QVERIFY2(data.feil.isEmpty(), qPrintable(data.feil));

        Timeforingmodell m(db.connectionName());
        // The tester checks the model's consistency through the signals fyll emits.
        QAbstractItemModelTester tester(&m);
        QVERIFY2(m.fyll(alleRegler(), Mandag), qPrintable(m.feil()));
        QCOMPARE(m.dag(), Mandag);
        // In the order listed; the database's own staff participant aside.
        QStringList navn;
        // Only these four names are collected, since the seeded participants are listed as well.
        for (int i = 0; i < m.rowCount(); ++i) {
            if (QList<int> {aas, zahl, odegard, berg}.contains(m.rad(i).ansattId))
                navn << m.index(i, Timeforingmodell::Navn).data().toString();
        }
        QCOMPARE(m.rowCount(), navn.size() + seedet);
        // Names show as "surname, first name". "Aas" sorts last, after "Ødegård", because "Aa" is
        // treated as "Å".
        QCOMPARE(navn, (QStringList {QStringLiteral("Berg, Anne"), QStringLiteral("Zahl, Kari"),
                                     QStringLiteral("Ødegård, Per"), QStringLiteral("Aas, Øyvind")}));

        const Timeforingrad &z = m.rad(linje(m, zahl));
        QCOMPARE(z.status, 1);
        QCOMPARE(z.planlagt, d(7.5));
        // The Planlagt column shows two decimals with a decimal comma.
        QCOMPARE(m.index(linje(m, zahl), Timeforingmodell::Planlagt).data().toString(), QStringLiteral("7,50"));
        QCOMPARE(m.rad(linje(m, odegard)).planlagt, d(7.5));
        QCOMPARE(m.rad(linje(m, odegard)).status, 1);
        QCOMPARE(m.rad(linje(m, aas)).planlagt, d(4));
        QCOMPARE(m.rad(linje(m, aas)).status, 2);
        const Timeforingrad &b = m.rad(linje(m, berg));
        // A participant without an assignment gets a line of zeros that is not stored, with status
        // 0 and no database row.
        QVERIFY(!b.lagret);
        QCOMPARE(b.status, 0);
        QCOMPARE(b.dato, Mandag);
        QCOMPARE(verdier(b), verdier(Timeforingrad {}));
        QCOMPARE(data.antall(berg), 0);
        // Only those visible are computed; one without a person is computed
        // but not listed.
        for (int id : {inaktiv, slettet})
            QCOMPARE(data.antall(id), 0);
        // The participant without a person was computed but is not listed.
        QCOMPARE(linje(m, utenPerson), -1);
    }

    // A changed cell stores the whole line with Status 2 - a new row for a
    // participant without one, the computed row otherwise, the remark alone
    // too - and neither the next fill nor a computation in the mode
    // "automatic" changes it.
    void editStoresTheLineAsEditedByHand_data()
    {
        // Adds the engine column that every data row below fills first, with e.
        TestDatabase::addEngineColumn();
        QTest::addColumn<bool>("beregnet");
        QTest::addColumn<int>("kolonne");
        QTest::addColumn<QString>("verdi");
        QTest::addColumn<QString>("lagretKolonne");
        QTest::addColumn<QString>("forventet");
        struct Tilfelle { const char *navn; bool beregnet; int kolonne; const char *verdi; const char *lagretKolonne; const char *forventet; };
        const Tilfelle tilfeller[] = {
            {"remark on a computed row", true, Timeforingmodell::Kommentar, "Hos lege", "StatusMerknad", "Hos lege"},
            {"remark on a zero row", false, Timeforingmodell::Kommentar, "Fri", "StatusMerknad", "Fri"},
            {"planned, decimal comma", true, Timeforingmodell::Planlagt, "6,25", "TimerPlanlagt", "6.25"},
            {"worked, the upper limit", false, Timeforingmodell::Arbeid, "24", "TimerArbeid", "24"},
            {"invalid absence", true, Timeforingmodell::Ugyldig, "1.5", "TimerUgyldig", "1.5"},
            {"flexitime out", true, Timeforingmodell::FvFleksi, "2", "TimerFleksiUt", "2"},
            {"holiday", false, Timeforingmodell::Ferie, "1", "DagerFerie", "1"},
            {"flexitime in", false, Timeforingmodell::DkFleksi, "3", "TimerFleksiInn", "3"},
            {"ordinary", true, Timeforingmodell::Ord, "4", "TimeOrd", "4"},
            {"overtime 50", true, Timeforingmodell::Tim50, "0,5", "Timer50", "0.5"},
            {"overtime 100", false, Timeforingmodell::Tim100, "8", "Timer100", "8"},
        };
        for (DbEngine e : TestDatabase::engines()) {
            for (const Tilfelle &c : tilfeller)
                QTest::newRow(TestDatabase::rowName(QString::fromLatin1(c.navn), e))
                    << e << c.beregnet << c.kolonne << QString::fromUtf8(c.verdi) << QString::fromLatin1(c.lagretKolonne)
                    << QString::fromLatin1(c.forventet);
        }
    }
    void editStoresTheLineAsEditedByHand()
    {
        TILTAK_TEST_DATABASE(t);
        QFETCH(bool, beregnet);
        QFETCH(int, kolonne);
        QFETCH(QString, verdi);
        QFETCH(QString, lagretKolonne);
        QFETCH(QString, forventet);
        const QSqlDatabase db = t.db();
        const int id = person(db, "Kari", "Hansen");
        Timerdata data(db);
        data.plan(1, Uke);
        // Without an assignment the line starts as an unstored zero line, so the save must insert
        // a new row rather than update the computed one.
        if (beregnet)
            data.tildeling(1, id, 1, Mandag);
        QVERIFY2(data.feil.isEmpty(), qPrintable(data.feil));

        Timeforingmodell m(db.connectionName());
        QVERIFY2(m.fyll(alleRegler(), Mandag), qPrintable(m.feil()));
        const int nr = linje(m, id);
        QVERIFY(nr >= 0);
        QSignalSpy lagretSignal(&m, &Timeforingmodell::radLagret);
        // setData saves the whole line at once and emits radLagret once.
        QVERIFY(m.setData(m.index(nr, kolonne), verdi));
        QVERIFY2(m_meldinger.feil().isEmpty(), qPrintable(m_meldinger.feil().join('\n')));
        QCOMPARE(lagretSignal.size(), 1);
        QCOMPARE(data.antall(id), 1);
        QCOMPARE(lagret(db, QStringLiteral("Status"), id).toInt(), 2);
        const QVariant v = lagret(db, lagretKolonne, id);
        // Columns whose names start with "Tim" are read as money values; the others are compared
        // as trimmed text.
        QCOMPARE(lagretKolonne.startsWith(QLatin1String("Tim")) ? SqlValue::toMoney(v).toString() : v.toString().trimmed(),
                 forventet);
        // The columns not edited are stored as the line showed them.
        if (kolonne != Timeforingmodell::Planlagt)
            QCOMPARE(SqlValue::toMoney(lagret(db, QStringLiteral("TimerPlanlagt"), id)), beregnet ? d(7.5) : d(0));
        const QStringList redigert = verdier(m.rad(nr));
        QCOMPARE(m.rad(nr).status, 2);

        // The same value again stores nothing new.
        QVERIFY(m.setData(m.index(nr, kolonne), verdi));
        // Setting the same value again stores nothing, so the signal count stays at 1.
        QCOMPARE(lagretSignal.size(), 1);

        // Automatisk leaves a status 2 row alone, so neither this recomputation nor the next fill
        // changes the edited line.
        const BeregnTimerResultat r = BeregnTimer(db, id, Beregningsmodus::Automatisk, Mandag, Mandag);
        QVERIFY2(r.ok, qPrintable(r.feil));
        QVERIFY2(m.fyll(alleRegler(), Mandag), qPrintable(m.feil()));
        QCOMPARE(verdier(m.rad(linje(m, id))), redigert);
        QCOMPARE(lagret(db, QStringLiteral("Status"), id).toInt(), 2);
    }

    // No participant visible: no line, and nobody's hours are computed.
    void nobodyVisibleGivesNoLines_data() { TestDatabase::addEngineRows(); }
    void nobodyVisibleGivesNoLines()
    {
        TILTAK_TEST_DATABASE(t);
        const QSqlDatabase db = t.db();
        const int id = person(db, "Kari", "Hansen");
        Timerdata data(db);
        data.plan(1, Uke);
        data.tildeling(1, id, 1, Mandag);
        QVERIFY2(data.feil.isEmpty(), qPrintable(data.feil));
        TTilgang bareTimeforing;
        // A rule for this one module alone makes no participant visible.
        bareTimeforing.Modul = QStringLiteral("OTF");
        bareTimeforing.Vis = bareTimeforing.Rediger = true;

        Timeforingmodell m(db.connectionName());
        QVERIFY2(m.fyll(TilgangsRegler({bareTimeforing}, 0, 0), Mandag), qPrintable(m.feil()));
        QCOMPARE(m.rowCount(), 0);
        // Nobody is computed when no line is listed.
        QCOMPARE(data.antall(id), 0);
    }

    // One participant more than a statement binds: the last of the list is
    // computed and listed like the first and the one at the block's edge.
    void lastParticipantOfTheListIsComputed_data() { TestDatabase::addEngineRows(); }
    void lastParticipantOfTheListIsComputed()
    {
        TILTAK_TEST_DATABASE(t);
        const QSqlDatabase db = t.db();
        Timerdata data(db);
        data.plan(1, Uke);
        // One more than DeltakerePerSetning, so the participants take two statements, the second
        // holding only one.
        const int antall = Timeforingleser::DeltakerePerSetning + 1;
        const int seedet = verdi(db, QStringLiteral("SELECT COUNT(*) FROM d_Deltaker")).toInt();
        QList<int> ider;
        // The participants and assignments are created in one transaction, which fullfor commits.
        Transaksjon tr(db);
        for (int i = 1; i <= antall; ++i) {
            // The zero-padded numbers make name order equal creation order, so the last
            // participant created is also the last line.
            const int id = deltaker(db, kontakt(db, QStringLiteral("Nr%1").arg(i, 4, 10, QLatin1Char('0')),
                                                QStringLiteral("Deltaker")));
            data.tildeling(i, id, 1, Mandag);
            ider << id;
        }
        QVERIFY(tr.fullfor());
        QVERIFY2(data.feil.isEmpty(), qPrintable(data.feil));

        Timeforingmodell m(db.connectionName());
        QVERIFY2(m.fyll(alleRegler(), Mandag), qPrintable(m.feil()));
        QCOMPARE(m.rowCount(), antall + seedet);
        // The first participant, the last one of the first block, and the only one of the second.
        for (int id : {ider.first(), ider.at(Timeforingleser::DeltakerePerSetning - 1), ider.last()}) {
            const int i = linje(m, id);
            QVERIFY2(i >= 0, qPrintable(QString::number(id)));
            QCOMPARE(m.rad(i).status, 1);
            QCOMPARE(m.rad(i).planlagt, d(7.5));
            QCOMPARE(data.antall(id), 1);
        }
        // The order by name holds across the blocks.
        QCOMPARE(m.rad(m.rowCount() - 1).ansattId, ider.last());
    }

    // A value the column does not allow is refused with a message; the line
    // and the database stay as they were.
    void badValuesAreRefused_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<int>("kolonne");
        QTest::addColumn<QString>("verdi");
        QTest::addColumn<QString>("melding");
        struct Tilfelle { const char *navn; int kolonne; QString verdi; const char *melding; };
        const Tilfelle tilfeller[] = {
            {"above 24 hours", Timeforingmodell::Planlagt, QStringLiteral("24,01"), "Føring: Planlagt må være et antall timer fra 0 til 24."},
            {"negative", Timeforingmodell::Gyldig, QStringLiteral("-1"), "Fravær: Gyldig må være et antall timer fra 0 til 24."},
            {"not a number", Timeforingmodell::Tim100, QStringLiteral("åtte"), "Dekning: 100% må være et antall timer fra 0 til 24."},
            {"holiday 2", Timeforingmodell::Ferie, QStringLiteral("2"), "Fravær: Ferie må være 0 eller 1."},
            {"holiday half", Timeforingmodell::Ferie, QStringLiteral("0,5"), "Fravær: Ferie må være 0 eller 1."},
            {"remark too long", Timeforingmodell::Kommentar, QString(201, QLatin1Char('x')), "Kommentaren kan ha høyst 200 tegn."},
        };
        for (DbEngine e : TestDatabase::engines()) {
            for (const Tilfelle &c : tilfeller)
                QTest::newRow(TestDatabase::rowName(QString::fromLatin1(c.navn), e))
                    << e << c.kolonne << c.verdi << QString::fromUtf8(c.melding);
        }
    }
    void badValuesAreRefused()
    {
        TILTAK_TEST_DATABASE(t);
        QFETCH(int, kolonne);
        QFETCH(QString, verdi);
        QFETCH(QString, melding);
        const QSqlDatabase db = t.db();
        const int id = person(db, "Kari", "Hansen");

        Timeforingmodell m(db.connectionName());
        QVERIFY2(m.fyll(alleRegler(), Mandag), qPrintable(m.feil()));
        const int nr = linje(m, id);
        QVERIFY(nr >= 0);
        // The line's values before the refused edit, to show that it stays unchanged.
        const QStringList for_ = verdier(m.rad(nr));
        QVERIFY(!m.setData(m.index(nr, kolonne), verdi));
        QCOMPARE(m_meldinger.feil(), QStringList {melding});
        QCOMPARE(verdier(m.rad(nr)), for_);
        // A refused value writes no row.
        QCOMPARE(Timerdata(db).antall(id), 0);
    }

    // Without the write right no cell is editable or takes a value, and
    // nothing is stored.
    void readOnlyTakesNoValue_data() { TestDatabase::addEngineRows(); }
    void readOnlyTakesNoValue()
    {
        TILTAK_TEST_DATABASE(t);
        const QSqlDatabase db = t.db();
        const int id = person(db, "Kari", "Hansen");
        Timeforingmodell m(db.connectionName());
        QVERIFY2(m.fyll(alleRegler(), Mandag), qPrintable(m.feil()));
        const int nr = linje(m, id);
        QVERIFY(nr >= 0);
        // Hour columns are editable; the name column never is.
        QVERIFY(m.flags(m.index(nr, Timeforingmodell::Planlagt)) & Qt::ItemIsEditable);
        QVERIFY(!(m.flags(m.index(nr, Timeforingmodell::Navn)) & Qt::ItemIsEditable));

        // Once read-only, no column is editable and setData refuses every value without showing a
        // message.
        m.settSkrivebeskyttet(true);
        for (int k = 0; k < Timeforingmodell::AntallKolonner; ++k) {
            QVERIFY(!(m.flags(m.index(nr, k)) & Qt::ItemIsEditable));
            QVERIFY(!m.setData(m.index(nr, k), QStringLiteral("1")));
        }
        QCOMPARE(Timerdata(db).antall(id), 0);
        QVERIFY(m_meldinger.feil().isEmpty());
    }

    // A save the database refuses shows its message, and the line keeps
    // what was typed until the next fill.
    void refusedSaveShowsTheDatabaseMessage_data() { TestDatabase::addEngineRows(); }
    void refusedSaveShowsTheDatabaseMessage()
    {
        TILTAK_TEST_DATABASE(t);
        const QSqlDatabase db = t.db();
        const int id = person(db, "Kari", "Hansen");
        Timeforingmodell m(db.connectionName());
        QVERIFY2(m.fyll(alleRegler(), Mandag), qPrintable(m.feil()));
        const int nr = linje(m, id);
        QVERIFY(nr >= 0);
        // Renaming the table makes the next save fail inside the database.
        QVERIFY(kjor(db, QStringLiteral("ALTER TABLE d_DeltakerTimer RENAME TO d_DeltakerTimer_borte")));
        QSignalSpy lagretSignal(&m, &Timeforingmodell::radLagret);

        // The return value is not checked; only the message, the line and the signal matter here.
        m.setData(m.index(nr, Timeforingmodell::Arbeid), QStringLiteral("5"));
        QCOMPARE(m_meldinger.feil().size(), 1);
        const QString feil = m_meldinger.feil().first();
        QVERIFY2(feil.startsWith(QStringLiteral("Får ikke lagret timeføringen for Hansen, Kari.\n")), qPrintable(feil));
        // The database's own words follow.
        QVERIFY2(feil.contains(QLatin1String("d_deltakertimer"), Qt::CaseInsensitive), qPrintable(feil));
        // The line still shows what was typed, while status stays 0 and radLagret is not emitted.
        QCOMPARE(m.index(nr, Timeforingmodell::Arbeid).data().toString(), QStringLiteral("5,00"));
        QCOMPARE(m.rad(nr).status, 0);
        QCOMPARE(lagretSignal.size(), 0);
        // Restores the table name that the rename above changed.
        QVERIFY(kjor(db, QStringLiteral("ALTER TABLE d_DeltakerTimer_borte RENAME TO d_DeltakerTimer")));
    }
};

// The main function runs the test class with a QCoreApplication only, with no widgets.
QTEST_GUILESS_MAIN(TestTimeforing)
#include "tst_timeforing.moc"
