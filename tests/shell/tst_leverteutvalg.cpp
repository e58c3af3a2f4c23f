#include "support/testdatabase.h"

#include "foundation/filtertekst.h"
#include "foundation/sporring.h"
#include "foundation/sqlrutiner.h"
#include "shell/lagredeutvalg.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

// The saved selections a new database ships with are queries kept as data:
// nothing compiles them, so every one is run here on each engine.
class TestLeverteUtvalg : public QObject
{
    Q_OBJECT

private slots:
    void hvertUtvalgKjorer_data() { TestDatabase::addEngineRows(); }
    void hvertUtvalgKjorer()
    {
        TILTAK_TEST_DATABASE(t);
        QSqlQuery rader(t.db());
        QVERIFY(rader.exec("SELECT DISTINCT Skjema FROM s_Utvalg"));
        QStringList skjemaer;
        while (rader.next())
            skjemaer << rader.value(0).toString();
        QVERIFY2(!skjemaer.isEmpty(), "the lists' saved selections are shipped");

        for (const QString &skjema : std::as_const(skjemaer)) {
            // The administrator's selection group is granted every one of them.
            const std::optional<QList<TUtvalg>> utvalg = LagredeUtvalg::les(t.db(), 1, skjema);
            QVERIFY(utvalg);
            QVERIFY2(!utvalg->isEmpty(), qPrintable(skjema));
            for (const TUtvalg &u : *utvalg) {
                QVERIFY2(u.SQL.contains("<hvor>", Qt::CaseInsensitive), qPrintable(u.Tekst));
                // As a page without conditions runs it, and with a condition in place.
                for (const QString &betingelse : {QString(), QStringLiteral("WHERE 1 = 0")}) {
                    QSqlQuery q(t.db());
                    const QString sql = Filtertekst::ErstattHvor(u.SQL, betingelse);
                    QVERIFY2(q.exec(sql), qPrintable(skjema + " / " + u.Tekst + ": " + q.lastError().text()));
                }
            }
        }
    }

    // A saved selection is run as one prepared statement, as the lists run
    // it: a text holding a second statement is refused on both engines, and
    // the second statement never runs, with or without values to bind.
    void flereSetningerAvvises_data() { TestDatabase::addEngineRows(); }
    void flereSetningerAvvises()
    {
        TILTAK_TEST_DATABASE(t);
        QSqlQuery q(t.db());
        QVERIFY(q.exec("INSERT INTO d_Grupper (Tekst) VALUES ('Beholdes')"));
        const QString utvalg = QStringLiteral("SELECT Id, Tekst FROM d_Grupper <hvor>; DELETE FROM d_Grupper");
        for (const QString &betingelse : {QString(), QStringLiteral("WHERE Id > :hvor1")}) {
            SqlParametre verdier;
            if (!betingelse.isEmpty())
                verdier = SqlParametre(QVariantMap {{QStringLiteral(":hvor1"), 0}});
            Sporring s(QStringLiteral("sqlUtvalg"), t.db().connectionName());
            QVERIFY(!ApneSql(s, Filtertekst::ErstattHvor(utvalg, betingelse), verdier));
            QVERIFY(q.exec("SELECT COUNT(*) FROM d_Grupper WHERE Tekst = 'Beholdes'") && q.next());
            QCOMPARE(q.value(0).toInt(), 1);
        }
    }
};

QTEST_GUILESS_MAIN(TestLeverteUtvalg)
#include "tst_leverteutvalg.moc"
