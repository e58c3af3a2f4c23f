/*
 * Tests Bokmerker's add, read, remove and button-text functions against a SkisseDatabase. init
 * creates the database and a fresh d_Bokmerker table before each test function, and cleanup
 * deletes it afterwards. Names and codes full of quotes and SQL fragments check that the values
 * are stored and matched literally.
 */
#include "support/skissedatabase.h"

#include "shell/bokmerker.h"

#include <QtTest>

namespace {

QStringList koder(const QList<Bokmerke> &liste)
{
    QStringList k;
    for (const Bokmerke &b : liste)
        k << b.Kode;
    return k;
}

}

class TestBokmerker : public QObject
{
    Q_OBJECT

private:
    SkisseDatabase *m_t = nullptr;

private slots:
    void init()
    {
        // Each test function gets its own database, so the rows from one test never reach another.
        m_t = new SkisseDatabase;
        QVERIFY(m_t->kjor({"CREATE TABLE d_Bokmerker (Id INTEGER PRIMARY KEY AUTOINCREMENT, BrukerId INTEGER, "
                           "Navn VARCHAR(100), Kode VARCHAR(100))"}));
    }
    void cleanup()
    {
        delete m_t;
        m_t = nullptr;
    }

    void leggTilLesOgFjern()
    {
        const QSqlDatabase db = m_t->db();
        QVERIFY(Bokmerker::leggTil(db, 1, {0, "SDT:Id=5", "Per O'Brien"}));
        QVERIFY(Bokmerker::leggTil(db, 2, {0, "SDT:Id=5", "Per (annen bruker)"}));
        // The quotes and the SQL fragment must come back unchanged in the read below.
        QVERIFY(Bokmerker::leggTil(db, 1, {0, "SKO:Id=7", "Firma \"AS\"; DROP TABLE d_Bokmerker"}));
        // The same code again: the user keeps one bookmark.
        QVERIFY(Bokmerker::leggTil(db, 1, {0, "SDT:Id=5", "Nytt navn"}));

        std::optional<QList<Bokmerke>> b1 = Bokmerker::les(db, 1);
        QVERIFY(b1);
        QCOMPARE(koder(*b1), QStringList({"SDT:Id=5", "SKO:Id=7"}));
        QCOMPARE(b1->at(0).Navn, QStringLiteral("Per O'Brien"));
        QCOMPARE(b1->at(1).Navn, QStringLiteral("Firma \"AS\"; DROP TABLE d_Bokmerker"));

        // Removing is per user.
        QVERIFY(Bokmerker::fjern(db, 1, "SDT:Id=5"));
        QCOMPARE(koder(*Bokmerker::les(db, 1)), QStringList({"SKO:Id=7"}));
        QCOMPARE(koder(*Bokmerker::les(db, 2)), QStringList({"SDT:Id=5"}));
        // A code written to match everything matches nothing.
        QVERIFY(Bokmerker::fjern(db, 2, "' OR '1'='1"));
        QCOMPARE(koder(*Bokmerker::les(db, 2)), QStringList({"SDT:Id=5"}));
    }

    void langTittelKortesTilKolonnebredden()
    {
        QVERIFY(Bokmerker::leggTil(m_t->db(), 1, {0, "SDT:Id=1", QString(150, QLatin1Char('x'))}));
        // A 150-character title is stored cut to 100, the width of the Navn column.
        QCOMPARE(Bokmerker::les(m_t->db(), 1)->at(0).Navn.size(), 100);
    }

    void databasefeil()
    {
        // Without the table, les returns an empty optional and leggTil returns false.
        QVERIFY(m_t->kjor({"DROP TABLE d_Bokmerker"}));
        QVERIFY(!Bokmerker::les(m_t->db(), 1));
        QVERIFY(!Bokmerker::leggTil(m_t->db(), 1, {0, "SDT:Id=1", "x"}));
    }

    void knappetekst_data()
    {
        QTest::addColumn<int>("lengde");
        QTest::addColumn<QString>("forventet");
        const QString tittel = QStringLiteral("abcdefghijklmnopqrstuvwxyzæøåABCDEFG");
        QTest::newRow("short") << 5 << "abcde";
        QTest::newRow("30 whole") << 30 << tittel.left(30);
        // Titles up to 30 characters stay whole; a longer one becomes its first 20 characters plus
        // "...".
        QTest::newRow("31 cut") << 31 << tittel.left(20) + "...";
    }

    void knappetekst()
    {
        QFETCH(int, lengde);
        const QString tittel = QStringLiteral("abcdefghijklmnopqrstuvwxyzæøåABCDEFG").left(lengde);
        QTEST(Bokmerker::knappetekst(tittel), "forventet");
    }
};

QTEST_GUILESS_MAIN(TestBokmerker)
#include "tst_bokmerker.moc"
