/*
 * Stores seven names as organisations and reads them back through five listings, expecting the
 * Norsk order every time. The listings are the picker's base SQL, saved selection 1, the firm
 * lookup, and two named TdmData lookups. Listings that cannot take a condition are read in full
 * and then cut down to the fixture's names, keeping their order. A second slot runs every stored
 * selection with a trivial condition on each engine.
 */
#include "contacts/fixtur/kontaktrader.h"
#include "support/testdatabase.h"

#include "contacts/kontaktvelgerfilter.h"
#include "contacts/oppslagsporring.h"

#include "foundation/filtertekst.h"
#include "foundation/sqlbetingelse.h"
#include "foundation/tdmdata.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

// Names sort in Norwegian order through the program's own statements, the
// same on SQLite and PostgreSQL: … Z, Æ, Ø, Å, with "aa" counted as "å"
// (so "Aas" stands by "Ås") and letter case deciding only between otherwise
// equal names.
namespace {

// Navn is deliberately out of order. Norsk shows the tie pairs: Ås comes before Aas, and Åse
// before aase.
const QStringList Navn = {"Aas", "Ås", "Åse", "Øvre", "Ærlig", "Zahl", "aase"};
const QStringList Norsk = {"Zahl", "Ærlig", "Øvre", "Ås", "Aas", "Åse", "aase"};

// One column of a statement's rows; a failing statement fails the test.
QStringList kolonne(const QSqlDatabase &db, const QString &sql, const QVariantMap &verdier, const QString &navn)
{
    QSqlQuery q(db);
    if (!q.prepare(sql)) {
        QTest::qFail(qPrintable(q.lastError().text() + QStringLiteral("\n") + sql), __FILE__, __LINE__);
        return {};
    }
    for (auto it = verdier.cbegin(); it != verdier.cend(); ++it)
        q.bindValue(it.key(), it.value());
    if (!q.exec()) {
        QTest::qFail(qPrintable(q.lastError().text() + QStringLiteral("\n") + sql), __FILE__, __LINE__);
        return {};
    }
    QStringList r;
    while (q.next())
        r << q.value(navn).toString().trimmed();
    return r;
}

// Gives an empty string when no row has this Id or the query fails. The caller verifies the result
// is not empty.
QString lagretUtvalg(const QSqlDatabase &db, int id)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT SQL FROM s_Utvalg WHERE Id = ?"));
    q.addBindValue(id);
    return q.exec() && q.next() ? q.value(0).toString() : QString();
}

// Only the fixture's organisations, whatever else the new database holds.
SqlBetingelse bareFixturen(const QString &kolonne)
{
    SqlBetingelse b;
    // The names are spliced in as quoted literals. This works because none of them contains an
    // apostrophe. The condition binds no values.
    b.leggTil(kolonne + QStringLiteral(" IN ('") + Navn.join(QStringLiteral("', '")) + QStringLiteral("')"));
    return b;
}

}

class TestNorskSortering : public QObject
{
    Q_OBJECT

private slots:
    void navnSorteresNorsk_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("liste");
        for (DbEngine e : TestDatabase::engines()) {
            // Each of the five listings runs once per engine.
            for (const char *liste : {"kontaktlisten", "lagret utvalg 1", "oppslag firma", "sqlLUKontakt",
                                      "sqlLkUpFirma"})
                QTest::newRow(TestDatabase::rowName(QString::fromUtf8(liste), e)) << e << QString::fromUtf8(liste);
        }
    }
    void navnSorteresNorsk()
    {
        TILTAK_TEST_DATABASE(t);
        QFETCH(QString, liste);
        const QSqlDatabase db = t.db();
        KontaktRader r(db);
        for (const QString &navn : Navn)
            QVERIFY(r.firma(navn) > 0);

        QStringList sortert;
        if (liste == QLatin1String("kontaktlisten") || liste == QLatin1String("lagret utvalg 1")) {
            const QString grunn = liste == QLatin1String("kontaktlisten") ? KontaktvelgerFilter::grunnSql() : lagretUtvalg(db, 1);
            QVERIFY(!grunn.isEmpty());
            const SqlBetingelse b = bareFixturen(QStringLiteral("Etternavn"));
            sortert = kolonne(db, Filtertekst::ErstattHvor(grunn, b.hvor()), b.verdier(), QStringLiteral("Etternavn"));
        } else if (liste == QLatin1String("oppslag firma")) {
            const OppslagSql s = OppslagSporring::lag(OppslagModus::Firma, {}, {});
            sortert = kolonne(db, s.sql, s.verdier, QStringLiteral("Navn"));
            // This lookup takes no condition, so rows outside the fixture are removed after
            // reading. removeIf keeps the order of the rest.
            sortert.removeIf([](const QString &n) { return !Navn.contains(n); });
        } else {
            TdmData dm(t.connection().connectionName());
            // InitSQL must succeed on the test connection before oppslag can hand out a lookup,
            // and the named lookup must be open.
            QVERIFY(dm.InitSQL());
            const Sporring *s = dm.oppslag(liste);
            QVERIFY(s && s->erApen());
            for (int rad = 0; rad < s->antall(); ++rad)
                sortert << s->verdi(rad, QStringLiteral("Etternavn")).toString().trimmed();
            sortert.removeIf([](const QString &n) { return !Navn.contains(n); });
        }
        QCOMPARE(sortert, Norsk);
    }

    // Every shipped saved selection runs on both engines: a COLLATE beside an
    // output name is refused by PostgreSQL.
    void lagredeUtvalgKjorer_data() { TestDatabase::addEngineRows(); }
    void lagredeUtvalgKjorer()
    {
        TILTAK_TEST_DATABASE(t);
        QSqlQuery q(t.db());
        QVERIFY(q.exec(QStringLiteral("SELECT Id, SQL FROM s_Utvalg ORDER BY Id")));
        int antall = 0;
        while (q.next()) {
            SqlBetingelse b;
            // "1 = 1" fills the "<hvor>" marker without narrowing anything, so only whether each
            // statement runs is tested.
            b.leggTil(QStringLiteral("1 = 1"));
            QSqlQuery u(t.db());
            const QString sql = Filtertekst::ErstattHvor(q.value(1).toString(), b.hvor());
            QVERIFY2(u.exec(sql), qPrintable(q.value(0).toString() + QStringLiteral(": ") + u.lastError().text()));
            ++antall;
        }
        // Requiring at least 11 selections stops a missing or empty s_Utvalg table from passing.
        QVERIFY(antall >= 11);
    }
};

QTEST_MAIN(TestNorskSortering)
#include "tst_norsksortering.moc"
