#include "database/datasettbeskrivelse.h"
#include "database/schemadescription.h"
#include "database/tablebuilder.h"

#include "foundation/datasett.h"
#include "foundation/endringslogg.h"
#include "foundation/logfile.h"
#include "foundation/tprog.h"

#include "support/loggfanger.h"

#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(FeltType)

namespace {

// One table with a column of every type of the description.
SchemaDescription alleTyper()
{
    SchemaDescription s;
    s.tables << TableBuilder(QStringLiteral("d_Prove"))
                    .autoInc(QStringLiteral("Id")).integer(QStringLiteral("Heltall")).shortInt(QStringLiteral("Kort"))
                    .logical(QStringLiteral("Logisk")).date(QStringLiteral("Dato")).time(QStringLiteral("Tid"))
                    .timestamp(QStringLiteral("Tidspunkt")).dbl(QStringLiteral("Flyttall"))
                    .money(QStringLiteral("Penger")).chr(QStringLiteral("Tegn"), 40)
                    .ciChar(QStringLiteral("TegnUs"), 12).varChar(QStringLiteral("Variabel"), 300)
                    .memo(QStringLiteral("Notat")).blob(QStringLiteral("Bilde"))
                    .build();
    return s;
}

}

class TestDatasettbeskrivelse : public QObject
{
    Q_OBJECT

private slots:
    // Every column type gives its field type; only the text types carry
    // their width into the field.
    void typeOgBreddeFraBeskrivelsen_data()
    {
        QTest::addColumn<QString>("kolonne");
        QTest::addColumn<FeltType>("type");
        QTest::addColumn<int>("bredde");
        QTest::newRow("AutoInc") << "Id" << FeltType::Heltall << 0;
        QTest::newRow("Integer") << "Heltall" << FeltType::Heltall << 0;
        QTest::newRow("ShortInt") << "Kort" << FeltType::Heltall << 0;
        QTest::newRow("Logical") << "Logisk" << FeltType::Logisk << 0;
        QTest::newRow("Date") << "Dato" << FeltType::Dato << 0;
        QTest::newRow("Time") << "Tid" << FeltType::Tid << 0;
        QTest::newRow("Timestamp") << "Tidspunkt" << FeltType::Tidspunkt << 0;
        QTest::newRow("Double") << "Flyttall" << FeltType::Flyttall << 0;
        QTest::newRow("Money") << "Penger" << FeltType::Desimal << 0;
        QTest::newRow("Char") << "Tegn" << FeltType::Tekst << 40;
        QTest::newRow("CIChar") << "TegnUs" << FeltType::Tekst << 12;
        QTest::newRow("VarChar") << "Variabel" << FeltType::Tekst << 300;
        QTest::newRow("Memo") << "Notat" << FeltType::Memo << 0;
        QTest::newRow("Blob") << "Bilde" << FeltType::Blob << 0;
    }
    void typeOgBreddeFraBeskrivelsen()
    {
        QFETCH(QString, kolonne);
        QFETCH(FeltType, type);
        QFETCH(int, bredde);
        const Datasettbeskrivelse b(alleTyper(), QStringLiteral("d_Prove"), {kolonne});
        QVERIFY(b.gyldig());
        QCOMPARE(b.felter().size(), 1);
        QCOMPARE(b.felter().first().type, type);
        QCOMPARE(b.felter().first().bredde, bredde);
    }

    // Against the program's schema: names are found in any letter case and
    // keep the caller's spelling, the fields stay in the caller's order, and
    // a label is kept (the change log names the field by it).
    void gjeldendeSkjema()
    {
        const Datasettbeskrivelse b(QStringLiteral("D_KONTAKT"), {{QStringLiteral("fornavn"), QStringLiteral("Fornavn")},
                                                                  QStringLiteral("Person"),
                                                                  QStringLiteral("Merknad"),
                                                                  QStringLiteral("PostNr")});
        QVERIFY2(b.gyldig(), qPrintable(b.ukjente().join(u',')));
        QCOMPARE(b.tabell(), QStringLiteral("D_KONTAKT"));
        const QList<DatasettFelt> &f = b.felter();
        QCOMPARE(f.size(), 4);
        QCOMPARE(f[0].navn, QStringLiteral("fornavn"));
        QCOMPARE(f[0].etikett, QStringLiteral("Fornavn"));
        QCOMPARE(f[0].type, FeltType::Tekst);
        QCOMPARE(f[0].bredde, 200);
        QCOMPARE(f[1].etikett, QStringLiteral("Person"));
        QCOMPARE(f[1].type, FeltType::Logisk);
        QCOMPARE(f[2].type, FeltType::Memo);
        QCOMPARE(f[2].bredde, 0);
        QCOMPARE(f[3].bredde, 4);
    }

    // A table or column the description does not know is logged and gives
    // fields of type Ukjent; the dataset made from them refuses to read and
    // to write, and the known fields are typed as usual.
    void ukjentNavnGirUgyldigDatasett_data()
    {
        QTest::addColumn<QString>("tabell");
        QTest::addColumn<QStringList>("kolonner");
        QTest::addColumn<QStringList>("ukjente");
        QTest::addColumn<QList<FeltType>>("typer");
        QTest::newRow("ukjent kolonne")
            << "d_Kontakt" << QStringList {"Fornavn", "Fornvan"} << QStringList {"d_Kontakt.Fornvan"}
            << QList<FeltType> {FeltType::Tekst, FeltType::Ukjent};
        QTest::newRow("ukjent tabell") << "d_Kontakter" << QStringList {"Fornavn"} << QStringList {"d_Kontakter"}
                                       << QList<FeltType> {FeltType::Ukjent};
        // A column of another table is no column of this one.
        QTest::newRow("kolonne fra annen tabell")
            << "d_Grupper" << QStringList {"Tekst", "GruppeNavn"} << QStringList {"d_Grupper.GruppeNavn"}
            << QList<FeltType> {FeltType::Tekst, FeltType::Ukjent};
        // A view is not a table a dataset can write.
        QTest::newRow("visning") << "s_LkUpSaksBeh" << QStringList {"DId"} << QStringList {"s_LkUpSaksBeh"}
                                 << QList<FeltType> {FeltType::Ukjent};
    }
    void ukjentNavnGirUgyldigDatasett()
    {
        QFETCH(QString, tabell);
        QFETCH(QStringList, kolonner);
        QFETCH(QStringList, ukjente);
        QFETCH(QList<FeltType>, typer);

        Loggfanger logg;
        QList<Datasettkolonne> k;
        for (const QString &navn : kolonner)
            k << Datasettkolonne(navn);
        const Datasettbeskrivelse b(tabell, k);
        QVERIFY(!b.gyldig());
        QCOMPARE(b.ukjente(), ukjente);
        QList<FeltType> faktiske;
        for (const DatasettFelt &f : b.felter())
            faktiske << f.type;
        QCOMPARE(faktiske, typer);
        QCOMPARE(logg.linjer.size(), 1);
        QVERIFY2(logg.linjer.first().contains(QStringLiteral("!FEIL!")), qPrintable(logg.linjer.first()));
        for (const QString &navn : ukjente)
            QVERIFY2(logg.linjer.first().contains(navn), qPrintable(logg.linjer.first()));

        // No connection is opened: the dataset refuses before it gets that far.
        Datasett ds(QStringLiteral("ubrukt"), b.tabell(), QStringLiteral("Id"), b.felter());
        QVERIFY(!ds.hent(1));
        QVERIFY(ds.feilmelding().startsWith(QStringLiteral("Ugyldig tabell- eller feltnavn")));
        QVERIFY(ds.settInn());
        QVERIFY(ds.settVerdi(kolonner.first(), QStringLiteral("x")));
        QVERIFY(!ds.post());
        QVERIFY(ds.feilmelding().startsWith(QStringLiteral("Ugyldig tabell- eller feltnavn")));
        QVERIFY(ds.redigeres());
    }

    // Which columns a change record masks comes from the schema
    // description: identity numbers, birth dates, health and journal texts,
    // free-text comments and passwords, not the ordinary contact fields.
    void sensitiveKolonnerFraBeskrivelsen_data()
    {
        QTest::addColumn<QString>("tabell");
        QTest::addColumn<QString>("kolonne");
        QTest::addColumn<bool>("maskert");
        const auto rad = [](const char *tabell, const char *kolonne, bool maskert) {
            QTest::addRow("%s.%s", tabell, kolonne) << QString::fromUtf8(tabell) << QString::fromUtf8(kolonne) << maskert;
        };
        rad("d_Kontakt", "PersonNr", true);
        rad("d_Kontakt", "Fodselsdato", true);
        rad("d_Kontakt", "Merknad", true);
        rad("d_Kontakt", "Fri1", true);
        rad("d_Kontakt", "Fri5", true);
        rad("d_Kontakt", "Fornavn", false);
        rad("d_Kontakt", "Mobil", false);
        rad("d_Kontakt", "Adresse", false);
        rad("d_Diagnose", "Type", true);
        rad("d_Diagnose", "MedBeteg", true);
        rad("d_Diagnose", "Beskrivelse", true);
        rad("d_Diagnose", "Varig", false);
        rad("d_DeltakerBakgrunn", "Beskrivelse", true);
        rad("d_DeltakerBakgrunn", "TypeId", false);
        rad("d_Logg", "Tittel", true);
        rad("d_Logg", "Notat", true);
        rad("d_Logg", "Historikk", true);
        rad("d_Logg", "DatoReg", false);
        rad("d_FraverMelding", "MeldingBeskrivelse", true);
        rad("d_Bruker", "Passord", true);
        rad("d_Bruker", "Brukernavn", false);
        rad("d_Bedrift", "EpostPassord", true);
        rad("d_Bedrift", "EpostBruker", false);
        rad("d_Grupper", "Merknad", false);
    }
    void sensitiveKolonnerFraBeskrivelsen()
    {
        QFETCH(QString, tabell);
        QFETCH(QString, kolonne);
        QFETCH(bool, maskert);
        const Datasettbeskrivelse b(tabell, {kolonne});
        QVERIFY2(b.gyldig(), qPrintable(b.ukjente().join(u',')));
        DatasettFelt felt = b.felter().first();
        QCOMPARE(felt.hemmelig(), maskert);
        // Large objects show "<blob>" either way; every other value is
        // masked in the record exactly when the column is sensitive.
        if (!felt.storeData()) {
            felt.gammel = felt.normaliser(QStringLiteral("1"));
            felt.ny = felt.normaliser(QStringLiteral("2"));
            QCOMPARE(Endringslogg::nyTekst(felt) == QLatin1String("****"), maskert);
            QCOMPARE(Endringslogg::gammelTekst(felt) == QLatin1String("****"), maskert);
        }
    }

    // A field the description did not give (no description, or a column it
    // does not know) falls back on the name: passwords and identity numbers.
    void ubeskrevneFeltMaskeresEtterNavn_data()
    {
        QTest::addColumn<bool>("fraBeskrivelse");
        QTest::addColumn<QString>("kolonne");
        QTest::addColumn<bool>("maskert");
        QTest::newRow("loose field, password") << false << "NyttPassord" << true;
        QTest::newRow("loose field, identity number") << false << "Personnr" << true;
        QTest::newRow("loose field, diagnosis kind") << false << "Type" << false;
        QTest::newRow("unknown column, password") << true << "GammeltPassord" << true;
        QTest::newRow("unknown column, plain") << true << "Fornvan" << false;
    }
    void ubeskrevneFeltMaskeresEtterNavn()
    {
        QFETCH(bool, fraBeskrivelse);
        QFETCH(QString, kolonne);
        QFETCH(bool, maskert);
        Loggfanger logg; // the unknown column is logged
        const DatasettFelt felt = fraBeskrivelse ? Datasettbeskrivelse(QStringLiteral("d_Kontakt"), {kolonne}).felter().first()
                                                 : DatasettFelt::beskriv(kolonne, kolonne);
        QVERIFY(!felt.sensitiv.has_value());
        QCOMPARE(felt.hemmelig(), maskert);
    }

    // Known names write nothing to the log.
    void kjenteNavnLoggesIkke()
    {
        Loggfanger logg;
        const Datasettbeskrivelse b(QStringLiteral("d_Grupper"), {QStringLiteral("Tekst"), QStringLiteral("Merknad")});
        QVERIFY(b.gyldig());
        QVERIFY(logg.linjer.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestDatasettbeskrivelse)
#include "tst_datasettbeskrivelse.moc"
