/*
 * Builds a demo database in a temporary directory once, then checks which participants each demo
 * user may see. For each user it reads the access group, department and contact from d_Bruker. It
 * loads that group's rules, then compares the participant ids TilgangDeltakere returns with ids
 * picked by plain SQL. initTestCase must run first, since every test opens the file it creates.
 */
#include "access/tilgangdeltakere.h"
#include "access/tilganglaster.h"
#include "access/tilgangsregler.h"
#include "database/databasecreator.h"
#include "demo/demodatagenerator.h"
#include "foundation/dbconnection.h"

#include <QtTest>

namespace {

// Values are bound by position, matching the `?` placeholders in order. A failed exec returns {-1}
// instead of an empty list, so a comparison against it fails rather than matching a user who sees
// nothing.
QList<int> ids(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q(db);
    q.prepare(sql);
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    QList<int> out;
    if (!q.exec())
        return {-1};
    while (q.next())
        out << q.value(0).toInt();
    return out;
}

} // namespace

// The demo database's access groups give what its users are promised: the
// head and the reader see every participant, a counsellor those of the own
// department and those he or she is responsible for.
class TestDemoTilgang : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_options.sqliteFile = m_dir.filePath(QStringLiteral("s_vtDB.add"));
        DatabaseCreator::Options o;
        o.adminPasswordHash = QStringLiteral("$argon2id$ikke-et-passord");
        // The fill callback receives the fresh connection and fills it with demo data. A fixed
        // seed, count and date make the data the same on every run. The generator's result is
        // discarded; only success and the error text are passed back.
        o.fill = [](DbConnection &c, QString *error) {
            DemoDataGenerator::Options demo;
            demo.deltakere = 120;
            demo.seed = 3;
            demo.passord = QStringLiteral("demo");
            demo.idag = QDate(2024, 3, 15);
            DemoDataGenerator::Result r;
            return DemoDataGenerator::generate(c, demo, &r, error);
        };
        const DatabaseCreator::Result r = DatabaseCreator::createNew(m_options, o);
        QVERIFY2(r.ok, qPrintable(r.error));
    }

    void visibleParticipants_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("seesAll");
        QTest::newRow("leder") << QStringLiteral("leder") << true;
        QTest::newRow("leser") << QStringLiteral("leser") << true;
        QTest::newRow("veileder") << QStringLiteral("veileder") << false;
    }
    void visibleParticipants()
    {
        QFETCH(QString, user);
        QFETCH(bool, seesAll);
        QString error;
        auto c = DbConnection::open(m_options, &error);
        QVERIFY2(c, qPrintable(error));
        const QSqlDatabase db = c->database();
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT Tilgang, AvdelingId, KontaktId FROM d_Bruker WHERE Brukernavn = ?"));
        q.addBindValue(user);
        QVERIFY(q.exec() && q.next());
        const int gruppe = q.value(0).toInt();
        const int avdeling = q.value(1).toInt();
        const int kontakt = q.value(2).toInt();
        // Frees the result set before the same connection runs the rule and participant queries.
        q.finish();
        const auto regler = TilgangLaster::les(db, gruppe);
        QVERIFY(regler.has_value());
        TilgangsRegler tilgang(*regler, avdeling, kontakt);
        const auto synlige = TilgangDeltakere::finn(db, tilgang);
        QVERIFY(synlige.has_value());

        const QList<int> alle = ids(db, QStringLiteral("SELECT Id FROM d_Deltaker ORDER BY Id"));
        if (seesAll) {
            QCOMPARE(*synlige, alle);
            return;
        }
        // A counsellor should see a participant with an agreement in the counsellor's department,
        // or one listed with the counsellor's contact as responsible.
        const QList<int> egne = ids(db,
            QStringLiteral("SELECT d.Id FROM d_Deltaker d WHERE EXISTS (SELECT 1 FROM d_Avtale a WHERE a.DeltakerId = d.Id "
                           "AND a.AvdelingId = ?) OR EXISTS (SELECT 1 FROM d_Deltaker_Ansvarlig x WHERE x.DeltakerId = d.Id "
                           "AND x.AnsvarligId = ?) ORDER BY d.Id"),
            {avdeling, kontakt});
        QCOMPARE(*synlige, egne);
        // Requiring a non-empty list shorter than the full one keeps this row from passing when
        // the rules show nothing or everything.
        QVERIFY(!egne.isEmpty() && egne.size() < alle.size());
        // Some are visible only because the counsellor is responsible for them.
        QVERIFY(!ids(db, QStringLiteral("SELECT x.DeltakerId FROM d_Deltaker_Ansvarlig x WHERE x.AnsvarligId = ? AND NOT EXISTS "
                                        "(SELECT 1 FROM d_Avtale a WHERE a.DeltakerId = x.DeltakerId AND a.AvdelingId = ?)"),
                     {kontakt, avdeling}).isEmpty());
    }

private:
    // Lives as long as the test object, so the database file stays for all test functions.
    QTemporaryDir m_dir;
    ConnectionOptions m_options;
};

QTEST_MAIN(TestDemoTilgang)
#include "tst_demotilgang.moc"
