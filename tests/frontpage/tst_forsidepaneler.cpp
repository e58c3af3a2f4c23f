/*
 * Tests the front page panels against a fixed day and time, so every expected date, age and count
 * can be written out. Bursdag::neste is checked on its own. The others are models refreshed with
 * oppdater and read through their cells, most with a QAbstractItemModelTester attached before the
 * refresh so their signals are checked too. The database tests run once per engine row from
 * TestDatabase::addEngineRows. They fill a new database through the Deltakerdata helpers and the
 * local ones below, which add departments and participants with agreements and look up user ids.
 * Where a new database already holds rows, counts are taken before and after the inserts and
 * compared as differences.
 */
#include "support/loggfanger.h"
#include "support/testdatabase.h"

#include "participants/deltakerdata.h"

#include "frontpage/brukeroversikt.h"
#include "frontpage/bursdag.h"
#include "frontpage/fjernutlogging.h"
#include "frontpage/fordeling.h"
#include "frontpage/hovedoversikt.h"
#include "frontpage/lenker.h"
#include "frontpage/mineoppgaver.h"
#include "frontpage/viktigehendelser.h"

#include "access/tilgangsregler.h"
#include "shell/avslutningsforesporsler.h"

#include "foundation/sqlvalue.h"

#include <QAbstractItemModelTester>
#include <QtTest>

using namespace Deltakerdata;

namespace {

// Idag is passed to every oppdater and to Bursdag::neste, so results do not follow the clock; Naa,
// ten o'clock that day, is the time heartbeats, registrations and logout requests are measured
// against.
const QDate Idag(2026, 12, 15);
const QDateTime Naa(Idag, QTime(10, 0));
constexpr int Jobbklubb = 1; // "JK" in the shipped schemes
constexpr int Ordinar = 10;  // "ORD"

// Inserts a department and takes its id as the largest Id in d_Avdeling, which is the new row as
// long as ids grow and nothing else inserts meanwhile.
int avdeling(const QSqlDatabase &db, const QString &navn)
{
    kjor(db, QStringLiteral("INSERT INTO d_Avdeling (Navn) VALUES (?)"), {navn});
    return verdi(db, QStringLiteral("SELECT MAX(Id) FROM d_Avdeling")).toInt();
}

// A participant born on that day, with an agreement in the department.
int deltakerMedAvtale(const QSqlDatabase &db, const QString &fornavn, const QDate &fodt, int avdelingId,
                      const QDate &fra = Idag.addYears(-1), const QDate &til = {}, int ordning = Jobbklubb)
{
    // The surname is always Berg, which the expected event texts below rely on, such as Anne Berg
    // fyller 40 år.
    const int d = deltaker(db, kontakt(db, fornavn, QStringLiteral("Berg"), fodt));
    // By default the agreement began a year before Idag, has no end and is under Jobbklubb; the
    // department is set by a separate UPDATE on the new agreement's id.
    const int a = avtale(db, d, fra, til, ordning);
    kjor(db, QStringLiteral("UPDATE d_Avtale SET AvdelingId = ? WHERE Id = ?"), {avdelingId, a});
    return d;
}

TilgangsRegler alleRegler()
{
    // One rule covering all modules with view, new, delete and edit rights, so the panels filter
    // nothing out by access.
    TTilgang alt;
    alt.Modul = TilgangsRegler::alleModuler();
    alt.Vis = alt.Ny = alt.Slett = alt.Rediger = true;
    return TilgangsRegler({alt}, 0, 0);
}

// A counsellor: the participants of the own department only.
TilgangsRegler egenAvdeling(int avdelingId)
{
    // A view-only rule for module VDT, built with the given department as the rule set's second
    // argument; hendelser checks that it hides the other department's participants.
    TTilgang vdt;
    vdt.Modul = QStringLiteral("VDT");
    vdt.Avdeling = -2;
    vdt.Eier = -1;
    vdt.Vis = true;
    return TilgangsRegler({vdt}, avdelingId, 0);
}

QStringList kolonne(const QAbstractItemModel &m, int k)
{
    // Display text of column k for every row, so a whole column is compared in one QCOMPARE.
    QStringList t;
    for (int r = 0; r < m.rowCount(); ++r)
        t << m.index(r, k).data().toString();
    return t;
}

int brukerFor(const QSqlDatabase &db, int ansattId)
{
    // Maps a staff member's contact id, as ansatt returns it, to the id of the matching d_Bruker
    // row that the panels and logout requests work with.
    return verdi(db, QStringLiteral("SELECT Id FROM d_Bruker WHERE KontaktId = ?"), {ansattId}).toInt();
}

}

class tst_forsidepaneler : public QObject
{
    Q_OBJECT

private slots:
    // The next birthday 0 to 6 days ahead with the age reached then, by the
    // participant record's age rule.
    void bursdag_data()
    {
        QTest::addColumn<QDate>("idag");
        QTest::addColumn<QDate>("fodt");
        QTest::addColumn<QDate>("dato");
        QTest::addColumn<int>("alder");
        const QDate ingen;
        // Six days ahead is the last day in range: from 2026-12-15, a 1986-12-21 birth gives that
        // day and age 2026 - 1986 = 40.
        QTest::newRow("fyller 40 om seks dager") << Idag << QDate(1986, 12, 21) << QDate(2026, 12, 21) << 40;
        // Seven days ahead is already outside, and yesterday's birthday is not found again, so
        // both rows give no value.
        QTest::newRow("om sju dager") << Idag << QDate(1986, 12, 22) << ingen << 0;
        QTest::newRow("i går") << Idag << QDate(1986, 12, 14) << ingen << 0;
        // A birthday today counts as day 0, age 25.
        QTest::newRow("i dag") << Idag << QDate(2001, 12, 15) << Idag << 25;
        // In a common year a 29 February birthday falls on 1 March: from 2027-02-24 it is five
        // days ahead, age 27.
        QTest::newRow("29. februar i vanlig år") << QDate(2027, 2, 24) << QDate(2000, 2, 29) << QDate(2027, 3, 1) << 27;
        // From 2027-02-22 the window ends on 28 February, which is not taken as the birthday, and
        // 1 March is seven days off.
        QTest::newRow("29. februar ikke 28.") << QDate(2027, 2, 22) << QDate(2000, 2, 29) << ingen << 0;
        // In a leap year the real day is used: 2028-02-29, four days ahead, age 28.
        QTest::newRow("29. februar i skuddår") << QDate(2028, 2, 25) << QDate(2000, 2, 29) << QDate(2028, 2, 29) << 28;
        // The window crosses New Year: from 2026-12-30 the 2 January birthday lands in 2027,
        // giving age 2027 - 1980 = 47.
        QTest::newRow("over nyttår") << QDate(2026, 12, 30) << QDate(1980, 1, 2) << QDate(2027, 1, 2) << 47;
        QTest::newRow("nyttårsaften") << QDate(2026, 12, 30) << QDate(1990, 12, 31) << QDate(2026, 12, 31) << 36;
        // Born three days ago: the first birthday is a year away, so nothing is found.
        QTest::newRow("født i uka som gikk") << Idag << Idag.addDays(-3) << ingen << 0;
        // Born one year before a day three days ahead, so the first birthday, age 1, is in range.
        QTest::newRow("ett år om tre dager") << Idag << Idag.addDays(3).addYears(-1) << Idag.addDays(3) << 1;
        QTest::newRow("uten fødselsdato") << Idag << ingen << ingen << 0;
    }
    void bursdag()
    {
        QFETCH(QDate, idag);
        QFETCH(QDate, fodt);
        QFETCH(QDate, dato);
        QFETCH(int, alder);
        // has_value must match whether the row expects a date; date and age are compared only when
        // one is found.
        const std::optional<Bursdag> b = Bursdag::neste(fodt, idag);
        QCOMPARE(b.has_value(), dato.isValid());
        if (b) {
            QCOMPARE(b->dato, dato);
            QCOMPARE(b->alder, alder);
        }
    }

    // Birthdays, starts and ends of the coming week, of the participants
    // the user may see: a counsellor sees no other department's.
    void hendelser_data() { TestDatabase::addEngineRows(); }
    void hendelser()
    {
        TILTAK_TEST_DATABASE(t);
        const QSqlDatabase db = t.db();
        // The administrator's own agreement starts the day the database was made.
        kjor(db, QStringLiteral("UPDATE d_Avtale SET DatoFra = ?"), {SqlValue::date(Idag.addYears(-5))});
        const int egen = avdeling(db, QStringLiteral("Egen"));
        const int annen = avdeling(db, QStringLiteral("Annen"));
        // Anne turns 40 in six days and Bent 36 in two, in different departments; Cato's birthday
        // was yesterday and is not listed.
        deltakerMedAvtale(db, QStringLiteral("Anne"), QDate(1986, 12, 21), egen);
        deltakerMedAvtale(db, QStringLiteral("Bent"), QDate(1990, 12, 17), annen);
        deltakerMedAvtale(db, QStringLiteral("Cato"), QDate(1990, 12, 14), egen);
        // Inactive and deleted participants have no birthday here.
        const int inaktiv = deltakerMedAvtale(db, QStringLiteral("Dina"), QDate(1990, 12, 16), egen);
        kjor(db, QStringLiteral("UPDATE d_Deltaker SET Aktiv = FALSE WHERE Id = ?"), {inaktiv});
        const int slettet = deltakerMedAvtale(db, QStringLiteral("Erik"), QDate(1990, 12, 16), egen);
        kjor(db, QStringLiteral("UPDATE d_Deltaker SET Deleted = TRUE WHERE Id = ?"), {slettet});
        // Starts today and in six days; ends today (not shown), tomorrow and in seven days.
        deltakerMedAvtale(db, QStringLiteral("Frode"), {}, egen, Idag);
        deltakerMedAvtale(db, QStringLiteral("Gro"), {}, egen, Idag.addDays(6), {}, Ordinar);
        // Hans's agreement ends today and is not shown; Ida's ends tomorrow, Kari's in the other
        // department in two days, and Jon's on day seven, outside the range.
        deltakerMedAvtale(db, QStringLiteral("Hans"), {}, egen, Idag.addYears(-1), Idag);
        deltakerMedAvtale(db, QStringLiteral("Ida"), {}, egen, Idag.addYears(-1), Idag.addDays(1));
        deltakerMedAvtale(db, QStringLiteral("Jon"), {}, egen, Idag.addYears(-1), Idag.addDays(7));
        deltakerMedAvtale(db, QStringLiteral("Kari"), {}, annen, Idag.addYears(-1), Idag.addDays(2));
        // A deleted agreement neither starts nor ends.
        const int l = deltakerMedAvtale(db, QStringLiteral("Lars"), {}, egen, Idag.addDays(1), Idag.addDays(3));
        kjor(db, QStringLiteral("UPDATE d_Avtale SET Deleted = TRUE WHERE DeltakerId = ?"), {l});

        // The model reads through the named connection of the test database.
        ViktigeHendelser alle(t.connection().connectionName());
        // Attached before oppdater, so the signals the refresh emits are checked as well.
        QAbstractItemModelTester tester(&alle, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // With every right the six events of the week are listed by date: 15.12 Frode starts,
        // 16.12 Ida's agreement ends, 17.12 Bent's birthday and Kari's end, 21.12 Anne's birthday
        // and Gro's start.
        alle.oppdater(alleRegler(), Idag);
        // The two placeholder entries are replaced with the end texts, which read the name plus s,
        // the scheme code and -avtale går ut.
        QCOMPARE(kolonne(alle, ViktigeHendelser::Hendelse),
                 QStringList({QStringLiteral("Frode Berg starter på JK"), QStringLiteral("Idas Berg"),
                              QStringLiteral("Bent Berg fyller 36 år"), QStringLiteral("Karis Berg"),
                              QStringLiteral("Anne Berg fyller 40 år"), QStringLiteral("Gro Berg starter på ORD")})
                     .replaceInStrings(QStringLiteral("Idas Berg"), QStringLiteral("Ida Bergs JK-avtale går ut"))
                     .replaceInStrings(QStringLiteral("Karis Berg"), QStringLiteral("Kari Bergs JK-avtale går ut")));
        // Dates are in dd.MM.yyyy form, one per row above.
        QCOMPARE(kolonne(alle, ViktigeHendelser::Dato),
                 QStringList({QStringLiteral("15.12.2026"), QStringLiteral("16.12.2026"), QStringLiteral("17.12.2026"),
                              QStringLiteral("17.12.2026"), QStringLiteral("21.12.2026"), QStringLiteral("21.12.2026")}));

        ViktigeHendelser veileder(t.connection().connectionName());
        // Limited to the own department, Bent and Kari drop out while Anne, Frode, Ida and Gro
        // remain, hence four rows.
        veileder.oppdater(egenAvdeling(egen), Idag);
        const QStringList sett = kolonne(veileder, ViktigeHendelser::Hendelse);
        QVERIFY(sett.contains(QStringLiteral("Anne Berg fyller 40 år")));
        QVERIFY(!sett.contains(QStringLiteral("Bent Berg fyller 36 år")));
        QVERIFY(!sett.contains(QStringLiteral("Kari Bergs JK-avtale går ut")));
        QCOMPARE(sett.size(), 4);
    }

    // Birthdays are read for the months the week touches: a week across
    // New Year finds January's, and one that opens on 1 March in a common
    // year finds those born on 29 February. Other months give nothing.
    void bursdagIUkensManeder_data() { TestDatabase::addEngineRows(); }
    void bursdagIUkensManeder()
    {
        TILTAK_TEST_DATABASE(t);
        const QSqlDatabase db = t.db();
        // As in hendelser, existing agreements are moved back five years so their starts fall
        // outside every tested week.
        kjor(db, QStringLiteral("UPDATE d_Avtale SET DatoFra = ?"), {SqlValue::date(Idag.addYears(-5))});
        const int egen = avdeling(db, QStringLiteral("Egen"));
        deltakerMedAvtale(db, QStringLiteral("Skudd"), QDate(2000, 2, 29), egen, Idag.addYears(-5));
        deltakerMedAvtale(db, QStringLiteral("Nyttar"), QDate(1990, 1, 2), egen, Idag.addYears(-5));
        // Host's birthday on 30 November lies in none of the tested weeks and must never appear.
        deltakerMedAvtale(db, QStringLiteral("Host"), QDate(1990, 11, 30), egen, Idag.addYears(-5));

        // Each case is a day and the birthday lines expected in its week, as date then event text.
        // From 2026-12-28 the week reaches into January 2027. By 2027-03-02, 1 March has passed
        // and no birthday remains.
        const struct
        {
            QDate idag;
            QStringList ventet;
        } tilfeller[] = {
            {QDate(2026, 12, 28), {QStringLiteral("02.01.2027 Nyttar Berg fyller 37 år")}},
            {QDate(2027, 3, 1), {QStringLiteral("01.03.2027 Skudd Berg fyller 27 år")}},
            {QDate(2028, 2, 27), {QStringLiteral("29.02.2028 Skudd Berg fyller 28 år")}},
            {QDate(2027, 3, 2), {}},
        };
        for (const auto &tilfelle : tilfeller) {
            // A new model per case, refreshed for that case's day.
            ViktigeHendelser hendelser(t.connection().connectionName());
            hendelser.oppdater(alleRegler(), tilfelle.idag);
            QStringList funnet;
            // Only rows whose event text contains fyller are kept, so agreement starts and ends
            // stay out of the comparison.
            for (int r = 0; r < hendelser.rowCount(); ++r)
                if (hendelser.index(r, ViktigeHendelser::Hendelse).data().toString().contains(QStringLiteral(" fyller ")))
                    funnet << hendelser.index(r, ViktigeHendelser::Dato).data().toString() + QLatin1Char(' ')
                            + hendelser.index(r, ViktigeHendelser::Hendelse).data().toString();
            QCOMPARE(funnet, tilfelle.ventet);
        }
    }

    // The key counts are the provider's, with the period rule of agreements
    // (the last day counts); per scheme and department with the waiting list.
    void oversiktOgFordeling_data() { TestDatabase::addEngineRows(); }
    void oversiktOgFordeling()
    {
        TILTAK_TEST_DATABASE(t);
        const QSqlDatabase db = t.db();
        const QString forbindelse = t.connection().connectionName();
        // Counts of the new database before the inserts; the checks below compare differences
        // against these.
        Hovedoversikt foer(forbindelse);
        foer.oppdater(Idag);
        Fordeling ordningFoer(Fordeling::Slag::Ordning, forbindelse);
        ordningFoer.oppdater(Idag);

        const int vest = avdeling(db, QStringLiteral("Vest"));
        const int ost = avdeling(db, QStringLiteral("Øst"));
        deltakerMedAvtale(db, QStringLiteral("A"), {}, vest, Idag.addYears(-1), Idag);           // ends today: counts
        deltakerMedAvtale(db, QStringLiteral("B"), {}, vest, Idag, {});                           // starts today: counts
        deltakerMedAvtale(db, QStringLiteral("C"), {}, ost, Idag.addYears(-1), Idag.addDays(-1)); // ended
        deltakerMedAvtale(db, QStringLiteral("D"), {}, ost, {}, {});                              // waiting
        deltakerMedAvtale(db, QStringLiteral("E"), {}, 0, {}, {}, 0);                             // waiting, no scheme or department
        // F, on Ordinar since two years ago, is named as Kontakt2Id on G's agreement just below;
        // one more Ordinare and one more Arbeidsledere are expected.
        const int leder = deltakerMedAvtale(db, QStringLiteral("F"), {}, ost, Idag.addYears(-2), {}, Ordinar);
        const int f = deltakerMedAvtale(db, QStringLiteral("G"), {}, ost, Idag.addDays(-3), {});
        kjor(db, QStringLiteral("UPDATE d_Avtale SET Kontakt2Id = ? WHERE DeltakerId = ?"), {leder, f});
        // H's participant and I's agreement are deleted after they are made, so neither is counted
        // in Øst's row.
        const int slettet = deltakerMedAvtale(db, QStringLiteral("H"), {}, ost, Idag.addDays(-3), {});
        kjor(db, QStringLiteral("UPDATE d_Deltaker SET Deleted = TRUE WHERE Id = ?"), {slettet});
        const int avtaleSlettet = deltakerMedAvtale(db, QStringLiteral("I"), {}, ost, {}, {});
        kjor(db, QStringLiteral("UPDATE d_Avtale SET Deleted = TRUE WHERE DeltakerId = ?"), {avtaleSlettet});
        // Three log rows that are not deleted, only one with ErSkjema TRUE; the deleted fourth
        // counts in neither total, so Loggforinger rises by 3 and Skjema by 1.
        kjor(db, QStringLiteral("INSERT INTO d_Logg (Tittel, ErSkjema) VALUES ('a', TRUE), ('b', FALSE), ('c', NULL)"));
        kjor(db, QStringLiteral("INSERT INTO d_Logg (Tittel, ErSkjema, Deleted) VALUES ('d', TRUE, TRUE)"));

        Hovedoversikt oversikt(forbindelse);
        QAbstractItemModelTester tester(&oversikt, QAbstractItemModelTester::FailureReportingMode::QtTest);
        oversikt.oppdater(Idag);
        // Five rows, one per key count.
        QCOMPARE(oversikt.rowCount(), 5);
        QCOMPARE(oversikt.index(Hovedoversikt::Arbeidsledere, 0).data().toString(), QStringLiteral("Aktive arbeidsledere"));
        QCOMPARE(oversikt.antall(Hovedoversikt::Ordinare) - foer.antall(Hovedoversikt::Ordinare), 1);
        QCOMPARE(oversikt.antall(Hovedoversikt::Arbeidsledere) - foer.antall(Hovedoversikt::Arbeidsledere), 1);
        QCOMPARE(oversikt.antall(Hovedoversikt::PaTiltak) - foer.antall(Hovedoversikt::PaTiltak), 3);
        QCOMPARE(oversikt.antall(Hovedoversikt::Loggforinger) - foer.antall(Hovedoversikt::Loggforinger), 3);
        QCOMPARE(oversikt.antall(Hovedoversikt::Skjema) - foer.antall(Hovedoversikt::Skjema), 1);

        Fordeling avdelinger(Fordeling::Slag::Avdeling, forbindelse);
        QAbstractItemModelTester tester2(&avdelinger, QAbstractItemModelTester::FailureReportingMode::QtTest);
        avdelinger.oppdater(Idag);
        // Each department row as name:occupied/waiting; the joined list is the failure message.
        QStringList rader;
        for (int r = 0; r < avdelinger.rowCount(); ++r)
            rader << QStringLiteral("%1:%2/%3").arg(avdelinger.verdi(r, Fordeling::Navn).toString(),
                                                    avdelinger.verdi(r, Fordeling::Besatt).toString(),
                                                    avdelinger.verdi(r, Fordeling::Venteliste).toString());
        QVERIFY2(rader.contains(QStringLiteral("Vest:2/0")), qPrintable(rader.join(QLatin1Char(' '))));
        QVERIFY2(rader.contains(QStringLiteral("Øst:2/1")), qPrintable(rader.join(QLatin1Char(' '))));
        // The administrator's own agreement of the new database has no department.
        QVERIFY2(rader.filter(QStringLiteral("- Uten avdeling -:")).value(0).endsWith(QStringLiteral("/1")),
                 qPrintable(rader.join(QLatin1Char(' '))));
        // Norwegian order: Ø after V.
        QVERIFY(rader.indexOf(QStringLiteral("Øst:2/1")) > rader.indexOf(QStringLiteral("Vest:2/0")));
        // id returns the department id behind a row.
        QCOMPARE(avdelinger.id(rader.indexOf(QStringLiteral("Vest:2/0"))), vest);
        // The Ledige column has no value in department rows, checked on the first row.
        QVERIFY(!avdelinger.index(0, Fordeling::Ledige).data().isValid());

        Fordeling ordninger(Fordeling::Slag::Ordning, forbindelse);
        QAbstractItemModelTester tester3(&ordninger, QAbstractItemModelTester::FailureReportingMode::QtTest);
        ordninger.oppdater(Idag);
        // Row with the given name, or -1 if absent; a missing baseline row counts as 0 below.
        const auto finn = [](const Fordeling &m, const QString &tekst) {
            for (int r = 0; r < m.rowCount(); ++r)
                if (m.verdi(r, Fordeling::Navn).toString() == tekst)
                    return r;
            return -1;
        };
        const int jk = finn(ordninger, QStringLiteral("Jobbklubb (JK)"));
        const int jkFoer = finn(ordningFoer, QStringLiteral("Jobbklubb (JK)"));
        QVERIFY(jk >= 0);
        // Jobbklubb gains three occupied, A, B and G, and one waiting, D; E, with scheme 0, is not
        // under Jobbklubb.
        QCOMPARE(ordninger.verdi(jk, Fordeling::Besatt).toInt()
                     - (jkFoer >= 0 ? ordningFoer.verdi(jkFoer, Fordeling::Besatt).toInt() : 0), 3);
        QCOMPARE(ordninger.verdi(jk, Fordeling::Venteliste).toInt()
                     - (jkFoer >= 0 ? ordningFoer.verdi(jkFoer, Fordeling::Venteliste).toInt() : 0), 1);
        QCOMPARE(ordninger.id(jk), Jobbklubb);
        QVERIFY(finn(ordninger, QStringLiteral("- Uten tiltaksordning -")) >= 0);
    }

    // Only the user's own open tasks, latest deadline first, each opened as "SOP:Id=".
    void mineOppgaver_data() { TestDatabase::addEngineRows(); }
    void mineOppgaver()
    {
        TILTAK_TEST_DATABASE(t);
        const QSqlDatabase db = t.db();
        // Columns per row: title, task flag, done flag, user, deadline, registration time and
        // deleted flag.
        const QString sql = QStringLiteral("INSERT INTO d_Logg (Tittel, Oppgave, Utfort, BrukerId, DatoFrist, DatoReg, Deleted) "
                                           "VALUES (?, ?, ?, ?, ?, ?, ?)");
        const QVariant ja = SqlValue::logical(true), nei = SqlValue::logical(false);
        const QVariant reg = SqlValue::timestamp(Naa.addDays(-2));
        // For user 7 only Tidlig and Sen are open tasks. Sen has NULL done and deleted flags and
        // still counts as open and not deleted. Utført is done, Slettet is deleted, Annens belongs
        // to user 8 and Logg is no task.
        kjor(db, sql, {QStringLiteral("Tidlig"), ja, nei, 7, SqlValue::date(Idag), reg, nei});
        kjor(db, sql, {QStringLiteral("Sen"), ja, QVariant(), 7, SqlValue::date(Idag.addDays(5)), reg, QVariant()});
        kjor(db, sql, {QStringLiteral("Utført"), ja, ja, 7, SqlValue::date(Idag), reg, nei});
        kjor(db, sql, {QStringLiteral("Slettet"), ja, nei, 7, SqlValue::date(Idag), reg, ja});
        kjor(db, sql, {QStringLiteral("Annens"), ja, nei, 8, SqlValue::date(Idag), reg, nei});
        kjor(db, sql, {QStringLiteral("Logg"), nei, nei, 7, SqlValue::date(Idag), reg, nei});

        MineOppgaver m(t.connection().connectionName());
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        m.oppdater(7);
        // Sen's deadline is five days out, so it comes before Tidlig.
        QCOMPARE(kolonne(m, MineOppgaver::Tittel), QStringList({QStringLiteral("Sen"), QStringLiteral("Tidlig")}));
        QCOMPARE(m.index(1, MineOppgaver::Frist).data().toString(), QStringLiteral("15.12.2026"));
        // Dato is the registration day, two days before Naa.
        QCOMPARE(m.index(1, MineOppgaver::Dato).data().toString(), QStringLiteral("13.12.2026"));
        const int id = verdi(db, QStringLiteral("SELECT Id FROM d_Logg WHERE Tittel = 'Tidlig'")).toInt();
        // skjemaKode gives SOP:Id= plus the task's log id; row 5 is past the two rows and gives an
        // empty string.
        QCOMPARE(m.skjemaKode(1), QStringLiteral("SOP:Id=") + QString::number(id));
        QCOMPARE(m.skjemaKode(5), QString());
    }

    // Hidden users (Synlig false) are left out, NULL and true shown; the
    // heartbeat decides "Innlogget"; the agreements on which the staff
    // member works are those active today by the agreements' own rule.
    void brukeroversikt_data() { TestDatabase::addEngineRows(); }
    void brukeroversikt()
    {
        TILTAK_TEST_DATABASE(t);
        const QSqlDatabase db = t.db();
        const int avd = avdeling(db, QStringLiteral("Sentrum"));
        const int synligNull = ansatt(db, QStringLiteral("Nora"), QStringLiteral("Null"));
        const int synligJa = ansatt(db, QStringLiteral("Jens"), QStringLiteral("Ja"));
        const int skjult = ansatt(db, QStringLiteral("Siri"), QStringLiteral("Skjult"));
        // Per is made through ansatt with the extra true argument and is expected to show as
        // Sperret.
        const int sperret = ansatt(db, QStringLiteral("Per"), QStringLiteral("Sperret"), true);
        kjor(db, QStringLiteral("UPDATE d_Bruker SET Synlig = NULL WHERE KontaktId = ?"), {synligNull});
        kjor(db, QStringLiteral("UPDATE d_Bruker SET Synlig = TRUE, AvdelingId = ? WHERE KontaktId = ?"), {avd, synligJa});
        kjor(db, QStringLiteral("UPDATE d_Bruker SET Synlig = FALSE WHERE KontaktId = ?"), {skjult});
        const int bNull = brukerFor(db, synligNull), bJa = brukerFor(db, synligJa), bSperret = brukerFor(db, sperret);
        // Logged in by a fresh heartbeat; a stale one is gone.
        kjor(db, QStringLiteral("UPDATE d_Bruker SET Innlogget = TRUE, SisteLivstegn = ? WHERE Id = ?"),
             {SqlValue::timestamp(Naa.addSecs(-40)), bJa});
        kjor(db, QStringLiteral("UPDATE d_Bruker SET Innlogget = TRUE, SisteLivstegn = ? WHERE Id = ?"),
             {SqlValue::timestamp(Naa.addSecs(-3600)), bNull});
        // Jens is responsible on agreements ending today and starting today
        // (both active), work leader on one and both on another (counted
        // once), responsible on one that ended yesterday and on a waiting one.
        const auto avtaleMed = [&](const QDate &fra, const QDate &til, const QVariant &k1, const QVariant &k2) {
            const int d = deltaker(db, kontakt(db, QStringLiteral("X"), QStringLiteral("Y")));
            const int a = avtale(db, d, fra, til, Jobbklubb);
            kjor(db, QStringLiteral("UPDATE d_Avtale SET Kontakt1Id = ?, Kontakt2Id = ? WHERE Id = ?"), {k1, k2, a});
        };
        // The first four agreements are active today and count for Jens, giving AntallPaTiltak 4;
        // the one that ended yesterday and the waiting one without dates do not.
        avtaleMed(Idag.addYears(-1), Idag, synligJa, QVariant());
        avtaleMed(Idag, {}, synligJa, QVariant());
        avtaleMed(Idag.addDays(-10), Idag.addDays(10), QVariant(), synligJa);
        avtaleMed(Idag.addDays(-10), {}, synligJa, synligJa);
        avtaleMed(Idag.addYears(-1), Idag.addDays(-1), synligJa, QVariant());
        avtaleMed({}, {}, synligJa, QVariant());
        // Jens's open tasks are a and b, with done FALSE and NULL; c is done and d is no task, so
        // AntallOppgaver is 2.
        kjor(db, QStringLiteral("INSERT INTO d_Logg (Tittel, Oppgave, Utfort, BrukerId) VALUES ('a', TRUE, FALSE, ?), "
                                "('b', TRUE, NULL, ?), ('c', TRUE, TRUE, ?), ('d', FALSE, FALSE, ?)"),
             {bJa, bJa, bJa, bJa});
        // Two rows with Handling 1 and one with 2; Palogginger is expected to be 2.
        kjor(db, QStringLiteral("INSERT INTO d_BrukerLogg (BrukerId, Handling) VALUES (?, 1), (?, 1), (?, 2)"), {bJa, bJa, bJa});

        // The clock function makes heartbeat age count from Naa rather than from the system time.
        Brukeroversikt m(t.connection().connectionName(), [] { return Naa; });
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        m.oppdater();
        QVERIFY(m.radFor(bNull) >= 0);
        // Siri's user has Synlig FALSE, so radFor finds no row and gives -1.
        QCOMPARE(m.radFor(brukerFor(db, skjult)), -1);
        const int ja = m.radFor(bJa);
        QVERIFY(ja >= 0);
        QCOMPARE(m.verdi(ja, Brukeroversikt::Navn).toString(), QStringLiteral("Jens Ja"));
        QCOMPARE(m.verdi(ja, Brukeroversikt::Innlogget).toString(), QStringLiteral("Ja"));
        QCOMPARE(m.verdi(ja, Brukeroversikt::Avdeling).toString(), QStringLiteral("Sentrum"));
        QCOMPARE(m.verdi(ja, Brukeroversikt::AntallOppgaver).toInt(), 2);
        QCOMPARE(m.verdi(ja, Brukeroversikt::AntallPaTiltak).toInt(), 4);
        QCOMPARE(m.verdi(ja, Brukeroversikt::Palogginger).toInt(), 2);
        QCOMPARE(m.verdi(m.radFor(bNull), Brukeroversikt::Innlogget).toString(), QStringLiteral("Nei"));
        QCOMPARE(m.verdi(m.radFor(bSperret), Brukeroversikt::Innlogget).toString(), QStringLiteral("Sperret"));
    }

    // "Logg ut bruker": one pending request per user at a time, none for a
    // user who is not logged in.
    void loggUt_data() { TestDatabase::addEngineRows(); }
    void loggUt()
    {
        TILTAK_TEST_DATABASE(t);
        const QSqlDatabase db = t.db();
        // Ola gets a heartbeat 20 seconds old and counts as logged in; Kari has none.
        const int bruker = brukerFor(db, ansatt(db, QStringLiteral("Ola"), QStringLiteral("Nordmann")));
        const int borte = brukerFor(db, ansatt(db, QStringLiteral("Kari"), QStringLiteral("Nordmann")));
        kjor(db, QStringLiteral("UPDATE d_Bruker SET Innlogget = TRUE, SisteLivstegn = ? WHERE Id = ?"),
             {SqlValue::timestamp(Naa.addSecs(-20)), bruker});
        // An old request that was carried out comes first.
        kjor(db, QStringLiteral("INSERT INTO d_SystemAvslutt (AvsluttBrukerId, Aktiv, BrukerId) VALUES (?, FALSE, 1)"), {bruker});

        // Requests are made as user 1, and the given name goes into the message text.
        const FjernUtlogging utlogging(db, 1, QStringLiteral("Ada Admin"));
        using U = FjernUtlogging::Utfall;
        // Kari is not logged in, so no request row is written for her.
        QCOMPARE(utlogging.loggUt(borte, Naa), U::IkkeInnlogget);
        QCOMPARE(FjernUtlogging::melding(U::IkkeInnlogget), QStringLiteral("Brukeren er ikke logget inn."));
        QCOMPARE(verdi(db, QStringLiteral("SELECT COUNT(*) FROM d_SystemAvslutt WHERE AvsluttBrukerId = ?"), {borte}).toInt(), 0);

        // The new request is active, names the requesting user, stores 1 as BrukerId and Naa as
        // Dato; the old inactive row did not block it.
        QCOMPARE(utlogging.loggUt(bruker, Naa), U::LagtTil);
        QCOMPARE(verdi(db, QStringLiteral("SELECT Beskjed FROM d_SystemAvslutt WHERE AvsluttBrukerId = ? AND Aktiv = TRUE"),
                       {bruker}).toString(),
                 QStringLiteral("Ada Admin har aktivert programavslutting for brukerid: ") + QString::number(bruker));
        QCOMPARE(verdi(db, QStringLiteral("SELECT BrukerId FROM d_SystemAvslutt WHERE AvsluttBrukerId = ? AND Aktiv = TRUE"),
                       {bruker}).toInt(), 1);
        QCOMPARE(SqlValue::toTimestamp(verdi(db, QStringLiteral("SELECT Dato FROM d_SystemAvslutt WHERE AvsluttBrukerId = ? "
                                                                "AND Aktiv = TRUE"), {bruker})), Naa);
        // While a request is active, a second one is refused.
        QCOMPARE(utlogging.loggUt(bruker, Naa), U::AlleredeAktiv);
        QCOMPARE(FjernUtlogging::melding(U::AlleredeAktiv),
                 QStringLiteral("Det ligger allerede en aktiv avslutting inne på denne brukeren!"));

        // The user's program shut down safely: a new request is taken.
        QVERIFY(Avslutningsforesporsler::avsluttEgne(db, bruker));
        QCOMPARE(utlogging.loggUt(bruker, Naa), U::LagtTil);
        // Three rows now: the old one, the first request and the new one.
        QCOMPARE(verdi(db, QStringLiteral("SELECT COUNT(*) FROM d_SystemAvslutt WHERE AvsluttBrukerId = ?"), {bruker}).toInt(), 3);
    }

    // The user's own links: added, renamed, pointed elsewhere and deleted,
    // never another user's.
    void lenker_data() { TestDatabase::addEngineRows(); }
    void lenker()
    {
        TILTAK_TEST_DATABASE(t);
        const QSqlDatabase db = t.db();
        // A link of user 9 that must stay hidden from user 4 and outlive the delete below.
        kjor(db, QStringLiteral("INSERT INTO d_Lenker (BrukerId, Navn, Verdi) VALUES (9, 'Annens', '/tmp')"));
        Lenker m(t.connection().connectionName());
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        m.oppdater(4);
        QCOMPARE(m.rowCount(), 0);
        // ny adds a row with a placeholder name; the list was empty, so it lands at row 0.
        const int rad = m.ny();
        QCOMPARE(rad, 0);
        QCOMPARE(m.verdi(rad, Lenker::Navn).toString(), QStringLiteral("< ny lenke >"));
        QVERIFY(m.setData(m.index(rad, Lenker::Navn), QStringLiteral("NAV")));
        QVERIFY(m.settLenke(rad, QStringLiteral("https://www.nav.no")));
        // The GaTil column is not editable through setData.
        QVERIFY(!m.setData(m.index(rad, Lenker::GaTil), QStringLiteral("x")));
        // Reloading shows that the name and target were stored in the database, not only held in
        // the model.
        m.oppdater(4);
        QCOMPARE(m.verdi(0, Lenker::Navn).toString(), QStringLiteral("NAV"));
        QCOMPARE(m.lenke(0), QStringLiteral("https://www.nav.no"));
        QVERIFY(m.slett(0));
        QCOMPARE(m.rowCount(), 0);
        // Only user 9's link is left in the table.
        QCOMPARE(verdi(db, QStringLiteral("SELECT COUNT(*) FROM d_Lenker")).toInt(), 1);
    }

    // A statement that fails leaves its panel empty and is logged.
    void feiletSporring()
    {
        // Runs on SQLite only; this function has no engine rows.
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Lenker lenker(t.connection().connectionName());
        lenker.oppdater(1);
        // A row in the model before the failure shows that a failed refresh clears it.
        lenker.ny();
        QCOMPARE(lenker.rowCount(), 1);
        // Dropping the tables makes the next refreshes of Lenker and Brukeroversikt fail.
        QVERIFY(kjor(t.db(), QStringLiteral("DROP TABLE d_Lenker")));
        QVERIFY(kjor(t.db(), QStringLiteral("DROP TABLE d_BrukerLogg")));
        // Collects log lines from here on; the failure message must name d_Lenker.
        Loggfanger logg;
        lenker.oppdater(1);
        QCOMPARE(lenker.rowCount(), 0);
        QVERIFY(lenker.feilet());
        Brukeroversikt brukere(t.connection().connectionName(), [] { return Naa; });
        brukere.oppdater();
        QCOMPARE(brukere.rowCount(), 0);
        QVERIFY(brukere.feilet());
        QVERIFY2(logg.linjer.join(QLatin1Char('\n')).contains(QStringLiteral("d_Lenker")),
                 qPrintable(logg.linjer.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(tst_forsidepaneler)
#include "tst_forsidepaneler.moc"
