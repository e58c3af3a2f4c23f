/*
 * Tests the demo data generator and the parts it is built from against real databases on the
 * engines TestDatabase offers. The random source is pinned to fixed outputs, and the identity
 * number maker is run over the edges of its date ranges and read back with Identitetsnummer. The
 * database tests call generate(), which wraps the generator in one write transaction with a fixed
 * today, and then check the rows with SQL. Those checks are a table of counting queries for
 * consistency and coverage, direct reads of people, users and documents, and a SHA-256 fingerprint
 * that must repeat for the same seed and across engines. The remaining tests cover fresh keys
 * after generation, a fill that fails inside DatabaseCreator, and options the generator refuses.
 */
#include "database/databasecreator.h"
#include "demo/demodatagenerator.h"
#include "demo/demopersonnr.h"
#include "demo/demorandom.h"
#include "documents/dokumentformat.h"
#include "documents/flettefelt.h"
#include "database/enginecatalog.h"
#include "foundation/passwordhash.h"
#include "foundation/identitetsnummer.h"
#include "foundation/personnummer.h"
#include "foundation/sqlvalue.h"
#include "support/testdatabase.h"

#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

// Lets these enum types serve as QTest data columns.
Q_DECLARE_METATYPE(DemoPersonNr::Slag)
Q_DECLARE_METATYPE(Identitetsnummer::Art)

namespace {

// A fixed today, so that dates, ages and the counting queries' ? marks do not depend on the clock
// in the tests that call generate() and count().
const QDate Idag(2024, 3, 15);
// The one password the named demo users get. demoUsersCanLogIn checks the stored hash against it.
const QString Passord = QStringLiteral("demo-passord-1");
// Participants per run unless a test asks for more. rowsHoldTogether compares its counts with this
// number.
constexpr int Deltakere = 50;

// Runs the generator inside a write transaction on the test database and commits it. On failure it
// rolls back, so a failed run leaves no partial rows. The error text comes from whichever step
// failed. An empty datamappe means no data folder, which ingenVedleggUtenDatamappe relies on to
// get no attachments.
bool generate(TestDatabase &t, quint64 seed, DemoDataGenerator::Result *result, QString *error,
              int deltakere = Deltakere, const QString &datamappe = {})
{
    DemoDataGenerator::Options o;
    o.datamappe = datamappe;
    o.deltakere = deltakere;
    o.seed = seed;
    o.passord = Passord;
    o.idag = Idag;
    if (!t.connection().beginWrite(error))
        return false;
    if (!DemoDataGenerator::generate(t.connection(), o, result, error)) {
        // The rollback's own outcome is not checked; the generator's error is the one reported.
        t.connection().rollback();
        return false;
    }
    return t.connection().commit(error);
}

// Cells in one form on both engines: dates ISO, numbers in their shortest exact form.
QString cell(const QVariant &v)
{
    // Also handles date-times (to the second) and booleans (as 1 or 0), which the fingerprint
    // tables hold, so the text does not depend on how an engine returns them.
    if (v.isNull())
        return QStringLiteral("NULL");
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    // Text that parses as a decimal is rewritten in its shortest form. Text that contains a comma
    // stays exactly as it is.
    case QMetaType::QString: {
        const QString s = v.toString();
        if (const auto d = Decimal4::parse(s); d && !s.contains(QLatin1Char(',')))
            return d->toString();
        return s;
    }
    // Any other type, such as integers and doubles, goes through Decimal4, so an integer 7 and a
    // double 7.0 give the same text.
    default:
        return Decimal4::fromVariant(v).toString();
    }
}

// A fingerprint of the rows that make up the demo: people, agreements,
// journal, absence, users (without the salted hash).
QByteArray checksum(const QSqlDatabase &db)
{
    // Fixed column lists ordered by Id, so only row order and contents decide the hash.
    static const QStringList queries = {
        QStringLiteral("SELECT Id, Person, Fornavn, Etternavn, PersonNr, Fodselsdato, Kjonn, PostNr, Mobil, Epost FROM d_Kontakt ORDER BY Id"),
        QStringLiteral("SELECT Id, DeltakerId, OrdningId, AvdelingId, DatoFra, DatoTil, Kontakt1Id, NAVId FROM d_Avtale ORDER BY Id"),
        QStringLiteral("SELECT Id, DeltakerId, TypeId, Tittel, DatoReg, Oppgave FROM d_Logg ORDER BY Id"),
        QStringLiteral("SELECT Id, DeltakerId, MeldingTypeId, MeldingDatoFra, MeldingDatoTil, MeldingTimer FROM d_FraverMelding ORDER BY Id"),
        QStringLiteral("SELECT Id, Brukernavn, Tilgang, KontaktId, AvdelingId, Sperret FROM d_Bruker ORDER BY Id"),
        QStringLiteral("SELECT Id, DeltakerId, TurnusId, StartDato, SluttDato FROM d_AvtaleTurnus ORDER BY Id"),
    };
    // Each row is hashed as its cells joined by | plus a newline, table after table, so any
    // changed cell or added or missing row changes the digest.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString &sql : queries) {
        QSqlQuery q(db);
        // A failing query gives text starting with FEIL instead of a hex digest. sameSeedSameRows
        // rejects that text.
        if (!q.exec(sql))
            return "FEIL: " + q.lastError().text().toUtf8();
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i)
                cells << cell(q.value(i));
            hash.addData(cells.join(QLatin1Char('|')).toUtf8() + '\n');
        }
    }
    return hash.result().toHex();
}

// One named check: the label shown when it fails and the SQL that counts rows.
struct Check
{
    const char *what;
    const char *sql;
    // true: the query counts faults and must give 0; false: it counts what must exist.
    bool faults;
};

// Each query counts rows; "?" is the demo's today.
const Check Checks[] = {
    {"deltaker uten avtale",
     "SELECT COUNT(*) FROM d_Deltaker d WHERE NOT EXISTS (SELECT 1 FROM d_Avtale a WHERE a.DeltakerId = d.Id)", true},
    {"deltaker uten person",
     "SELECT COUNT(*) FROM d_Deltaker d WHERE NOT EXISTS (SELECT 1 FROM d_Kontakt k WHERE k.Id = d.KontaktId AND k.Person = TRUE)", true},
    {"postnummer utenfor postregisteret",
     "SELECT (SELECT COUNT(*) FROM d_Kontakt x WHERE NOT EXISTS (SELECT 1 FROM s_Poststed p WHERE p.PostNr = x.PostNr) AND x.Id > 1)"
     " + (SELECT COUNT(*) FROM d_Avdeling x WHERE NOT EXISTS (SELECT 1 FROM s_Poststed p WHERE p.PostNr = x.PostNr))"
     " + (SELECT COUNT(*) FROM d_Bedrift x WHERE NOT EXISTS (SELECT 1 FROM s_Poststed p WHERE p.PostNr = x.PostNr))", true},
    {"avtale i ukjent ordning eller avdeling",
     "SELECT COUNT(*) FROM d_Avtale a WHERE a.Id > 1 AND (NOT EXISTS (SELECT 1 FROM d_Ordning o WHERE o.Id = a.OrdningId)"
     " OR NOT EXISTS (SELECT 1 FROM d_Avdeling v WHERE v.Id = a.AvdelingId))", true},
    {"avtale som slutter før den begynner", "SELECT COUNT(*) FROM d_Avtale WHERE DatoTil < DatoFra", true},
    {"ansvarlig eller arbeidsleder som ikke er ansatt",
     "SELECT (SELECT COUNT(*) FROM d_Deltaker_Ansvarlig x WHERE x.AnsvarligId NOT IN (SELECT DeltakerId FROM d_Avtale WHERE OrdningId = 10))"
     " + (SELECT COUNT(*) FROM d_Avtale x WHERE x.OrdningId <> 10 AND x.Kontakt1Id NOT IN (SELECT DeltakerId FROM d_Avtale WHERE OrdningId = 10))"
     " + (SELECT COUNT(*) FROM d_Avtale x WHERE x.Kontakt2Id NOT IN (SELECT DeltakerId FROM d_Avtale WHERE OrdningId = 10))", true},
    {"deltaker uten ansvarlig",
     "SELECT COUNT(*) FROM d_Deltaker d WHERE d.Id > 1 AND NOT EXISTS (SELECT 1 FROM d_Deltaker_Ansvarlig x WHERE x.DeltakerId = d.Id)"
     " AND NOT EXISTS (SELECT 1 FROM d_Avtale a WHERE a.DeltakerId = d.Id AND a.OrdningId = 10)", true},
    {"saksbehandler som ikke arbeider på NAV-kontoret",
     "SELECT COUNT(*) FROM d_Avtale a WHERE a.OrdningId <> 10 AND NOT EXISTS (SELECT 1 FROM d_Kontakt k WHERE k.Id = a.SaksbehandlerAetatId"
     " AND k.Person = TRUE AND k.FirmaId = a.NAVId AND EXISTS (SELECT 1 FROM d_Kontakt n WHERE n.Id = a.NAVId AND n.Person = FALSE))", true},
    {"fastlege som ikke er en person",
     "SELECT COUNT(*) FROM d_Avtale a WHERE a.FastlegeID IS NOT NULL AND NOT EXISTS (SELECT 1 FROM d_Kontakt k WHERE k.Id = a.FastlegeID AND k.Person = TRUE)", true},
    {"organisasjon med fornavn eller uten navn",
     "SELECT COUNT(*) FROM d_Kontakt WHERE Person = FALSE AND (Fornavn IS NULL OR Fornavn <> '' OR Etternavn = '')", true},
    // Users linked to a staff member; the temp's and the support account are linked to nobody.
    {"bruker uten ansattavtale",
     "SELECT COUNT(*) FROM d_Bruker b WHERE b.KontaktId <> 0 AND NOT EXISTS (SELECT 1 FROM d_Avtale a WHERE a.DeltakerId = b.KontaktId AND a.OrdningId = 10)", true},
    {"åpen bruker uten løpende ansattavtale",
     "SELECT COUNT(*) FROM d_Bruker b WHERE b.Sperret = FALSE AND b.KontaktId <> 0 AND NOT EXISTS (SELECT 1 FROM d_Avtale a WHERE a.DeltakerId = b.KontaktId"
     " AND a.OrdningId = 10 AND a.DatoTil IS NULL)", true},
    {"synlig bruker som ikke er koblet til noen ansatt",
     "SELECT COUNT(*) FROM d_Bruker WHERE KontaktId = 0 AND Synlig = TRUE AND Sperret = FALSE", false},
    {"skjult bruker", "SELECT COUNT(*) FROM d_Bruker WHERE Synlig = FALSE", false},
    {"ansattes lønnstrinn som årslønn, ikke timelønn",
     "SELECT COUNT(*) FROM d_Lonnstrinn WHERE Lonn > 1000", true},
    {"bruker i tilgangsgruppe uten regler",
     "SELECT COUNT(*) FROM d_Bruker b WHERE NOT EXISTS (SELECT 1 FROM d_Tilgang t WHERE t.GruppeId = b.Tilgang)"
     " OR NOT EXISTS (SELECT 1 FROM d_Gruppe_Tilgang_Grupper g WHERE g.Id = b.Tilgang AND g.Deleted = FALSE)", true},
    {"bruker i ukjent avdeling",
     "SELECT COUNT(*) FROM d_Bruker b WHERE b.Id > 1 AND NOT EXISTS (SELECT 1 FROM d_Avdeling v WHERE v.Id = b.AvdelingId)", true},
    {"avdeling uten leder i avdelingen",
     "SELECT COUNT(*) FROM d_Avdeling v WHERE NOT EXISTS (SELECT 1 FROM d_Bruker b JOIN d_Gruppe_Tilgang_Grupper g ON g.Id = b.Tilgang"
     " WHERE b.KontaktId = v.LederId AND b.AvdelingId = v.Id AND g.GruppeNavn = 'Avdelingsleder')", true},
    {"loggføring uten deltaker, bruker eller kjent type",
     "SELECT COUNT(*) FROM d_Logg l WHERE (l.FirmaId IS NULL AND NOT EXISTS (SELECT 1 FROM d_Deltaker d WHERE d.Id = l.DeltakerId AND d.KontaktId = l.KontaktId))"
     " OR NOT EXISTS (SELECT 1 FROM d_Bruker b WHERE b.Id = l.BrukerId)"
     " OR NOT EXISTS (SELECT 1 FROM d_Bruker b WHERE b.Id = l.FraBrukerId)"
     " OR NOT EXISTS (SELECT 1 FROM s_LoggType t WHERE t.Id = l.TypeId)", true},
    // A contact's journal: an organisation's entry names one of its persons,
    // a person's entry belongs to the person and its organisation.
    {"kontaktloggføring som ikke hører til organisasjonen",
     "SELECT COUNT(*) FROM d_Logg l WHERE l.FirmaId IS NOT NULL AND (l.DeltakerId IS NOT NULL"
     " OR NOT EXISTS (SELECT 1 FROM d_Kontakt f WHERE f.Id = l.FirmaId AND f.Person = FALSE)"
     " OR (l.KontaktId = l.FirmaId AND NOT EXISTS (SELECT 1 FROM d_Kontakt p WHERE p.Id = l.PersonId AND p.FirmaId = l.FirmaId))"
     " OR (l.KontaktId <> l.FirmaId AND (l.PersonId IS NOT NULL"
     " OR NOT EXISTS (SELECT 1 FROM d_Kontakt p WHERE p.Id = l.KontaktId AND p.FirmaId = l.FirmaId))))", true},
    {"organisasjoner med loggføring om en person", "SELECT COUNT(*) FROM d_Logg WHERE PersonId IS NOT NULL", false},
    {"personer med egen kontaktloggføring", "SELECT COUNT(*) FROM d_Logg WHERE FirmaId IS NOT NULL AND KontaktId <> FirmaId", false},
    {"loggføring uten notat", "SELECT COUNT(*) FROM d_Logg WHERE Oppgave = FALSE AND Notat IS NULL", true},
    {"loggføring registrert etter i dag", "SELECT COUNT(*) FROM d_Logg WHERE Oppgave = FALSE AND DatoReg >= ?", true},
    {"fravær av ukjent type eller uten deltaker",
     "SELECT COUNT(*) FROM d_FraverMelding f WHERE NOT EXISTS (SELECT 1 FROM s_FraverType t WHERE t.Id = f.MeldingTypeId)"
     " OR NOT EXISTS (SELECT 1 FROM d_Deltaker d WHERE d.Id = f.DeltakerId AND d.KontaktId = f.KontaktId)"
     " OR f.MeldingDatoTil < f.MeldingDatoFra", true},
    {"turnus uten alle dagrader",
     "SELECT COUNT(*) FROM d_AvtaleTurnus t WHERE (SELECT COUNT(*) FROM d_TurnusRad r WHERE r.TurnusId = t.TurnusId)"
     " <> 7 * (SELECT AntUker FROM d_Turnus u WHERE u.Id = t.TurnusId) OR t.SluttDato < t.StartDato", true},
    // Each scheme outside the staff's: a rate for each of the three years, today's among them, and places.
    {"tiltak uten sats for hvert av tre år",
     "SELECT COUNT(*) FROM d_Ordning o WHERE o.Id <> 10 AND (o.Deleted IS NULL OR o.Deleted = FALSE)"
     " AND ((SELECT COUNT(DISTINCT vt_ar(s.FraDato)) FROM d_OrdningSats s WHERE s.OrdningId = o.Id AND s.TilDato >= s.FraDato) <> 3"
     " OR NOT EXISTS (SELECT 1 FROM d_OrdningSats s WHERE s.OrdningId = o.Id AND s.FraDato <= ? AND s.TilDato >= ?"
     " AND s.StatBelop > 0 AND s.Enhet = 2))", true},
    {"tiltak uten tildelte plasser",
     "SELECT COUNT(*) FROM d_Ordning o WHERE o.Id <> 10 AND (o.Deleted IS NULL OR o.Deleted = FALSE)"
     " AND NOT EXISTS (SELECT 1 FROM d_OrdningPlass p WHERE p.OrdningId = o.Id AND p.Endring > 0)", true},
    {"satser med kommunal andel", "SELECT COUNT(*) FROM d_OrdningSats WHERE KommBelop > 0", false},
    {"relasjon til ukjent kontakt eller rolle",
     "SELECT COUNT(*) FROM d_KontaktRelasjon r WHERE NOT EXISTS (SELECT 1 FROM d_Kontakt k WHERE k.Id = r.KontaktTilId)"
     " OR NOT EXISTS (SELECT 1 FROM d_Relasjon x WHERE x.Id = r.RelasjonId AND x.Rolle = r.Rolle)", true},
    {"samme personnummer to ganger",
     "SELECT COUNT(*) FROM (SELECT PersonNr FROM d_Kontakt WHERE PersonNr IS NOT NULL GROUP BY Fodselsdato, PersonNr HAVING COUNT(*) > 1) x", true},
    {"avtaler som løper", "SELECT COUNT(*) FROM d_Avtale WHERE OrdningId <> 10 AND DatoFra <= ? AND (DatoTil IS NULL OR DatoTil >= ?)", false},
    {"avsluttede avtaler", "SELECT COUNT(*) FROM d_Avtale WHERE OrdningId <> 10 AND DatoTil < ?", false},
    {"avtaler som starter senere", "SELECT COUNT(*) FROM d_Avtale WHERE DatoFra > ?", false},
    {"avtaler på venteliste", "SELECT COUNT(*) FROM d_Avtale WHERE DatoFra IS NULL", false},
    {"oppgaver", "SELECT COUNT(*) FROM d_Logg WHERE Oppgave = TRUE", false},
    {"fraværsmeldinger", "SELECT COUNT(*) FROM d_FraverMelding", false},
    {"turnuser for deltakere", "SELECT COUNT(*) FROM d_AvtaleTurnus t JOIN d_Avtale a ON a.Id = t.AvtaleId WHERE a.OrdningId <> 10", false},
    {"nærmeste pårørende", "SELECT COUNT(*) FROM d_KontaktRelasjon WHERE Rolle = 'Primærkontakt'", false},
    {"bistandsbedrifter", "SELECT COUNT(*) FROM d_DeltakerBistand", false},
    {"tilgangsgruppen Veileder med regel for egen avdeling",
     "SELECT COUNT(*) FROM d_Tilgang t JOIN d_Gruppe_Tilgang_Grupper g ON g.Id = t.GruppeId"
     " WHERE g.GruppeNavn = 'Veileder' AND t.ModulSkjema = 'SDT' AND t.Avdeling = -2 AND t.Vis = TRUE", false},
    {"tilgangsgruppen Leser som bare ser",
     "SELECT COUNT(*) FROM d_Tilgang t JOIN d_Gruppe_Tilgang_Grupper g ON g.Id = t.GruppeId WHERE g.GruppeNavn = 'Leser'"
     " AND t.ModulSkjema = '-1' AND t.Vis = TRUE AND t.Ny = FALSE AND t.Slett = FALSE AND t.Rediger = FALSE", false},
};

// Runs one counting query and binds the demo's today to every ? in it, so a check may compare with
// today more than once; the rate check does so twice. Returns -1 and sets error when the query
// fails or gives no row. A real count is never negative, which is how the caller tells the two
// apart.
qint64 count(const QSqlDatabase &db, const char *sql, QString *error)
{
    QSqlQuery q(db);
    q.prepare(QString::fromUtf8(sql));
    const int marks = int(QString::fromUtf8(sql).count(QLatin1Char('?')));
    for (int i = 0; i < marks; ++i)
        q.bindValue(i, SqlValue::date(Idag));
    if (!q.exec() || !q.next()) {
        *error = q.lastError().text();
        return -1;
    }
    return q.value(0).toLongLong();
}

} // namespace

// The _data slots that call addEngineRows make their test run once per engine.
// sameRowsOnBothEngines builds its two databases itself.
class TestDemoData : public QObject
{
    Q_OBJECT
private slots:
    // The generator's random source agrees with an independent
    // implementation of splitmix64 and xoshiro256**, so a seed means the
    // same data everywhere.
    void randomSourceIsTheKnownSequence_data()
    {
        QTest::addColumn<quint64>("seed");
        QTest::addColumn<QList<quint64>>("expected");
        // Expected first three outputs for two seeds. Any change to the seeding or to the
        // generator's step changes them, and with them every demo database.
        QTest::newRow("0") << quint64(0)
                           << QList<quint64> {0x99ec5f36cb75f2b4ULL, 0xbf6e1f784956452aULL, 0x1a5f849d4933e6e0ULL};
        QTest::newRow("20240315") << quint64(20240315)
                                  << QList<quint64> {0xa411e29b13df10f1ULL, 0x48b2b677bcd88484ULL, 0x9b732ef203e2f793ULL};
    }
    void randomSourceIsTheKnownSequence()
    {
        QFETCH(quint64, seed);
        QFETCH(QList<quint64>, expected);
        DemoRandom r(seed);
        QList<quint64> got;
        for (int i = 0; i < expected.size(); ++i)
            got << r.next();
        QCOMPARE(got, expected);
        // Bounded draws stay inside their bounds, also for ranges that do not divide 2^64.
        for (int i = 0; i < 10000; ++i) {
            const int x = r.between(-3, 7);
            QVERIFY(x >= -3 && x <= 7);
            // skewed(5) is only checked here for staying below its bound.
            QVERIFY(r.skewed(5) < 5);
        }
    }

    // Identity numbers of each kind at the edges of the individual-number
    // ranges: valid under their rule, the birth date and (under today's
    // rule) the gender read back, none where no range exists.
    void identityNumbers_data()
    {
        // Rows cover each kind at dates on range edges, for both genders. One date before and one
        // after the listed span must give no number.
        QTest::addColumn<QDate>("born");
        QTest::addColumn<bool>("man");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<DemoPersonNr::Slag>("slag");
        QTest::addColumn<Identitetsnummer::Art>("art");
        // Name suffix, the kind passed to the generator, and the kind Identitetsnummer should read
        // back. The 2032 kind reads back as an ordinary birth number under the other rule.
        const QList<std::tuple<const char *, DemoPersonNr::Slag, Identitetsnummer::Art>> slag {
            {"", DemoPersonNr::Slag::Fodselsnummer, Identitetsnummer::Art::Fodselsnummer},
            {" D", DemoPersonNr::Slag::DNummer, Identitetsnummer::Art::DNummer},
            {" H", DemoPersonNr::Slag::HNummer, Identitetsnummer::Art::HNummer},
            {" 2032", DemoPersonNr::Slag::Regel2032, Identitetsnummer::Art::Fodselsnummer},
        };
        for (const auto &[navn, s, a] : slag) {
            // Dates on both sides of century and range boundaries, plus a leap day. Each date
            // gives a man row and a woman row.
            for (const QDate &d : {QDate(1854, 1, 1), QDate(1899, 12, 31), QDate(1900, 1, 1), QDate(1939, 6, 30),
                                   QDate(1940, 1, 1), QDate(1999, 12, 31), QDate(2000, 1, 1), QDate(2024, 2, 29),
                                   QDate(2039, 12, 31)}) {
                const QString rad = d.toString(Qt::ISODate) + QString::fromLatin1(navn);
                QTest::newRow(qPrintable(rad + QStringLiteral("/M"))) << d << true << true << s << a;
                QTest::newRow(qPrintable(rad + QStringLiteral("/K"))) << d << false << true << s << a;
            }
            // One day before the earliest listed date and one day after the latest: lag must
            // return an empty string for both.
            QTest::newRow(qPrintable(QStringLiteral("1853") + QString::fromLatin1(navn)))
                << QDate(1853, 12, 31) << true << false << s << a;
            QTest::newRow(qPrintable(QStringLiteral("2040") + QString::fromLatin1(navn)))
                << QDate(2040, 1, 1) << false << false << s << a;
        }
    }
    void identityNumbers()
    {
        QFETCH(QDate, born);
        QFETCH(bool, man);
        QFETCH(bool, exists);
        QFETCH(DemoPersonNr::Slag, slag);
        QFETCH(Identitetsnummer::Art, art);
        const bool regel2032 = slag == DemoPersonNr::Slag::Regel2032;
        // Seeded from the birth date so each row is repeatable. The 200 draws try many individual
        // numbers for the same date.
        DemoRandom r(born.toJulianDay());
        for (int i = 0; i < 200; ++i) {
            const QString nr = DemoPersonNr::lag(born, man, r, slag);
            // A missing number is checked on the first draw only; the slot returns there.
            if (!exists) {
                QVERIFY(nr.isEmpty());
                return;
            }
            QCOMPARE(nr.size(), 11);
            QVERIFY2(SjekkPersonNr(nr), qPrintable(nr));
            const Identitetsnummer tolket = Identitetsnummer::tolk(nr);
            QCOMPARE(tolket.art, art);
            // Under the 2032 rule Identitetsnummer reads no gender, so kjonn must be empty. Only
            // kind, rule and date are compared then.
            QCOMPARE(tolket.regel, regel2032 ? Identitetsnummer::Regel::Fra2032 : Identitetsnummer::Regel::Dagens);
            QCOMPARE(tolket.fodselsdato, born);
            QCOMPARE(tolket.kjonn, regel2032 ? QString() : man ? QStringLiteral("M") : QStringLiteral("K"));
        }
    }

    // The rows hold together: every reference points at a row of the right
    // kind, every postal code is real, and each kind of case is there.
    void rowsHoldTogether_data() { TestDatabase::addEngineRows(); }
    void rowsHoldTogether()
    {
        TILTAK_TEST_DATABASE(t);
        DemoDataGenerator::Result r;
        QString error;
        QVERIFY2(generate(t, 11, &r, &error), qPrintable(error));
        QStringList wrong;
        // Every check runs before the test fails, so one run lists each broken rule with its
        // count. A query error fails at once.
        for (const Check &c : Checks) {
            const qint64 n = count(t.db(), c.sql, &error);
            QVERIFY2(n >= 0, qPrintable(QString::fromUtf8(c.what) + QStringLiteral(": ") + error));
            // For a fault check any nonzero count is wrong. For the others the count shows a kind
            // of case the demo must contain, so zero is wrong.
            if (c.faults ? n != 0 : n == 0)
                wrong << QStringLiteral("%1: %2").arg(QString::fromUtf8(c.what)).arg(n);
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));

        QSqlQuery q(t.db());
        // Staff are in d_Deltaker too, which is why the generator reports Deltakere plus ansatte()
        // rows there.
        QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM d_Deltaker d WHERE NOT EXISTS "
                                      "(SELECT 1 FROM d_Avtale a WHERE a.DeltakerId = d.Id AND a.OrdningId = 10)")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), Deltakere);
        // Users linked to a contact, apart from Id 1, come one per staff member.
        QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM d_Bruker WHERE Id > 1 AND KontaktId <> 0")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), DemoDataGenerator::ansatte(Deltakere));
        QCOMPARE(r.rader.value(QStringLiteral("d_Deltaker")), qint64(Deltakere + DemoDataGenerator::ansatte(Deltakere)));
    }

    // Every person's identity number passes the check and agrees with the
    // stored birth date and gender; participants are of working age; an
    // absence notice counts its days from first to last.
    void peopleAndAbsenceAreConsistent_data() { TestDatabase::addEngineRows(); }
    void peopleAndAbsenceAreConsistent()
    {
        TILTAK_TEST_DATABASE(t);
        DemoDataGenerator::Result r;
        QString error;
        QVERIFY2(generate(t, 12, &r, &error), qPrintable(error));
        QSqlQuery q(t.db());
        // For each person contact except Id 1, reads the stored number, birth date, gender, first
        // name, and how many non-staff agreements make the person a participant.
        QVERIFY(q.exec(QStringLiteral("SELECT k.PersonNr, k.Fodselsdato, k.Kjonn, k.Fornavn, "
                                      "(SELECT COUNT(*) FROM d_Deltaker d JOIN d_Avtale a ON a.DeltakerId = d.Id "
                                      "WHERE d.KontaktId = k.Id AND a.OrdningId <> 10) "
                                      "FROM d_Kontakt k WHERE k.Person = TRUE AND k.Id > 1")));
        int people = 0;
        // By kind (Identitetsnummer::Art), the 2032 rule counted apart.
        constexpr int Regel2032 = 5;
        std::array<int, 6> slag {};
        while (q.next()) {
            ++people;
            // Stored as the five digits after the birth date, or whole for
            // the other kinds and the 2032 rule.
            const QDate born = SqlValue::toDate(q.value(1));
            const QString lagret = q.value(0).toString();
            QVERIFY2(lagret.size() == 5 || lagret.size() == 11, qPrintable(lagret));
            // Example: born 1990-05-17 and stored 12345 gives 170590 followed by 12345.
            const QString nr = lagret.size() == 5 ? born.toString(QStringLiteral("ddMMyy")) + lagret : lagret;
            QVERIFY2(SjekkPersonNr(nr), qPrintable(nr));
            const Identitetsnummer tolket = Identitetsnummer::tolk(nr);
            ++slag[tolket.regel == Identitetsnummer::Regel::Fra2032 ? Regel2032 : int(tolket.art)];
            if (lagret.size() == 5)
                QCOMPARE(tolket.art, Identitetsnummer::Art::Fodselsnummer);
            QCOMPARE(tolket.fodselsdato, born);
            // Only today's rule gives a gender to compare. A number under any other rule must be
            // stored whole.
            if (tolket.regel == Identitetsnummer::Regel::Dagens)
                QCOMPARE(tolket.kjonn, q.value(2).toString());
            else
                QCOMPARE(lagret.size(), 11);
            QVERIFY(!q.value(3).toString().isEmpty());
            // Participants must be born on or before today minus 18 years and after today minus 65
            // years. With today 2024-03-15, that means born from 1959-03-16 up to 2006-03-15.
            if (q.value(4).toInt() > 0) {
                QVERIFY2(born <= Idag.addYears(-18) && born > Idag.addYears(-65), qPrintable(nr));
            }
        }
        // Staff and other person contacts come on top of the participants.
        QVERIFY(people > Deltakere);
        // Every kind is there: birth numbers, D-numbers, H-numbers and the 2032 rule.
        for (int i : {int(Identitetsnummer::Art::Fodselsnummer), int(Identitetsnummer::Art::DNummer),
                      int(Identitetsnummer::Art::HNummer), Regel2032})
            QVERIFY2(slag[i] > 0, qPrintable(QString::number(i)));
        // The demo must hold more D-numbers than H-numbers.
        QVERIFY(slag[int(Identitetsnummer::Art::DNummer)] > slag[int(Identitetsnummer::Art::HNummer)]);

        QVERIFY(q.exec(QStringLiteral("SELECT MeldingDatoFra, MeldingDatoTil, MeldingDager FROM d_FraverMelding")));
        while (q.next())
            QCOMPARE(SqlValue::toDate(q.value(0)).daysTo(SqlValue::toDate(q.value(1))) + 1, q.value(2).toLongLong());
    }

    // The named demo users log in with the one demo password, which was
    // hashed once for all; the hash refuses a wrong password.
    void demoUsersCanLogIn_data() { TestDatabase::addEngineRows(); }
    void demoUsersCanLogIn()
    {
        TILTAK_TEST_DATABASE(t);
        DemoDataGenerator::Result r;
        QString error;
        QVERIFY2(generate(t, 13, &r, &error), qPrintable(error));
        QStringList names;
        // The generator reports the named users in this order, each with its group name.
        for (const DemoDataGenerator::Bruker &b : r.brukere)
            names << b.brukernavn + QLatin1Char('/') + b.gruppe;
        QCOMPARE(names, (QStringList {QStringLiteral("leder/Avdelingsleder"), QStringLiteral("veileder/Veileder"),
                                      QStringLiteral("leser/Leser")}));

        QSqlQuery q(t.db());
        QVERIFY(q.exec(QStringLiteral("SELECT DISTINCT b.Passord FROM d_Bruker b WHERE b.Id > 1")));
        QVERIFY(q.next());
        const QString hash = q.value(0).toString();
        QVERIFY2(!q.next(), "hver demobruker skal ha samme hash");
        QVERIFY(PasswordHash::stemmer(Passord, hash));
        QVERIFY(!PasswordHash::stemmer(Passord + QLatin1Char('x'), hash));

        // The group each named user is in, as the login reads it.
        for (const DemoDataGenerator::Bruker &b : r.brukere) {
            // Blocked users are left out. Each named user must resolve to the group the generator
            // reported.
            q.prepare(QStringLiteral("SELECT g.GruppeNavn FROM d_Bruker u JOIN d_Gruppe_Tilgang_Grupper g ON g.Id = u.Tilgang "
                                     "WHERE u.Brukernavn = ? AND u.Sperret = FALSE"));
            q.addBindValue(b.brukernavn);
            QVERIFY(q.exec() && q.next());
            QCOMPARE(q.value(0).toString(), b.gruppe);
        }
    }

    // The same seed gives the same rows; another seed gives others.
    void sameSeedSameRows_data() { TestDatabase::addEngineRows(); }
    void sameSeedSameRows()
    {
        QFETCH(DbEngine, engine);
        QByteArray sums[3];
        // Three fresh databases on the same engine: the two runs with seed 7 must hash alike, and
        // seed 8 must hash differently.
        const quint64 seeds[3] = {7, 7, 8};
        for (int i = 0; i < 3; ++i) {
            // Lives in the loop scope, so each seed is generated into a database of its own.
            TestDatabase t(engine);
            if (!t.skipReason().isEmpty())
                QSKIP(qPrintable(t.skipReason()));
            QVERIFY2(t.isValid(), qPrintable(t.error()));
            DemoDataGenerator::Result r;
            QString error;
            QVERIFY2(generate(t, seeds[i], &r, &error), qPrintable(error));
            sums[i] = checksum(t.db());
            QVERIFY2(!sums[i].startsWith("FEIL"), sums[i].constData());
        }
        QCOMPARE(sums[1], sums[0]);
        QVERIFY(sums[2] != sums[0]);
    }

    // The journal's documents load through the document core: notes,
    // merged forms (fields merged, free text left to fill), the letterhead
    // of the log types that print in it, both report headers and the text
    // templates (common and per scheme). Attachments lie in the data
    // folder, linked relative to it and by absolute path.
    void dokumenterOgVedlegg_data() { TestDatabase::addEngineRows(); }
    void dokumenterOgVedlegg()
    {
        TILTAK_TEST_DATABASE(t);
        QTemporaryDir data;
        DemoDataGenerator::Result r;
        QString error;
        // 80 participants and a real data folder, so attachment files are written under it.
        QVERIFY2(generate(t, 13, &r, &error, 80, data.path()), qPrintable(error));
        QSqlQuery q(t.db());

        // Notes only, tasks excluded. Each must be in the document format, be readable, and
        // contain its title text.
        QVERIFY(q.exec(QStringLiteral("SELECT Notat, ErSkjema, Privat, Tittel FROM d_Logg WHERE Oppgave = FALSE")));
        int notater = 0, skjema = 0, privat = 0;
        while (q.next()) {
            const Dokument d = Dokumentformat::last(q.value(0).toByteArray());
            QVERIFY2(Dokumentformat::erEgetFormat(q.value(0).toByteArray()) && d.lesbar(), qPrintable(q.value(3).toString()));
            QVERIFY(d.tekst().toPlainText().contains(q.value(3).toString()));
            ++notater;
            privat += SqlValue::toLogical(q.value(2)) ? 1 : 0;
            if (!SqlValue::toLogical(q.value(1)))
                continue;
            ++skjema;
            // In merged forms every field must be marked merged and have a value, except FRITEKST,
            // which must stay empty.
            const QList<Feltforekomst> felt = Flettefelter::finn(d.tekst());
            QVERIFY(!felt.isEmpty());
            for (const Feltforekomst &f : felt) {
                QCOMPARE(f.felt.merke, Flettefelt::Flettet);
                QCOMPARE(f.verdi.isEmpty(), f.felt.navn == QLatin1String("FRITEKST"));
            }
        }
        QVERIFY(notater > 100);
        QVERIFY(skjema > 0);
        QVERIFY(privat > 0);

        // The letterhead of types 3, 6, 10 and 11 holds "Innhold".
        QVERIFY(q.exec(QStringLiteral("SELECT t.Id, m.Navn, m.Innhold FROM s_LoggType t "
                                      "JOIN d_MalDokument m ON m.Id = t.DokumentMalId ORDER BY t.Id")));
        QList<int> typer;
        while (q.next()) {
            typer << q.value(0).toInt();
            QCOMPARE(q.value(1).toString(), QStringLiteral("Brevmal"));
            const Dokument d = Dokumentformat::last(q.value(2).toByteArray());
            QStringList navn;
            for (const Feltforekomst &f : Flettefelter::finn(d.tekst()))
                navn << f.felt.navn;
            QVERIFY(navn.contains(QStringLiteral("Innhold")));
            // The header of the letterhead must carry merge fields as well.
            QVERIFY(!Flettefelter::finn(d.topptekst()).isEmpty());
        }
        QCOMPARE(typer, (QList<int>{3, 6, 10, 11}));

        // Two report headers. The one whose name ends in liggende must have sideoppsett().liggende
        // set, and the other must not.
        QVERIFY(q.exec(QStringLiteral("SELECT Navn, Innhold FROM d_MalDokument WHERE Navn LIKE 'Rapport, topptekst%'")));
        int topptekster = 0;
        while (q.next()) {
            const Dokument d = Dokumentformat::last(q.value(1).toByteArray());
            QVERIFY(!d.tekst().isEmpty());
            QCOMPARE(d.sideoppsett().liggende, q.value(0).toString().endsWith(QLatin1String("liggende")));
            ++topptekster;
        }
        QCOMPARE(topptekster, 2);

        QVERIFY(q.exec(QStringLiteral("SELECT OrdningId, Innhold FROM d_MalInnhold WHERE Aktiv = TRUE")));
        int felles = 0, perOrdning = 0;
        while (q.next()) {
            (q.value(0).toInt() == 0 ? felles : perOrdning) += 1;
            QVERIFY(!Flettefelter::finn(Dokumentformat::last(q.value(1).toByteArray()).tekst()).isEmpty());
        }
        QVERIFY(felles > 0 && perOrdning > 0);

        QVERIFY(q.exec(QStringLiteral("SELECT v.Hint, v.Type FROM d_Logg_Vedlegg v JOIN d_Logg l ON l.Id = v.LoggId")));
        int relative = 0, absolutte = 0;
        while (q.next()) {
            // Type 1 marks a link relative to the data folder, such as /Vedlegg/ plus a file name
            // joined to the folder path. Other types hold an absolute path under the folder.
            const bool relativ = q.value(1).toInt() == 1;
            const QString sti = relativ ? data.path() + q.value(0).toString() : q.value(0).toString();
            QVERIFY2(QFile::exists(sti), qPrintable(sti));
            QVERIFY(q.value(0).toString().startsWith(relativ ? QStringLiteral("/Vedlegg/") : data.path() + "/Vedlegg/"));
            (relativ ? relative : absolutte) += 1;
        }
        QVERIFY(relative > 0 && absolutte > 0);
        // The Vedlegg folder must hold exactly as many files as there are links, so no two links
        // share a file.
        QCOMPARE(QDir(data.filePath(QStringLiteral("Vedlegg"))).entryList(QDir::Files).size(), relative + absolutte);
    }

    // Without a data folder (a database on a server) no files are linked.
    void ingenVedleggUtenDatamappe_data() { TestDatabase::addEngineRows(); }
    void ingenVedleggUtenDatamappe()
    {
        TILTAK_TEST_DATABASE(t);
        DemoDataGenerator::Result r;
        QString error;
        QVERIFY2(generate(t, 13, &r, &error, 80), qPrintable(error));
        QSqlQuery q(t.db());
        QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM d_Logg_Vedlegg")) && q.next());
        QCOMPARE(q.value(0).toInt(), 0);
    }

    // The engine does not change the data: a seed gives the same rows on
    // SQLite and on PostgreSQL.
    void sameRowsOnBothEngines()
    {
        // Seed 21 on each engine. If either engine is unavailable, the whole test is skipped
        // rather than compared.
        QByteArray sums[2];
        const DbEngine engines[2] = {DbEngine::SQLite, DbEngine::PostgreSQL};
        for (int i = 0; i < 2; ++i) {
            TestDatabase t(engines[i]);
            if (!t.skipReason().isEmpty())
                QSKIP(qPrintable(t.skipReason()));
            QVERIFY2(t.isValid(), qPrintable(t.error()));
            DemoDataGenerator::Result r;
            QString error;
            QVERIFY2(generate(t, 21, &r, &error), qPrintable(error));
            sums[i] = checksum(t.db());
        }
        QCOMPARE(sums[1], sums[0]);
    }

    // After the demo rows, a row added the ordinary way gets a fresh key:
    // the key counters were moved past the keys the generator wrote.
    void newRowsGetFreshKeys_data() { TestDatabase::addEngineRows(); }
    void newRowsGetFreshKeys()
    {
        TILTAK_TEST_DATABASE(t);
        DemoDataGenerator::Result r;
        QString error;
        QVERIFY2(generate(t, 14, &r, &error), qPrintable(error));
        QSqlQuery q(t.db());
        // An insert that gives only Deleted takes its key from the counter. A clash with a
        // generated key would make exec fail.
        for (const QString &table : {QStringLiteral("d_Kontakt"), QStringLiteral("d_Logg"), QStringLiteral("d_Bruker")}) {
            QVERIFY2(q.exec(QStringLiteral("INSERT INTO %1 (Deleted) VALUES (FALSE)").arg(table)),
                     qPrintable(table + QLatin1Char(' ') + q.lastError().text()));
        }
    }

    // A demo database is made whole or not at all: a failing fill leaves
    // no SQLite file and an empty PostgreSQL database.
    void failedFillLeavesNothing_data() { TestDatabase::addEngineRows(); }
    void failedFillLeavesNothing()
    {
        TILTAK_TEST_DATABASE(empty, TestDatabase::Content::Empty);
        // The target is a new file in a temporary folder for SQLite, and the empty test database
        // itself otherwise.
        ConnectionOptions target = empty.options();
        QTemporaryDir dir;
        if (engine == DbEngine::SQLite)
            target.sqliteFile = dir.filePath(QStringLiteral("s_vtDB.add"));
        DatabaseCreator::Options o;
        o.adminPasswordHash = TestDatabase::TestAdminPasswordHash;
        // The fill runs the whole generator successfully and then fails on purpose, so every row
        // it wrote must be undone by createNew.
        o.fill = [](DbConnection &connection, QString *error) {
            DemoDataGenerator::Options demo;
            demo.deltakere = 5;
            demo.passord = Passord;
            DemoDataGenerator::Result r;
            if (!DemoDataGenerator::generate(connection, demo, &r, error))
                return false;
            *error = QStringLiteral("stoppet med vilje");
            return false;
        };
        const DatabaseCreator::Result r = DatabaseCreator::createNew(target, o);
        QVERIFY(!r.ok);
        QCOMPARE(r.error, QStringLiteral("stoppet med vilje"));
        if (engine == DbEngine::SQLite) {
            // The folder must hold no entry at all, hidden and system ones included.
            QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList());
        } else {
            EngineCatalog catalog;
            QString error;
            // For PostgreSQL, the catalog read from the database must show no objects left.
            QVERIFY2(EngineCatalog::read(empty.db(), &catalog, &error), qPrintable(error));
            QVERIFY(catalog.isEmpty());
        }
    }

    // Runs on SQLite only. Each row holds option values the generator must refuse and a part of
    // the expected message.
    void refusesWhatItCannotMake_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<int>("participants");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::newRow("ingen deltakere") << DbEngine::SQLite << 0 << Passord << QStringLiteral("minst 1");
        QTest::newRow("uten passord") << DbEngine::SQLite << 3 << QString() << QStringLiteral("mangler passord");
    }
    void refusesWhatItCannotMake()
    {
        TILTAK_TEST_DATABASE(t);
        QFETCH(int, participants);
        QFETCH(QString, password);
        QFETCH(QString, message);
        DemoDataGenerator::Options o;
        o.deltakere = participants;
        o.passord = password;
        DemoDataGenerator::Result r;
        QString error;
        // No transaction is opened here, so the refusal must come before any write.
        QVERIFY(!DemoDataGenerator::generate(t.connection(), o, &r, &error));
        QVERIFY2(error.contains(message), qPrintable(error));
        QSqlQuery q(t.db());
        QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM d_Kontakt")) && q.next());
        // The fresh database holds one contact row of its own, so a count of 1 means nothing was
        // added.
        QCOMPARE(q.value(0).toInt(), 1);
    }
};

QTEST_MAIN(TestDemoData)
#include "tst_demodata.moc"
