/*
 * Tests the style-set register and the loader LastStilsett on each database engine that
 * TestDatabase offers. The helpers in the anonymous namespace read and write d_Systemstiler with
 * plain SQL and bypass the register. A test can therefore set up any row it needs, and afterwards
 * check that a load left the stored text exactly as it was. Each slot gets its own fresh database
 * from TILTAK_TEST_DATABASE, and the _data slots repeat every case once per engine.
 */
#include "support/testdatabase.h"

#include "setup/stilsettregister.h"

#include "foundation/laststilsett.h"
#include "foundation/standardstilark.h"
#include "foundation/stilark.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {

// Inserts a row with Systemstil 0 and returns the new Id that RETURNING gives. On any failure it
// logs the error and returns 0, which the callers catch with id > 0.
int leggTil(const QSqlDatabase &db, const QString &navn, const QString &stilverdi)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO d_Systemstiler (Stilnavn, Stilverdi, Systemstil) VALUES (?, ?, 0) RETURNING Id"));
    q.addBindValue(navn);
    q.addBindValue(stilverdi);
    if (!q.exec() || !q.next()) {
        qWarning() << q.lastError().text();
        return 0;
    }
    return q.value(0).toInt();
}

// Returns the stored text of row id, or a null QVariant when the query fails or no row has that
// Id. Comparing the value before and after a load shows whether the load rewrote the row.
QVariant stilverdi(const QSqlDatabase &db, int id)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT Stilverdi FROM d_Systemstiler WHERE Id = ?"));
    q.addBindValue(id);
    return q.exec() && q.next() ? q.value(0) : QVariant();
}

// Returns -1 when the query fails, so a broken query can never match an expected count.
int antall(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    return q.exec(QStringLiteral("SELECT COUNT(*) FROM d_Systemstiler")) && q.next() ? q.value(0).toInt() : -1;
}

}

class TestStilsettregister : public QObject
{
    Q_OBJECT

private slots:
    // A new database has the set "Standard", holding the program's own
    // sheet, as the company's set; LastStilsett loads it.
    void nyDatabase_data() { TestDatabase::addEngineRows(); }
    void nyDatabase()
    {
        TILTAK_TEST_DATABASE(t);
        const QSqlDatabase db = t.db();
        // A fresh database must already hold the company's set, with no setup by the test.
        const int id = Stilsettregister::bedriftensStilsett(db);
        QVERIFY(id > 0);
        Stilsamling samling;
        const Stilsettlasting r = LastStilsett(db, id, samling);
        QCOMPARE(r.utfall, Stilsettlasting::Utfall::Lastet);
        // The name is trimmed so that padding in the stored name does not fail the comparison.
        QCOMPARE(r.stilnavn.trimmed(), QStringLiteral("Standard"));
        QCOMPARE(samling.stiler(), Standardstilark::samling().stiler());
    }

    // What LastStilsett makes of each kind of row. The stored text is never
    // changed, not even when it cannot be read.
    void last_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<bool>("finnes");
        QTest::addColumn<int>("utfall");
        QTest::addColumn<QStringList>("stiler");
        // These are the names of the program's own sheet, in order. The unreadable row and the
        // missing row expect the collection to end up with exactly these names.
        const QStringList standard = [] {
            QStringList n;
            const Stilsamling samling = Standardstilark::samling();
            for (const Avsnittsstil &s : samling.stiler())
                n << s.navn;
            return n;
        }();
        // tekst is what gets stored, finnes says whether a row is inserted at all, utfall is the
        // expected outcome and stiler holds the expected style names after the load.
        struct Rad { const char *navn; QString tekst; bool finnes; Stilsettlasting::Utfall utfall; QStringList stiler; };
        const QList<Rad> rader = {
            {"eget ark", QStringLiteral("vtstil 1\nvtNormal { storrelse: 9 }\nvtEgen { fet }\n"), true,
             Stilsettlasting::Utfall::Lastet, {"vtNormal", "vtEgen"}},
            {"tomt sett", QString(), true, Stilsettlasting::Utfall::Tomt, {}},
            {"ulesbart", QStringLiteral("{\\rtf1\\ansi\\deff0 {\\stylesheet{\\s0 vtNormal;}}}\r\n\t\xC3\xA6"), true,
             Stilsettlasting::Utfall::Ulesbart, standard},
            {"finnes ikke", QString(), false, Stilsettlasting::Utfall::IngenSett, standard},
        };
        // Every case runs once for each engine, with the engine in the row name, so a failure
        // points at one engine.
        for (DbEngine e : TestDatabase::engines())
            for (const Rad &r : rader)
                QTest::newRow(TestDatabase::rowName(QString::fromLatin1(r.navn), e))
                    << e << r.tekst << r.finnes << int(r.utfall) << r.stiler;
    }
    void last()
    {
        QFETCH(QString, tekst);
        QFETCH(bool, finnes);
        QFETCH(int, utfall);
        QFETCH(QStringList, stiler);
        TILTAK_TEST_DATABASE(t);
        const QSqlDatabase db = t.db();
        // Without a row, 9999 serves as an Id that the fresh database is expected not to hold,
        // which gives the IngenSett case.
        const int id = finnes ? leggTil(db, QStringLiteral("Prøve"), tekst) : 9999;
        QVERIFY(id > 0);
        const QVariant lagret = stilverdi(db, id);

        // The collection starts with only the first standard style. That way a load that replaces
        // it (Lastet, or Tomt with nothing left) can be told apart from one that falls back to the
        // full standard sheet.
        Stilsamling samling(Standardstilark::samling().stiler().mid(0, 1));
        const Stilsettlasting r = LastStilsett(db, id, samling);
        QCOMPARE(int(r.utfall), utfall);
        QStringList navn;
        for (const Avsnittsstil &s : samling.stiler())
            navn << s.navn;
        QCOMPARE(navn, stiler);
        // A message is expected exactly when the text is unreadable; every other outcome leaves
        // melding empty.
        QCOMPARE(r.melding.isEmpty(), r.utfall != Stilsettlasting::Utfall::Ulesbart);
        // The load must not rewrite the row, whatever the outcome.
        QCOMPARE(stilverdi(db, id), lagret);
        // This also compares the text against what was inserted, so the stored value kept the \r\n
        // and the non-ASCII bytes unchanged.
        if (finnes)
            QCOMPARE(stilverdi(db, id).toString().toUtf8(), tekst.toUtf8());
    }

    // "Nytt stilsett" and "Slett stilsett": the company's set stays.
    void nyttOgSlett_data() { TestDatabase::addEngineRows(); }
    void nyttOgSlett()
    {
        TILTAK_TEST_DATABASE(t);
        const QSqlDatabase db = t.db();
        QString feil;
        // A new set starts with empty text. The count of 2 means the fresh database held only the
        // company's set before this insert.
        const int nytt = Stilsettregister::nytt(db, &feil);
        QVERIFY2(nytt > 0, qPrintable(feil));
        QCOMPARE(stilverdi(db, nytt).toString(), QString());
        QCOMPARE(antall(db), 2);

        const int bedriftens = Stilsettregister::bedriftensStilsett(db);
        // The company's set is refused as in use and the count stays the same.
        QCOMPARE(Stilsettregister::slett(db, bedriftens, &feil), Stilsettregister::Sletting::IBruk);
        QCOMPARE(antall(db), 2);
        QCOMPARE(Stilsettregister::slett(db, nytt, &feil), Stilsettregister::Sletting::Slettet);
        QCOMPARE(antall(db), 1);
        // A second delete of the same Id reports Mangler instead of failing.
        QCOMPARE(Stilsettregister::slett(db, nytt, &feil), Stilsettregister::Sletting::Mangler);

        // The list shows what is left, in the order made.
        QSqlQuery q(db);
        // grunnSql carries a <hvor> placeholder. Replacing it with nothing gives the unfiltered
        // list, in which only the company's set should be left.
        QVERIFY2(q.exec(QString(Stilsettregister::grunnSql()).replace(QStringLiteral("<hvor>"), QString())),
                 qPrintable(q.lastError().text()));
        QVERIFY(q.next());
        QCOMPARE(q.value(QStringLiteral("Id")).toInt(), bedriftens);
        QVERIFY(!q.next());
    }
};

QTEST_MAIN(TestStilsettregister)
#include "tst_stilsettregister.moc"
