// The template editors' field list and what a row of it inserts; the
// text-template list's filters.
#include "documents/feltredigering.h"
#include "documents/malfelter.h"
#include "documents/tekstmalfilter.h"
#include "foundation/filtertekst.h"
#include "foundation/sqlbetingelse.h"
#include "foundation/sqlparametre.h"
#include "foundation/sqlvalue.h"
#include "foundation/standardstilark.h"
#include "foundation/stilsamling.h"
#include "support/sqlskript.h"
#include "support/testdatabase.h"

#include <QSqlQuery>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

// Tests how Malfelter turns catalogue rows into fields, inserts one and reads a data source's
// list, and tests Tekstmalfilter's own-template filter and its choice of default template set.
class TestMalfelter : public QObject
{
    Q_OBJECT

private slots:
    // Each row holds a FletteNavn and size from the catalogue, then the expected field name,
    // display text and length limit.
    void flettefelt_data()
    {
        QTest::addColumn<QString>("flettenavn");
        QTest::addColumn<int>("storrelse");
        QTest::addColumn<QString>("navn");
        QTest::addColumn<QString>("visning");
        QTest::addColumn<int>("grense");
        // Fritekst and InnloggetBruker map to the special names FRITEKST and BRUKER with fixed
        // display texts, and their size is dropped (limit 0); other names keep both their name and
        // their size.
        QTest::newRow("Fritekst") << "Fritekst" << 40 << "FRITEKST" << "..." << 0;
        QTest::newRow("FRITEKST") << "FRITEKST" << 0 << "FRITEKST" << "..." << 0;
        QTest::newRow("InnloggetBruker") << "InnloggetBruker" << 30 << "BRUKER" << "Innlogget bruker" << 0;
        QTest::newRow("BRUKER") << "BRUKER" << 0 << "BRUKER" << "Innlogget bruker" << 0;
        QTest::newRow("other, sized") << "Fornavn" << 12 << "Fornavn" << "Fornavn" << 12;
        QTest::newRow("other, unsized") << "Adresse" << 0 << "Adresse" << "Adresse" << 0;
    }
    void flettefelt()
    {
        QFETCH(QString, flettenavn);
        QFETCH(int, storrelse);
        QFETCH(QString, navn);
        QFETCH(QString, visning);
        QFETCH(int, grense);
        const Flettefelt f = Malfelter::flettefelt({flettenavn, QStringLiteral("beskrivelse"), storrelse});
        QCOMPARE(f.navn, navn);
        QCOMPARE(f.visningstekst, visning);
        QCOMPARE(f.grense, grense);
    }

    // A field inserted from a row with size 12 stands at the caret in the
    // style "vtFlettefelt", and when the form is filled in (protected) it
    // takes twelve characters and refuses the thirteenth.
    void settInnMedStilOgGrense()
    {
        QTextDocument d;
        QTextCursor c(&d);
        // "Til " is four characters long, so the field is expected to start at position 4.
        c.insertText(QStringLiteral("Til "));
        const Stilsamling stiler = Standardstilark::samling();
        const Flettefelt f = Malfelter::settInn(c, {QStringLiteral("Fornavn"), {}, 12}, stiler);
        const QList<Feltforekomst> felt = Flettefelter::finn(d);
        QCOMPARE(felt.size(), 1);
        QCOMPARE(felt.first().felt.id, f.id);
        QCOMPARE(felt.first().start, 4);
        // The document has a single block, which must carry the field style after insertion.
        QCOMPARE(Stilsamling::stilnavn(d.begin()), Malfelter::Feltstil);
        int etter = 0;
        // Writing twelve characters into the protected field fills exactly its limit; etter is an
        // out value that the call writes.
        QVERIFY(Feltredigering::skriv(d, felt.first().start, felt.first().slutt, QStringLiteral("Abcdefghijkl"), true, &etter));
        const Feltforekomst fylt = Flettefelter::finn(d).first();
        QCOMPARE(fylt.verdi, QStringLiteral("Abcdefghijkl"));
        // Once the limit is reached, one more key at the field's end is refused.
        QVERIFY(!Feltredigering::tastTillatt(d, fylt.slutt, fylt.slutt, QStringLiteral("m"), true));
    }

    // The list of a data source follows the catalogue, by FletteNavn; a data
    // source without fields (or none) gives the empty list.
    void hent_data() { TestDatabase::addEngineRows(); }
    void hent()
    {
        TILTAK_TEST_DATABASE(t);
        SqlSkript kjor(t.db());
        // Data source 40 has no theme link, so it has no fields even though theme 40 exists; data
        // source and theme ids are separate.
        kjor("INSERT INTO s_FletteData (Id, Navn, SqlTekst) VALUES (40, 'Uten felt', 'FROM d_Bedrift')");
        kjor("INSERT INTO s_FletteTema (Id, Navn) VALUES (40, 'Test')");
        kjor("INSERT INTO s_FletteData (Id, Navn, SqlTekst) VALUES (41, 'Test', 'FROM d_Bedrift')");
        kjor("INSERT INTO s_FletteDataTema (FletteDataId, FletteTemaId) VALUES (41, 40)");
        // Zeta is inserted before Alfa, so an Alfa-first result shows that the list is sorted by
        // name, not by insert order.
        kjor("INSERT INTO s_FletteFelt (Id, FletteNavn, TemaId, Beskrivelse, Felt, Feltstorrelse) "
             "VALUES (400, 'Zeta', 40, 'Siste', 'Navn', 12)");
        kjor("INSERT INTO s_FletteFelt (Id, FletteNavn, TemaId, Beskrivelse, Felt, Feltstorrelse) "
             "VALUES (401, 'Alfa', 40, 'Første', 'Navn', NULL)");
        QVERIFY2(kjor.feil().isEmpty(), qPrintable(kjor.feil()));
        QString feil;
        const QList<Malfelt> felt = Malfelter::hent(t.db(), 41, &feil);
        QVERIFY2(feil.isEmpty(), qPrintable(feil));
        QCOMPARE(felt.size(), 2);
        QCOMPARE(felt.at(0).flettenavn, QStringLiteral("Alfa"));
        QCOMPARE(felt.at(0).feltstorrelse, 0);
        QCOMPARE(felt.at(1).flettenavn, QStringLiteral("Zeta"));
        QCOMPARE(felt.at(1).beskrivelse, QStringLiteral("Siste"));
        QCOMPARE(felt.at(1).feltstorrelse, 12);
        QVERIFY(Malfelter::hent(t.db(), 40).isEmpty());
        // Id 0 matches no data source and gives an empty list.
        QVERIFY(Malfelter::hent(t.db(), 0).isEmpty());
    }

    // The own list's filter: the recycle bin never shows, "Vis bare aktive"
    // and the scheme narrow it; the search box's text (apostrophe and "%"
    // as themselves) is bound like every value.
    void egneMaler_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<bool>("bareAktive");
        QTest::addColumn<int>("ordning");
        QTest::addColumn<QString>("sok");
        QTest::addColumn<QStringList>("navn");
        for (DbEngine e : TestDatabase::engines()) {
            // Ordning -2 gives every scheme, -1 gives only common templates (OrdningId -1), and
            // another value gives that scheme only.
            QTest::newRow(TestDatabase::rowName("all", e)) << e << false << -2 << QString()
                << QStringList {"Felles brev", "Inaktiv", "O'Brien 50%", "Obrien 500"};
            QTest::newRow(TestDatabase::rowName("common", e)) << e << false << -1 << QString()
                << QStringList {"Felles brev", "Inaktiv"};
            QTest::newRow(TestDatabase::rowName("scheme", e)) << e << false << 7 << QString()
                << QStringList {"O'Brien 50%", "Obrien 500"};
            QTest::newRow(TestDatabase::rowName("active common", e)) << e << true << -1 << QString()
                << QStringList {"Felles brev"};
            QTest::newRow(TestDatabase::rowName("apostrophe", e)) << e << false << -2 << QStringLiteral("o'b")
                << QStringList {"O'Brien 50%"};
            QTest::newRow(TestDatabase::rowName("percent", e)) << e << false << -2 << QStringLiteral("50%")
                << QStringList {"O'Brien 50%"};
            // A text that would widen the condition if spliced into SQL matches no name, since it
            // is bound as a value.
            QTest::newRow(TestDatabase::rowName("quote and or", e)) << e << false << -2 << QStringLiteral("' OR '1'='1")
                << QStringList {};
        }
    }
    void egneMaler()
    {
        QFETCH(bool, bareAktive);
        QFETCH(int, ordning);
        QFETCH(QString, sok);
        QFETCH(QStringList, navn);
        TILTAK_TEST_DATABASE(t);
        SqlSkript kjor(t.db());
        // Deleted true puts a template in the recycle bin; "Obrien 500" has Deleted NULL and is
        // still expected in the lists, so NULL counts as not deleted.
        const QString sett = QStringLiteral("INSERT INTO d_MalInnhold (Navn, OrdningId, Aktiv, Deleted) VALUES (?, ?, ?, ?)");
        const QVariant ja = SqlValue::logical(true);
        const QVariant nei = SqlValue::logical(false);
        kjor(sett, {"O'Brien 50%", 7, ja, nei});
        kjor(sett, {"Obrien 500", 7, ja, QVariant()});
        kjor(sett, {"Felles brev", -1, ja, nei});
        kjor(sett, {"Inaktiv", -1, nei, nei});
        // This template is in the recycle bin and appears in no row's expected names.
        kjor(sett, {"Slettet", -1, ja, ja});
        QVERIFY2(kjor.feil().isEmpty(), qPrintable(kjor.feil()));
        SqlBetingelse b;
        Tekstmalfilter::egne(b, bareAktive, ordning);
        // leggTilSok adds the search box's text as a search over Navn to the same condition.
        b.leggTilSok({QStringLiteral("Navn")}, sok);
        QSqlQuery q(t.db());
        // ErstattHvor puts the built condition into egneSql's text, and b.verdier() gives the
        // values bound to it.
        QVERIFY(SqlParametre(b.verdier()).kjor(q, Filtertekst::ErstattHvor(Tekstmalfilter::egneSql(), b.hvor())));
        QStringList funnet;
        while (q.next())
            funnet << q.value(QStringLiteral("Navn")).toString().trimmed();
        // The list sorts by scheme, then name.
        QCOMPARE(funnet, navn);
    }

    // In these cases the default set is 4 when it is offered, otherwise 2, and 0 when there are no
    // choices.
    void standardMalsett_data()
    {
        QTest::addColumn<QList<int>>("sett");
        QTest::addColumn<int>("valgt");
        QTest::newRow("shipped 2 and 3") << QList<int> {2, 3} << 2;
        QTest::newRow("with 4") << QList<int> {2, 3, 4} << 4;
        QTest::newRow("none") << QList<int> {} << 0;
    }
    void standardMalsett()
    {
        QFETCH(QList<int>, sett);
        QFETCH(int, valgt);
        QList<Tekstmalfilter::Valg> valg;
        for (int id : sett)
            valg.append({id, QString::number(id)});
        QCOMPARE(Tekstmalfilter::standardMalsett(valg), valgt);
    }
};

QTEST_MAIN(TestMalfelter)
#include "tst_malfelter.moc"
