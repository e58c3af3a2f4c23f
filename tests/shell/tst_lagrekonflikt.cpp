/*
 * Runs every case once per database engine from TestDatabase. Each conflict case opens a contact
 * through Datasett on two connections, then changes it through A in one of four ways. It then
 * saves B's edit with LagreOgLogg and checks B's result, message and state, and what the row
 * finally holds. Other tests check four things: any column type survives the conflict check when
 * only one column changes; d_SisteLagring keeps one record per row naming the saving user; the
 * save and its record are undone together inside a Transaksjon; and RedigerbarModell grids get the
 * same protection. The scripted message service is created in init and destroyed in cleanup for
 * each test function.
 */
#include "support/testdatabase.h"

#include "shell/flytttilsoppel.h"
#include "shell/redigerbarmodell.h"

#include "database/datasettbeskrivelse.h"
#include "foundation/datasett.h"
#include "foundation/decimal4.h"
#include "foundation/lagreoglogg.h"
#include "foundation/meldingstjeneste.h"
#include "foundation/skriptedemeldinger.h"
#include "foundation/sqlvalue.h"
#include "foundation/transaksjon.h"

#include <QSqlQuery>
#include <QtTest>

#include <memory>

// Two workstations save the same contact: the second save must never
// overwrite the first one's change unseen. Workstation A is the test
// database's own connection, B a second connection to the same database.
// User 1 is the administrator, whose staff row is named "Administrator".
namespace {

// Every dataset here saves as this user, so a conflict after A's save names the Administrator
// staff row.
constexpr int Administrator = 1;

// The four ways A touches the row before B saves. UtenomProgrammet is a plain UPDATE that writes
// no save record, so B's message can name neither a user nor a time.
enum class ForA { SammeKolonne, AnnenKolonne, TilSoppel, UtenomProgrammet };

// Prepares sql with positional bind values and returns the first column of the first row. If exec
// fails or no row comes back, it logs a warning and returns an invalid QVariant, which callers
// test with isValid(). It is also used for INSERT or UPDATE with RETURNING, so a write can be
// checked through its returned Id.
QVariant verdi(const QSqlDatabase &db, const QString &sql, const QVariantList &verdier = {})
{
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant &v : verdier)
        q.addBindValue(v);
    if (!q.exec() || !q.next()) {
        qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return {};
    }
    return q.value(0);
}

// Returns the new contact's Id from RETURNING, or 0 on failure, which callers check with id > 0.
int nyKontakt(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("INSERT INTO d_Kontakt (Person, Fornavn, Etternavn) VALUES (TRUE, 'Ola', 'Nordmann') RETURNING Id"))
        || !q.next())
        return 0;
    return q.value(0).toInt();
}

// A's dataset carries the recycle-bin columns; B's does not and learns of
// the recycle bin from the table (Lagring::soppel), as the screens' do.
std::unique_ptr<Datasett> kontaktDatasett(const QSqlDatabase &db, bool medSoppel)
{
    // A gets the recycle-bin columns added to the two name columns; B reads and writes only the
    // names.
    QList<Datasettkolonne> kolonner {QStringLiteral("Fornavn"), QStringLiteral("Etternavn")};
    if (medSoppel)
        kolonner << Soppel::soppelKolonner();
    const Datasettbeskrivelse b(QStringLiteral("d_Kontakt"), kolonner);
    auto ds = std::make_unique<Datasett>(db.connectionName(), b.tabell(), QStringLiteral("Id"), b.felter());
    ds->settLagring({Administrator, true, true});
    return ds;
}

// The recorded time of the last save of the contact, as the message shows it.
QString sistLagret(const QSqlDatabase &db, int id)
{
    const QDateTime tid = SqlValue::toTimestamp(
        verdi(db, QStringLiteral("SELECT Tidspunkt FROM d_SisteLagring WHERE Tabell = 'd_Kontakt' AND RadId = ?"), {id}));
    // A recorded time more than 600 s away from the clock yields a marker string, so the expected
    // message cannot match an old record by chance.
    if (qAbs(tid.secsTo(QDateTime::currentDateTime())) > 600)
        return QStringLiteral("(ingen fersk lagring: %1)").arg(tid.toString(Qt::ISODate));
    // Day.month.year hour:minute, the precision the refusal message uses.
    return tid.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

}

// Registers ForA so it can be a QTest data column.
Q_DECLARE_METATYPE(ForA)

class TestLagrekonflikt : public QObject
{
    Q_OBJECT

    SkriptedeMeldinger m_meldinger;
    // Holds the installed scripted service between init and cleanup, so every test function
    // reports through m_meldinger.
    std::unique_ptr<MidlertidigMeldingstjeneste> m_installert;

private slots:
    // A fresh installation for each test function, over the same m_meldinger.
    void init() { m_installert = std::make_unique<MidlertidigMeldingstjeneste>(m_meldinger); }
    void cleanup() { m_installert.reset(); }

    void secondSaveOfTheSameRow_data()
    {
        // The engine column comes first, so each row starts with its engine before the case's own
        // columns.
        TestDatabase::addEngineColumn();
        QTest::addColumn<ForA>("forA");
        QTest::addColumn<bool>("lagres");
        QTest::addColumn<QString>("melding"); // "<tid>": the recorded time of A's save
        QTest::addColumn<QString>("fornavn");  // what the row holds afterwards
        QTest::addColumn<QString>("etternavn");
        for (DbEngine e : TestDatabase::engines()) {
            // B's change to the column A already changed is refused. The row keeps A's Fornavn and
            // the untouched Etternavn.
            QTest::newRow(TestDatabase::rowName("same column", e))
                << e << ForA::SammeKolonne << false
                << QStringLiteral("Posten er endret av Administrator <tid> etter at du åpnet den.") << QStringLiteral("Kari")
                << QStringLiteral("Nordmann");
            // B changes a column A left alone, so both edits end up in the row: B's Fornavn and
            // A's Etternavn.
            QTest::newRow(TestDatabase::rowName("other column", e))
                << e << ForA::AnnenKolonne << true << QString() << QStringLiteral("Berit") << QStringLiteral("Hansen");
            // The refusal names the person given as FlyttTilSoppel's last argument, and the row
            // keeps its original names.
            QTest::newRow(TestDatabase::rowName("moved to the recycle bin", e))
                << e << ForA::TilSoppel << false
                << QStringLiteral("Posten er slettet av Kari Nordmann <tid> etter at du åpnet den.") << QStringLiteral("Ola")
                << QStringLiteral("Nordmann");
            QTest::newRow(TestDatabase::rowName("changed outside the program", e))
                << e << ForA::UtenomProgrammet << false
                << QStringLiteral("Posten er endret av en annen bruker etter at du åpnet den.") << QStringLiteral("Kari")
                << QStringLiteral("Nordmann");
        }
    }
    void secondSaveOfTheSameRow()
    {
        QFETCH(ForA, forA);
        QFETCH(bool, lagres);
        QFETCH(QString, melding);
        QFETCH(QString, fornavn);
        QFETCH(QString, etternavn);
        TILTAK_TEST_DATABASE(t);
        QString feil;
        // B is a second connection opened with the same options, so both sides see the same rows
        // through separate sessions.
        const std::unique_ptr<DbConnection> b = DbConnection::open(t.options(), &feil);
        QVERIFY2(b, qPrintable(feil));
        const int id = nyKontakt(t.db());
        QVERIFY(id > 0);

        // Both open the contact.
        const auto dsA = kontaktDatasett(t.db(), true);
        const auto dsB = kontaktDatasett(b->database(), false);
        // Both fetch before A changes anything, so B holds the values A's change makes stale.
        QVERIFY(dsA->hent(id));
        QVERIFY(dsB->hent(id));

        switch (forA) {
        case ForA::SammeKolonne:
            QVERIFY(dsA->settVerdi(QStringLiteral("Fornavn"), QStringLiteral("Kari")));
            QVERIFY2(LagreOgLogg(*dsA, true), qPrintable(dsA->feilmelding()));
            break;
        case ForA::AnnenKolonne:
            QVERIFY(dsA->settVerdi(QStringLiteral("Etternavn"), QStringLiteral("Hansen")));
            QVERIFY2(LagreOgLogg(*dsA, true), qPrintable(dsA->feilmelding()));
            break;
        case ForA::TilSoppel:
            QVERIFY(FlyttTilSoppel(*dsA, QStringLiteral("Ola Nordmann"), QStringLiteral("Kontakter"),
                                   QStringLiteral("Kari Nordmann")));
            break;
        case ForA::UtenomProgrammet:
            // RETURNING makes verdi give a value only when the UPDATE actually hit the row.
            QVERIFY(verdi(t.db(), QStringLiteral("UPDATE d_Kontakt SET Fornavn = 'Kari' WHERE Id = ? RETURNING Id"), {id}).isValid());
            break;
        }

        QVERIFY(dsB->settVerdi(QStringLiteral("Fornavn"), QStringLiteral("Berit")));
        // A refused save returns false; in every case except AnnenKolonne the row must not be
        // written.
        QCOMPARE(LagreOgLogg(*dsB, true), lagres);
        if (lagres) {
            QVERIFY(!dsB->redigeres());
        } else {
            if (melding.contains(QStringLiteral("<tid>")))
                melding.replace(QStringLiteral("<tid>"), sistLagret(t.db(), id));
            QCOMPARE(dsB->feilmelding(), melding);
            // B's edit stays pending, to be looked at again or undone.
            QCOMPARE(dsB->tilstand(), Datasett::Tilstand::Rediger);
            QCOMPARE(dsB->verdi(QStringLiteral("Fornavn")).toString(), QStringLiteral("Berit"));
        }
        // Read on A's connection to see what is actually stored, whatever B's dataset still holds.
        QCOMPARE(verdi(t.db(), QStringLiteral("SELECT Fornavn FROM d_Kontakt WHERE Id = ?"), {id}).toString(), fornavn);
        QCOMPARE(verdi(t.db(), QStringLiteral("SELECT Etternavn FROM d_Kontakt WHERE Id = ?"), {id}).toString(), etternavn);
    }

    // A column nobody else changed is saved whatever its type and however
    // the row was written: the old value is found again as the engine holds
    // it (a timestamp with a fraction, SQLite's text forms, money, a
    // floating-point value, a NULL flag, bytes).
    void unchangedByOthersIsSavedForEveryType_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("kolonne");
        QTest::addColumn<QVariant>("ny");
        // One new value per column type; each case changes just that column while the others keep
        // what the insert stored.
        const QList<std::pair<const char *, QVariant>> tilfeller {
            {"DatoReg", QDateTime(QDate(2024, 6, 1), QTime(9, 0))},
            {"DatoFrist", QDate(2024, 6, 2)},
            {"TidStart", QTime(10, 30)},
            {"TidDager", 2.5},
            {"AndreKostnader", QVariant::fromValue(Decimal4::fromVariant(QStringLiteral("7.25")))},
            {"Flagg", true},
            {"Notat", QByteArray("ny tekst")},
            {"Historikk", QStringLiteral("ny historikk")},
            {"Tittel", QStringLiteral("Ny tittel")},
        };
        for (DbEngine e : TestDatabase::engines())
            for (const auto &[kolonne, ny] : tilfeller)
                QTest::newRow(TestDatabase::rowName(QString::fromLatin1(kolonne), e)) << e << QString::fromLatin1(kolonne) << ny;
    }
    void unchangedByOthersIsSavedForEveryType()
    {
        QFETCH(QString, kolonne);
        QFETCH(QVariant, ny);
        TILTAK_TEST_DATABASE(t);
        // The row is written with literal SQL so each engine stores its own forms. These include a
        // timestamp with a fraction, the same decimal in a floating and a money column, and bytes
        // bound as a parameter. Flagg is left out, so it stays NULL.
        const QVariant id = verdi(t.db(), QStringLiteral(
            "INSERT INTO d_Logg (Tittel, DatoReg, DatoFrist, TidStart, TidDager, AndreKostnader, Notat, Historikk) "
            "VALUES ('Tittel', '2024-05-01 08:15:30.25', '2024-05-01', '08:15:30', 12345.6789, 12345.6789, ?, "
            "'historikk') RETURNING Id"), {QByteArray("\x01\x02notat")});
        QVERIFY(id.isValid());
        const QStringList kolonner {QStringLiteral("Tittel"), QStringLiteral("DatoReg"), QStringLiteral("DatoFrist"),
                                    QStringLiteral("TidStart"), QStringLiteral("TidDager"), QStringLiteral("AndreKostnader"),
                                    QStringLiteral("Flagg"), QStringLiteral("Notat"), QStringLiteral("Historikk")};
        QList<Datasettkolonne> felter;
        for (const QString &k : kolonner)
            felter << Datasettkolonne(k);
        const Datasettbeskrivelse b(QStringLiteral("d_Logg"), felter);
        Datasett ds(t.db().connectionName(), b.tabell(), QStringLiteral("Id"), b.felter());
        ds.settLagring({Administrator, true, true});
        QVERIFY(ds.hent(id));
        // Only this column changes; the eight others must still match the stored row for the save
        // to pass the conflict check.
        QVERIFY(ds.settVerdi(kolonne, ny));
        QVERIFY2(ds.post(), qPrintable(ds.feilmelding()));
        Datasett igjen(t.db().connectionName(), b.tabell(), QStringLiteral("Id"), b.felter());
        QVERIFY(igjen.hent(id));
        // A second dataset reloads the row and compares with likeVerdier, printing the reloaded
        // value if they differ.
        QVERIFY2(DatasettFelt::likeVerdier(igjen.verdi(kolonne), ds.verdi(kolonne)), qPrintable(igjen.verdi(kolonne).toString()));
    }

    // A save recorded for the saving user, whom the next refused save names;
    // an outside change after it makes the record stale, not the message wrong.
    void theLastSaveIsRecordedForItsUser_data() { TestDatabase::addEngineRows(); }
    void theLastSaveIsRecordedForItsUser()
    {
        TILTAK_TEST_DATABASE(t);
        const int id = nyKontakt(t.db());
        const auto ds = kontaktDatasett(t.db(), true);
        QVERIFY(ds->hent(id));
        QVERIFY(ds->settVerdi(QStringLiteral("Fornavn"), QStringLiteral("Kari")));
        QVERIFY2(ds->post(), qPrintable(ds->feilmelding()));
        QVERIFY(ds->settVerdi(QStringLiteral("Fornavn"), QStringLiteral("Karin")));
        QVERIFY2(ds->post(), qPrintable(ds->feilmelding()));
        // Two saves of the same row leave one record, so a later save updates the record instead
        // of adding another.
        QCOMPARE(verdi(t.db(), QStringLiteral("SELECT COUNT(*) FROM d_SisteLagring WHERE Tabell = 'd_Kontakt' AND RadId = ?"), {id})
                     .toInt(),
                 1);
        QCOMPARE(verdi(t.db(), QStringLiteral("SELECT BrukerId FROM d_SisteLagring WHERE Tabell = 'd_Kontakt' AND RadId = ?"), {id})
                     .toInt(),
                 Administrator);
        // A new row is recorded as it is written.
        QVERIFY(ds->settInn());
        QVERIFY(ds->settVerdi(QStringLiteral("Etternavn"), QStringLiteral("Ny")));
        QVERIFY2(ds->post(), qPrintable(ds->feilmelding()));
        QCOMPARE(verdi(t.db(), QStringLiteral("SELECT BrukerId FROM d_SisteLagring WHERE Tabell = 'd_Kontakt' AND RadId = ?"),
                       {ds->nokkel()})
                     .toInt(),
                 Administrator);
    }

    // The save and its record are one write: inside a caller's transaction
    // they join it and are undone with it; on their own they are committed.
    void saveAndRecordGoTogether_data() { TestDatabase::addEngineRows(); }
    void saveAndRecordGoTogether()
    {
        TILTAK_TEST_DATABASE(t);
        const int id = nyKontakt(t.db());
        const QString lagringer = QStringLiteral("SELECT COUNT(*) FROM d_SisteLagring WHERE Tabell = 'd_Kontakt' AND RadId = ?");
        const auto ds = kontaktDatasett(t.db(), true);
        QVERIFY(ds->hent(id));
        {
            // The dataset's save runs inside this outer transaction, and its record is visible
            // within it.
            Transaksjon ytre(t.db());
            QVERIFY(ytre.aktiv());
            QVERIFY(ds->settVerdi(QStringLiteral("Fornavn"), QStringLiteral("Kari")));
            QVERIFY2(ds->post(), qPrintable(ds->feilmelding()));
            QCOMPARE(verdi(t.db(), lagringer, {id}).toInt(), 1);
        }
        // After the block ends, the test expects the name change and its record both undone, with
        // no transaction left open.
        QCOMPARE(verdi(t.db(), QStringLiteral("SELECT Fornavn FROM d_Kontakt WHERE Id = ?"), {id}).toString(), QStringLiteral("Ola"));
        QCOMPARE(verdi(t.db(), lagringer, {id}).toInt(), 0);
        QVERIFY(!Transaksjon::erApen(t.db()));
    }

    // The grids save their rows through the same dataset: a relation's name
    // changed on A is not overwritten by B's grid.
    void gridRowChangedMeanwhile_data() { TestDatabase::addEngineRows(); }
    void gridRowChangedMeanwhile()
    {
        TILTAK_TEST_DATABASE(t);
        QString feil;
        const std::unique_ptr<DbConnection> b = DbConnection::open(t.options(), &feil);
        QVERIFY2(b, qPrintable(feil));
        const int kontakt = nyKontakt(t.db());
        // The relation row belongs to the new contact through KontaktTilId; the literal
        // KontaktFraId 3 is only test data.
        QVERIFY(verdi(t.db(), QStringLiteral("INSERT INTO d_KontaktRelasjon (KontaktTilId, KontaktFraId, Navn) VALUES (?, 3, 'Lege') "
                                             "RETURNING Id"),
                      {kontakt})
                    .isValid());
        // Builds an editable grid on d_KontaktRelasjon with KontaktTilId as the parent field, so
        // les(kontakt) loads that contact's rows; only Navn is an editable column, at index column
        // 0.
        auto lagModell = [](const QSqlDatabase &db) {
            auto m = std::make_unique<RedigerbarModell>(
                db.connectionName(), QStringLiteral("d_KontaktRelasjon"),
                QList<Datasettkolonne> {{QStringLiteral("KontaktTilId"), QStringLiteral("Kontakt")}},
                QList<RedigerbarKolonne> {{QStringLiteral("Navn"), QStringLiteral("Navn"), true}});
            m->settForelderfelt(QStringLiteral("KontaktTilId"));
            m->datasett().settLagring({Administrator, true, true});
            return m;
        };
        const auto a = lagModell(t.db());
        const auto bModell = lagModell(b->database());
        QVERIFY(a->les(kontakt));
        QVERIFY(bModell->les(kontakt));
        QVERIFY(a->setData(a->index(0, 0), QStringLiteral("Fastlege")));
        // les() without a key is what writes A's pending edit, as the following SELECT shows.
        QVERIFY2(a->les(), qPrintable(a->feil()));
        QCOMPARE(verdi(t.db(), QStringLiteral("SELECT Navn FROM d_KontaktRelasjon WHERE KontaktTilId = ?"), {kontakt}).toString(),
                 QStringLiteral("Fastlege"));
        // B's grid still shows the value loaded before A's save.
        QCOMPARE(bModell->data(bModell->index(0, 0)).toString(), QStringLiteral("Lege"));
        QVERIFY(bModell->setData(bModell->index(0, 0), QStringLiteral("Tannlege")));
        // B's save is refused with the same message start as the dataset conflict. Its edit stays
        // pending, and the row keeps A's value.
        QVERIFY(!bModell->les());
        QVERIFY2(bModell->feil().startsWith(QStringLiteral("Posten er endret av Administrator ")), qPrintable(bModell->feil()));
        QVERIFY(bModell->datasett().redigeres());
        QCOMPARE(verdi(t.db(), QStringLiteral("SELECT Navn FROM d_KontaktRelasjon WHERE KontaktTilId = ?"), {kontakt}).toString(),
                 QStringLiteral("Fastlege"));
    }
};

QTEST_MAIN(TestLagrekonflikt)
#include "tst_lagrekonflikt.moc"
