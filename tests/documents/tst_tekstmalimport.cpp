// Importing system templates as own text templates: which copies are
// asked about, overwritten or left alone, "Alle" for the rest of a run,
// and a failure that ends the run with the templates before it kept.
#include "documents/tekstmalimport.h"
#include "foundation/sqlvalue.h"
#include "support/sqlskript.h"
#include "support/testdatabase.h"

#include <QSqlQuery>
#include <QtTest>

namespace {

// An own copy: its system template, name, whether the list shows it, and
// whether it lies in the recycle bin.
struct Kopi
{
    int systemMalId;
    QString navn;
    bool synlig = true;
    bool slettet = false;
};

}

Q_DECLARE_METATYPE(QList<Kopi>)

class TestTekstmalimport : public QObject
{
    Q_OBJECT

private slots:
    void import_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QList<Kopi>>("kopier");
        QTest::addColumn<QList<int>>("ider");
        QTest::addColumn<QStringList>("svar");           // "Ja", "Nei" or "Alle", one per question
        QTest::addColumn<QStringList>("sporsmal");       // the questions asked
        QTest::addColumn<QStringList>("etter");          // own rows after: "<system>:<name>[:slettet]" by Id
        QTest::addColumn<bool>("ok");
        for (DbEngine e : TestDatabase::engines()) {
            QTest::newRow(TestDatabase::rowName("first import", e)) << e
                << QList<Kopi>() << QList<int> {101} << QStringList() << QStringList()
                << QStringList {"101:Innkalling"} << true;
            QTest::newRow(TestDatabase::rowName("second import, yes", e)) << e
                << QList<Kopi> {{101, "Min innkalling"}} << QList<int> {101} << QStringList {"Ja"}
                << QStringList {"Overskrive eksisterende mal (Min innkalling)?"} << QStringList {"101:Innkalling"} << true;
            QTest::newRow(TestDatabase::rowName("second import, no", e)) << e
                << QList<Kopi> {{101, "Min innkalling"}} << QList<int> {101} << QStringList {"Nei"}
                << QStringList {"Overskrive eksisterende mal (Min innkalling)?"} << QStringList {"101:Min innkalling"} << true;
            // Three selected, the last first: "Alle" at the first question
            // overwrites the others without asking.
            QTest::newRow(TestDatabase::rowName("all", e)) << e
                << QList<Kopi> {{101, "A"}, {102, "B"}, {103, "C"}} << QList<int> {103, 102, 101} << QStringList {"Alle"}
                << QStringList {"Overskrive eksisterende mal (C)?"}
                << QStringList {"101:Innkalling", "102:Bekreftelse", "103:Skjema"} << true;
            // A copy the list does not show is not found: a new copy beside it.
            QTest::newRow(TestDatabase::rowName("filtered copy", e)) << e
                << QList<Kopi> {{101, "Skjult", false}} << QList<int> {101} << QStringList() << QStringList()
                << QStringList {"101:Skjult", "101:Innkalling"} << true;
            // Every copy outside the recycle bin is named and overwritten,
            // the hidden one too; the deleted copy is left as it was.
            QTest::newRow(TestDatabase::rowName("deleted copy left alone", e)) << e
                << QList<Kopi> {{101, "Vist"}, {101, "Skjult", false}, {101, "Slettet", false, true}} << QList<int> {101}
                << QStringList {"Ja"} << QStringList {"Overskrive eksisterende mal (Vist, Skjult)?"}
                << QStringList {"101:Innkalling", "101:Innkalling", "101:Slettet:slettet"} << true;
            // 999 does not exist: the run ends there, 101 stays imported and
            // 102 is never reached.
            QTest::newRow(TestDatabase::rowName("failure midway", e)) << e
                << QList<Kopi>() << QList<int> {101, 999, 102} << QStringList() << QStringList()
                << QStringList {"101:Innkalling"} << false;
        }
    }

    void import()
    {
        QFETCH(QList<Kopi>, kopier);
        QFETCH(QList<int>, ider);
        QFETCH(QStringList, svar);
        QFETCH(QStringList, sporsmal);
        QFETCH(QStringList, etter);
        QFETCH(bool, ok);
        TILTAK_TEST_DATABASE(t);
        const QVariant ja = SqlValue::logical(true);
        const QVariant nei = SqlValue::logical(false);
        SqlSkript kjor(t.db());
        const QString system = QStringLiteral("INSERT INTO s_MalInnhold (Id, Navn, Innhold, FletteDataId, OrdningId, "
                                              "MalTemaId, Datert, Versjon, Laasing) VALUES (?, ?, ?, ?, ?, 2, ?, ?, ?)");
        const QVariant datert = SqlValue::timestamp(QDateTime(QDate(2026, 12, 1), QTime(8, 30)));
        kjor(system, {101, "Innkalling", QByteArray("tekst 101"), 2, -1, datert, "1.0", 1});
        kjor(system, {102, "Bekreftelse", QByteArray("tekst 102"), 1, 7, datert, "1.1", 2});
        kjor(system, {103, "Skjema", QByteArray("tekst 103"), 1, -1, datert, "2.0", 2});
        QList<Tekstmalimport::Egenmal> synlige;
        for (const Kopi &k : kopier) {
            QSqlQuery q(t.db());
            q.prepare(QStringLiteral("INSERT INTO d_MalInnhold (Navn, Innhold, FletteDataId, OrdningId, Aktiv, Laasing, "
                                     "SystemMalId, Deleted) VALUES (?, ?, 5, 3, ?, 0, ?, ?) RETURNING Id"));
            for (const QVariant &v : QVariantList {k.navn, QByteArray("egen"), nei, k.systemMalId, k.slettet ? ja : nei})
                q.addBindValue(v);
            QVERIFY2(q.exec() && q.next(), qPrintable(q.lastError().text()));
            if (k.synlig)
                synlige.append({q.value(0).toInt(), k.systemMalId});
        }
        QVERIFY2(kjor.feil().isEmpty(), qPrintable(kjor.feil()));

        QStringList stilt;
        Tekstmalimport import(t.db(), [&](const QString &tekst) {
            stilt << tekst;
            const QString s = svar.value(stilt.size() - 1, QStringLiteral("Nei"));
            return s == QLatin1String("Ja") ? Tekstmalimport::Svar::Ja
                 : s == QLatin1String("Alle") ? Tekstmalimport::Svar::Alle : Tekstmalimport::Svar::Nei;
        });
        const Tekstmalimport::Resultat r = import.importer(ider, synlige);
        QCOMPARE(r.ok, ok);
        QCOMPARE(stilt, sporsmal);

        QStringList rader;
        QSqlQuery q(t.db());
        QVERIFY(q.exec(QStringLiteral("SELECT SystemMalId, Navn, Deleted, Aktiv, Innhold, FletteDataId, OrdningId, "
                                      "Laasing, SystemMalVersjon, SystemMalDatert FROM d_MalInnhold ORDER BY Id")));
        while (q.next()) {
            const bool slettet = SqlValue::toLogical(q.value(2));
            rader << q.value(0).toString() + QLatin1Char(':') + q.value(1).toString().trimmed()
                    + (slettet ? QStringLiteral(":slettet") : QString());
            // A row written from its system template carries all of it.
            if (q.value(4).toByteArray().startsWith("tekst")) {
                const int id = q.value(0).toInt();
                QCOMPARE(q.value(4).toByteArray(), QByteArray("tekst ") + QByteArray::number(id));
                QVERIFY(SqlValue::toLogical(q.value(3)));
                QCOMPARE(q.value(5).toInt(), id == 101 ? 2 : 1);
                QCOMPARE(q.value(6).toInt(), id == 102 ? 7 : -1);
                QCOMPARE(q.value(7).toInt(), id == 101 ? 1 : 2);
                QVERIFY(!q.value(8).toString().isEmpty());
                QCOMPARE(SqlValue::toTimestamp(q.value(9)), QDateTime(QDate(2026, 12, 1), QTime(8, 30)));
            } else {
                QCOMPARE(q.value(4).toByteArray(), QByteArray("egen"));
                QVERIFY(!SqlValue::toLogical(q.value(3)));
            }
        }
        QCOMPARE(rader, etter);
    }
};

QTEST_MAIN(TestTekstmalimport)
#include "tst_tekstmalimport.moc"
