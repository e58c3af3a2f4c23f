#include "support/testdatabase.h"

#include "foundation/filtertekst.h"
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
};

QTEST_GUILESS_MAIN(TestLeverteUtvalg)
#include "tst_leverteutvalg.moc"
