/*
 * Tests the grid model over journal entries in d_Logg, with each case repeated once per database
 * engine. The helpers insert a contact, a participant for it and one entry, build the model with
 * saves recorded, and set a cell through the check-state role or the edit role, depending on the
 * cell's flags. Each test edits through setData, checks the pending edit through
 * datasett().redigeres(), saves with lagreEndring(), then reads the column straight from the
 * database. A SkriptedeMeldinger is installed for the test's scope, so meldinger.feil() holds the
 * messages the user would have been shown.
 */
#include "deltakerdata.h"

#include "support/testdatabase.h"

#include "participants/logglistemodell.h"

#include "foundation/dbconnection.h"
#include "foundation/skriptedemeldinger.h"
#include "foundation/sqlvalue.h"

#include <QAbstractItemModelTester>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

using namespace Deltakerdata;

namespace {

// User ids: Eier owns every entry lagJournal makes, and Annen is the other user in the lock cases.
constexpr int Eier = 11;
constexpr int Annen = 12;
// A fixed timestamp, so DatoReg can be compared exactly after saves that must leave it alone.
const QDateTime Tid(QDate(2024, 5, 15), QTime(10, 30));

// An entry of the participant, owned by `brukerId`; its Id.
int logg(const QSqlDatabase &db, int deltakerId, int brukerId, bool privat = false)
{
    QSqlQuery q(db);
    // The fixed values (TypeId 10, Retning 1, 15 minutes, 4 km, title 'Samtale') are the baseline
    // that ugyldigeVerdier and las expect to find unchanged. RETURNING Id hands back the new key
    // without a second query.
    q.prepare(QStringLiteral("INSERT INTO d_Logg (DeltakerId, BrukerId, Privat, Tittel, TypeId, Retning, DatoReg, "
                             "ForbrukMinutt, ReiseKM) VALUES (?, ?, ?, 'Samtale', 10, 1, ?, 15, 4) RETURNING Id"));
    // Bind order must follow the placeholders. Privat goes through SqlValue::logical so each
    // engine gets its own boolean form.
    for (const QVariant &v : QVariantList {deltakerId, brukerId, SqlValue::logical(privat), Tid})
        q.addBindValue(v);
    // On failure the error is only warned about and 0 is returned, so the test fails later on its
    // row count or id.
    if (!q.exec() || !q.next()) {
        qWarning() << q.lastError().text();
        return 0;
    }
    return q.value(0).toInt();
}

// Only the row id is bound. The column name is spliced into the SQL text.
QVariant lagret(const QSqlDatabase &db, const QString &kolonne, int id)
{
    // The column name comes from the test's own table.
    return verdi(db, QStringLiteral("SELECT %1 FROM d_Logg WHERE Id = ?").arg(kolonne), {id});
}

// The ids of one participant's journal, plus the owner the model is refreshed for.
struct Journal
{
    int kontakt = 0;
    int deltaker = 0;
    int loggId = 0;
    Loggeier eier;
};

// The order matters: the participant needs the contact's id, the entry needs the participant's,
// and the owner is built from both.
Journal lagJournal(const QSqlDatabase &db, int brukerId = Eier, bool privat = false)
{
    Journal j;
    j.kontakt = kontakt(db, QStringLiteral("Kari"), QStringLiteral("Nordmann"));
    j.deltaker = deltaker(db, j.kontakt);
    j.loggId = logg(db, j.deltaker, brukerId, privat);
    j.eier = Loggeier::deltaker(j.deltaker, j.kontakt, QStringLiteral("Nordmann, Kari"));
    return j;
}

// The grid as the page makes it: saves recorded like every screen's.
std::unique_ptr<Logglistemodell> lagModell(const QSqlDatabase &db, const Loggeier &eier, int brukerId = Eier)
{
    // The model opens the test connection by name and acts as brukerId, so rights and locks are
    // judged for that user.
    auto m = std::make_unique<Logglistemodell>(db.connectionName(), brukerId);
    m->datasett().settLagring({brukerId, true, true});
    // A failed load is only warned about. Callers then see it through antall() or the cell checks.
    if (!m->friskOpp(eier))
        qWarning() << m->feil();
    return m;
}

// Returns setData's result, so false means the model refused the value.
bool sett(Logglistemodell &m, int kolonne, const QVariant &verdi, int rad = 0)
{
    const QModelIndex i = m.index(rad, kolonne);
    // Checkable cells take Checked or Unchecked from verdi.toBool() in CheckStateRole. Every other
    // cell gets the raw value in the edit role.
    if (m.flags(i) & Qt::ItemIsUserCheckable)
        return m.setData(i, verdi.toBool() ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    return m.setData(i, verdi);
}

}

// Slots ending in _data fill a table. The slot of the same name then runs once for each row in it.
class TestLogglistemodell : public QObject
{
    Q_OBJECT

private slots:
    // Each editable cell, edited in place and saved: what is stored, and
    // what the grid shows for it. The edit stays pending until saved.
    void redigering_data()
    {
        // Adds the engine as the first column, so each row below begins with e.
        TestDatabase::addEngineColumn();
        QTest::addColumn<int>("kolonne");
        QTest::addColumn<QString>("felt");
        QTest::addColumn<QVariant>("ny");
        QTest::addColumn<QVariant>("lagres");
        QTest::addColumn<QString>("vises");
        // A date different from Tid, so the test can see the save.
        const QDateTime dato(QDate(2024, 3, 2), QTime(8, 15));
        for (DbEngine e : TestDatabase::engines()) {
            const auto rad = [e](const char *navn) { return TestDatabase::rowName(QString::fromLatin1(navn), e); };
            QTest::newRow(rad("flagg")) << e << int(Logglistemodell::Flagg) << QStringLiteral("Flagg") << QVariant(true)
                                        << QVariant(true) << QString();
            QTest::newRow(rad("oppgave")) << e << int(Logglistemodell::Oppgave) << QStringLiteral("Oppgave")
                                          << QVariant(true) << QVariant(true) << QString();
            QTest::newRow(rad("type")) << e << int(Logglistemodell::Type) << QStringLiteral("TypeId") << QVariant(4)
                                       << QVariant(4) << QStringLiteral("Møte");
            QTest::newRow(rad("retning")) << e << int(Logglistemodell::Retning) << QStringLiteral("Retning")
                                          << QVariant(3) << QVariant(3) << QStringLiteral("Egen");
            QTest::newRow(rad("tittel")) << e << int(Logglistemodell::Tittel) << QStringLiteral("Tittel")
                                         << QVariant(QStringLiteral("Møte med NAV")) << QVariant(QStringLiteral("Møte med NAV"))
                                         << QStringLiteral("Møte med NAV");
            // A 70-character title is stored and shown as its first 60 characters.
            QTest::newRow(rad("tittel kortes")) << e << int(Logglistemodell::Tittel) << QStringLiteral("Tittel")
                                                << QVariant(QString(70, QLatin1Char('x')))
                                                << QVariant(QString(60, QLatin1Char('x'))) << QString(60, QLatin1Char('x'));
            // A text "59" is stored as the number 59.0, so the stored value is compared as a
            // double.
            QTest::newRow(rad("minutter")) << e << int(Logglistemodell::ForbrukMinutt) << QStringLiteral("ForbrukMinutt")
                                           << QVariant(QStringLiteral("59")) << QVariant(59.0) << QStringLiteral("59");
            // The decimal comma is accepted: "1,5" is stored as 1.5 and shown again with a comma.
            QTest::newRow(rad("reisetimer")) << e << int(Logglistemodell::ReiseTimer) << QStringLiteral("ReiseTimer")
                                             << QVariant(QStringLiteral("1,5")) << QVariant(1.5) << QStringLiteral("1,5");
            // An empty text clears the field: the stored value must be NULL and the cell shows
            // nothing.
            QTest::newRow(rad("km tomt")) << e << int(Logglistemodell::ReiseKM) << QStringLiteral("ReiseKM")
                                          << QVariant(QString()) << QVariant() << QString();
            // Dates are shown as day.month.year hours:minutes, so 2 March 2024 08:15 becomes
            // 02.03.2024 08:15.
            QTest::newRow(rad("dato")) << e << int(Logglistemodell::Dato) << QStringLiteral("DatoReg") << QVariant(dato)
                                       << QVariant(dato) << QStringLiteral("02.03.2024 08:15");
        }
    }
    void redigering()
    {
        TILTAK_TEST_DATABASE(t);
        QFETCH(int, kolonne);
        QFETCH(QString, felt);
        QFETCH(QVariant, ny);
        QFETCH(QVariant, lagres);
        QFETCH(QString, vises);
        SkriptedeMeldinger meldinger;
        MidlertidigMeldingstjeneste installert(meldinger);
        const Journal j = lagJournal(t.db());
        auto m = lagModell(t.db(), j.eier);
        // The tester checks the model's consistency while the test runs and turns any breach into
        // a test failure.
        QAbstractItemModelTester tester(m.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(m->antall(), 1);
        // The cell must accept either editing or a check mark, or the row would test nothing.
        QVERIFY(m->flags(m->index(0, kolonne)) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable));

        QVERIFY(sett(*m, kolonne, ny));
        QVERIFY(m->datasett().redigeres());
        // Before the save, the database must not hold the new value yet. When NULL is expected the
        // check is skipped.
        QVERIFY(lagret(t.db(), felt, j.loggId) != lagres || lagres.isNull());
        QVERIFY(m->lagreEndring());
        QCOMPARE(meldinger.feil(), QStringList {});
        const QVariant i = lagret(t.db(), felt, j.loggId);
        // Timestamps and booleans go through SqlValue because the engines store them in different
        // forms. Doubles are compared as numbers, so 59 matches 59.0.
        if (lagres.isNull())
            QVERIFY(i.isNull());
        else if (lagres.typeId() == QMetaType::QDateTime)
            QCOMPARE(SqlValue::toTimestamp(i), lagres.toDateTime());
        else if (lagres.typeId() == QMetaType::Bool)
            QCOMPARE(SqlValue::toLogical(i), lagres.toBool());
        else if (lagres.typeId() == QMetaType::Double)
            QCOMPARE(i.toDouble(), lagres.toDouble());
        else
            QCOMPARE(i.toString(), lagres.toString());
        const QModelIndex celle = m->index(0, kolonne);
        // Check cells are read through CheckStateRole. Other cells are read as display text.
        if (lagres.typeId() == QMetaType::Bool)
            QCOMPARE(m->data(celle, Qt::CheckStateRole).toInt(), int(Qt::Checked));
        else
            QCOMPARE(m->data(celle).toString(), vises);
        // Read again, the grid shows what was stored.
        QVERIFY(m->friskOpp(j.eier));
        // After reading again from the database the display text must match. Check cells were
        // already covered above.
        if (lagres.typeId() != QMetaType::Bool)
            QCOMPARE(m->data(m->index(0, kolonne)).toString(), vises);
    }

    // The contact journal's "Person": an organisation chooses among its own
    // persons; a person's own journal offers only the person itself.
    void person_data() { TestDatabase::addEngineRows(); }
    void person()
    {
        TILTAK_TEST_DATABASE(t);
        SkriptedeMeldinger meldinger;
        MidlertidigMeldingstjeneste installert(meldinger);
        // An organisation: a contact with an empty first name.
        const int firma = kontakt(t.db(), QString(), QStringLiteral("Firma AS"));
        // The spaces around " Per " are trimmed, as the expected "Per Berg" shows.
        const int per = kontakt(t.db(), QStringLiteral(" Per "), QStringLiteral("Berg"));
        const int ola = kontakt(t.db(), QStringLiteral("Ola"), QStringLiteral("Andersen"));
        const int utenfor = kontakt(t.db(), QStringLiteral("Lise"), QStringLiteral("Lund"));
        // Only Per and Ola belong to the organisation. Lise stays outside it.
        QVERIFY(kjor(t.db(), QStringLiteral("UPDATE d_Kontakt SET FirmaId = ? WHERE Id IN (?, ?)"), {firma, per, ola}));
        // An entry owned by the organisation itself, with KontaktId and FirmaId both set to firma.
        QVERIFY(kjor(t.db(), QStringLiteral("INSERT INTO d_Logg (KontaktId, FirmaId, BrukerId, Tittel, DatoReg) "
                                            "VALUES (?, ?, ?, 'Besøk', ?)"),
                     {firma, firma, Eier, Tid}));
        // The largest Id is taken to be the entry just inserted.
        const int id = verdi(t.db(), QStringLiteral("SELECT MAX(Id) FROM d_Logg")).toInt();

        auto m = lagModell(t.db(), Loggeier::organisasjon(firma, QStringLiteral("Firma AS")));
        QCOMPARE(m->antall(), 1);
        QList<int> valgt;
        QStringList tekster;
        // Reads the choices the Person column offers: the stored value and the text shown for
        // each.
        for (const Kolonnevalg &v : m->kolonner().value(Logglistemodell::Person).valg) {
            valgt << v.verdi.toInt();
            tekster << v.tekst;
        }
        // Ola comes before Per although Per was created first, so the choices are not in insertion
        // order.
        QCOMPARE(valgt, (QList<int> {ola, per}));
        QCOMPARE(tekster, (QStringList {QStringLiteral("Ola Andersen"), QStringLiteral("Per Berg")}));
        // Someone outside the organisation is not taken.
        QVERIFY(!sett(*m, Logglistemodell::Person, utenfor));
        QVERIFY(!m->datasett().redigeres());
        QVERIFY(sett(*m, Logglistemodell::Person, per));
        QVERIFY(m->lagreEndring());
        QCOMPARE(lagret(t.db(), QStringLiteral("PersonId"), id).toInt(), per);
        // After the save the cell shows the person's name, not the id.
        QCOMPARE(m->data(m->index(0, Logglistemodell::Person)).toString(), QStringLiteral("Per Berg"));

        // A person's own journal offers only that person as a choice.
        auto personlig = lagModell(t.db(), Loggeier::person(per, firma, QStringLiteral("Berg, Per")));
        const QList<Kolonnevalg> egen = personlig->kolonner().value(Logglistemodell::Person).valg;
        QCOMPARE(egen.size(), 1);
        QCOMPARE(egen.first().verdi.toInt(), per);
    }

    // The contact journal marks tasks: open and done alike, each its own
    // mark; a plain entry and the participant's journal have none.
    void oppgavemerke_data() { TestDatabase::addEngineRows(); }
    void oppgavemerke()
    {
        TILTAK_TEST_DATABASE(t);
        const int firma = kontakt(t.db(), QString(), QStringLiteral("Firma AS"));
        const QString sql = QStringLiteral("INSERT INTO d_Logg (KontaktId, FirmaId, BrukerId, Tittel, DatoReg, Oppgave, Utfort) "
                                           "VALUES (?, ?, ?, ?, ?, ?, ?)");
        // Newest first in the grid: the done task, the open one, the note.
        QVERIFY(kjor(t.db(), sql, {firma, firma, Eier, QStringLiteral("Notat"), Tid, SqlValue::logical(false), QVariant()}));
        // Later dates make these entries newer, so the done task "Ringt" sorts to row 0 and the
        // plain note to row 2.
        QVERIFY(kjor(t.db(), sql, {firma, firma, Eier, QStringLiteral("Ring"), Tid.addDays(1), SqlValue::logical(true),
                                   SqlValue::logical(false)}));
        QVERIFY(kjor(t.db(), sql, {firma, firma, Eier, QStringLiteral("Ringt"), Tid.addDays(2), SqlValue::logical(true),
                                   SqlValue::logical(true)}));
        auto m = lagModell(t.db(), Loggeier::organisasjon(firma, QStringLiteral("Firma AS")));
        QCOMPARE(m->antall(), 3);
        // The mark is the icon in the Oppgave column's DecorationRole. A null icon means no mark.
        const auto merke = [&](int rad) {
            return m->data(m->index(rad, Logglistemodell::Oppgave), Qt::DecorationRole).value<QIcon>();
        };
        QCOMPARE(m->data(m->index(0, Logglistemodell::Tittel)).toString(), QStringLiteral("Ringt"));
        QVERIFY(!merke(0).isNull());
        QVERIFY(!merke(1).isNull());
        // Open and done tasks must get different marks, compared as 16-pixel images.
        QVERIFY(merke(0).pixmap(16).toImage() != merke(1).pixmap(16).toImage());
        QVERIFY(merke(2).isNull());

        const Journal j = lagJournal(t.db());
        // Flags the participant's entry as a task directly in the database, to show that the
        // participant's journal still draws no mark.
        QVERIFY(kjor(t.db(), QStringLiteral("UPDATE d_Logg SET Oppgave = ? WHERE Id = ?"), {SqlValue::logical(true), j.loggId}));
        auto deltakers = lagModell(t.db(), j.eier);
        QVERIFY(deltakers->data(deltakers->index(0, Logglistemodell::Oppgave), Qt::DecorationRole).isNull());
    }

    // Bad values never land: a message, nothing pending, nothing stored.
    void ugyldigeVerdier_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<int>("kolonne");
        QTest::addColumn<QVariant>("ny");
        QTest::addColumn<QString>("melding");
        for (DbEngine e : TestDatabase::engines()) {
            const auto rad = [e](const char *navn) { return TestDatabase::rowName(QString::fromLatin1(navn), e); };
            // Hours, minutes and kilometres each have their own message. The minute limit is 59,
            // so 60 and 75 are refused.
            QTest::newRow(rad("negative timer")) << e << int(Logglistemodell::ForbrukTimer) << QVariant(-1)
                                                 << QStringLiteral("Antall timer kan ikke være negativt.");
            QTest::newRow(rad("negative reisetimer")) << e << int(Logglistemodell::ReiseTimer) << QVariant(QStringLiteral("-0,5"))
                                                      << QStringLiteral("Antall timer kan ikke være negativt.");
            QTest::newRow(rad("negative minutter")) << e << int(Logglistemodell::ForbrukMinutt) << QVariant(-5)
                                                    << QStringLiteral("Antall minutter kan ikke være negativt.");
            QTest::newRow(rad("60 minutter")) << e << int(Logglistemodell::ForbrukMinutt) << QVariant(60)
                                              << QStringLiteral("Antall minutter kan ikke være mer enn 59.");
            QTest::newRow(rad("reise 75 minutter")) << e << int(Logglistemodell::ReiseMinutt) << QVariant(75.0)
                                                    << QStringLiteral("Antall minutter kan ikke være mer enn 59.");
            QTest::newRow(rad("negative km")) << e << int(Logglistemodell::ReiseKM) << QVariant(-12.5)
                                              << QStringLiteral("Antall kilometer kan ikke være negativt.");
            // A text that is not a number is refused with a message that quotes the text.
            QTest::newRow(rad("ikke tall")) << e << int(Logglistemodell::ReiseKM) << QVariant(QStringLiteral("mange"))
                                            << QStringLiteral("\"mange\" er ikke et gyldig tall.");
            QTest::newRow(rad("tom dato")) << e << int(Logglistemodell::Dato) << QVariant(QString())
                                           << QStringLiteral("Loggføringen må ha en dato.");
            // An unknown direction or type is refused without any message.
            QTest::newRow(rad("ukjent retning")) << e << int(Logglistemodell::Retning) << QVariant(7) << QString();
            QTest::newRow(rad("ukjent type")) << e << int(Logglistemodell::Type) << QVariant(99) << QString();
        }
    }
    void ugyldigeVerdier()
    {
        TILTAK_TEST_DATABASE(t);
        QFETCH(int, kolonne);
        QFETCH(QVariant, ny);
        QFETCH(QString, melding);
        SkriptedeMeldinger meldinger;
        MidlertidigMeldingstjeneste installert(meldinger);
        const Journal j = lagJournal(t.db());
        auto m = lagModell(t.db(), j.eier);
        // The first value is the cell's display before the edit, compared again after the refusal.
        const QVariantList for_ {m->data(m->index(0, kolonne)), lagret(t.db(), QStringLiteral("ForbrukMinutt"), j.loggId),
                                 lagret(t.db(), QStringLiteral("ReiseKM"), j.loggId)};
        // Every row here must be refused by setData.
        QVERIFY(!sett(*m, kolonne, ny));
        // Exactly one message when one is expected, and none otherwise.
        QCOMPARE(meldinger.feil(), melding.isEmpty() ? QStringList {} : QStringList {melding});
        QVERIFY(!m->datasett().redigeres());
        QCOMPARE(m->data(m->index(0, kolonne)), for_[0]);
        // With nothing pending the save still succeeds. The checks below then show the baseline
        // from logg untouched.
        QVERIFY(m->lagreEndring());
        QCOMPARE(lagret(t.db(), QStringLiteral("ForbrukMinutt"), j.loggId).toDouble(), 15.0);
        QCOMPARE(lagret(t.db(), QStringLiteral("ReiseKM"), j.loggId).toDouble(), 4.0);
        QCOMPARE(SqlValue::toTimestamp(lagret(t.db(), QStringLiteral("DatoReg"), j.loggId)), Tid);
        QCOMPARE(lagret(t.db(), QStringLiteral("Retning"), j.loggId).toInt(), 1);
        QCOMPARE(lagret(t.db(), QStringLiteral("TypeId"), j.loggId).toInt(), 10);
    }

    // Only the owner locks and unlocks; another user's change is refused
    // with the journal's message and cancelled. A locked entry of another
    // user takes no edit at all; without the write right no entry does.
    void las_data()
    {
        TestDatabase::addEngineColumn();
        // The columns are: the acting user, the entry's initial lock, the write right, and whether
        // locking and title edits are accepted.
        QTest::addColumn<int>("brukerId");
        QTest::addColumn<bool>("privat");
        QTest::addColumn<bool>("skrive");
        QTest::addColumn<bool>("kanLase");
        QTest::addColumn<bool>("redigerbar");
        for (DbEngine e : TestDatabase::engines()) {
            const auto rad = [e](const char *navn) { return TestDatabase::rowName(QString::fromLatin1(navn), e); };
            QTest::newRow(rad("eier låser")) << e << Eier << false << true << true << true;
            QTest::newRow(rad("eier låser opp")) << e << Eier << true << true << true << true;
            // Another user may edit an unlocked entry's title but may not lock it.
            QTest::newRow(rad("annen låser")) << e << Annen << false << true << false << true;
            // Once the entry is locked, the other user can change nothing.
            QTest::newRow(rad("annen, låst")) << e << Annen << true << true << false << false;
            // Without the write right even the owner's edits are refused.
            QTest::newRow(rad("uten skriverett")) << e << Eier << false << false << false << false;
        }
    }
    void las()
    {
        TILTAK_TEST_DATABASE(t);
        QFETCH(int, brukerId);
        QFETCH(bool, privat);
        QFETCH(bool, skrive);
        QFETCH(bool, kanLase);
        QFETCH(bool, redigerbar);
        SkriptedeMeldinger meldinger;
        MidlertidigMeldingstjeneste installert(meldinger);
        const Journal j = lagJournal(t.db(), Eier, privat);
        auto m = lagModell(t.db(), j.eier, brukerId);
        // Every right is granted or withheld together, following skrive.
        m->settRettigheter({skrive, skrive, skrive});
        // A row counts as blocked only when it is locked and the acting user is not its owner.
        QCOMPARE(m->sperret(0), privat && brukerId != Eier);

        // Walks every column. Vedlegg and Bruker must never be editable, and all other columns
        // follow redigerbar. A failure names the column header.
        for (int k = 0; k < Logglistemodell::AntallKolonner; ++k) {
            const bool tar = m->flags(m->index(0, k)) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable);
            const bool visesBare = k == Logglistemodell::Vedlegg || k == Logglistemodell::Bruker;
            QVERIFY2(tar == (redigerbar && !visesBare), qPrintable(m->headerData(k, Qt::Horizontal).toString()));
        }
        // Tries to flip the lock. It must succeed exactly when the user may lock.
        QCOMPARE(sett(*m, Logglistemodell::Privat, !privat), kanLase);
        QCOMPARE(sett(*m, Logglistemodell::Tittel, QStringLiteral("Endret")), redigerbar);
        // When the title edit works but locking is refused, the only message is the one from the
        // refused lock attempt.
        if (redigerbar && !kanLase)
            QCOMPARE(meldinger.feil(), QStringList {Loggregler::LaseMelding});
        else
            QCOMPARE(meldinger.feil(), QStringList {});
        QVERIFY(m->lagreEndring());
        // The stored lock is flipped only when locking was allowed. The title changes only when
        // editing was.
        QCOMPARE(SqlValue::toLogical(lagret(t.db(), QStringLiteral("Privat"), j.loggId)), kanLase ? !privat : privat);
        QCOMPARE(lagret(t.db(), QStringLiteral("Tittel"), j.loggId).toString(),
                 redigerbar ? QStringLiteral("Endret") : QStringLiteral("Samtale"));
    }

    // Another workstation changed or deleted the entry after the grid read
    // it: the edit is not written over it, and the user is told.
    void konflikt_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("endring");
        // Whether the other change happens before the edit begins or while it is pending.
        QTest::addColumn<bool>("forRedigering");
        QTest::addColumn<QString>("melding");
        const QString endret = QStringLiteral("Posten er endret av en annen bruker etter at du åpnet den.");
        const QString slettet = QStringLiteral("Posten er slettet av Ola Hansen 01.02.2024 etter at du åpnet den.");
        const QString tittel = QStringLiteral("UPDATE d_Logg SET Tittel = 'Fra annen' WHERE Id = ?");
        // A soft delete. The message names who deleted the entry and when, as 01.02.2024.
        const QString soppel = QStringLiteral(
            "UPDATE d_Logg SET Deleted = TRUE, DeletedBy = 'Ola Hansen', DeletedDate = '2024-02-01' WHERE Id = ?");
        // A hard delete, tested only before editing, with its own message that nothing was saved.
        const QString borte = QStringLiteral("DELETE FROM d_Logg WHERE Id = ?");
        for (DbEngine e : TestDatabase::engines()) {
            const auto rad = [e](const char *navn) { return TestDatabase::rowName(QString::fromLatin1(navn), e); };
            QTest::newRow(rad("tittel endret under redigering")) << e << tittel << false << endret;
            QTest::newRow(rad("tittel endret før redigering")) << e << tittel << true << endret;
            QTest::newRow(rad("slettet før redigering")) << e << soppel << true << slettet;
            QTest::newRow(rad("slettet under redigering")) << e << soppel << false << slettet;
            QTest::newRow(rad("fjernet før redigering")) << e << borte << true
                                                       << QStringLiteral("Raden i d_Logg finnes ikke lenger. Endringen er ikke lagret.");
        }
    }
    void konflikt()
    {
        TILTAK_TEST_DATABASE(t);
        QFETCH(QString, endring);
        QFETCH(bool, forRedigering);
        QFETCH(QString, melding);
        SkriptedeMeldinger meldinger;
        MidlertidigMeldingstjeneste installert(meldinger);
        const Journal j = lagJournal(t.db());
        auto m = lagModell(t.db(), j.eier);
        QString feil;
        // A second connection from the same options plays the other workstation, so its change is
        // committed apart from the model's connection.
        const std::unique_ptr<DbConnection> annen = DbConnection::open(t.options(), &feil);
        QVERIFY2(annen, qPrintable(feil));
        // false fetches the connection by name without opening it again.
        const QSqlDatabase andreDb = QSqlDatabase::database(annen->connectionName(), false);

        if (forRedigering) {
            QVERIFY(kjor(andreDb, endring, {j.loggId}));
            // A changed title still lets the edit start with no message. A deleted entry refuses
            // the edit and the message comes at once.
            QCOMPARE(sett(*m, Logglistemodell::Tittel, QStringLiteral("Min tittel")), endring.contains(QStringLiteral("Tittel")));
            QCOMPARE(meldinger.feil(), endring.contains(QStringLiteral("Tittel")) ? QStringList {} : QStringList {melding});
            // The save is tried only if an edit is pending, and it must fail.
            if (m->datasett().redigeres())
                QVERIFY(!m->lagreEndring());
        } else {
            QVERIFY(sett(*m, Logglistemodell::Tittel, QStringLiteral("Min tittel")));
            QVERIFY(kjor(andreDb, endring, {j.loggId}));
            // An edit that is already pending must fail to save once the other change has landed.
            QVERIFY(!m->lagreEndring());
        }
        // Whichever path was taken, the first message is the one this case expects.
        QCOMPARE(meldinger.feil().value(0), melding);
        const QString stae = lagret(t.db(), QStringLiteral("Tittel"), j.loggId).toString();
        // The conflicting edit must never reach the database.
        QVERIFY(stae != QStringLiteral("Min tittel"));
    }
};

// Generates main for this class. The moc include is needed because the Q_OBJECT class is declared
// in this source file.
QTEST_MAIN(TestLogglistemodell)
#include "tst_logglistemodell.moc"
