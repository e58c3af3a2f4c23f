#include "testdatabase.h"

#include "foundation/sqlrutiner.h"
#include "foundation/transaksjon.h"

#include <QtTest>

// A write of several statements is all or nothing.
class TestTransaksjon : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> base;

    int antall() const { return base->verdi(QStringLiteral("SELECT COUNT(*) FROM d_Logg")).toInt(); }

    // Two inserts; stops after the first when told to, as a failed step would.
    bool skrivTo(bool stoppMidtveis) const
    {
        Transaksjon t(base->db());
        if (!t.aktiv())
            return false;
        if (!KjorSql(base->db(), QStringLiteral("INSERT INTO d_Logg (Tittel) VALUES (?)"), QVariantList{QStringLiteral("en")}))
            return false;
        if (stoppMidtveis)
            return false;
        if (!KjorSql(base->db(), QStringLiteral("INSERT INTO d_Logg (Tittel) VALUES (?)"), QVariantList{QStringLiteral("to")}))
            return false;
        return t.fullfor();
    }

private slots:
    void init()
    {
        base = std::make_unique<TestDatabase>(true);
        QVERIFY(base->kjor(QStringLiteral("CREATE TABLE d_Logg (Id INTEGER PRIMARY KEY AUTOINCREMENT, Tittel VARCHAR(60))")));
    }
    void cleanup() { base.reset(); }

    void earlyReturnRollsBack()
    {
        QVERIFY(!skrivTo(true));
        QCOMPARE(antall(), 0);
        // The connection is usable again afterwards.
        QVERIFY(skrivTo(false));
        QCOMPARE(antall(), 2);
    }

    void explicitRollbackAndDoubleCommit()
    {
        Transaksjon t(base->db());
        QVERIFY(t.aktiv());
        QVERIFY(KjorSql(base->db(), QStringLiteral("INSERT INTO d_Logg (Tittel) VALUES ('x')")));
        t.rullTilbake();
        QVERIFY(!t.aktiv());
        QVERIFY(!t.fullfor());
        QCOMPARE(antall(), 0);
    }

    // The write lock is taken at the start: a second writer is turned away
    // before it has written anything, instead of failing half-way.
    void writeLockIsTakenAtTheStart()
    {
        QSqlDatabase annen = base->nyForbindelse(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        QVERIFY(annen.isOpen());
        Transaksjon forste(base->db());
        QVERIFY(forste.aktiv());
        {
            TestLogg logg(1);
            Transaksjon andre(annen);
            QVERIFY(!andre.aktiv());
            QVERIFY(andre.feil().contains(QStringLiteral("locked")));
            QCOMPARE(logg.tekster().size(), 1);
            QVERIFY(logg.tekster()[0].startsWith(QStringLiteral("*** Feil ved start av transaksjon: ")));
        }
        QVERIFY(forste.fullfor());
        Transaksjon andre(annen);
        QVERIFY(andre.aktiv());
    }

    void closedDatabaseIsNoTransaction()
    {
        Transaksjon t(QSqlDatabase{});
        QVERIFY(!t.aktiv());
        QVERIFY(!t.feil().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestTransaksjon)
#include "tst_transaksjon.moc"
