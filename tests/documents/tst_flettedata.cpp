// The shipped merge-field catalogue on each engine: every data source the
// program relies on runs with all its fields and finds its record.
#include "documents/flettekjoring.h"
#include "documents/flettesql.h"
#include "foundation/sqlvalue.h"
#include "support/sqlskript.h"
#include "support/testdatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {

using Verdier = QMap<QString, QString>;

// Kari (participant 20) has agreement 30 with its staff, labour office,
// case officer and GP; Ola (participant 21) has none; Siv is a contact
// whose journal entry 50 has no participant; entry 51 is Kari's.
QString lagDeltakere(const QSqlDatabase &db)
{
    // All fixture statements go through one SqlSkript, and its feil() text is returned so the
    // caller can stop before running any data source on a half-built fixture.
    SqlSkript kjor(db);
    // The Person flag is bound through SqlValue::logical instead of being written into the SQL
    // text, so the same statements serve every engine.
    const QVariant ja = SqlValue::logical(true);
    const QVariant nei = SqlValue::logical(false);
    // Company 1 is updated, not inserted, so it must already exist in the test database; its name
    // and place are expected as Bedrift and BedriftSted in every data source.
    kjor("UPDATE d_Bedrift SET Navn = 'Vekra Test AS', Sted = 'Oslo' WHERE Id = 1");
    // Postcode 0001 (here and for Siv) is expected to come out as Poststed "OSLO", so the test
    // relies on that code resolving in the test database.
    kjor("INSERT INTO d_Kontakt (Id, Person, Fornavn, Etternavn, Fodselsdato, Adresse, PostNr, Mobil) "
         "VALUES (10, ?, 'Kari', 'Nordmann', ?, 'Storgata 1', '0001', '90000000')",
         {ja, SqlValue::date(QDate(1980, 3, 5))});
    kjor("INSERT INTO d_Kontakt (Id, Person, Fornavn, Etternavn, Tlfarb) VALUES (11, ?, 'Per', 'Hansen', '22000011')", {ja});
    // Contact 12 is an organisation (Person false) with only Etternavn set; the expected NAVKontor
    // is that name alone.
    kjor("INSERT INTO d_Kontakt (Id, Person, Etternavn, Tlfarb) VALUES (12, ?, 'NAV Grünerløkka', '55553333')", {nei});
    kjor("INSERT INTO d_Kontakt (Id, Person, Fornavn, Etternavn) VALUES (13, ?, 'Siri', 'Sak')", {ja});
    // A NULL Fornavn is why the expected Fastlege is just "Legesen", with no leading space.
    kjor("INSERT INTO d_Kontakt (Id, Person, Fornavn, Etternavn) VALUES (14, ?, NULL, 'Legesen')", {ja});
    kjor("INSERT INTO d_Kontakt (Id, Person, Fornavn, Etternavn) VALUES (15, ?, 'Ola', 'Utenavtale')", {ja});
    kjor("INSERT INTO d_Kontakt (Id, Person, Fornavn, Etternavn, PostNr) VALUES (16, ?, 'Siv', 'Kontakt', '0001')", {ja});
    // Dato is expected as DeltakerDato "15.01.2024", and AnsattNr as "A-7".
    kjor("INSERT INTO d_Deltaker (Id, KontaktId, Dato, AnsattNr) VALUES (20, 10, ?, 'A-7')",
         {SqlValue::date(QDate(2024, 1, 15))});
    // Participant 21 has no date and no employee number, so those fields are expected to be
    // present but empty.
    kjor("INSERT INTO d_Deltaker (Id, KontaktId) VALUES (21, 15)");
    kjor("INSERT INTO d_Avdeling (Id, Navn) VALUES (40, 'Avdeling Nord')");
    // OrdningId 1 is a scheme from the database's own data, expected as Tiltak "Jobbklubb" and
    // Tiltakskode "JK"; no end date is set, so TiltakTil is expected empty.
    kjor("INSERT INTO d_Avtale (Id, DeltakerId, OrdningId, AvdelingId, DatoFra, Kontakt1Id, NAVId, "
         "SaksbehandlerAetatId, FastlegeID, Stilling) VALUES (30, 20, 1, 40, ?, 11, 12, 13, 14, 'Lagermedarbeider')",
         {SqlValue::date(QDate(2025, 2, 1))});
    // DatoReg holds a timestamp, but only its date part is expected, as LoggDato "05.03.2026"; the
    // entry has no DeltakerId, so participant fields come out empty.
    kjor("INSERT INTO d_Logg (Id, KontaktId, Tittel, DatoReg) VALUES (50, 16, 'Samtale med Siv', ?)",
         {SqlValue::timestamp(QDateTime(QDate(2026, 3, 5), QTime(8, 15, 2)))});
    // Without a DatoReg, LoggDato is expected empty; DeltakerId 20 gives this entry Kari's
    // participant fields.
    kjor("INSERT INTO d_Logg (Id, DeltakerId, KontaktId, Tittel) VALUES (51, 20, 10, 'Kartlegging')");
    return kjor.feil();
}

} // namespace

// Runs each shipped data source on every engine against the fixture, and checks the field
// catalogue of each data source against its merge statement.
class TstFletteData : public QObject
{
    Q_OBJECT

private slots:
    // Each row names a data source, the key it is run with, whether a row is expected, and the
    // field values to check; fields not in the map are not checked.
    void datakilde_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<int>("dataId");
        QTest::addColumn<int>("noekkel");
        QTest::addColumn<bool>("harRad");
        QTest::addColumn<Verdier>("verdier");
        // Fields that data sources 1, 2 and 5 share for participant 20; FRITEKST and BRUKER are
        // expected as empty strings in the statement's result.
        const Verdier kari{{"Fornavn", "Kari"}, {"Etternavn", "Nordmann"}, {"Navn", "Kari Nordmann"},
                           {"Fodselsdato", "05.03.1980"}, {"Adresse", "Storgata 1"}, {"Postnr", "0001"},
                           {"Poststed", "OSLO"}, {"Mobil", "90000000"}, {"Telefon", ""}, {"DeltakerNr", "20"},
                           {"AnsattNr", "A-7"}, {"DeltakerDato", "15.01.2024"}, {"Bedrift", "Vekra Test AS"},
                           {"BedriftSted", "Oslo"}, {"BedriftTelefon", ""}, {"FRITEKST", ""}, {"BRUKER", ""}};
        // Data source 1 is keyed by agreement, so it adds the scheme, the department and the
        // linked contacts on top of Kari's own fields.
        Verdier medAvtale = kari;
        medAvtale.insert({{"TiltakFra", "01.02.2025"}, {"TiltakTil", ""}, {"Stilling", "Lagermedarbeider"},
                          {"Tiltak", "Jobbklubb"}, {"Tiltakskode", "JK"}, {"Avdeling", "Avdeling Nord"},
                          {"Ansvarlig", "Per Hansen"}, {"AnsvarligTelefon", "22000011"},
                          {"NAVKontor", "NAV Grünerløkka"}, {"NAVTelefon", "55553333"},
                          {"Saksbehandler", "Siri Sak"}, {"Fastlege", "Legesen"}, {"FastlegeTelefon", ""}});
        for (DbEngine e : TestDatabase::engines()) {
            QTest::newRow(TestDatabase::rowName("1: deltaker med avtale", e)) << e << 1 << 30 << true << medAvtale;
            // An unknown agreement must still run without error and give no row.
            QTest::newRow(TestDatabase::rowName("1: ukjent avtale", e)) << e << 1 << 999 << false << Verdier{};
            QTest::newRow(TestDatabase::rowName("2: nøkkel 0 finner ingen", e)) << e << 2 << 0 << false << Verdier{};
            // Ola's map checks that fields with no data are present as empty strings, and that
            // Bedrift does not depend on an agreement.
            QTest::newRow(TestDatabase::rowName("2: deltaker uten avtale", e))
                << e << 2 << 21 << true
                << Verdier{{"Fornavn", "Ola"}, {"Navn", "Ola Utenavtale"}, {"DeltakerNr", "21"}, {"AnsattNr", ""},
                           {"DeltakerDato", ""}, {"Fodselsdato", ""}, {"Poststed", ""}, {"Bedrift", "Vekra Test AS"}};
            // Data source 2 is keyed by participant id; for key 20 only Kari's own fields are
            // checked, not the agreement fields.
            QTest::newRow(TestDatabase::rowName("2: deltaker med avtale", e)) << e << 2 << 20 << true << kari;
            // Data source 5 is keyed by journal entry; entry 50 belongs to a contact only, so
            // DeltakerNr is expected empty.
            QTest::newRow(TestDatabase::rowName("5: kontaktens loggføring", e))
                << e << 5 << 50 << true
                << Verdier{{"Fornavn", "Siv"}, {"Etternavn", "Kontakt"}, {"Poststed", "OSLO"}, {"DeltakerNr", ""},
                           {"LoggTittel", "Samtale med Siv"}, {"LoggDato", "05.03.2026"}, {"Bedrift", "Vekra Test AS"}};
            Verdier deltakerLogg = kari;
            deltakerLogg.insert({{"LoggTittel", "Kartlegging"}, {"LoggDato", ""}});
            QTest::newRow(TestDatabase::rowName("5: deltakerens loggføring", e)) << e << 5 << 51 << true << deltakerLogg;
        }
    }
    // Builds the statement with FletteSql, runs it with Flettekjoring::kjor, and then looks up
    // each expected field by name; a missing field fails with that field's name as the message.
    void datakilde()
    {
        QFETCH(int, dataId);
        QFETCH(int, noekkel);
        QFETCH(bool, harRad);
        QFETCH(Verdier, verdier);
        TILTAK_TEST_DATABASE(t);
        const QString feil = lagDeltakere(t.db());
        QVERIFY2(feil.isEmpty(), qPrintable(feil));

        const Flettesetning s = FletteSql(t.db(), dataId, noekkel);
        const Flettekjoring::Resultat r = Flettekjoring::kjor(t.db(), s);
        // On failure the message also carries the generated SQL, so the broken statement can be
        // read.
        QVERIFY2(r.ok, qPrintable(r.feil + "\n" + s.sql));
        QCOMPARE(r.rad.harRad(), harRad);
        for (auto it = verdier.cbegin(); it != verdier.cend(); ++it) {
            // verdi gives an empty optional when no column has that name, so has_value tells a
            // missing field apart from an empty one.
            const std::optional<QString> v = r.rad.verdi(it.key());
            QVERIFY2(v.has_value(), qPrintable(it.key()));
            QCOMPARE(*v, it.value());
        }
    }

    // Each data source lists every field of its themes once, with the
    // special fields, and none of the themes it is not linked to; its merge
    // statement names each listed field.
    void katalog_data()
    {
        // noen lists names that must appear in the catalogue, and ikke lists names from unlinked
        // themes that must not.
        TestDatabase::addEngineColumn();
        QTest::addColumn<int>("dataId");
        QTest::addColumn<QStringList>("noen");
        QTest::addColumn<QStringList>("ikke");
        for (DbEngine e : TestDatabase::engines()) {
            QTest::newRow(TestDatabase::rowName("1", e))
                << e << 1 << QStringList{"Tiltak", "Avdeling", "Saksbehandler", "NAVKontor", "Fastlege", "Ansvarlig",
                                         "Bedrift", "Fornavn", "FRITEKST", "BRUKER"}
                << QStringList{"LoggTittel"};
            QTest::newRow(TestDatabase::rowName("2", e))
                << e << 2 << QStringList{"Fornavn", "Etternavn", "Fodselsdato", "Adresse", "Postnr", "Poststed",
                                         "Bedrift", "FRITEKST", "BRUKER"}
                << QStringList{"Tiltak", "Saksbehandler", "LoggTittel"};
            QTest::newRow(TestDatabase::rowName("5", e))
                << e << 5 << QStringList{"Fornavn", "Poststed", "Bedrift", "LoggTittel", "FRITEKST", "BRUKER"}
                << QStringList{"Tiltak", "Avdeling"};
        }
    }
    // Reads FletteFeltSql's list directly, checks that no name appears twice, checks the must and
    // must-not lists, and then checks that FletteSql for the same data source holds exactly that
    // many fields.
    void katalog()
    {
        QFETCH(int, dataId);
        QFETCH(QStringList, noen);
        QFETCH(QStringList, ikke);
        TILTAK_TEST_DATABASE(t);
        const Flettesetning s = FletteFeltSql(dataId);
        QSqlQuery q(t.db());
        // The data source id is bound as a parameter, so the statement runs through parametre.kjor
        // and not a plain exec.
        QVERIFY2(s.parametre.kjor(q, s.sql), qPrintable(q.lastError().text()));
        QStringList navn;
        while (q.next())
            navn << q.value(QStringLiteral("FletteNavn")).toString();
        // A duplicate shows as a set smaller than the list; for example, names A, B, A give a set
        // of 2 against a list of 3.
        QCOMPARE(QSet<QString>(navn.cbegin(), navn.cend()).size(), navn.size());
        for (const QString &n : noen)
            QVERIFY2(navn.contains(n), qPrintable(n));
        for (const QString &n : ikke)
            QVERIFY2(!navn.contains(n), qPrintable(n));
        // The key 1 is only there to build a statement; only the number of fields in felt is
        // compared, so no row is needed.
        QCOMPARE(FletteSql(t.db(), dataId, 1).felt.size(), navn.size());
    }
};

QTEST_MAIN(TstFletteData)
#include "tst_flettedata.moc"
