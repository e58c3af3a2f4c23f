// The upgrade seen from the schema: every step lands exactly on the
// description of its version, and any older version ends exactly where a
// new database begins.
#include "database/databasecreator.h"
#include "database/enginecatalog.h"
#include "database/schemadescription.h"
#include "database/schemaupgrade.h"
#include "database/upgradeprogress.h"
#include "support/catalogcomparison.h"
#include "support/testdatabase.h"

#include <QtTest>

namespace {

// Lists SchemaVersion::Oldest followed by each step tag in step order, i.e. every version an
// upgrade can start from or land on.
QStringList allVersions()
{
    QStringList out{SchemaVersion::Oldest};
    for (const UpgradeStep &s : SchemaUpgrade::steps())
        out << s.tag;
    return out;
}

// EngineCatalog::read reports failure through an error string, but callers here only want a bool,
// so the text is sent to qWarning.
bool readCatalog(const QSqlDatabase &db, EngineCatalog *out)
{
    QString error;
    if (!EngineCatalog::read(db, out, &error)) {
        qWarning("%s", qPrintable(error));
        return false;
    }
    return true;
}

// A database exactly as the description has it at `version`.
bool catalogAt(DbEngine engine, const QString &version, EngineCatalog *out, QString *error)
{
    // The fresh database is destroyed on return, so its catalogue must be read before then.
    TestDatabase fresh(engine, TestDatabase::Content::Empty);
    if (!fresh.isValid()) {
        *error = fresh.error();
        return false;
    }
    // Short-circuits: the catalogue is read only if the schema was created, and error holds the
    // message of whichever call failed.
    return DatabaseCreator::createSchemaAt(fresh.connection(), version, error) && EngineCatalog::read(fresh.db(), out, error);
}

// Compares the database with a fresh one of the step's version after each step.
class CheckingProgress : public UpgradeProgress
{
public:
    // Collects every progress message. When everyStep is set, it also builds a fresh database at
    // each reached version and records catalogue differences, instead of failing at once, so one
    // run reports all deviating steps.
    CheckingProgress(const QSqlDatabase &db, DbEngine engine, bool everyStep) : m_db(db), m_engine(engine), m_everyStep(everyStep) {}

    // Keeps only the text; the numeric argument is ignored.
    void melding(const QString &tekst, int) override { messages << tekst; }
    void stegFullfort(const QString &versjon, qint64) override
    {
        if (!m_everyStep)
            return;
        EngineCatalog got, want;
        QString error;
        // If readCatalog fails, its message went to qWarning, so the recorded line carries the
        // version and an empty error.
        if (!readCatalog(m_db, &got) || !catalogAt(m_engine, versjon, &want, &error)) {
            differences << versjon + QStringLiteral(": ") + error;
            return;
        }
        for (const QString &d : catalogDifferences(got, want))
            differences << versjon + QStringLiteral(": ") + d;
    }

    QStringList messages;
    QStringList differences;

private:
    // A QSqlDatabase copy is a handle to the same connection, so each step sees the database as
    // the upgrade left it.
    QSqlDatabase m_db;
    DbEngine m_engine;
    bool m_everyStep;
};

} // namespace

class TestUpgradeSchema : public QObject
{
    Q_OBJECT
private slots:
    // Starting from Oldest, each tag must be valid and above the previous one. The first step must
    // be v31, and the last tag must be exactly SchemaVersion::Current.
    void stepsAreInVersionOrder()
    {
        const QList<UpgradeStep> &steps = SchemaUpgrade::steps();
        QVERIFY(!steps.isEmpty());
        QString previous = SchemaVersion::Oldest;
        for (const UpgradeStep &s : steps) {
            QVERIFY2(SchemaVersion::isValid(s.tag), qPrintable(s.tag));
            QVERIFY2(SchemaVersion::lower(previous, s.tag), qPrintable(previous + " / " + s.tag));
            previous = s.tag;
        }
        QCOMPARE(steps.first().tag, QStringLiteral("v31"));
        QCOMPARE(previous, SchemaVersion::Current);
    }

    // Every form in the catalogue of older forms is dated by a version the
    // upgrade knows, and the description at each of them is one a database
    // can be made from.
    void descriptionIsConsistentAtEveryVersion()
    {
        const QStringList versions = allVersions();
        const SchemaDescription &full = SchemaDescription::full();
        // An empty since or until passes, so only bounds that are set must name a known version.
        auto known = [&](const QString &v) { return v.isEmpty() || versions.contains(v); };
        for (const TableDef &t : full.tables) {
            QVERIFY2(known(t.since) && known(t.until), qPrintable(t.name));
            for (const ColumnDef &c : t.columns)
                QVERIFY2(known(c.since) && known(c.until), qPrintable(t.name + "." + c.name));
            for (const IndexDef &i : t.indexes)
                QVERIFY2(known(i.since) && known(i.until), qPrintable(t.name + " " + i.tag));
        }
        for (const ViewDef &v : full.views)
            QVERIFY2(known(v.since) && known(v.until), qPrintable(v.name));

        // For each version, the projected description must be buildable. That means unique table
        // and view names, at least one column per table, unique column names, index columns that
        // exist, and unique index tags per table.
        for (const QString &version : versions) {
            const SchemaDescription s = full.at(version);
            QSet<QString> names;
            for (const TableDef &t : s.tables) {
                const QString where = version + " " + t.name;
                // Names are lower-cased first, so d_Bruker and D_BRUKER count as the same table.
                QVERIFY2(!names.contains(t.name.toLower()), qPrintable(where));
                names.insert(t.name.toLower());
                QVERIFY2(!t.columns.isEmpty(), qPrintable(where));
                QSet<QString> columns;
                for (const ColumnDef &c : t.columns) {
                    QVERIFY2(!columns.contains(c.name.toLower()), qPrintable(where + "." + c.name));
                    columns.insert(c.name.toLower());
                }
                QSet<QString> tags;
                for (const IndexDef &i : t.indexes) {
                    for (const QString &c : i.columns())
                        QVERIFY2(t.column(c), qPrintable(where + " " + i.tag + " " + c));
                    QVERIFY2(!tags.contains(i.tag), qPrintable(where + " " + i.tag));
                    tags.insert(i.tag);
                }
            }
            for (const ViewDef &v : s.views) {
                QVERIFY2(!names.contains(v.name.toLower()), qPrintable(version + " " + v.name));
                names.insert(v.name.toLower());
            }
        }
    }

    // From an empty database of an older version to the current one: after
    // each step the database is exactly that step's version, and at the end
    // exactly a new database, with nothing for the final check to repair.
    void upgradeLandsOnEveryVersion_data()
    {
        // Columns: engine, starting version, the first step expected to run, whether to compare
        // after every step, and whether the message removing all system tables must appear.
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("firstStep");
        QTest::addColumn<bool>("everyStep");
        QTest::addColumn<bool>("unregisters");
        for (DbEngine e : TestDatabase::engines()) {
            // The v521 row, whose first step is v522, still expects the removal message, but the
            // v522 row does not. So the message comes from step v522, and only starts before it
            // see it. Per-step comparison is on only for the Oldest, v551 and v552 rows.
            QTest::newRow(TestDatabase::rowName("v3", e)) << e << SchemaVersion::Oldest << "v31" << true << true;
            QTest::newRow(TestDatabase::rowName("v46", e)) << e << "v46" << "v5" << false << true;
            QTest::newRow(TestDatabase::rowName("v521", e)) << e << "v521" << "v522" << false << true;
            QTest::newRow(TestDatabase::rowName("v522", e)) << e << "v522" << "v53" << false << false;
            QTest::newRow(TestDatabase::rowName("v550", e)) << e << "v550" << "v551" << false << false;
            QTest::newRow(TestDatabase::rowName("v551", e)) << e << "v551" << "v552" << true << false;
            QTest::newRow(TestDatabase::rowName("v552", e)) << e << "v552" << "v553" << true << false;
            QTest::newRow(TestDatabase::rowName("v553", e)) << e << "v553" << "v554" << false << false;
            QTest::newRow(TestDatabase::rowName("v554", e)) << e << "v554" << "v555" << false << false;
            QTest::newRow(TestDatabase::rowName("v555", e)) << e << "v555" << "v556" << false << false;
            QTest::newRow(TestDatabase::rowName("v556", e)) << e << "v556" << "v557" << false << false;
            QTest::newRow(TestDatabase::rowName("v557", e)) << e << "v557" << "v558" << false << false;
            QTest::newRow(TestDatabase::rowName("v558", e)) << e << "v558" << "v559" << false << false;
            QTest::newRow(TestDatabase::rowName("v559", e)) << e << "v559" << "v560" << false << false;
            QTest::newRow(TestDatabase::rowName("v560", e)) << e << "v560" << "v561" << false << false;
        }
    }
    void upgradeLandsOnEveryVersion()
    {
        QFETCH(QString, from);
        QFETCH(QString, firstStep);
        QFETCH(bool, everyStep);
        QFETCH(bool, unregisters);
        TILTAK_TEST_DATABASE(t, TestDatabase::Content::Empty);
        QString error;
        QVERIFY2(DatabaseCreator::createSchemaAt(t.connection(), from, &error), qPrintable(error));
        // The temporary folder serves as the upgrade's data folder and is deleted afterwards.
        QTemporaryDir dataFolder;
        CheckingProgress progress(t.db(), t.engine(), everyStep);
        const SchemaUpgrade::Result r = SchemaUpgrade::kjor(t.connection(), dataFolder.path(), progress);
        QVERIFY2(r.ok, qPrintable(r.melding));
        // avvik empty means the final check found nothing to repair, and beholdteTabeller empty
        // means no table was kept aside.
        QCOMPARE(r.versjonFor, from);
        QCOMPARE(r.lagretVersjon, SchemaVersion::Current);
        QCOMPARE(r.kjorteSteg.first(), firstStep);
        QVERIFY2(r.avvik.isEmpty(), qPrintable(r.avvik.join('\n')));
        QVERIFY(r.beholdteTabeller.isEmpty());
        QVERIFY2(progress.differences.isEmpty(), qPrintable(progress.differences.join('\n')));
        QCOMPARE(progress.messages.contains(QStringLiteral("Fjerner alle systemtabeller fra databasen")), unregisters);

        // A database created new with default content is the target: the upgraded schema must
        // match it exactly, whatever version it started from.
        TestDatabase fresh(t.engine());
        QVERIFY2(fresh.isValid(), qPrintable(fresh.error()));
        EngineCatalog got, want;
        QVERIFY(readCatalog(t.db(), &got));
        QVERIFY(readCatalog(fresh.db(), &want));
        const QStringList differences = catalogDifferences(got, want);
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join('\n')));
    }
};

QTEST_GUILESS_MAIN(TestUpgradeSchema)
#include "tst_upgradeschema.moc"
