/*
 * Tests the postal-place lookup. FinnPoststed matches typed text against a small in-memory
 * register, either by code prefix or by place name, and reports an outcome together with the
 * display text and the candidate codes. A second test loads the register from an SQLite table
 * through Postregister::last. It checks that a failed load returns false with an error text and
 * leaves the list loaded before in place.
 */
#include "foundation/postregister.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

using Utfall = PoststedTreff::Utfall;
// Registering the enum as a metatype lets it be stored in a QTest data column and compared by
// QCOMPARE.
Q_DECLARE_METATYPE(PoststedTreff::Utfall)

class TestPostregister : public QObject
{
    Q_OBJECT

    static Postregister register_()
    {
        // Seven places, two of them sharing OSLO and three spelt with Å or Ø, so that both the
        // several-candidate path and the upper-casing of Norwegian letters are exercised.
        return Postregister({
            {QStringLiteral("0150"), QStringLiteral("OSLO"), QStringLiteral("0301")},
            {QStringLiteral("0151"), QStringLiteral("OSLO"), QStringLiteral("0301")},
            {QStringLiteral("5003"), QStringLiteral("BERGEN"), QStringLiteral("4601")},
            {QStringLiteral("6002"), QStringLiteral("ÅLESUND"), QStringLiteral("1507")},
            {QStringLiteral("8006"), QStringLiteral("BODØ"), QStringLiteral("1804")},
            {QStringLiteral("9990"), QStringLiteral("BÅTSFJORD"), QStringLiteral("5632")},
            {QStringLiteral("7010"), QStringLiteral("TRONDHEIM"), QStringLiteral("5001")},
        });
    }

private slots:
    void finn_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<Utfall>("utfall");
        QTest::addColumn<QString>("resultat");
        QTest::addColumn<QStringList>("kandidater");
        QTest::newRow("code") << QStringLiteral("5003") << Utfall::Funnet << QStringLiteral("5003 BERGEN")
                              << QStringList {QStringLiteral("5003")};
        // Surrounding spaces and a trailing place name are accepted once the code matches, and the
        // result text uses the register's upper-case spelling.
        QTest::newRow("code and place typed") << QStringLiteral(" 7010 Trondheim ") << Utfall::Funnet
                                              << QStringLiteral("7010 TRONDHEIM") << QStringList {QStringLiteral("7010")};
        // A prefix of digits that fits a single code is enough, since 99 matches only 9990.
        QTest::newRow("part of a code") << QStringLiteral("99") << Utfall::Funnet << QStringLiteral("9990 BÅTSFJORD")
                                        << QStringList {QStringLiteral("9990")};
        QTest::newRow("several codes") << QStringLiteral("015") << Utfall::FlereKandidater << QString()
                                       << QStringList {QStringLiteral("0150"), QStringLiteral("0151")};
        // A full four-digit code that is not in the register is still returned with the
        // placeholder text, while the three-digit 998 below matches nothing and gives Ingenting
        // with no text.
        QTest::newRow("unknown code") << QStringLiteral("9999") << Utfall::UkjentKode
                                      << QStringLiteral("9999 <Ukjent>") << QStringList();
        QTest::newRow("short unknown code") << QStringLiteral("998") << Utfall::Ingenting << QString() << QStringList();
        QTest::newRow("place") << QStringLiteral("bergen") << Utfall::Funnet << QStringLiteral("5003 BERGEN")
                               << QStringList {QStringLiteral("5003")};
        // Only the first four letters take part, so Bergenhus is cut to Berg, which BERGEN
        // contains.
        QTest::newRow("first four letters only") << QStringLiteral("Bergenhus") << Utfall::Funnet
                                                 << QStringLiteral("5003 BERGEN") << QStringList {QStringLiteral("5003")};
        QTest::newRow("place in several codes") << QStringLiteral("Oslo") << Utfall::FlereKandidater << QString()
                                                << QStringList {QStringLiteral("0150"), QStringLiteral("0151")};
        QTest::newRow("å upper-cased") << QStringLiteral("ålesund") << Utfall::Funnet
                                       << QStringLiteral("6002 ÅLESUND") << QStringList {QStringLiteral("6002")};
        QTest::newRow("ø upper-cased") << QStringLiteral("bodø") << Utfall::Funnet << QStringLiteral("8006 BODØ")
                                       << QStringList {QStringLiteral("8006")};
        QTest::newRow("inside the name") << QStringLiteral("tsfj") << Utfall::Funnet
                                         << QStringLiteral("9990 BÅTSFJORD") << QStringList {QStringLiteral("9990")};
        // Four letters found in no name give Ingenting, as do text with an apostrophe and text
        // that is only spaces.
        QTest::newRow("four letters, no place") << QStringLiteral("Xyzq") << Utfall::Ingenting << QString()
                                                << QStringList();
        QTest::newRow("apostrophe") << QStringLiteral("O'Br") << Utfall::Ingenting << QString() << QStringList();
        QTest::newRow("blank") << QStringLiteral("   ") << Utfall::Ingenting << QString() << QStringList();
    }
    void finn()
    {
        QFETCH(QString, tekst);
        QFETCH(Utfall, utfall);
        QFETCH(QString, resultat);
        QFETCH(QStringList, kandidater);
        const PoststedTreff treff = FinnPoststed(register_(), tekst);
        QCOMPARE(treff.utfall, utfall);
        QCOMPARE(treff.tekst, resultat);
        // postNr() is expected to be the first four characters of the result text, which is empty
        // for every outcome without a result text.
        QCOMPARE(treff.postNr(), resultat.left(4));
        QStringList koder;
        // Candidates are compared by code and in order, so the register's order of 0150 before
        // 0151 matters.
        for (const Poststed &p : treff.kandidater)
            koder << p.PostNr;
        QCOMPARE(koder, kandidater);
    }

    void loadsFromTableAndKeepsOldListOnFailure()
    {
        const QString navn = QStringLiteral("post");
        {
            // A named connection keeps this database apart from the default one, and the inner
            // scope destroys every QSqlDatabase and QSqlQuery before removeDatabase, which Qt
            // warns about if the connection is still in use.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), navn);
            db.setDatabaseName(QStringLiteral(":memory:"));
            QVERIFY(db.open());
            Postregister reg;
            QString feil;
            // Loading before the table exists fails and fills the error text.
            QVERIFY(!reg.last(db, &feil));
            QVERIFY(!feil.isEmpty());

            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("CREATE TABLE s_Poststed (PostNr VARCHAR(4), Poststed VARCHAR(40), KommuneNr VARCHAR(4))")));
            QVERIFY(q.prepare(QStringLiteral("INSERT INTO s_Poststed VALUES (?, ?, ?)")));
            // The rows go in as 8006 and then 0150, yet the first loaded place is 0150, so the
            // loaded list comes back ordered by postal code rather than by insertion.
            for (const auto &[nr, sted] : {std::pair {"8006", "BODØ"}, std::pair {"0150", "OSLO"}}) {
                q.addBindValue(QString::fromUtf8(nr));
                q.addBindValue(QString::fromUtf8(sted));
                q.addBindValue(QStringLiteral("0301"));
                QVERIFY(q.exec());
            }
            QVERIFY(reg.last(db, &feil));
            QCOMPARE(reg.steder().size(), 2);
            QCOMPARE(reg.steder().front().PostNr, QStringLiteral("0150"));
            // The register's own finn upper-cases Bodø and finds the row that was just loaded.
            QCOMPARE(reg.finn(QStringLiteral("Bodø")).tekst, QStringLiteral("8006 BODØ"));

            QVERIFY(q.exec(QStringLiteral("DROP TABLE s_Poststed")));
            // With the table dropped the load fails again, but the two places loaded before are
            // still there.
            QVERIFY(!reg.last(db, &feil));
            QCOMPARE(reg.steder().size(), 2);
        }
        QSqlDatabase::removeDatabase(navn);
    }
};

QTEST_GUILESS_MAIN(TestPostregister)
#include "tst_postregister.moc"
