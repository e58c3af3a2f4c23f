/*
 * Tests how SkjemaRegister builds one list of screens and reports from a sketch database, and how
 * it finds a record by code or by screen name. The loading test writes rows out of key order and
 * then checks the order, trimming, categories, NULL handling and merge-field selection titles. The
 * lookup test builds a register straight from records, with no database. The last two tests check
 * that every row is kept, however many there are, and that an unreadable database gives no
 * register at all.
 */
#include "support/skissedatabase.h"

#include "shell/skjemaregister.h"

#include <QtTest>

namespace {

// The screen table as the registry reads it; its logical and integer columns may hold NULL, and
// the tests expect those to read as false and 0.
const QString SkjemaTabell = QStringLiteral(
    "CREATE TABLE s_Skjema (Id INTEGER PRIMARY KEY, Kode VARCHAR(10), Navn VARCHAR(100), SkjemaNavn VARCHAR(100), "
    "Ny BOOLEAN, NyTekst VARCHAR(100), Slett BOOLEAN, SlettTekst VARCHAR(100), VisVideo BOOLEAN, "
    "VideoTekst VARCHAR(100), IkonNr INTEGER, LstTilgang BOOLEAN)");
// Reports have only Kode and Name; the tests show that a report's register code comes from the
// trimmed Navn ('R001 ' gives R001) and not from Kode.
const QString RapportTabell = QStringLiteral("CREATE TABLE s_Rapport (Id INTEGER PRIMARY KEY, Kode VARCHAR(10), Navn VARCHAR(50))");
// The merge-field selections the registry reads with their titles.
const QString UtvalgTabell = QStringLiteral(
    "CREATE TABLE s_FlettefeltUtvalg (Id INTEGER PRIMARY KEY, FletteFeltId INTEGER, UtvalgDefId INTEGER, Navn VARCHAR(50))");
// Each selection row points at one of these through UtvalgDefId, and the title is read from here.
const QString UtvalgDefTabell = QStringLiteral("CREATE TABLE s_FlettefeltUtvalgDef (Id INTEGER PRIMARY KEY, Tittel VARCHAR(100), Type INTEGER)");

}

class TestSkjemaregister : public QObject
{
    Q_OBJECT

private slots:
    void lasterSkjemaOgRapporter()
    {
        SkisseDatabase t;
        QString feil;
        // Rows written out of key order: the registry follows the keys.
        QVERIFY2(t.kjor({SkjemaTabell, RapportTabell, UtvalgTabell, UtvalgDefTabell,
                         "INSERT INTO s_FlettefeltUtvalgDef VALUES (1, 'Periode', 7)",
                         "INSERT INTO s_FlettefeltUtvalgDef VALUES (2, 'Tiltaksordning', 2)",
                         "INSERT INTO s_FlettefeltUtvalg VALUES (5, 14, 2, 'Tiltak')",
                         "INSERT INTO s_FlettefeltUtvalg VALUES (3, 14, 1, 'Periode')",
                         "INSERT INTO s_Skjema VALUES (3, 'OFS ', 'Forside', 'skjForside ', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)",
                         "INSERT INTO s_Skjema VALUES (1, 'VDT', 'Personale', 'skjDeltakerVelger', 1, 'Ny ansatt', 1, 'Slett ansatt', 0, '', 4, 1)",
                         "INSERT INTO s_Skjema VALUES (2, 'SDT  ', ' Personale ', 'skjDeltaker', 1, ' Ny ansatt ', 0, NULL, 1, 'Videohjelp', 5, 0)",
                         "INSERT INTO s_Rapport VALUES (2, '2', 'R002')",
                         "INSERT INTO s_Rapport VALUES (1, '1', 'R001 ')"},
                        &feil),
             qPrintable(feil));

        // An empty optional stands for a failed read; a register is returned only when every table
        // could be read.
        const std::optional<SkjemaRegister> reg = SkjemaRegister::RegistrerSkjema(t.db());
        QVERIFY(reg);
        // Five records: three screens and two reports.
        QCOMPARE(reg->antall(), 5);
        QStringList koder;
        for (const TSkjemaRec &s : reg->poster())
            koder << s.Kode;
        // Screens come first in Id order (1 VDT, 2 SDT, 3 OFS), then reports in Id order; 'SDT  '
        // and 'OFS ' come back trimmed.
        QCOMPARE(koder, QStringList({"VDT", "SDT", "OFS", "R001", "R002"}));

        const TSkjemaRec &vdt = reg->poster().at(0);
        QCOMPARE(vdt.Kategori, SkjemaKategori::Velger);
        QVERIFY(vdt.Ny && vdt.Slett && !vdt.VisVideo && vdt.LstTilgang);
        QCOMPARE(vdt.SlettTekst, QStringLiteral("Slett ansatt"));
        QCOMPARE(vdt.IkonNr, 4);

        // Char values come trimmed; NULL logicals read as false.
        const TSkjemaRec &sdt = reg->poster().at(1);
        QCOMPARE(sdt.Kategori, SkjemaKategori::Skjema);
        QCOMPARE(sdt.Navn, QStringLiteral("Personale"));
        QCOMPARE(sdt.NyTekst, QStringLiteral("Ny ansatt"));
        QVERIFY(sdt.Ny && !sdt.Slett && sdt.VisVideo && !sdt.LstTilgang);
        // s_Skjema has no help column, so HjelpId keeps its default of 0.
        QCOMPARE(sdt.HjelpId, 0);

        const TSkjemaRec &ofs = reg->poster().at(2);
        QCOMPARE(ofs.Kategori, SkjemaKategori::Annet);
        QCOMPARE(ofs.SkjemaNavn, QStringLiteral("skjForside"));
        QVERIFY(!ofs.Ny && !ofs.Slett && !ofs.VisVideo && !ofs.LstTilgang);
        // A NULL IkonNr reads as 0, just as NULL logicals read as false.
        QCOMPARE(ofs.IkonNr, 0);

        // A report is registered under its report code and shown by "skj" + code.
        const TSkjemaRec &r1 = reg->poster().at(3);
        QCOMPARE(r1.Kategori, SkjemaKategori::Rapport);
        QCOMPARE(r1.SkjemaNavn, QStringLiteral("skjR001"));
        // The report's name has become its code, so Navn stays empty.
        QVERIFY(r1.Navn.isEmpty() && !r1.Ny);

        // The titles of the merge-field selections by selection Id.
        QCOMPARE(reg->flettefeltUtvalgTittel(5), QStringLiteral("Tiltaksordning"));
        // Selection 3 points at definition 1 and selection 5 at definition 2: the title comes from
        // the definition, not from the selection's own Navn.
        QCOMPARE(reg->flettefeltUtvalgTittel(3), QStringLiteral("Periode"));
        // Id 0 and Id 4 match no selection row, and each gives a null QString rather than an
        // error.
        QCOMPARE(reg->flettefeltUtvalgTittel(0), QString());
        QCOMPARE(reg->flettefeltUtvalgTittel(4), QString());
    }

    // etterNavn picks FinnSkjemaNavn or FinnSkjema; an empty funnet means a null pointer is
    // expected.
    void oppslag_data()
    {
        QTest::addColumn<QString>("sok");
        QTest::addColumn<bool>("etterNavn");
        QTest::addColumn<QString>("funnet"); // Kode, or "" for none

        QTest::newRow("code") << "SDT" << false << "SDT";
        QTest::newRow("code in lower case") << "sdt" << false << "SDT";
        // The code search ignores case and surrounding blanks, so " vdt " finds VDT.
        QTest::newRow("code with blanks") << " vdt " << false << "VDT";
        QTest::newRow("report code") << "r001" << false << "R001";
        QTest::newRow("unknown code") << "SXX" << false << "";
        // An empty search matches no record.
        QTest::newRow("empty code") << "" << false << "";
        QTest::newRow("screen name") << "SKJDELTAKER" << true << "SDT";
        QTest::newRow("report screen") << "skjr001" << true << "R001";
        QTest::newRow("unknown screen") << "skjIngen" << true << "";
    }

    void oppslag()
    {
        QFETCH(QString, sok);
        QFETCH(bool, etterNavn);
        QFETCH(QString, funnet);
        const auto post = [](const char *kode, const char *skjemaNavn) {
            TSkjemaRec s;
            s.Kode = kode;
            s.SkjemaNavn = skjemaNavn;
            return s;
        };
        const SkjemaRegister reg({post("VDT", "skjDeltakerVelger"), post("SDT", "skjDeltaker"), post("R001", "skjR001")});

        const TSkjemaRec *s = etterNavn ? reg.FinnSkjemaNavn(sok) : reg.FinnSkjema(sok);
        // A null result maps to an empty QString, so it can be compared with the "" rows.
        QCOMPARE(s ? s->Kode : QString(), funnet);
    }

    // A fixed-size table would leave screens beyond it unreachable.
    void alleRaderBeholdes()
    {
        SkisseDatabase t;
        QVERIFY(t.kjor({SkjemaTabell, RapportTabell, UtvalgTabell, UtvalgDefTabell}));
        // Pads the number to two digits: 7 gives S07 and skj07, and 100 gives S100.
        for (int i = 1; i <= 100; ++i)
            QVERIFY(t.kjor({QStringLiteral("INSERT INTO s_Skjema (Id, Kode, SkjemaNavn) VALUES (%1, 'S%2', 'skj%2')").arg(i).arg(i, 2, 10, QLatin1Char('0'))}));
        // Reports get no Kode, only a Navn from R001 to R030, so lookup depends on the name alone.
        for (int i = 1; i <= 30; ++i)
            QVERIFY(t.kjor({QStringLiteral("INSERT INTO s_Rapport (Id, Navn) VALUES (%1, 'R%2')").arg(i).arg(i, 3, 10, QLatin1Char('0'))}));
        const std::optional<SkjemaRegister> reg = SkjemaRegister::RegistrerSkjema(t.db());
        QVERIFY(reg);
        // 100 screens plus 30 reports.
        QCOMPARE(reg->antall(), 130);
        QVERIFY(reg->FinnSkjema("R030"));
    }

    void databasefeilGirIngenRegister()
    {
        SkisseDatabase t;
        // Only s_Skjema exists, so reading the report and selection tables fails.
        QVERIFY(t.kjor({SkjemaTabell}));
        QVERIFY(!SkjemaRegister::RegistrerSkjema(t.db()));
    }
};

QTEST_GUILESS_MAIN(TestSkjemaregister)
#include "tst_skjemaregister.moc"
