// Building and running merge statements over a small catalogue of the
// test's own, on each engine.
#include "documents/flettekjoring.h"
#include "documents/flettesql.h"
#include "support/loggfanger.h"
#include "support/sqlskript.h"
#include "support/testdatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {

// Replaces the shipped catalogue: data source 90 offers themes 1 and 2,
// data source 91 theme 3; `sqlTekst` is 90's.
QString lagKatalog(const QSqlDatabase &db, const QString &sqlTekst, bool medFelt)
{
    SqlSkript kjor(db);
    for (const char *t : {"s_FletteFelt", "s_FletteDataTema", "s_FletteTema", "s_FletteData"})
        kjor(QStringLiteral("DELETE FROM ") + t);
    kjor("INSERT INTO s_FletteData (Id, Navn, SqlTekst) VALUES (90, 'Prøve', ?)", {sqlTekst});
    kjor("INSERT INTO s_FletteData (Id, Navn, SqlTekst) VALUES (91, 'Annen', 'FROM d_Ordning WHERE Id = <id>')");
    for (int t : {1, 2, 3})
        kjor("INSERT INTO s_FletteTema (Id, Navn) VALUES (?, 'Tema')", {t});
    kjor("INSERT INTO s_FletteDataTema (FletteDataId, FletteTemaId) VALUES (90, 2)");
    kjor("INSERT INTO s_FletteDataTema (FletteDataId, FletteTemaId) VALUES (90, 1)");
    kjor("INSERT INTO s_FletteDataTema (FletteDataId, FletteTemaId) VALUES (91, 3)");
    if (medFelt) {
        // Stored out of Id order, in two themes.
        kjor("INSERT INTO s_FletteFelt (Id, FletteNavn, TemaId, Felt) VALUES (7, 'Navn', 2, 'd_Ordning.Navn')");
        kjor("INSERT INTO s_FletteFelt (Id, FletteNavn, TemaId, Felt) VALUES (3, 'Kode', 1, 'd_Ordning.Kode')");
        kjor("INSERT INTO s_FletteFelt (Id, FletteNavn, TemaId, Felt) VALUES (5, 'FRITEKST', 2, '''''')");
    }
    kjor("INSERT INTO s_FletteFelt (Id, FletteNavn, TemaId, Felt) VALUES (9, 'AnnenKilde', 3, 'd_Ordning.Id')");
    return kjor.feil();
}

} // namespace

class TstFletteSql : public QObject
{
    Q_OBJECT

private slots:
    // The statement: every field of the data source's themes once, in the
    // catalogue's order, as "Felt as FletteNavn" joined by ","; only the
    // first "<id>" is bound; without fields the statement has no FROM and
    // fails when run, reported in the log.
    void setning_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("sqlTekst");
        QTest::addColumn<bool>("medFelt");
        QTest::addColumn<QString>("setning");
        QTest::addColumn<QVariantList>("parametre");
        QTest::addColumn<bool>("kjorer");
        QTest::addColumn<QString>("kode");
        const QString felt = QStringLiteral("Select d_Ordning.Kode as Kode,'' as FRITEKST,d_Ordning.Navn as Navn ");
        for (DbEngine e : TestDatabase::engines()) {
            QTest::newRow(TestDatabase::rowName("felt i rekkefølge, nøkkel bundet", e))
                << e << "FROM d_Ordning WHERE Id = <id>" << true << felt + "FROM d_Ordning WHERE Id = ?"
                << QVariantList{qint64(2)} << true << "AMO";
            QTest::newRow(TestDatabase::rowName("bare første <id> byttes", e))
                << e << "FROM d_Ordning WHERE Id = <id> OR Kode = '<id>'" << true
                << felt + "FROM d_Ordning WHERE Id = ? OR Kode = '<id>'" << QVariantList{qint64(2)} << true << "AMO";
            QTest::newRow(TestDatabase::rowName("andre <id> står igjen og feiler", e))
                << e << "FROM d_Ordning WHERE Id = <id> OR Id = <id>" << true
                << felt + "FROM d_Ordning WHERE Id = ? OR Id = <id>" << QVariantList{qint64(2)} << false << "";
            QTest::newRow(TestDatabase::rowName("uten <id>", e))
                << e << "FROM d_Ordning WHERE Id = 1" << true << felt + "FROM d_Ordning WHERE Id = 1" << QVariantList{}
                << true << "JK";
            QTest::newRow(TestDatabase::rowName("uten felt", e))
                << e << "FROM d_Ordning WHERE Id = <id>" << false << "Select  " << QVariantList{} << false << "";
        }
    }
    void setning()
    {
        QFETCH(QString, sqlTekst);
        QFETCH(bool, medFelt);
        QFETCH(QString, setning);
        QFETCH(QVariantList, parametre);
        QFETCH(bool, kjorer);
        QFETCH(QString, kode);
        TILTAK_TEST_DATABASE(t);
        const QString feil = lagKatalog(t.db(), sqlTekst, medFelt);
        QVERIFY2(feil.isEmpty(), qPrintable(feil));

        const Flettesetning s = FletteSql(t.db(), 90, 2);
        QCOMPARE(s.sql, setning);
        QCOMPARE(s.parametre.posisjonelle(), parametre);
        QVERIFY(!s.sql.contains(QStringLiteral("AnnenKilde")));

        Loggfanger logg;
        const Flettekjoring::Resultat r = Flettekjoring::kjor(t.db(), s);
        QCOMPARE(r.ok, kjorer);
        if (kjorer) {
            QVERIFY(r.rad.harRad());
            QCOMPARE(r.rad.verdi(QStringLiteral("Kode")).value_or(QStringLiteral("mangler")), kode);
            QCOMPARE(r.rad.verdi(QStringLiteral("FRITEKST")).value_or(QStringLiteral("mangler")), QString());
        } else {
            QVERIFY(!r.feil.isEmpty());
            QVERIFY(!r.rad.harRad());
            QVERIFY2(!logg.linjer.filter(QStringLiteral("*** Feil ved kjøring av sql: ")).isEmpty(),
                     qPrintable(logg.linjer.join('\n')));
        }
    }

    // A key that finds nothing runs and gives no row; the value is bound,
    // so a key is never read as SQL.
    void noekkelUtenRad_data() { TestDatabase::addEngineRows(); }
    void noekkelUtenRad()
    {
        TILTAK_TEST_DATABASE(t);
        const QString feil = lagKatalog(t.db(), QStringLiteral("FROM d_Ordning WHERE Id = <id>"), true);
        QVERIFY2(feil.isEmpty(), qPrintable(feil));
        const Flettekjoring::Resultat r = Flettekjoring::kjor(t.db(), FletteSql(t.db(), 90, 9999));
        QVERIFY2(r.ok, qPrintable(r.feil));
        QVERIFY(!r.rad.harRad());
    }

    // The field list of a data source: its fields only, by FletteNavn, with
    // the data source bound.
    void feltliste_data() { TestDatabase::addEngineRows(); }
    void feltliste()
    {
        TILTAK_TEST_DATABASE(t);
        const QString feil = lagKatalog(t.db(), QStringLiteral("FROM d_Ordning WHERE Id = <id>"), true);
        QVERIFY2(feil.isEmpty(), qPrintable(feil));
        const Flettesetning s = FletteFeltSql(90);
        QVERIFY(!s.sql.contains(QStringLiteral("90")));
        QCOMPARE(s.parametre.posisjonelle(), QVariantList{90});
        QSqlQuery q(t.db());
        QVERIFY(s.parametre.kjor(q, s.sql));
        QStringList navn;
        while (q.next())
            navn << q.value(QStringLiteral("FletteNavn")).toString();
        // The engine's own order of the names.
        QSqlQuery sortert(t.db());
        QVERIFY(sortert.exec(QStringLiteral("SELECT FletteNavn FROM s_FletteFelt WHERE Id IN (3, 5, 7) ORDER BY FletteNavn")));
        QStringList forventet;
        while (sortert.next())
            forventet << sortert.value(0).toString();
        QCOMPARE(navn, forventet);
    }
};

QTEST_MAIN(TstFletteSql)
#include "tst_flettesql.moc"
