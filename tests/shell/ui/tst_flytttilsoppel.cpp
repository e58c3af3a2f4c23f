/*
 * Checks FlyttTilSoppel, which marks the row loaded in a Datasett as moved to the recycle bin by
 * writing the columns Deleted, DeletedBy, DeletedDate, DeletedName and DeletedFrom. Each test
 * follows the same order: insert a row with plain SQL, take its Id, load it into the dataset with
 * hent, call FlyttTilSoppel, then read the table back directly. Skjermmiljo supplies the SQL
 * helpers and the captured error messages. The data rows repeat each case for every engine
 * TestDatabase offers.
 */
#include "support/skjermmiljo.h"

#include "shell/flytttilsoppel.h"

#include "database/datasettbeskrivelse.h"

#include "foundation/datasett.h"
#include "foundation/sqlvalue.h"

#include "support/loggfanger.h"

#include <QSqlQuery>
#include <QtTest>

namespace {

// Builds a dataset on d_Gruppe_Tilgang_Grupper, keyed on Id, over the test database's connection;
// with medSoppel false it lacks the recycle-bin columns, so the marking has nothing to write.
Datasett gruppesett(const Skjermmiljo &m, bool medSoppel = true)
{
    QList<Datasettkolonne> kolonner {{QStringLiteral("GruppeNavn"), QStringLiteral("Navn")}};
    if (medSoppel)
        kolonner << Soppel::soppelKolonner();
    const Datasettbeskrivelse beskrivelse(QStringLiteral("d_Gruppe_Tilgang_Grupper"), kolonner);
    return Datasett(m.db().connectionName(), beskrivelse.tabell(), QStringLiteral("Id"), beskrivelse.felter());
}

}

class TestFlyttTilSoppel : public QObject
{
    Q_OBJECT

private slots:
    // The five columns are written with their values bound, whatever the
    // name holds; the row is then not editing any more.
    void markererRaden_data()
    {
        // The engine column must come first, because every row supplies the engine before the
        // name.
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("navn");
        for (DbEngine e : TestDatabase::engines()) {
            QTest::newRow(TestDatabase::rowName("plain", e)) << e << QStringLiteral("Ledere");
            // The name holds a quote, a percent sign and a comment marker; it comes back unchanged
            // only if it is bound as a value and not pasted into the SQL text.
            QTest::newRow(TestDatabase::rowName("quote and percent", e)) << e << QStringLiteral("O'Neil 100%'; --");
        }
    }
    void markererRaden()
    {
        QFETCH(QString, navn);
        TILTAK_TEST_DATABASE(t);
        Skjermmiljo m(t);
        QVERIFY(m.kjor(QStringLiteral("INSERT INTO d_Gruppe_Tilgang_Grupper (GruppeNavn) VALUES (:n)"), {{":n", navn}}));
        // The highest Id is taken as the row just inserted.
        const int id = m.verdi(QStringLiteral("SELECT MAX(Id) FROM d_Gruppe_Tilgang_Grupper")).toInt();
        Datasett ds = gruppesett(m);
        QVERIFY(ds.hent(id));
        // A fixed date, 29 February 2024, is passed so DeletedDate can be compared exactly; the
        // other tests leave it out.
        const QDate dag(2024, 2, 29);
        // The arguments after the dataset are the name, where the row came from, who deleted it
        // and the date; they come back as DeletedName, DeletedFrom, DeletedBy and DeletedDate.
        QVERIFY(FlyttTilSoppel(ds, navn, QStringLiteral("Tilgangsstyring"), QStringLiteral("Ada Administrator"), dag));
        QVERIFY(!ds.redigeres());

        QSqlQuery q(t.db());
        QVERIFY(q.prepare(QStringLiteral("SELECT Deleted, DeletedBy, DeletedDate, DeletedName, DeletedFrom, GruppeNavn "
                                         "FROM d_Gruppe_Tilgang_Grupper WHERE Id = :id")));
        q.bindValue(QStringLiteral(":id"), id);
        QVERIFY(q.exec() && q.next());
        // The SqlValue helpers read the flag and the date the same way on every engine.
        QVERIFY(SqlValue::toLogical(q.value(0)));
        QCOMPARE(q.value(1).toString(), QStringLiteral("Ada Administrator"));
        QCOMPARE(SqlValue::toDate(q.value(2)), dag);
        QCOMPARE(q.value(3).toString(), navn);
        QCOMPARE(q.value(4).toString(), QStringLiteral("Tilgangsstyring"));
        // GruppeNavn still holds the original name, so marking the row does not touch its own
        // columns.
        QCOMPARE(q.value(5).toString(), navn);
        QVERIFY(m.meldinger().feil().isEmpty());
    }

    // A marking that cannot be written says "Får ikke slettet <navn>." and
    // leaves the row as it was, with an edit pending before kept.
    void feilLaRadenVaere_data() { TestDatabase::addEngineRows(); }
    void feilLaRadenVaere()
    {
        TILTAK_TEST_DATABASE(t);
        Skjermmiljo m(t);
        QVERIFY(m.kjor(QStringLiteral("INSERT INTO d_Gruppe_Tilgang_Grupper (GruppeNavn) VALUES ('Ledere')")));
        const int id = m.verdi(QStringLiteral("SELECT MAX(Id) FROM d_Gruppe_Tilgang_Grupper")).toInt();

        // Without the columns nothing is tried.
        Datasett uten = gruppesett(m, false);
        QVERIFY(uten.hent(id));
        QVERIFY(!FlyttTilSoppel(uten, QStringLiteral("Ledere"), QStringLiteral("Tilgangsstyring"), QStringLiteral("Ada")));
        // The message uses the name passed in, not any value read from the row.
        QCOMPARE(m.meldinger().feil(), QStringList({QStringLiteral("Får ikke slettet Ledere.")}));

        // The row went away before the marking: the write finds nothing.
        Datasett ds = gruppesett(m);
        QVERIFY(ds.hent(id));
        // An edit is left pending before the row goes, so the test can show that a failed marking
        // keeps it.
        QVERIFY(ds.settVerdi(QStringLiteral("GruppeNavn"), QStringLiteral("Ledere 2")));
        // The row is deleted behind the dataset's back, so the later write updates nothing and
        // reports failure.
        QVERIFY(m.kjor(QStringLiteral("DELETE FROM d_Gruppe_Tilgang_Grupper WHERE Id = :id"), {{":id", id}}));
        QVERIFY(!FlyttTilSoppel(ds, QStringLiteral("Ledere"), QStringLiteral("Tilgangsstyring"), QStringLiteral("Ada")));
        QCOMPARE(m.meldinger().feil().size(), 2);
        // The pending edit and its new GruppeNavn survive, and no recycle-bin value reached the
        // dataset.
        QVERIFY(ds.redigeres());
        QCOMPARE(ds.verdi(QStringLiteral("GruppeNavn")).toString(), QStringLiteral("Ledere 2"));
        QVERIFY(!ds.verdi(QStringLiteral("Deleted")).toBool());
        QVERIFY(ds.verdi(QStringLiteral("DeletedBy")).isNull());
    }
    // A name longer than its column (a diagnosis, a journal text) is cut to
    // the column's width, so the marking works on both engines; a failed
    // marking logs the table and the row, never the name.
    void langtNavnKuttesOgLoggesIkke_data() { TestDatabase::addEngineRows(); }
    void langtNavnKuttesOgLoggesIkke()
    {
        TILTAK_TEST_DATABASE(t);
        Skjermmiljo m(t);
        QVERIFY(m.kjor(QStringLiteral("INSERT INTO d_Gruppe_Tilgang_Grupper (GruppeNavn) VALUES ('Ledere')")));
        const int id = m.verdi(QStringLiteral("SELECT MAX(Id) FROM d_Gruppe_Tilgang_Grupper")).toInt();
        Datasett ds = gruppesett(m);
        // The width of DeletedName comes from the dataset's own field list; a positive width is
        // needed for the cut to be checked.
        const int bredde = ds.felter().at(ds.feltIndeks(QStringLiteral("DeletedName"))).bredde;
        QVERIFY(bredde > 0);
        // The name is 18 + 500 = 518 characters long, well past any column width.
        const QString diagnose = QStringLiteral("Hemmelig diagnose ") + QString(500, QLatin1Char('x'));

        // Loggfanger is created before the calls, so it collects every log line they write.
        Loggfanger logg;
        QVERIFY(ds.hent(id));
        // A 300-character DeletedFrom must not stop the write either.
        QVERIFY(FlyttTilSoppel(ds, diagnose, QString(300, QLatin1Char('s')), QStringLiteral("Ada")));
        // Only the first bredde characters of the name are stored.
        QCOMPARE(m.verdi(QStringLiteral("SELECT DeletedName FROM d_Gruppe_Tilgang_Grupper WHERE Id = :id"), {{":id", id}})
                     .toString(),
                 diagnose.left(bredde));

        QVERIFY(m.kjor(QStringLiteral("INSERT INTO d_Gruppe_Tilgang_Grupper (GruppeNavn) VALUES ('Andre')")));
        const int annen = m.verdi(QStringLiteral("SELECT MAX(Id) FROM d_Gruppe_Tilgang_Grupper")).toInt();
        // A second row is loaded and then removed underneath the dataset, so this marking fails
        // and writes to the log.
        QVERIFY(ds.hent(annen));
        QVERIFY(m.kjor(QStringLiteral("DELETE FROM d_Gruppe_Tilgang_Grupper WHERE Id = :id"), {{":id", annen}}));
        QVERIFY(!FlyttTilSoppel(ds, diagnose, QStringLiteral("Diagnoser"), QStringLiteral("Ada")));
        const QString alt = logg.linjer.join(QLatin1Char('\n'));
        // The log line names the row by Id and the table; the next check makes sure no part of the
        // name appears.
        QVERIFY2(alt.contains(QStringLiteral("Får ikke slettet rad ") + QString::number(annen)
                              + QStringLiteral(" i d_Gruppe_Tilgang_Grupper")),
                 qPrintable(alt));
        QVERIFY(!alt.contains(QStringLiteral("Hemmelig diagnose")));
    }
};

QTEST_MAIN(TestFlyttTilSoppel)
#include "tst_flytttilsoppel.moc"
