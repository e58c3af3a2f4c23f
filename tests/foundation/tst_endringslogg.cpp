/*
 * Tests the change log built from a Datasett. Endringslogg::tekst gives a header with the
 * upper-cased table and the row id, then one line per changed field, using the field's shown name
 * and masking or marking some types. LagreOgLogg writes that text only at log level 4. The helpers
 * supply a contact table whose fields cover text, memo, blob, date, boolean and decimal types,
 * plus a shown row with Id 12. Each test shows a row with visRad, changes fields with settVerdi,
 * and reads tekst or what TestLogg gathered.
 */
#include "testdatabase.h"

#include "foundation/datasett.h"
#include "foundation/endringslogg.h"
#include "foundation/lagreoglogg.h"

#include <QSqlField>
#include <QSqlRecord>
#include <QtTest>

// Change records are built from the dataset alone; no database is needed
// until a post.
class TestEndringslogg : public QObject
{
    Q_OBJECT

    static QList<DatasettFelt> kontaktfelter(bool medId = true)
    {
        QList<DatasettFelt> felter;
        // Leaving out the Id field makes the header report the row as ukjent.
        if (medId)
            felter << DatasettFelt::beskriv(QStringLiteral("Id"), QStringLiteral("Id"), FeltType::Heltall);
        // The second argument of beskriv is the name used in log lines, as the E-postpassord and
        // Personnummer rows show.
        felter << DatasettFelt::beskriv(QStringLiteral("Etternavn"), QStringLiteral("Etternavn"))
               << DatasettFelt::beskriv(QStringLiteral("Mobil"), QStringLiteral("Mobil"))
               << DatasettFelt::beskriv(QStringLiteral("Merknad"), QStringLiteral("Merknad"), FeltType::Memo)
               << DatasettFelt::beskriv(QStringLiteral("Notat"), QStringLiteral("Notat"), FeltType::Blob)
               << DatasettFelt::beskriv(QStringLiteral("EpostPassord"), QStringLiteral("E-postpassord"))
               << DatasettFelt::beskriv(QStringLiteral("PersonNr"), QStringLiteral("Personnummer"))
               << DatasettFelt::beskriv(QStringLiteral("Fodselsdato"), QStringLiteral("Fødselsdato"), FeltType::Dato)
               << DatasettFelt::beskriv(QStringLiteral("Person"), QStringLiteral("Person"), FeltType::Logisk)
               << DatasettFelt::beskriv(QStringLiteral("Timer"), QStringLiteral("Timer"), FeltType::Desimal);
        return felter;
    }

    // A shown row: Id 12, every other field from `verdier` or NULL.
    static QSqlRecord rad(const QVariantMap &verdier)
    {
        QSqlRecord r;
        for (const DatasettFelt &felt : kontaktfelter()) {
            // Every column is declared as text whatever its dataset type. The date test's old
            // value therefore arrives as the string 2014-03-05 and must still equal a QDate.
            QSqlField f(felt.navn, QMetaType(QMetaType::QString));
            f.setValue(felt.navn == QLatin1String("Id") ? QVariant(12) : verdier.value(felt.navn));
            r.append(f);
        }
        return r;
    }

private slots:
    void feltlinjer_data()
    {
        QTest::addColumn<QString>("felt");
        QTest::addColumn<QVariant>("gammel");
        QTest::addColumn<QVariant>("ny");
        QTest::addColumn<QString>("linje"); // empty: no line for the field

        // Texts of 30 characters or more are cut. The old value gains "... length(n)" and the new
        // one "...length(n)" with no space, n being the full length; 29 characters print whole.
        const QString a29(29, u'a'), b29(29, u'b'), a30(30, u'a'), b30(30, u'b');
        const QString lang = QStringLiteral("Storgata 1, 0155 Oslo, inngang fra bakgården");
        QTest::newRow("blank to value") << "Mobil" << QVariant() << QVariant("900 00 000")
                                        << "   - Mobil endret fra <blank> til 900 00 000";
        QTest::newRow("value to blank") << "Mobil" << QVariant("123") << QVariant() << "   - Mobil endret fra 123 til <blank>";
        QTest::newRow("29 characters whole") << "Etternavn" << QVariant(a29) << QVariant(b29)
                                             << "   - Etternavn endret fra " + a29 + " til " + b29;
        QTest::newRow("30 characters cut") << "Etternavn" << QVariant(a30) << QVariant(b30)
                                           << "   - Etternavn endret fra " + a30 + "... length(30) til " + b30 + "...length(30)";
        // Values that differ only beyond the first 30 characters still produce a line, even though
        // both sides print the same.
        QTest::newRow("change after the cut") << "Etternavn" << QVariant(a30 + "x") << QVariant(a30 + "y")
                                              << "   - Etternavn endret fra " + a30 + "... length(31) til " + a30 + "...length(31)";
        // The cut texts differ only in their suffixes; that is no change.
        QTest::newRow("long value unchanged") << "Etternavn" << QVariant(lang) << QVariant(lang) << "";
        QTest::newRow("memo unchanged") << "Merknad" << QVariant("notat") << QVariant("notat") << "";
        // Memo and blob contents are never printed, only marked <blob>, and a memo filled from
        // NULL counts as a change.
        QTest::newRow("memo changed") << "Merknad" << QVariant("notat") << QVariant("nytt notat")
                                      << "   - Merknad endret fra <blob> til <blob>";
        QTest::newRow("memo filled") << "Merknad" << QVariant() << QVariant("x") << "   - Merknad endret fra <blob> til <blob>";
        QTest::newRow("blob changed") << "Notat" << QVariant(QByteArray("{\\rtf1}")) << QVariant(QByteArray("{\\rtf1 x}"))
                                      << "   - Notat endret fra <blob> til <blob>";
        // Password and identity-number fields print **** on both sides, even when the old value is
        // NULL, so neither value reaches the log.
        QTest::newRow("password masked") << "EpostPassord" << QVariant("hemmelig1") << QVariant("hemmelig2")
                                         << "   - E-postpassord endret fra **** til ****";
        QTest::newRow("password set") << "EpostPassord" << QVariant() << QVariant("hemmelig2")
                                      << "   - E-postpassord endret fra **** til ****";
        QTest::newRow("identity number masked") << "PersonNr" << QVariant("01017012345") << QVariant("01017054321")
                                                << "   - Personnummer endret fra **** til ****";
        // Dates are compared as dates and printed as dd.MM.yyyy, so a text and a QDate for the
        // same day give no line.
        QTest::newRow("date as the user reads it") << "Fodselsdato" << QVariant("2014-03-05") << QVariant(QDate(2014, 3, 6))
                                                   << "   - Fødselsdato endret fra 05.03.2014 til 06.03.2014";
        QTest::newRow("same date from text and value") << "Fodselsdato" << QVariant("2014-03-05") << QVariant(QDate(2014, 3, 5)) << "";
        // A NULL boolean counts as False, so only setting true is a change.
        QTest::newRow("NULL boolean reads false") << "Person" << QVariant() << QVariant(true)
                                                  << "   - Person endret fra False til True";
        QTest::newRow("NULL boolean set false") << "Person" << QVariant() << QVariant(false) << "";
        // Decimals print with a comma instead of a dot.
        QTest::newRow("decimal with comma") << "Timer" << QVariant(37.5) << QVariant("35")
                                            << "   - Timer endret fra 37,5 til 35";
    }
    void feltlinjer()
    {
        QFETCH(QString, felt);
        QFETCH(QVariant, gammel);
        QFETCH(QVariant, ny);
        QFETCH(QString, linje);

        Datasett ds(QStringLiteral("ubrukt"), QStringLiteral("d_Kontakt"), QStringLiteral("Id"), kontaktfelter());
        QVERIFY(ds.visRad(rad({{felt, gammel}})));
        QVERIFY(ds.settVerdi(felt, ny));
        // Changing a value on a shown row moves the dataset into edit state, which the line checks
        // before reading the text.
        QCOMPARE(ds.tilstand(), Datasett::Tilstand::Rediger);
        const QString hode = QStringLiteral("Tabell D_KONTAKT(12) endret:");
        // With no changed field, tekst still returns the header alone.
        QCOMPARE(Endringslogg::tekst(ds), linje.isEmpty() ? hode : hode + QLatin1Char('\n') + linje);
    }

    void radId_data()
    {
        QTest::addColumn<bool>("medId");
        QTest::addColumn<bool>("nyRad");
        QTest::addColumn<QString>("forste");
        QTest::newRow("existing row") << true << false << "Tabell D_KONTAKT(12) endret:";
        QTest::newRow("new row") << true << true << "Tabell D_KONTAKT(ny) endret:";
        QTest::newRow("no id column") << false << false << "Tabell D_KONTAKT(ukjent) endret:";
        QTest::newRow("no id column, new row") << false << true << "Tabell D_KONTAKT(ukjent) endret:";
    }
    void radId()
    {
        QFETCH(bool, medId);
        QFETCH(bool, nyRad);
        QFETCH(QString, forste);
        // The key column argument is empty here, yet the header shows 12 when the Id field exists
        // and ukjent when it does not; a new row shows ny.
        Datasett ds(QStringLiteral("ubrukt"), QStringLiteral("d_Kontakt"), QString(), kontaktfelter(medId));
        QVERIFY(ds.visRad(rad({})));
        // settInn starts a new row and rediger edits the shown one; either way Mobil goes from
        // NULL to 1.
        QVERIFY(nyRad ? ds.settInn() : ds.rediger());
        QVERIFY(ds.settVerdi(QStringLiteral("Mobil"), QStringLiteral("1")));
        QCOMPARE(Endringslogg::tekst(ds), forste + "\n   - Mobil endret fra <blank> til 1");
    }

    // Only level 4 writes change records, and they are written as level 3 lines.
    void onlyLevelFourWrites_data()
    {
        QTest::addColumn<int>("niva");
        QTest::addColumn<bool>("skrevet");
        for (int niva : {-1, 0, 1, 3, 4, 5})
            QTest::addRow("level %d", niva) << niva << (niva == 4);
    }
    void onlyLevelFourWrites()
    {
        QFETCH(int, niva);
        QFETCH(bool, skrevet);
        // TestLogg at level niva gathers the written texts that tekster and finnes report.
        TestLogg logg(niva);
        Datasett ds(QStringLiteral("ubrukt"), QStringLiteral("d_Kontakt"), QStringLiteral("Id"), kontaktfelter());
        QVERIFY(ds.visRad(rad({{QStringLiteral("EpostPassord"), QStringLiteral("gammelt-hemmelig")}})));
        QVERIFY(ds.settVerdi(QStringLiteral("Mobil"), QStringLiteral("900 00 000")));
        QVERIFY(ds.settVerdi(QStringLiteral("EpostPassord"), QStringLiteral("nytt-hemmelig")));
        // With false as the second argument the dataset is not posted, so no database is touched
        // and the state stays Rediger.
        QVERIFY(LagreOgLogg(ds, false));
        QCOMPARE(ds.tilstand(), Datasett::Tilstand::Rediger); // not posted
        const QStringList tekster = logg.tekster();
        QCOMPARE(tekster.size(), skrevet ? 1 : 0);
        if (skrevet) {
            // Both changed fields go into one log entry, the password masked even though the row
            // held an old value.
            QCOMPARE(tekster[0], QStringLiteral("Tabell D_KONTAKT(12) endret:\n"
                                                "   - Mobil endret fra <blank> til 900 00 000\n"
                                                "   - E-postpassord endret fra **** til ****"));
        }
    }

    void browsingDatasetWritesNothing()
    {
        TestLogg logg(4);
        Datasett ds(QStringLiteral("ubrukt"), QStringLiteral("d_Kontakt"), QStringLiteral("Id"), kontaktfelter());
        QVERIFY(ds.visRad(rad({})));
        // A dataset that is only browsing has nothing to save. LagreOgLogg still succeeds, nothing
        // is logged even at level 4, and tekst is empty without even a header.
        QVERIFY(LagreOgLogg(ds, true));
        QVERIFY(!logg.finnes());
        QVERIFY(Endringslogg::tekst(ds).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestEndringslogg)
#include "tst_endringslogg.moc"
