/*
 * Tests RedigerbarModell, an editable item model over the rows of d_KontaktRelasjon, on each
 * database engine. Rows are read either through a parent field with les(id) or through a statement
 * given with settSql and les(). Edits wait in the model's dataset until another row is edited, a
 * read happens or LagreOgLogg saves them. Helpers insert rows with plain SQL and read them back as
 * text, so each check compares what the grid shows with what the database holds, while
 * QAbstractItemModelTester fails the test on inconsistent indexes or signals.
 */
#include "support/testdatabase.h"

#include "shell/redigerbarmodell.h"

#include "foundation/lagreoglogg.h"
#include "foundation/meldingstjeneste.h"
#include "foundation/skriptedemeldinger.h"
#include "foundation/sqlvalue.h"

#include <QAbstractItemModelTester>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

// The grid model on a contact's relations (d_KontaktRelasjon): Navn as free
// text, Rolle with choices, RelasjonId limited to its choices and with a
// shown text for a value no longer offered, KontaktFraId read only.
namespace {

const QString Tabell = QStringLiteral("d_KontaktRelasjon");
// Two parent keys: rows written under Ola must never show when Kari's rows are read.
constexpr int Kari = 7;
constexpr int Ola = 8;

// Column positions in the order kolonner() returns them; index(row, Navn) and the like depend on
// that order.
enum Kolonne { Navn, Rolle, Relasjon, Fra };

// Each column gives a field, a header, whether it is editable and optionally its choices as stored
// value and shown text; the header is what headerData returns.
QList<RedigerbarKolonne> kolonner()
{
    RedigerbarKolonne navn {QStringLiteral("Navn"), QStringLiteral("Navn"), true};
    RedigerbarKolonne rolle {QStringLiteral("Rolle"), QStringLiteral("Rolle"), true,
                             {{QStringLiteral("lege"), QStringLiteral("Fastlege")}, {QStringLiteral("venn"), QStringLiteral("Venn")}}};
    RedigerbarKolonne relasjon {QStringLiteral("RelasjonId"), QStringLiteral("Relasjon"), true,
                                {{1, QStringLiteral("Nær")}, {2, QStringLiteral("Fjern")}}};
    // With bareValg, setData refuses values outside the choices, and the shown text for 9 does not
    // count as a choice.
    relasjon.bareValg = true;
    relasjon.visningstekster = {{9, QStringLiteral("Tidligere")}};
    RedigerbarKolonne fra {QStringLiteral("KontaktFraId"), QStringLiteral("Fra"), false};
    return {navn, rolle, relasjon, fra};
}

// Models delete into the recycle bin unless a test asks for Sletting::Helt; the model finds the
// database by its connection name.
std::unique_ptr<RedigerbarModell> lagModell(const QSqlDatabase &db,
                                            RedigerbarModell::Sletting sletting = RedigerbarModell::Sletting::TilSoppel)
{
    const QList<Datasettkolonne> felter {{QStringLiteral("KontaktTilId"), QStringLiteral("Kontakt")},
                                         {QStringLiteral("RelasjonId"), QStringLiteral("Relasjon")}};
    return std::make_unique<RedigerbarModell>(db.connectionName(), Tabell, felter, kolonner(), sletting);
}

// The parent's rows: KontaktTilId as parent, the recycle bin left out.
std::unique_ptr<RedigerbarModell> forelderModell(const QSqlDatabase &db)
{
    auto m = lagModell(db);
    m->settForelderfelt(QStringLiteral("KontaktTilId"));
    return m;
}

// Every row comes from contact 3 with Rolle ' Lege ', blanks included, so the grid must find the
// choice despite case and blanks. Returns the largest Id afterwards, which is the new row when the
// insert succeeded.
int relasjon(const QSqlDatabase &db, int til, const QString &navn, int relasjonId = 0, bool slettet = false)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO d_KontaktRelasjon (KontaktTilId, KontaktFraId, Navn, Rolle, RelasjonId, Deleted) "
                             "VALUES (:til, 3, :navn, ' Lege ', :rel, :slettet)"));
    q.bindValue(QStringLiteral(":til"), til);
    q.bindValue(QStringLiteral(":navn"), navn);
    q.bindValue(QStringLiteral(":rel"), relasjonId);
    q.bindValue(QStringLiteral(":slettet"), slettet);
    if (!q.exec())
        qWarning() << q.lastError().text();
    QSqlQuery maks(db);
    maks.exec(QStringLiteral("SELECT MAX(Id) FROM d_KontaktRelasjon"));
    return maks.next() ? maks.value(0).toInt() : 0;
}

// One row as the database holds it: "Navn|Rolle|RelasjonId|slettet" (a missing RelasjonId reads 0).
QString iDatabasen(const QSqlDatabase &db, int id)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT Navn, Rolle, RelasjonId, Deleted FROM d_KontaktRelasjon WHERE Id = :id"));
    q.bindValue(QStringLiteral(":id"), id);
    if (!q.exec() || !q.next())
        return QStringLiteral("(ingen)");
    // Navn and Rolle are trimmed, so the stored ' Lege ' reads as Lege.
    return QStringList {q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), QString::number(q.value(2).toInt()),
                        SqlValue::toLogical(q.value(3)) ? QStringLiteral("slettet") : QString()}
        .join(QLatin1Char('|'));
}

QStringList navn(const RedigerbarModell &m)
{
    QStringList n;
    for (int r = 0; r < m.rowCount(); ++r)
        n << m.index(r, Navn).data().toString();
    return n;
}

}

class TestRedigerbarModell : public QObject
{
    Q_OBJECT

private slots:
    // The two sources read the same rows; a new row gets the parent's key
    // (given by the caller for a statement) and is read back in its place.
    void kilder_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<bool>("forelder");
        for (DbEngine e : TestDatabase::engines()) {
            QTest::newRow(TestDatabase::rowName(QStringLiteral("forelder"), e)) << e << true;
            QTest::newRow(TestDatabase::rowName(QStringLiteral("sporring"), e)) << e << false;
        }
    }
    void kilder()
    {
        QFETCH(bool, forelder);
        TILTAK_TEST_DATABASE(t);
        const QSqlDatabase db = t.db();
        relasjon(db, Kari, QStringLiteral("Bror"));
        relasjon(db, Kari, QStringLiteral("Slettet"), 0, true);
        relasjon(db, Ola, QStringLiteral("Annen kontakt"));
        auto m = forelder ? forelderModell(db) : lagModell(db);
        QAbstractItemModelTester tester(m.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVariantMap nye {{QStringLiteral("Navn"), QStringLiteral("< ny >")}};
        // A parent model takes its key from les(id) and stamps it on new rows; a statement model
        // has no parent field, so KontaktTilId goes into the new row's values.
        if (forelder) {
            QCOMPARE(m->leggTil(nye), -1);  // no parent read yet
            QVERIFY(m->les(Kari));
            QCOMPARE(m->forelderId(), Kari);
        } else {
            // The statement leaves out deleted rows itself, as the parent model does on its own.
            m->settSql(QStringLiteral("SELECT Id, Navn, Rolle, RelasjonId, KontaktFraId FROM d_KontaktRelasjon "
                                      "WHERE KontaktTilId = :k AND COALESCE(Deleted, FALSE) = FALSE ORDER BY Id"),
                       {{QStringLiteral(":k"), Kari}});
            QVERIFY(m->les());
            nye.insert(QStringLiteral("KontaktTilId"), Kari);
        }
        // Both sources show only Bror: the deleted row and Ola's row are left out.
        QCOMPARE(navn(*m), QStringList({"Bror"}));
        // verdi finds a field by name regardless of case.
        QCOMPARE(m->verdi(0, QStringLiteral("kontaktfraid")).toInt(), 3);

        // The new row is appended as row 1 and written at once: the database holds it with empty
        // Rolle, no RelasjonId and not deleted, and KontaktFraId stays null.
        const int rad = m->leggTil(nye);
        QCOMPARE(rad, 1);
        QCOMPARE(navn(*m), QStringList({"Bror", "< ny >"}));
        QVERIFY(m->verdi(rad, QStringLiteral("KontaktFraId")).isNull());
        QCOMPARE(iDatabasen(db, m->id(rad)), QStringLiteral("< ny >||0|"));
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("SELECT KontaktTilId FROM d_KontaktRelasjon WHERE Id = %1").arg(m->id(rad))));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), Kari);
        // Adding leaves no edit pending.
        QVERIFY(!m->datasett().redigeres());
        if (forelder) {
            // Parent 0 has no rows, so reading it empties the grid.
            QVERIFY(m->les(0));
            QCOMPARE(m->rowCount(), 0);
        }
    }

    // Choices show their text (the stored value in any case and with
    // blanks), a value no longer offered its shown text; a column limited to
    // its choices takes nothing else. Read-only columns take nothing.
    void visningOgValg_data() { TestDatabase::addEngineRows(); }
    void visningOgValg()
    {
        TILTAK_TEST_DATABASE(t);
        const QSqlDatabase db = t.db();
        // 9 is not among the choices but has a shown text; 5 has neither, so the grid shows the
        // bare number.
        const int id = relasjon(db, Kari, QStringLiteral("Bror"), 9);
        relasjon(db, Kari, QStringLiteral("Søster"), 5);
        auto m = forelderModell(db);
        QAbstractItemModelTester tester(m.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(m->les(Kari));
        QCOMPARE(m->headerData(Relasjon, Qt::Horizontal).toString(), QStringLiteral("Relasjon"));
        QCOMPARE(m->index(0, Rolle).data().toString(), QStringLiteral("Fastlege"));
        QCOMPARE(m->index(0, Relasjon).data().toString(), QStringLiteral("Tidligere"));
        QCOMPARE(m->index(1, Relasjon).data().toString(), QStringLiteral("5"));
        // EditRole gives the stored value, not its text.
        QCOMPARE(m->index(0, Relasjon).data(Qt::EditRole).toInt(), 9);
        QVERIFY(m->flags(m->index(0, Navn)) & Qt::ItemIsEditable);
        QVERIFY(!(m->flags(m->index(0, Fra)) & Qt::ItemIsEditable));
        QVERIFY(!m->setData(m->index(0, Fra), 4));

        // A value with only a shown text is refused like an empty one, and neither leaves an edit
        // pending.
        QVERIFY(!m->setData(m->index(0, Relasjon), 9));
        QVERIFY(!m->setData(m->index(0, Relasjon), QVariant()));
        QVERIFY(!m->datasett().redigeres());
        // The text "2" is taken as the choice with value 2 and shown as Fjern; LagreOgLogg then
        // writes it, with Rolle left as stored.
        QVERIFY(m->setData(m->index(0, Relasjon), QStringLiteral("2")));
        QCOMPARE(m->index(0, Relasjon).data().toString(), QStringLiteral("Fjern"));
        QVERIFY(LagreOgLogg(m->datasett(), true));
        QCOMPARE(iDatabasen(db, id), QStringLiteral("Bror|Lege|2|"));

        // Replacing the choices or shown texts changes what existing rows show without reading
        // them again.
        m->settValg(Relasjon, {{2, QStringLiteral("Langt unna")}});
        QCOMPARE(m->index(0, Relasjon).data().toString(), QStringLiteral("Langt unna"));
        m->settVisningstekster(Relasjon, {{5, QStringLiteral("Kusine")}});
        QCOMPARE(m->index(1, Relasjon).data().toString(), QStringLiteral("Kusine"));
    }

    // An edit waits in the row's dataset: editing another row saves it, undo
    // puts the old value back, and a re-read either saves it first or - when
    // the use asks so - reads nothing and says why.
    void ventendeEndring_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<bool>("avvis");
        for (DbEngine e : TestDatabase::engines()) {
            QTest::newRow(TestDatabase::rowName(QStringLiteral("lagrer"), e)) << e << false;
            QTest::newRow(TestDatabase::rowName(QStringLiteral("avviser"), e)) << e << true;
        }
    }
    void ventendeEndring()
    {
        QFETCH(bool, avvis);
        TILTAK_TEST_DATABASE(t);
        const QSqlDatabase db = t.db();
        const int bror = relasjon(db, Kari, QStringLiteral("Bror"));
        const int soster = relasjon(db, Kari, QStringLiteral("Søster"));
        auto m = forelderModell(db);
        // From here on a read with an edit pending is refused with this message instead of saving
        // first.
        if (avvis)
            m->avvisLesingVedVentende(QStringLiteral("Lagre først."));
        QAbstractItemModelTester tester(m.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(m->les(Kari));

        // The edit is only pending: the database still holds Bror.
        QVERIFY(m->setData(m->index(0, Navn), QStringLiteral("Storebror")));
        QCOMPARE(m->index(0, Navn).data().toString(), QStringLiteral("Storebror"));
        QVERIFY(m->datasett().redigeres());
        QCOMPARE(iDatabasen(db, bror), QStringLiteral("Bror|Lege|0|"));
        // Editing another row saves the pending edit on row 0 first; the new edit on row 1 is then
        // the pending one, and Søster is still unchanged.
        QVERIFY(m->setData(m->index(1, Rolle), QStringLiteral("venn")));
        QCOMPARE(iDatabasen(db, bror), QStringLiteral("Storebror|Lege|0|"));
        QCOMPARE(iDatabasen(db, soster), QStringLiteral("Søster|Lege|0|"));

        // Dropping the pending edit brings back the stored value, shown as Fastlege.
        m->datasett().avbryt();
        QCOMPARE(m->index(1, Rolle).data().toString(), QStringLiteral("Fastlege"));

        QVERIFY(m->setData(m->index(1, Navn), QStringLiteral("Lillesøster")));
        // With an edit pending, les() either saves it and reads again, returning true, or refuses
        // with the message set earlier, keeps the edit pending and leaves the database alone.
        QCOMPARE(m->les(), !avvis);
        QCOMPARE(m->feil(), avvis ? QStringLiteral("Lagre først.") : QString());
        QCOMPARE(m->datasett().redigeres(), avvis);
        QCOMPARE(iDatabasen(db, soster), avvis ? QStringLiteral("Søster|Lege|0|") : QStringLiteral("Lillesøster|Lege|0|"));
        // Either way the grid shows Lillesøster, as saved or as still pending.
        QCOMPARE(navn(*m), QStringList({"Storebror", "Lillesøster"}));
        // Another parent: the same rule.
        QCOMPARE(m->les(Ola), !avvis);
        // A refused read also leaves the parent key as it was.
        QCOMPARE(m->forelderId(), avvis ? Kari : Ola);
    }

    // Into the recycle bin with who, what and where, or out of the table
    // altogether; each model only the way its table is deleted.
    void sletting_data() { TestDatabase::addEngineRows(); }
    void sletting()
    {
        TILTAK_TEST_DATABASE(t);
        const QSqlDatabase db = t.db();
        // Messages go to a scripted service for this test, so any error shown can be checked at
        // the end.
        SkriptedeMeldinger meldinger;
        MidlertidigMeldingstjeneste installert(meldinger);
        const int bror = relasjon(db, Kari, QStringLiteral("Bror"));
        const int soster = relasjon(db, Kari, QStringLiteral("Søster"));
        auto soppel = forelderModell(db);
        QAbstractItemModelTester tester(soppel.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(soppel->les(Kari));
        // A pending edit is saved first.
        QVERIFY(soppel->setData(soppel->index(1, Navn), QStringLiteral("Lillesøster")));
        // A recycle-bin model does not delete rows outright.
        QVERIFY(!soppel->slett(0));
        // Name, place and user are written to DeletedName, DeletedFrom and DeletedBy and the row
        // leaves the grid, while the pending edit on the other row is saved first.
        QVERIFY(soppel->flyttTilSoppel(0, QStringLiteral("Bror"), QStringLiteral("Kontaktrelasjon på Kari"), QStringLiteral("Ada")));
        QCOMPARE(navn(*soppel), QStringList({"Lillesøster"}));
        QCOMPARE(iDatabasen(db, bror), QStringLiteral("Bror|Lege|0|slettet"));
        QCOMPARE(iDatabasen(db, soster), QStringLiteral("Lillesøster|Lege|0|"));
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("SELECT DeletedBy, DeletedName, DeletedFrom FROM d_KontaktRelasjon WHERE Id = %1").arg(bror)));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("Ada"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("Bror"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("Kontaktrelasjon på Kari"));
        // Only row 0 is left, so row 1 is past the end and the call returns false.
        QVERIFY(!soppel->flyttTilSoppel(1, {}, {}, {}));

        // This model, which deletes outright, does not filter on Deleted, so the row already in
        // the recycle bin shows too, and moving to the bin is refused.
        auto helt = lagModell(db, RedigerbarModell::Sletting::Helt);
        helt->settForelderfelt(QStringLiteral("KontaktTilId"));
        QVERIFY(helt->les(Kari));
        QCOMPARE(navn(*helt), QStringList({"Bror", "Lillesøster"}));  // no recycle bin here
        QVERIFY(!helt->flyttTilSoppel(1, {}, {}, {}));
        // An edit pending on the row goes with it.
        QVERIFY(helt->setData(helt->index(1, Navn), QStringLiteral("x")));
        // Deleting the row with an edit pending drops that edit, leaves nothing pending and
        // removes the row from the table.
        QVERIFY(helt->slett(1));
        QVERIFY(!helt->datasett().redigeres());
        QCOMPARE(iDatabasen(db, soster), QStringLiteral("(ingen)"));
        QCOMPARE(navn(*helt), QStringList({"Bror"}));
        QVERIFY(meldinger.feil().isEmpty());
    }

    // Read only: nothing is edited, added or deleted.
    void skrivebeskyttet()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        const int bror = relasjon(t.db(), Kari, QStringLiteral("Bror"));
        auto m = forelderModell(t.db());
        QVERIFY(m->les(Kari));
        m->settSkrivebeskyttet(true);
        QVERIFY(m->skrivebeskyttet());
        for (int k = Navn; k <= Fra; ++k)
            QCOMPARE(m->flags(m->index(0, k)), Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        QVERIFY(!m->setData(m->index(0, Navn), QStringLiteral("x")));
        // Adding is refused with -1 and nothing reaches the database.
        QCOMPARE(m->leggTil(), -1);
        QVERIFY(!m->flyttTilSoppel(0, {}, {}, {}));
        QCOMPARE(m->rowCount(), 1);
        QCOMPARE(iDatabasen(t.db(), bror), QStringLiteral("Bror|Lege|0|"));
    }

    // A statement the database refuses: false, its message, an empty grid.
    void lesefeil_data() { TestDatabase::addEngineRows(); }
    void lesefeil()
    {
        TILTAK_TEST_DATABASE(t);
        relasjon(t.db(), Kari, QStringLiteral("Bror"));
        auto m = lagModell(t.db());
        m->settSql(QStringLiteral("SELECT Id, Navn FROM d_KontaktRelasjon ORDER BY Id"), {});
        QVERIFY(m->les());
        QCOMPARE(m->rowCount(), 1);
        // An unknown column makes the statement fail: les() returns false, feil holds the
        // database's message and the rows from the earlier read are gone.
        m->settSql(QStringLiteral("SELECT Id, Finnesikke FROM d_KontaktRelasjon"), {});
        QVERIFY(!m->les());
        QVERIFY(!m->feil().isEmpty());
        QCOMPARE(m->rowCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestRedigerbarModell)
#include "tst_redigerbarmodell.moc"
