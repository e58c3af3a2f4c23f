// The upgrade with data: what the migrations carry over, and how a run
// fails, resumes and refuses.
#include "database/databasecreator.h"
#include "database/ddlgenerator.h"
#include "database/enginecatalog.h"
#include "database/schemadescription.h"
#include "database/schemaupgrade.h"
#include "database/schemaversion.h"
#include "database/seedfile.h"
#include "database/stoppfil.h"
#include "database/upgradeprogress.h"
#include "foundation/standardstilark.h"
#include "foundation/stilark.h"
#include "foundation/logfile.h"
#include "foundation/passwordhash.h"
#include "foundation/sqlvalue.h"
#include "foundation/tprog.h"
#include "support/catalogcomparison.h"
#include "support/stegfra.h"
#include "support/testdatabase.h"

#include <QtTest>

namespace {

// Every run here gets this time through clockOptions. What the upgrade stamps from its clock is
// therefore a fixed value the tests can compare: the turnus start, the recycle-bin date, the
// safety copy's name and the heartbeat ages in refusesWhileInUse.
const QDateTime Clock(QDate(2026, 12, 15), QTime(2, 30));

// Statements of a fixture; the first failure is kept for the test to show.
class Rows
{
public:
    explicit Rows(const QSqlDatabase &db) : m_db(db) {}
    // Without values the statement runs at once; with values it is prepared, bound by position and
    // then executed. The right side of the check runs only for a prepared statement whose prepare
    // succeeded, since || stops at the first true. The stored message is the driver's text with
    // the SQL on the next line.
    void operator()(const QString &sql, const QVariantList &values = {})
    {
        // After the first failure every later call does nothing, so error keeps the statement that
        // broke the fixture rather than one that failed because of it.
        if (!error.isEmpty())
            return;
        QSqlQuery q(m_db);
        bool ok = values.isEmpty() ? q.exec(sql) : q.prepare(sql);
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values.at(i));
        if (!ok || (!values.isEmpty() && !q.exec()))
            error = q.lastError().text() + "\n" + sql;
    }
    // PostgreSQL's key counters past the keys the fixture wrote itself.
    void resetCounters(const QString &version)
    {
        // For each table that the named version's schema description lists, runs the engine's
        // statements from resetKeyCounter through operator(), so a failure lands in error like any
        // other. Tests call it after inserting rows with explicit Ids, and several then check that
        // a row inserted without an Id gets a key above those.
        const DdlGenerator ddl(dbEngineOf(m_db));
        for (const TableDef &t : SchemaDescription::full().at(version).tables)
            for (const QString &sql : ddl.resetKeyCounter(t))
                (*this)(sql);
    }
    // Empty while every statement has succeeded; callers check it before relying on the rows.
    QString error;

private:
    QSqlDatabase m_db;
};

// Returns the first column of the first row, or an invalid QVariant when the query gives no row. A
// failed query is warned about and returns the text <feil>, so a string comparison shows the
// failure instead of matching a null.
QVariant one(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q(db);
    q.prepare(sql);
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    if (!q.exec()) {
        qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return QStringLiteral("<feil>");
    }
    return q.next() ? q.value(0) : QVariant();
}

int count(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {})
{
    // Both an empty result and <feil> convert to 0. Some tests pass a query for an Id or another
    // single column rather than COUNT(*), and then get that value back.
    return one(db, sql, values).toInt();
}

// An UpgradeProgress that records the run instead of showing it: each melding as a (text,
// position) pair in call order, the number of login-progress calls, and whether the stop file was
// present whenever a step started.
class Recorder : public UpgradeProgress
{
public:
    explicit Recorder(QString dataFolder = {}) : m_dataFolder(std::move(dataFolder)) {}
    void melding(const QString &tekst, int posisjon) override { messages << qMakePair(tekst, posisjon); }
    void paaloggingsFremdrift() override { ++loginSteps; }
    void stegStartet(const QString &) override
    {
        // Checked only when a data folder was given. The flag starts true and turns false for good
        // at the first step that starts without the stop file, so a single miss shows at the end.
        if (!m_dataFolder.isEmpty())
            stopFileWhileRunning = stopFileWhileRunning && Stoppfil(m_dataFolder).finnes();
    }
    QList<QPair<QString, int>> messages;
    int loginSteps = 0;
    bool stopFileWhileRunning = true;

private:
    QString m_dataFolder;
};

// On SQLite this is the folder of the database file; on other engines it is the caller's temporary
// directory, which must live until the test has checked the folder's files.
QString dataFolderOf(const TestDatabase &t, const QTemporaryDir &spare)
{
    return t.engine() == DbEngine::SQLite ? QFileInfo(t.options().sqliteFile).absolutePath() : spare.path();
}

// Default options, except that now returns Clock; the failing runs set failStep on a copy of
// these.
SchemaUpgrade::Options clockOptions()
{
    SchemaUpgrade::Options o;
    o.now = [] { return Clock; };
    return o;
}

// Compares the upgraded database's engine catalog with that of a new database of the current
// version on the same engine, leaving out the tables in ignore, which are the versioned tables the
// upgrade kept. When the new database or either catalog cannot be had, one line with the errors
// comes back, so a caller's isEmpty check still fails.
QStringList catalogDiffToFresh(const TestDatabase &t, const QStringList &ignore)
{
    TestDatabase fresh(t.engine());
    EngineCatalog got, want;
    QString error;
    if (!fresh.isValid() || !EngineCatalog::read(t.db(), &got, &error) || !EngineCatalog::read(fresh.db(), &want, &error))
        return {QStringLiteral("kan ikke lese katalogen: ") + error + fresh.error()};
    return catalogDifferences(got, want, ignore);
}

// The same comparison against an empty database created at the given version, with no tables
// ignored. It shows that a run which failed later left the schema exactly at the version it
// stored.
QStringList catalogDiffToVersion(const TestDatabase &t, const QString &version)
{
    TestDatabase fresh(t.engine(), TestDatabase::Content::Empty);
    EngineCatalog got, want;
    QString error;
    if (!fresh.isValid() || !DatabaseCreator::createSchemaAt(fresh.connection(), version, &error)
        || !EngineCatalog::read(t.db(), &got, &error) || !EngineCatalog::read(fresh.db(), &want, &error))
        return {QStringLiteral("kan ikke lese katalogen: ") + error + fresh.error()};
    return catalogDifferences(got, want);
}

QString storedVersion(const QSqlDatabase &db)
{
    // Padding is trimmed from the stored text. With no row the result is empty; with no table it
    // is <feil>, from one().
    return one(db, QStringLiteral("SELECT ProgramVersjon FROM d_Verifiser")).toString().trimmed();
}

// Booleans in the form SqlValue gives, bound as parameters so that the same fixture SQL runs on
// either engine.
const QVariant Yes = SqlValue::logical(true);
const QVariant No = SqlValue::logical(false);

// A database of version 4.6 with a few rows, as a provider left it.
QString fillV46(TestDatabase &t)
{
    QString error;
    // The schema of v46 is built first; an error there ends the fixture before any row is written.
    if (!DatabaseCreator::createSchemaAt(t.connection(), QStringLiteral("v46"), &error))
        return error;
    Rows add(t.db());
    // Contact 10 is a person whose FirmaId names contact 20, an organisation. Participant 1
    // belongs to contact 10 and has agreement 1, with 20 as its company, and agreement 2 without
    // one. Both agreements have hours, so the resumed run in failedStepRollsBackAndResumes finds
    // two d_AvtaleTurnus rows.
    add("INSERT INTO d_Kontakt (Id, Person, Fornavn, Etternavn, FirmaId) VALUES (10, ?, 'Ola', 'Nordmann', 20)", {Yes});
    add("INSERT INTO d_Kontakt (Id, Person, Fornavn, Etternavn) VALUES (20, ?, '', 'Firma AS')", {No});
    add("INSERT INTO d_Deltaker (Id, KontaktId, AnsattNr) VALUES (1, 10, 1001)");
    add("INSERT INTO d_Avtale (Id, DeltakerId, OrdningId, TimerPrUke, BedriftId) VALUES (1, 1, 1, 30, 20)");
    add("INSERT INTO d_Avtale (Id, DeltakerId, OrdningId, TimerPrUke) VALUES (2, 1, 1, 15)");
    // Rows the provider made before the upgrade would have.
    add("INSERT INTO d_OppsettTimer (Id, Navn, TPU) VALUES (1, 'Ordinært ansatt', 37.5)");
    // Scheme 1 with code JK, one hours setup and one template are already present, so the resume
    // test can check that the finished upgrade neither repeats a scheme code nor doubles these
    // rows.
    add("INSERT INTO d_Ordning (Id, Kode, Navn) VALUES (1, 'JK', 'Jobbklubb')");
    add("INSERT INTO d_MalDokument (Id, Navn, FletteDataId, Aktiv) VALUES (1, 'Rapport, topptekst stående', 5, ?)", {Yes});
    // Counters are moved past the Ids written above; the result is the first failure, or empty.
    add.resetCounters(QStringLiteral("v46"));
    return add.error;
}

} // namespace

// Each test builds a database at an older version, fills a few rows, runs SchemaUpgrade::kjor once
// or twice, and then reads rows, catalog, log lines and recorded progress. Tests with _data rows
// run on every engine that TestDatabase lists; the rest build a SQLite database by hand.
class TestUpgrade : public QObject
{
    Q_OBJECT

    QTemporaryDir m_logFolder;
    // The log lines of the current test, without the prefix the receiver strips; init empties it
    // before every test.
    QStringList m_log;

private slots:
    void initTestCase()
    {
        // The log goes to the temporary folder at level 3. Each line written is also handed to the
        // receiver below, which keeps it without the user id and time stamp so that tests compare
        // the text alone.
        prog().Mappe = m_logFolder.path() + QLatin1Char('/');
        prog().Loggfil = QStringLiteral("Tiltak.log");
        prog().LoggNiva = 3;
        // The text after the user id and time stamp.
        static const QRegularExpression prefix(QStringLiteral("^\\d+ - \\S+ \\S+ "));
        loggen().settMottaker([this](const QString &line) { m_log << QString(line).remove(prefix); });
    }
    void cleanupTestCase() { prog().LoggNiva = -1; }
    // m_log starts empty for every test, so a contains check sees only that test's run.
    void init() { m_log.clear(); }

    // The oldest database the program knows, with rows in the tables the
    // migrations touch; after the upgrade every row is where the current
    // program looks for it.
    void carriesRowsFromOldestVersion_data() { TestDatabase::addEngineRows(); }
    void carriesRowsFromOldestVersion()
    {
        TILTAK_TEST_DATABASE(t, TestDatabase::Content::Empty);
        QString error;
        // The oldest version the program knows, so every migration step runs over the rows below.
        QVERIFY2(DatabaseCreator::createSchemaAt(t.connection(), SchemaVersion::Oldest, &error), qPrintable(error));
        const DdlGenerator ddl(t.engine());
        Rows add(t.db());
        // The last name starts with a blank. Later the relation's Navn joins the first name, a
        // blank and this last name, giving two blanks in the middle. Mobile and e-mail land on the
        // relation as well, and code NO with name Norge gives the country key checked below.
        add("INSERT INTO d_Kontakt (Id, Person, Fornavn, Etternavn, FirmaId, Mobil, Tlfpriv, Epost, LandKode, Land) "
            "VALUES (10, ?, 'Ola', ' Nordmann', 20, '99887766', '22334455', 'ola@eksempel.no', 'NO', 'Norge')", {Yes});
        // Contact 20 is the organisation that contact 10 belongs to; contact 21 is the company
        // contact of agreement 1.
        add("INSERT INTO d_Kontakt (Id, Person, Fornavn, Etternavn) VALUES (20, ?, '', 'Firma AS')", {No});
        add("INSERT INTO d_Kontakt (Id, Person, Fornavn, Etternavn) VALUES (21, ?, 'Kari', 'Kontakt')", {Yes});
        // Three country cases: contact 11 has its code in lower case, contact 12 has no code and a
        // name with blanks and lower case, and contact 13 has a name that matches nothing and ends
        // as NULL.
        add("INSERT INTO d_Kontakt (Id, Person, Etternavn, LandKode, Land) VALUES (11, ?, 'Svensson', 'se', 'Sverige')", {Yes});
        add("INSERT INTO d_Kontakt (Id, Person, Etternavn, LandKode, Land) VALUES (12, ?, 'Norsk', '', ' norge ')", {Yes});
        add("INSERT INTO d_Kontakt (Id, Person, Etternavn, Land) VALUES (13, ?, 'Borte', 'Atlantis')", {Yes});
        add("INSERT INTO d_Deltaker (Id, KontaktId, Aktiv) VALUES (1, 10, ?)", {Yes});
        add("INSERT INTO d_Deltaker (Id, KontaktId, Aktiv) VALUES (2, 11, ?)", {Yes});
        // Agreement 1 has a participant, hours, a company and a company contact. Agreement 2 lacks
        // hours and agreement 3 lacks a participant, and the checks below find a turnus row and a
        // d_DeltakerBistand row only for agreement 1.
        add("INSERT INTO d_Avtale (Id, DeltakerId, OrdningId, TimerPrUke, BedriftId, BedriftKontaktId) VALUES (1, 1, 1, 37.5, 20, 21)");
        add("INSERT INTO d_Avtale (Id, DeltakerId, OrdningId) VALUES (2, 2, 1)");
        add("INSERT INTO d_Avtale (Id, OrdningId, TimerPrUke) VALUES (3, 1, 20)");
        // Role 1 is not a company role and role 2 is; both keep their Ids when d_Relasjon is
        // replaced.
        add("INSERT INTO d_Relasjon (Id, Rolle, Bedrift) VALUES (1, 'Lege', ?)", {No});
        add("INSERT INTO d_Relasjon (Id, Rolle, Bedrift) VALUES (2, 'Arbeidsgiver', ?)", {Yes});
        add("INSERT INTO d_KontaktRelasjon (Id, KontaktFraId, KontaktTilId, RelasjonId) VALUES (1, 12, 10, 1)");
        // The provider's only right: view only, and nothing else, for group 2 on module SDT.
        add("INSERT INTO d_Tilgang (Id, GruppeId, ModulSkjema, Avdeling, Eier, Vis, Ny, Slett, Rediger) "
            "VALUES (1, 2, 'SDT', -1, -1, ?, ?, ?, ?)", {Yes, No, No, No});
        // ddl.identifier writes each name in the form the engine accepts, since the hyphen and the
        // Norwegian letters cannot stand bare. v551 later renames these columns to EPost,
        // ForsidePaminnelse, FraAr and TilAr.
        add(QStringLiteral("INSERT INTO d_Bedrift (Id, Navn, %1, %2) VALUES (1, 'Firma AS', 'post@firma.no', 3)")
                .arg(ddl.identifier("E-Post"), ddl.identifier(QStringLiteral("ForsidePåminnelse"))));
        add(QStringLiteral("INSERT INTO d_DeltakerBakgrunn (Id, DeltakerId, FraMnd, %1, TilMnd, %2) VALUES (1, 1, 8, 2001, 6, 2005)")
                .arg(ddl.identifier(QStringLiteral("FraÅr")), ddl.identifier(QStringLiteral("TilÅr"))));
        // Entry 1 names participant 1, whose contact is 10, while entry 2 has only PersonId. After
        // v534 both have KontaktId 10, and the TidDager value of 2 survives.
        add("INSERT INTO d_Logg (Id, DeltakerId, PersonId, Oppgave, TidDager) VALUES (1, 1, 10, ?, 2)", {No});
        add("INSERT INTO d_Logg (Id, PersonId, Oppgave) VALUES (2, 1, ?)", {Yes});
        // A user with a plain-text password and GruppeUtvalg 3. After the run the password is
        // stored as a hash of the same text and GruppeUtvalg is 1.
        add("INSERT INTO d_Bruker (Id, Brukernavn, Passord, KontaktId, GruppeUtvalg) VALUES (1, 'ola', 'hemmelig', 1, 3)");
        // A history row with Id 5. v42 makes the table anew, and the insert at the end checks that
        // its key counter moved past the carried Id.
        add("INSERT INTO d_AvtaleHistorikk (Id, AvtaleId, DatoEndret, Endring, EndretAv) VALUES (5, 1, ?, 'Startet', 'Ola')",
            {SqlValue::date(QDate(2010, 1, 4))});
        // A row in d_Arbeidstid, a table the current program no longer has. The upgrade keeps it
        // as d_Arbeidstid_v5 and reports that name in beholdteTabeller.
        add("INSERT INTO d_Arbeidstid (Id, DeltakerId, Navn, TimerPrUke) VALUES (1, 1, 'Dagtid', 37.5)");
        add.resetCounters(SchemaVersion::Oldest);
        QVERIFY2(add.error.isEmpty(), qPrintable(add.error));

        QTemporaryDir spare;
        Recorder progress;
        // One run from the oldest version to the current one. The recorder is given no folder, so
        // it does not check the stop file.
        const SchemaUpgrade::Result r = SchemaUpgrade::kjor(t.connection(), dataFolderOf(t, spare), progress, clockOptions());
        QVERIFY2(r.ok, qPrintable(r.melding));
        // avvik collects what the run's check found out of line with the expected schema; these
        // rows must leave it empty.
        QVERIFY2(r.avvik.isEmpty(), qPrintable(r.avvik.join('\n')));
        // A table the program dropped keeps the provider's rows under a versioned name.
        QCOMPARE(r.beholdteTabeller, QStringList{QStringLiteral("d_Arbeidstid_v5")});
        QCOMPARE(count(t.db(), "SELECT COUNT(*) FROM d_Arbeidstid_v5 WHERE Navn = 'Dagtid'"), 1);
        // The kept table is not part of a new database, so it is passed as ignored; everything
        // else must match a fresh database of the current version.
        const QStringList differences = catalogDiffToFresh(t, r.beholdteTabeller);
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join('\n')));
        const QSqlDatabase db = t.db();

        // v5: a shift plan for the agreement with a participant and hours.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM d_AvtaleTurnus"), 1);
        QCOMPARE(one(db, "SELECT DeltakerId FROM d_AvtaleTurnus WHERE AvtaleId = 1").toInt(), 1);
        QCOMPARE(one(db, "SELECT TurnusNavn FROM d_AvtaleTurnus").toString(), QStringLiteral("Turnus"));
        QCOMPARE(SqlValue::toDate(one(db, "SELECT StartDato FROM d_AvtaleTurnus")), Clock.date());
        QCOMPARE(SqlValue::toMoney(one(db, "SELECT TimerPerUke FROM d_AvtaleTurnus")).toString(), QStringLiteral("37.5"));
        // v5: the person's organisation as a relation; v550: its name and numbers on the row.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM d_KontaktRelasjon WHERE KontaktFraId = 10 AND KontaktTilId = 20"), 1);
        // The first name, one blank, and the last name with its leading blank: two blanks between
        // the names.
        QCOMPARE(one(db, "SELECT Navn FROM d_KontaktRelasjon WHERE KontaktFraId = 10").toString(), QStringLiteral("Ola  Nordmann"));
        QCOMPARE(one(db, "SELECT Mobil FROM d_KontaktRelasjon WHERE KontaktFraId = 10").toString(), QStringLiteral("99887766"));
        QCOMPARE(one(db, "SELECT Epost FROM d_KontaktRelasjon WHERE KontaktFraId = 10").toString(), QStringLiteral("ola@eksempel.no"));
        // v51: the company of the agreement in the table that superseded its columns.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM d_DeltakerBistand"), 1);
        // BedriftId 20 and KontaktId 21 come from agreement 1's company columns; AnsvarligId ends
        // as 0, since the fixture set none.
        QCOMPARE(one(db, "SELECT BedriftId FROM d_DeltakerBistand WHERE TiltakId = 1").toInt(), 20);
        QCOMPARE(one(db, "SELECT KontaktId FROM d_DeltakerBistand WHERE TiltakId = 1").toInt(), 21);
        QCOMPARE(one(db, "SELECT AnsvarligId FROM d_DeltakerBistand WHERE TiltakId = 1").toInt(), 0);
        // v40/v44 replaced d_Relasjon: the provider's roles keep their keys; v53 added the product's roles once.
        QCOMPARE(one(db, "SELECT Rolle FROM d_Relasjon WHERE Id = 1").toString(), QStringLiteral("Lege"));
        QCOMPARE(one(db, "SELECT RelasjonId FROM d_Relasjon WHERE Id = 1").toInt(), 1);
        QCOMPARE(one(db, "SELECT Rolle FROM d_Relasjon WHERE Id = 2").toString(), QStringLiteral("Arbeidsgiver"));
        // Eleven rows: the provider's two, with Ids 1 and 2, and nine from the upgrade, two of
        // which carry the role Primærkontakt.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM d_Relasjon"), 11);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM d_Relasjon WHERE Rolle = 'Primærkontakt'"), 2);
        // v531: the relation's role text.
        QCOMPARE(one(db, "SELECT Rolle FROM d_KontaktRelasjon WHERE Id = 1").toString(), QStringLiteral("Lege"));
        // v33 replaced d_Tilgang: the provider's rights, and no shipped rights beside them.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM d_Tilgang"), 1);
        // Only the provider's row remains, with its group, its module and its New right still
        // false.
        QCOMPARE(one(db, "SELECT ModulSkjema FROM d_Tilgang WHERE GruppeId = 2").toString(), QStringLiteral("SDT"));
        QCOMPARE(SqlValue::toLogical(one(db, "SELECT Ny FROM d_Tilgang")), false);
        // v53: the country as a key of s_Land, found by code or by name.
        QCOMPARE(one(db, "SELECT Land FROM d_Kontakt WHERE Id = 10").toInt(), 578);
        QCOMPARE(one(db, "SELECT Land FROM d_Kontakt WHERE Id = 11").toInt(), 752);
        QCOMPARE(one(db, "SELECT Land FROM d_Kontakt WHERE Id = 12").toInt(), 578);
        QVERIFY(one(db, "SELECT Land FROM d_Kontakt WHERE Id = 13").isNull());
        // Exactly one log line reports one value of d_Kontakt.Land; contact 13's name is the only
        // one without a match.
        QVERIFY(m_log.filter(QStringLiteral("d_Kontakt.Land: 1 verdier")).size() == 1);
        // v534: the contact of journal entries and tasks.
        QCOMPARE(one(db, "SELECT KontaktId FROM d_Logg WHERE Id = 1").toInt(), 10);
        QCOMPARE(one(db, "SELECT KontaktId FROM d_Logg WHERE Id = 2").toInt(), 10);
        QCOMPARE(one(db, "SELECT TidDager FROM d_Logg WHERE Id = 1").toDouble(), 2.0);
        // v52, v540, v551 on the users.
        QCOMPARE(one(db, "SELECT GruppeUtvalg FROM d_Bruker").toInt(), 1);
        QCOMPARE(SqlValue::toLogical(one(db, "SELECT FletteKlammer FROM d_Bruker")), true);
        // v553: the password carried over is stored as its hash.
        QVERIFY(PasswordHash::stemmer(QStringLiteral("hemmelig"), one(db, "SELECT Passord FROM d_Bruker").toString()));
        // v551: the renamed columns keep their values.
        QCOMPARE(one(db, "SELECT EPost FROM d_Bedrift").toString(), QStringLiteral("post@firma.no"));
        QCOMPARE(one(db, "SELECT ForsidePaminnelse FROM d_Bedrift").toInt(), 3);
        QCOMPARE(one(db, "SELECT FraAr FROM d_DeltakerBakgrunn").toInt(), 2001);
        QCOMPARE(one(db, "SELECT TilAr FROM d_DeltakerBakgrunn").toInt(), 2005);
        // v42 made the agreement history anew; its rows came along and keys do not repeat.
        QCOMPARE(one(db, "SELECT Endring FROM d_AvtaleHistorikk WHERE Id = 5").toString(), QStringLiteral("Startet"));
        // A new history row without Id must get a key above 5, the carried row's key, which shows
        // that v42 set the counter past the rows it copied.
        Rows more(db);
        more("INSERT INTO d_AvtaleHistorikk (AvtaleId, Endring) VALUES (1, 'Avsluttet')");
        QVERIFY2(more.error.isEmpty(), qPrintable(more.error));
        QVERIFY(one(db, "SELECT Id FROM d_AvtaleHistorikk WHERE Endring = 'Avsluttet'").toInt() > 5);
    }

    // Version 5.5.1 on a database of 5.5.0: stored report queries lose
    // their brackets and still run, references to renamed columns follow
    // the rename, and the password column holds a hash.
    void renamesAndReportQueriesAtV551_data() { TestDatabase::addEngineRows(); }
    void renamesAndReportQueriesAtV551()
    {
        TILTAK_TEST_DATABASE(t, TestDatabase::Content::Empty);
        QString error;
        // Starting at v550 makes v551 the first step, so kjorteSteg must equal stegFra(v551).
        QVERIFY2(DatabaseCreator::createSchemaAt(t.connection(), QStringLiteral("v550"), &error), qPrintable(error));
        const DdlGenerator ddl(t.engine());
        Rows add(t.db());
        add(QStringLiteral("INSERT INTO d_Bedrift (Id, Navn, %1) VALUES (1, 'Firma AS', 'post@firma.no')").arg(ddl.identifier("E-Post")));
        // A report with bracketed names, among them the renamed E-Post column, and an alias that
        // contains a blank. It must still run once the brackets are gone, so the alias has to end
        // up quoted in a form the engine takes; dropping the brackets alone would leave a
        // statement that does not parse.
        add("INSERT INTO d_Rapport (Id, Navn, SQL) VALUES (1, 'Bedrift', ?)",
            {QStringLiteral("SELECT [Navn], [E-Post] AS [E-post adresse] FROM d_Bedrift")});
        // A statement without brackets comes back unchanged.
        add("INSERT INTO d_Rapport (Id, Navn, SQL) VALUES (2, 'Uten klammer', 'SELECT Navn FROM d_Bedrift')");
        // A merge field naming d_Bedrift.[E-Post] follows the rename and reads d_Bedrift.EPost
        // afterwards.
        add("INSERT INTO s_FletteFelt (Id, FletteNavn, Felt) VALUES (85, 'Epost', 'd_Bedrift.[E-Post]')");
        add("INSERT INTO d_Bruker (Id, Brukernavn, Passord) VALUES (1, 'ola', 'hemmelig')");
        add.resetCounters(QStringLiteral("v550"));
        QVERIFY2(add.error.isEmpty(), qPrintable(add.error));

        QTemporaryDir spare;
        Recorder progress;
        const SchemaUpgrade::Result r = SchemaUpgrade::kjor(t.connection(), dataFolderOf(t, spare), progress, clockOptions());
        QVERIFY2(r.ok, qPrintable(r.melding));
        QCOMPARE(r.kjorteSteg, stegFra(QStringLiteral("v551")));
        const QSqlDatabase db = t.db();
        const QString query = one(db, "SELECT SQL FROM d_Rapport WHERE Id = 1").toString();
        QVERIFY2(!query.contains('[') && !query.contains(']'), qPrintable(query));
        QSqlQuery report(db);
        QVERIFY2(report.exec(query), qPrintable(query + ": " + report.lastError().text()));
        QVERIFY(report.next());
        QCOMPARE(report.value(0).toString(), QStringLiteral("Firma AS"));
        QCOMPARE(report.value(1).toString(), QStringLiteral("post@firma.no"));
        QCOMPARE(one(db, "SELECT SQL FROM d_Rapport WHERE Id = 2").toString(), QStringLiteral("SELECT Navn FROM d_Bedrift"));
        QCOMPARE(one(db, "SELECT Felt FROM s_FletteFelt WHERE Id = 85").toString(), QStringLiteral("d_Bedrift.EPost"));
        // The recorder keeps positions as sent: the last pair is the closing message at 351, and
        // the 5.5.1 completion message was sent at 360.
        QCOMPARE(progress.messages.last(), qMakePair(QStringLiteral("Avslutter oppdatering"), 351));
        QVERIFY(progress.messages.contains(qMakePair(QStringLiteral("Oppdatering til versjon 5.5.1 fullført"), 360)));

        // A value shaped like a stored hash. Writing it and reading it back unchanged shows that
        // the password column after the run holds its full length without cutting or padding.
        const QString hash = QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$") + QString(60, QLatin1Char('x'));
        Rows update(db);
        update("UPDATE d_Bruker SET Passord = ? WHERE Id = 1", {hash});
        QVERIFY2(update.error.isEmpty(), qPrintable(update.error));
        QCOMPARE(one(db, "SELECT Passord FROM d_Bruker").toString(), hash);
    }

    // Version 5.5.2 on a database of 5.5.1: the users keep their rows and
    // get the heartbeat's column, which then holds a time on either engine.
    void heartbeatColumnAtV552_data() { TestDatabase::addEngineRows(); }
    void heartbeatColumnAtV552()
    {
        // The schema description itself must place SisteLivstegn first in v552; otherwise the run
        // below would not be the step that adds it.
        const SchemaDescription &full = SchemaDescription::full();
        QVERIFY(!full.at(QStringLiteral("v551")).table(QStringLiteral("d_Bruker"))->column(QStringLiteral("SisteLivstegn")));
        QVERIFY(full.at(QStringLiteral("v552")).table(QStringLiteral("d_Bruker"))->column(QStringLiteral("SisteLivstegn")));

        TILTAK_TEST_DATABASE(t, TestDatabase::Content::Empty);
        QString error;
        QVERIFY2(DatabaseCreator::createSchemaAt(t.connection(), QStringLiteral("v551"), &error), qPrintable(error));
        Rows add(t.db());
        add("INSERT INTO d_Bruker (Id, Brukernavn, Innlogget) VALUES (1, 'ola', ?)", {SqlValue::logical(true)});
        add.resetCounters(QStringLiteral("v551"));
        QVERIFY2(add.error.isEmpty(), qPrintable(add.error));
        QSqlQuery before(t.db());
        // Before the run the column must be missing, so the select fails; finish frees the query
        // before the upgrade changes d_Bruker.
        QVERIFY(!before.exec(QStringLiteral("SELECT SisteLivstegn FROM d_Bruker")));
        before.finish();

        QTemporaryDir spare;
        Recorder progress;
        const SchemaUpgrade::Result r = SchemaUpgrade::kjor(t.connection(), dataFolderOf(t, spare), progress, clockOptions());
        QVERIFY2(r.ok, qPrintable(r.melding));
        // versjonFor is the version stored before the run, and lagretVersjon the version stored
        // after it.
        QCOMPARE(r.versjonFor, QStringLiteral("v551"));
        QCOMPARE(r.kjorteSteg, stegFra(QStringLiteral("v552")));
        QCOMPARE(r.lagretVersjon, SchemaVersion::Current);
        QVERIFY2(r.avvik.isEmpty(), qPrintable(r.avvik.join('\n')));
        const QSqlDatabase db = t.db();
        QCOMPARE(one(db, "SELECT ProgramVersjon FROM d_Verifiser").toString(), SchemaVersion::Current);
        // The completion of 5.5.2 shows both as a progress message at 360 and as a log line.
        QVERIFY(progress.messages.contains(qMakePair(QStringLiteral("Oppdatering til versjon 5.5.2 fullført"), 360)));
        QVERIFY(m_log.contains(QStringLiteral("Oppdatering til versjon 5.5.2 fullført")));

        QCOMPARE(one(db, "SELECT Brukernavn FROM d_Bruker WHERE Id = 1").toString(), QStringLiteral("ola"));
        // The existing user gets NULL in the new column. A time then written through a bound
        // QDateTime must compare as earlier than Clock plus 60 seconds, on either engine.
        QVERIFY(one(db, "SELECT SisteLivstegn FROM d_Bruker WHERE Id = 1").isNull());
        Rows beat(db);
        beat("UPDATE d_Bruker SET SisteLivstegn = ? WHERE Id = 1", {Clock});
        QVERIFY2(beat.error.isEmpty(), qPrintable(beat.error));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM d_Bruker WHERE SisteLivstegn < ?", {Clock.addSecs(60)}), 1);
        const QStringList differences = catalogDiffToFresh(t, r.beholdteTabeller);
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join('\n')));
    }

    // Version 5.5.3 on a database of 5.5.2: a person who is a live
    // participant twice keeps the oldest row, the others go to the recycle
    // bin and the unique index holds from then on; plain passwords become
    // hashes of the same password, and the run says the safety copy still
    // holds them.
    void oneParticipantPerContactAndNoPlainPasswordsAtV553_data() { TestDatabase::addEngineRows(); }
    void oneParticipantPerContactAndNoPlainPasswordsAtV553()
    {
        TILTAK_TEST_DATABASE(t, TestDatabase::Content::Empty);
        QString error;
        QVERIFY2(DatabaseCreator::createSchemaAt(t.connection(), QStringLiteral("v552"), &error), qPrintable(error));
        const QString hash = QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$") + QString(60, QLatin1Char('x'));
        Rows add(t.db());
        add("INSERT INTO d_Kontakt (Id, Person, Fornavn, Etternavn) VALUES (10, ?, 'Ola', 'Nordmann')", {Yes});
        add("INSERT INTO d_Kontakt (Id, Person, Fornavn, Etternavn) VALUES (11, ?, 'Kari', 'Aas')", {Yes});
        // Contact 10 has four participants: 1 is live with Deleted false, 2 and 4 are live with
        // Deleted NULL, and 3 is already in the recycle bin. The lowest Id, 1, stays; 2 and 4 are
        // moved to the bin; 3 keeps the DeletedBy it had.
        add("INSERT INTO d_Deltaker (Id, KontaktId, Deleted) VALUES (1, 10, ?)", {No});
        add("INSERT INTO d_Deltaker (Id, KontaktId) VALUES (2, 10)");
        add("INSERT INTO d_Deltaker (Id, KontaktId, Deleted, DeletedBy) VALUES (3, 10, ?, 'Per')", {Yes});
        add("INSERT INTO d_Deltaker (Id, KontaktId) VALUES (4, 10)");
        // Contact 11 has one participant and contact 0 has two. All three stay live, so the rule
        // and the unique index leave contact 0 out.
        add("INSERT INTO d_Deltaker (Id, KontaktId) VALUES (5, 11)");
        add("INSERT INTO d_Deltaker (Id, KontaktId) VALUES (6, 0)");
        add("INSERT INTO d_Deltaker (Id, KontaktId) VALUES (7, 0)");
        // Passwords as plain text with trailing blanks, NULL, empty and an already hashed value;
        // only the first is changed.
        add("INSERT INTO d_Bruker (Id, Brukernavn, Passord) VALUES (1, 'ola', 'Gammelt1  ')");
        add("INSERT INTO d_Bruker (Id, Brukernavn, Passord) VALUES (2, 'kari', NULL)");
        add("INSERT INTO d_Bruker (Id, Brukernavn, Passord) VALUES (3, 'per', '')");
        add("INSERT INTO d_Bruker (Id, Brukernavn, Passord) VALUES (4, 'lise', ?)", {hash});
        add.resetCounters(QStringLiteral("v552"));
        QVERIFY2(add.error.isEmpty(), qPrintable(add.error));

        QTemporaryDir spare;
        Recorder progress;
        const SchemaUpgrade::Result r = SchemaUpgrade::kjor(t.connection(), dataFolderOf(t, spare), progress, clockOptions());
        QVERIFY2(r.ok, qPrintable(r.melding));
        QCOMPARE(r.kjorteSteg, stegFra(QStringLiteral("v553")));
        QVERIFY2(r.avvik.isEmpty(), qPrintable(r.avvik.join('\n')));
        const QSqlDatabase db = t.db();

        // Participants: 1 stays; 2 and 4 go to the bin, named for the upgrade.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM d_Deltaker WHERE COALESCE(Deleted, FALSE) = FALSE AND KontaktId = 10"), 1);
        // count returns the first column, here the Id of the single live participant, so this
        // checks that participant 1 is the one kept.
        QCOMPARE(count(db, "SELECT Id FROM d_Deltaker WHERE COALESCE(Deleted, FALSE) = FALSE AND KontaktId = 10"), 1);
        for (int id : {2, 4}) {
            QVERIFY(SqlValue::toLogical(one(db, "SELECT Deleted FROM d_Deltaker WHERE Id = ?", {id})));
            QCOMPARE(one(db, "SELECT DeletedBy FROM d_Deltaker WHERE Id = ?", {id}).toString(),
                     QStringLiteral("Oppdatering til versjon 5.5.3"));
            // The bin fields come from the run: DeletedBy names the upgrade step, DeletedDate is
            // Clock's date, and DeletedName is the contact's first and last name joined by a
            // blank.
            QCOMPARE(SqlValue::toDate(one(db, "SELECT DeletedDate FROM d_Deltaker WHERE Id = ?", {id})), Clock.date());
            QCOMPARE(one(db, "SELECT DeletedName FROM d_Deltaker WHERE Id = ?", {id}).toString(), QStringLiteral("Ola Nordmann"));
            QVERIFY2(m_log.contains(QStringLiteral("!MELDING! - Deltaker %1 er lagt i papirkurven: kontakten 10 er allerede deltaker 1")
                                        .arg(id)),
                     qPrintable(m_log.join('\n')));
        }
        QCOMPARE(one(db, "SELECT DeletedBy FROM d_Deltaker WHERE Id = 3").toString(), QStringLiteral("Per"));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM d_Deltaker WHERE COALESCE(Deleted, FALSE) = FALSE AND Id IN (5, 6, 7)"), 3);
        Rows twice(db);
        // Contact 11 already has a live participant, so a second one inserted without Id must be
        // refused by the unique index.
        twice("INSERT INTO d_Deltaker (KontaktId) VALUES (11)");
        QVERIFY2(!twice.error.isEmpty(), "a second live participant of contact 11 was accepted");

        // Passwords: the plain one is a hash of itself (without the column's
        // padding); no password and a hash stay as they were.
        const QString stored = one(db, "SELECT Passord FROM d_Bruker WHERE Id = 1").toString();
        QVERIFY2(PasswordHash::erHash(stored), qPrintable(stored));
        // The hash matches the password without its two trailing blanks, the padding the plain
        // value carried.
        QVERIFY(PasswordHash::stemmer(QStringLiteral("Gammelt1"), stored));
        QVERIFY(one(db, "SELECT Passord FROM d_Bruker WHERE Id = 2").isNull());
        QCOMPARE(one(db, "SELECT Passord FROM d_Bruker WHERE Id = 3").toString(), QString());
        QCOMPARE(one(db, "SELECT Passord FROM d_Bruker WHERE Id = 4").toString(), hash);
        // One replaced password is counted; the NULL, empty and hashed values are not.
        QVERIFY(m_log.contains(QStringLiteral("!MELDING! - 1 passord i klartekst er erstattet av hash")));
        // Only SQLite runs make a safety copy here. Its path appears in the note that the copy
        // still holds the plain passwords, both in the log and as a progress message at 350.
        if (t.engine() == DbEngine::SQLite) {
            QVERIFY(!r.sikkerhetskopi.isEmpty());
            const QString merknad = QStringLiteral("Sikkerhetskopien %1 har fortsatt de gamle passordene i klartekst. "
                                                   "Slett den når oppdateringen er kontrollert.")
                                        .arg(r.sikkerhetskopi);
            QVERIFY2(m_log.contains(QStringLiteral("!MELDING! - ") + merknad), qPrintable(m_log.join('\n')));
            QVERIFY(progress.messages.contains(qMakePair(merknad, 350)));
        }
        const QStringList differences = catalogDiffToFresh(t, r.beholdteTabeller);
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join('\n')));
    }

    // Version 5.5.4 on a database of 5.5.3: shipped rows that are missing
    // come in, a saved selection that still holds an earlier shipped text
    // gets the present one, and whatever the provider changed or added
    // stays; the participant lookup view has no blank in front of a name
    // without first name.
    void shippedRowsAtV554_data() { TestDatabase::addEngineRows(); }
    void shippedRowsAtV554()
    {
        TILTAK_TEST_DATABASE(t, TestDatabase::Content::Empty);
        QString error;
        QVERIFY2(DatabaseCreator::createSchemaAt(t.connection(), QStringLiteral("v553"), &error), qPrintable(error));
        // The earlier seed's first row holds an Id and an SQL text a previous version shipped; the
        // present seed must hold a different SQL under the same Id.
        const std::optional<SeedFile> foer = SeedFile::read(QStringLiteral(":/seed-earlier/s_Utvalg.tsv"), &error);
        QVERIFY2(foer && !foer->rows.isEmpty(), qPrintable(error));
        const QStringList gammel = foer->rows.first();  // Id, SQL
        const std::optional<SeedFile> naa = SeedFile::read(QStringLiteral(":/seed/s_Utvalg.tsv"), &error);
        QVERIFY2(naa, qPrintable(error));
        QString sendt;
        // The present seed is read through its header, so the column order of the file does not
        // matter.
        for (const QStringList &rad : naa->rows)
            if (rad.at(naa->columns.indexOf(QStringLiteral("Id"))) == gammel.at(0))
                sendt = rad.at(naa->columns.indexOf(QStringLiteral("SQL")));
        QVERIFY(!sendt.isEmpty() && sendt != gammel.at(1));

        Rows add(t.db());
        // Before the run s_SluttArsak holds only the provider's row 13; afterwards it has 15 rows,
        // and row 13 keeps its own text.
        add("INSERT INTO s_SluttArsak (Id, Sluttarsak) VALUES (13, 'Vår egen grunn')");
        // This row holds the earlier shipped SQL under a Tekst of its own. The run replaces the
        // SQL with the present one and leaves Tekst alone.
        add("INSERT INTO s_Utvalg (Id, Skjema, Tekst, SQL) VALUES (?, 'X', 'Sendt før', ?)", {gammel.at(0).toInt(), gammel.at(1)});
        // Row 201 is a shipped Id with the provider's own SQL, and row 900 an Id of the provider's
        // own; both keep their SQL.
        add("INSERT INTO s_Utvalg (Id, Skjema, Tekst, SQL) VALUES (201, 'DeltakerVelger', 'Egen', 'SELECT 1 <hvor>')");
        add("INSERT INTO s_Utvalg (Id, Skjema, Tekst, SQL) VALUES (900, 'DeltakerVelger', 'Lagt til', 'SELECT 2 <hvor>')");
        // Participant 202's contact is an organisation without a first name, so the lookup view
        // must give its name with no blank in front.
        add("INSERT INTO d_Kontakt (Id, Person, Etternavn) VALUES (102, ?, 'Bedrift AS')", {No});
        add("INSERT INTO d_Deltaker (Id, KontaktId) VALUES (202, 102)");
        add.resetCounters(QStringLiteral("v553"));
        QVERIFY2(add.error.isEmpty(), qPrintable(add.error));
        // Counted before the run, so the check after it shows the count growing from 1.
        const int sendteSluttarsaker = count(t.db(), "SELECT COUNT(*) FROM s_SluttArsak");

        QTemporaryDir spare;
        Recorder progress;
        const SchemaUpgrade::Result r = SchemaUpgrade::kjor(t.connection(), dataFolderOf(t, spare), progress, clockOptions());
        QVERIFY2(r.ok, qPrintable(r.melding));
        QCOMPARE(r.kjorteSteg, stegFra(QStringLiteral("v554")));
        QVERIFY2(r.avvik.isEmpty(), qPrintable(r.avvik.join('\n')));
        const QSqlDatabase db = t.db();

        QCOMPARE(sendteSluttarsaker, 1);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM s_SluttArsak"), 15);
        QCOMPARE(one(db, "SELECT Sluttarsak FROM s_SluttArsak WHERE Id = 13").toString(), QStringLiteral("Vår egen grunn"));
        // Other shipped lookup tables are filled as well, with at least ten rows each.
        QVERIFY(count(db, "SELECT COUNT(*) FROM s_ArbDest") >= 10);
        QVERIFY(count(db, "SELECT COUNT(*) FROM s_ArbOmrade") >= 10);
        QCOMPARE(one(db, "SELECT SQL FROM s_Utvalg WHERE Id = ?", {gammel.at(0).toInt()}).toString(), sendt);
        QCOMPARE(one(db, "SELECT Tekst FROM s_Utvalg WHERE Id = ?", {gammel.at(0).toInt()}).toString(), QStringLiteral("Sendt før"));
        QCOMPARE(one(db, "SELECT SQL FROM s_Utvalg WHERE Id = 201").toString(), QStringLiteral("SELECT 1 <hvor>"));
        QCOMPARE(one(db, "SELECT SQL FROM s_Utvalg WHERE Id = 900").toString(), QStringLiteral("SELECT 2 <hvor>"));
        // Selection 202 is a shipped row the database lacked, so it comes in.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM s_Utvalg WHERE Id = 202"), 1);
        // All rows except the provider's 900 add up to the present seed: nothing shipped is
        // missing and nothing besides 900 was added.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM s_Utvalg WHERE Id <> 900"), naa->rows.size());
        QCOMPARE(one(db, "SELECT KontaktNavn FROM s_LkUpDeltKontakt WHERE Id = 202").toString(), QStringLiteral("Bedrift AS"));
        // A new row gets a key past the shipped ones.
        Rows after(db);
        after("INSERT INTO s_Utvalg (Skjema, Tekst, SQL) VALUES ('X', 'Ny', 'SELECT 3')");
        QVERIFY2(after.error.isEmpty(), qPrintable(after.error));
        QVERIFY(one(db, "SELECT Id FROM s_Utvalg WHERE Tekst = 'Ny'").toInt() > 900);
        const QStringList differences = catalogDiffToFresh(t, r.beholdteTabeller);
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join('\n')));
    }

    // Version 5.5.5: the merge-field catalogue keeps the database's own rows
    // (its templates and reports name them), also through the older steps
    // that replaced the catalogue tables, and gets the shipped rows it
    // lacks; data source 5 gets the present text only where it still holds
    // the one an earlier version set; journal types 12 and 13 come in when
    // missing; the journal's new indexes are there.
    void mergeCatalogueAtV555_data()
    {
        // For each engine: from v554 with the earlier text of data source 5, from v554 with an own
        // text, and from v5, which also runs the older steps that replace the catalogue tables.
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("ownText5");
        for (DbEngine e : TestDatabase::engines()) {
            QTest::newRow(TestDatabase::rowName("v554, old text of 5", e)) << e << "v554" << false;
            QTest::newRow(TestDatabase::rowName("v554, own text of 5", e)) << e << "v554" << true;
            QTest::newRow(TestDatabase::rowName("v5, old text of 5", e)) << e << "v5" << false;
        }
    }
    void mergeCatalogueAtV555()
    {
        QFETCH(QString, from);
        QFETCH(bool, ownText5);
        QString error;
        const std::optional<SeedFile> foer = SeedFile::read(QStringLiteral(":/seed-earlier/s_FletteData.tsv"), &error);
        // The earlier seed of s_FletteData has exactly one row, the text data source 5 had before;
        // the present seed's text for 5 must differ from it.
        QVERIFY2(foer && foer->rows.size() == 1, qPrintable(error));
        const QString oldText = foer->rows.first().at(foer->columns.indexOf(QStringLiteral("SqlTekst")));
        QVERIFY(oldText.contains(QStringLiteral("FROM d_Bedrift, d_Deltaker")));
        const std::optional<SeedFile> felt = SeedFile::read(QStringLiteral(":/seed/s_FletteFelt.tsv"), &error);
        const std::optional<SeedFile> data = SeedFile::read(QStringLiteral(":/seed/s_FletteData.tsv"), &error);
        const std::optional<SeedFile> kobling = SeedFile::read(QStringLiteral(":/seed/s_FletteDataTema.tsv"), &error);
        QVERIFY2(felt && data && kobling, qPrintable(error));
        QString shippedText5;
        for (const QStringList &rad : data->rows)
            if (rad.at(0) == QLatin1String("5"))
                shippedText5 = rad.at(data->columns.indexOf(QStringLiteral("SqlTekst")));
        QVERIFY(!shippedText5.isEmpty() && shippedText5 != oldText);
        // An own text for data source 5, different from both the earlier and the present shipped
        // text.
        const QString ownText = QStringLiteral("FROM d_Logg WHERE d_Logg.Id = <id> AND 1 = 1");

        TILTAK_TEST_DATABASE(t, TestDatabase::Content::Empty);
        QVERIFY2(DatabaseCreator::createSchemaAt(t.connection(), from, &error), qPrintable(error));
        Rows add(t.db());
        // A shipped field the provider changed, and one of its own.
        add("INSERT INTO s_FletteFelt (Id, FletteNavn, TemaId, Felt) VALUES (2, 'Ansattnummer', 1, 'd_Deltaker.AnsattNr')");
        add("INSERT INTO s_FletteFelt (Id, FletteNavn, TemaId, Felt) VALUES (500, 'EgetFelt', 60, 'd_Logg.Tittel')");
        // Data source 5 gets either the earlier shipped text, which the run replaces, or the own
        // text, which it keeps.
        add("INSERT INTO s_FletteData (Id, SqlTekst) VALUES (5, ?)", {ownText5 ? ownText : oldText});
        add("INSERT INTO s_FletteData (Id, SqlTekst) VALUES (50, 'FROM d_Logg WHERE d_Logg.Id = <id>')");
        add("INSERT INTO s_FletteTema (Id) VALUES (60)");
        add("INSERT INTO s_FletteDataTema (FletteDataId, FletteTemaId) VALUES (50, 60)");
        // A shipped link that is there already is not added twice.
        add("INSERT INTO s_FletteDataTema (FletteDataId, FletteTemaId) VALUES (5, 1)");
        // Journal type 12 holds an own text, which stays; type 13 is missing and comes in with the
        // text SMS.
        add("INSERT INTO s_LoggType (Id, Tekst) VALUES (12, 'Vår status')");
        add.resetCounters(from);
        QVERIFY2(add.error.isEmpty(), qPrintable(add.error));

        QTemporaryDir spare;
        Recorder progress;
        const SchemaUpgrade::Result r = SchemaUpgrade::kjor(t.connection(), dataFolderOf(t, spare), progress, clockOptions());
        QVERIFY2(r.ok, qPrintable(r.melding));
        // From v5 more steps run before v555, so only the tail from v555 on is compared with
        // stegFra(v555).
        QCOMPARE(r.kjorteSteg.mid(r.kjorteSteg.indexOf(QStringLiteral("v555"))), stegFra(QStringLiteral("v555")));
        QVERIFY2(r.avvik.isEmpty(), qPrintable(r.avvik.join('\n')));
        const QSqlDatabase db = t.db();

        QCOMPARE(one(db, "SELECT FletteNavn FROM s_FletteFelt WHERE Id = 2").toString(), QStringLiteral("Ansattnummer"));
        QCOMPARE(one(db, "SELECT Felt FROM s_FletteFelt WHERE Id = 500").toString(), QStringLiteral("d_Logg.Tittel"));
        // Fields and data sources each end with the shipped rows plus the provider's one extra
        // row, so a shipped Id the database already held is neither doubled nor replaced.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM s_FletteFelt"), felt->rows.size() + 1);
        QCOMPARE(one(db, "SELECT SqlTekst FROM s_FletteData WHERE Id = 5").toString(), ownText5 ? ownText : shippedText5);
        QCOMPARE(one(db, "SELECT SqlTekst FROM s_FletteData WHERE Id = 50").toString(),
                 QStringLiteral("FROM d_Logg WHERE d_Logg.Id = <id>"));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM s_FletteData"), data->rows.size() + 1);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM s_FletteTema WHERE Id = 60"), 1);
        QVERIFY(count(db, "SELECT COUNT(*) FROM s_FletteTema") > 1);
        // Every shipped link appears once, including 5 to 1, which the fixture already had; the
        // total is the shipped links plus the provider's 50 to 60.
        for (const QStringList &rad : kobling->rows)
            QVERIFY2(count(db, "SELECT COUNT(*) FROM s_FletteDataTema WHERE FletteDataId = ? AND FletteTemaId = ?",
                           {rad.at(0).toInt(), rad.at(1).toInt()}) == 1,
                     qPrintable(rad.join(' ')));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM s_FletteDataTema"), kobling->rows.size() + 1);

        QCOMPARE(one(db, "SELECT Tekst FROM s_LoggType WHERE Id = 12").toString(), QStringLiteral("Vår status"));
        QCOMPARE(one(db, "SELECT Tekst FROM s_LoggType WHERE Id = 13").toString(), QStringLiteral("SMS"));
        // Type 11 was not written by the fixture, yet it holds the shipped text after the run.
        QCOMPARE(one(db, "SELECT Tekst FROM s_LoggType WHERE Id = 11").toString(), QStringLiteral("Samtale"));
        // New rows get keys past the shipped ones.
        Rows after(db);
        after("INSERT INTO s_FletteFelt (FletteNavn) VALUES ('Nytt')");
        QVERIFY2(after.error.isEmpty(), qPrintable(after.error));
        // A field inserted without Id gets a key above 500, the provider's highest.
        QVERIFY(one(db, "SELECT Id FROM s_FletteFelt WHERE FletteNavn = 'Nytt'").toInt() > 500);
        const QStringList differences = catalogDiffToFresh(t, r.beholdteTabeller);
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join('\n')));
    }

    // Version 5.5.6 on a database of 5.5.5: the saved selections still as
    // 5.5.5 shipped them sort names in Norwegian order; one the provider
    // changed keeps its own statement.
    void norwegianOrderAtV556_data() { TestDatabase::addEngineRows(); }
    void norwegianOrderAtV556()
    {
        TILTAK_TEST_DATABASE(t, TestDatabase::Content::Empty);
        QString error;
        QVERIFY2(DatabaseCreator::createSchemaAt(t.connection(), QStringLiteral("v555"), &error), qPrintable(error));
        const std::optional<SeedFile> foer = SeedFile::read(QStringLiteral(":/seed-earlier/s_Utvalg.tsv"), &error);
        const std::optional<SeedFile> naa = SeedFile::read(QStringLiteral(":/seed/s_Utvalg.tsv"), &error);
        QVERIFY2(foer && naa, qPrintable(error));
        // The last earlier text of each selection is the one 5.5.5 shipped.
        QMap<QString, QString> v555, sendt;
        for (const QStringList &rad : foer->rows)
            v555[rad.at(0)] = rad.at(1);
        // The present seed is looked up by its header and the earlier one by position: first
        // column the Id, second the SQL.
        for (const QStringList &rad : naa->rows)
            sendt[rad.at(naa->columns.indexOf(QStringLiteral("Id")))] = rad.at(naa->columns.indexOf(QStringLiteral("SQL")));
        // Selection 1 shows the difference: its 5.5.5 text has no COLLATE, while its present text
        // sorts with the Norwegian ICU collation.
        QVERIFY(!v555.value("1").contains(QStringLiteral("COLLATE")));
        QVERIFY(sendt.value("1").contains(QStringLiteral("COLLATE \"nb-NO-x-icu\"")));

        Rows add(t.db());
        // Selections 1 and 200 hold the 5.5.5 text and get the present one. 201 differs by a
        // single trailing blank, which is enough for it to count as changed and keep its
        // statement.
        add("INSERT INTO s_Utvalg (Id, Skjema, Tekst, SQL) VALUES (1, 'KontaktVelger', 'Navn', ?)", {v555.value("1")});
        add("INSERT INTO s_Utvalg (Id, Skjema, Tekst, SQL) VALUES (200, 'DeltakerVelger', 'Alle', ?)", {v555.value("200")});
        add("INSERT INTO s_Utvalg (Id, Skjema, Tekst, SQL) VALUES (201, 'DeltakerVelger', 'Egen', ?)",
            {v555.value("201") + QStringLiteral(" ")});
        add.resetCounters(QStringLiteral("v555"));
        QVERIFY2(add.error.isEmpty(), qPrintable(add.error));

        QTemporaryDir spare;
        Recorder progress;
        const SchemaUpgrade::Result r = SchemaUpgrade::kjor(t.connection(), dataFolderOf(t, spare), progress, clockOptions());
        QVERIFY2(r.ok, qPrintable(r.melding));
        QCOMPARE(r.kjorteSteg, stegFra(QStringLiteral("v556")));
        const QSqlDatabase db = t.db();
        QCOMPARE(one(db, "SELECT SQL FROM s_Utvalg WHERE Id = 1").toString(), sendt.value("1"));
        QCOMPARE(one(db, "SELECT SQL FROM s_Utvalg WHERE Id = 200").toString(), sendt.value("200"));
        QCOMPARE(one(db, "SELECT SQL FROM s_Utvalg WHERE Id = 201").toString(), v555.value("201") + QStringLiteral(" "));
        const QStringList differences = catalogDiffToFresh(t, r.beholdteTabeller);
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join('\n')));
    }

    // Version 5.5.7 on a database of 5.5.6: of the rows of one participant
    // and day the one edited by hand stays, else the newest; the others are
    // kept in a table of their own, and no day can be stored twice again.
    void oneHourRowPerDayAtV557_data() { TestDatabase::addEngineRows(); }
    void oneHourRowPerDayAtV557()
    {
        TILTAK_TEST_DATABASE(t, TestDatabase::Content::Empty);
        QString error;
        QVERIFY2(DatabaseCreator::createSchemaAt(t.connection(), QStringLiteral("v556"), &error), qPrintable(error));
        const QVariant mandag = SqlValue::date(QDate(2026, 3, 2));
        const QVariant tirsdag = SqlValue::date(QDate(2026, 3, 3));
        Rows add(t.db());
        const QString rad = QStringLiteral("INSERT INTO d_DeltakerTimer (Id, AnsattId, Dato, Status, TimerPlanlagt, TimeOrd) "
                                           "VALUES (?, ?, ?, ?, ?, ?)");
        // Participant 1, Monday: a manual row between two computed ones.
        add(rad, {1, 1, mandag, 1, 7.5, QVariant()});
        // Row 2, with Status 2 and 6 ordinary hours, stays; rows 1 and 3 move to the kept table.
        add(rad, {2, 1, mandag, 2, 7.5, 6});
        add(rad, {3, 1, mandag, 1, 8, QVariant()});
        // Participant 1, Tuesday: no manual row, the newest stays (Status NULL counts as computed).
        add(rad, {4, 1, tirsdag, 0, 7.5, QVariant()});
        // Rows 4 and 5 are both computed, so the later one, 5, stays and 4 moves.
        add(rad, {5, 1, tirsdag, QVariant(), 4, QVariant()});
        // Participant 2, Monday: one row, nothing to do.
        add(rad, {6, 2, mandag, 1, 7.5, QVariant()});
        add.resetCounters(QStringLiteral("v556"));
        QVERIFY2(add.error.isEmpty(), qPrintable(add.error));

        QTemporaryDir spare;
        Recorder progress;
        const SchemaUpgrade::Result r = SchemaUpgrade::kjor(t.connection(), dataFolderOf(t, spare), progress, clockOptions());
        QVERIFY2(r.ok, qPrintable(r.melding));
        QCOMPARE(r.kjorteSteg, stegFra(QStringLiteral("v557")));
        QVERIFY2(r.avvik.isEmpty(), qPrintable(r.avvik.join('\n')));
        // The moved rows live in d_DeltakerTimer_v557, which is the only name reported in
        // beholdteTabeller.
        QCOMPARE(r.beholdteTabeller, QStringList{QStringLiteral("d_DeltakerTimer_v557")});
        const QSqlDatabase db = t.db();

        QList<int> igjen;
        QSqlQuery q(db);
        QVERIFY(q.exec("SELECT Id FROM d_DeltakerTimer ORDER BY Id"));
        while (q.next())
            igjen << q.value(0).toInt();
        // Left in place: the manual row 2, the later Tuesday row 5 and the single row 6. Moved
        // rows keep their values, as row 3's 8 planned hours show.
        QCOMPARE(igjen, (QList<int>{2, 5, 6}));
        QCOMPARE(SqlValue::toMoney(one(db, "SELECT TimeOrd FROM d_DeltakerTimer WHERE Id = 2")), Decimal4::fromDouble(6));
        QList<int> flyttet;
        QVERIFY(q.exec("SELECT Id FROM d_DeltakerTimer_v557 ORDER BY Id"));
        while (q.next())
            flyttet << q.value(0).toInt();
        QCOMPARE(flyttet, (QList<int>{1, 3, 4}));
        QCOMPARE(SqlValue::toMoney(one(db, "SELECT TimerPlanlagt FROM d_DeltakerTimer_v557 WHERE Id = 3")), Decimal4::fromDouble(8));
        // The log reports the three moved rows with both table names.
        QVERIFY2(m_log.contains(QStringLiteral("!MELDING! - 3 doble timeføringer er flyttet fra d_DeltakerTimer til d_DeltakerTimer_v557")),
                 qPrintable(m_log.join('\n')));

        Rows twice(db);
        twice("INSERT INTO d_DeltakerTimer (AnsattId, Dato, Status) VALUES (1, ?, 1)", {mandag});
        QVERIFY2(!twice.error.isEmpty(), "a second row of participant 1 on Monday was accepted");
        const QStringList differences = catalogDiffToFresh(t, r.beholdteTabeller);
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join('\n')));
    }

    // A database without two rows of a day gets the index and no kept table.
    void noKeptTableWithoutDuplicatesAtV557_data() { TestDatabase::addEngineRows(); }
    void noKeptTableWithoutDuplicatesAtV557()
    {
        TILTAK_TEST_DATABASE(t, TestDatabase::Content::Empty);
        QString error;
        QVERIFY2(DatabaseCreator::createSchemaAt(t.connection(), QStringLiteral("v556"), &error), qPrintable(error));
        Rows add(t.db());
        // The same participant on two different days, so there is nothing to move.
        add("INSERT INTO d_DeltakerTimer (Id, AnsattId, Dato, Status) VALUES (1, 1, ?, 1)", {SqlValue::date(QDate(2026, 3, 2))});
        add("INSERT INTO d_DeltakerTimer (Id, AnsattId, Dato, Status) VALUES (2, 1, ?, 2)", {SqlValue::date(QDate(2026, 3, 3))});
        add.resetCounters(QStringLiteral("v556"));
        QVERIFY2(add.error.isEmpty(), qPrintable(add.error));
        QTemporaryDir spare;
        Recorder progress;
        const SchemaUpgrade::Result r = SchemaUpgrade::kjor(t.connection(), dataFolderOf(t, spare), progress, clockOptions());
        QVERIFY2(r.ok, qPrintable(r.melding));
        QVERIFY(r.beholdteTabeller.isEmpty());
        QCOMPARE(count(t.db(), "SELECT COUNT(*) FROM d_DeltakerTimer"), 2);
        // Nothing is ignored here, so a kept table made without need would show up as a
        // difference.
        const QStringList differences = catalogDiffToFresh(t, {});
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join('\n')));
    }

    // Version 5.5.8 on a database of 5.5.7: the evaluation setup's form row
    // arrives; a form row the provider changed stays as it was.
    void evaluationFormAtV558_data() { TestDatabase::addEngineRows(); }
    void evaluationFormAtV558()
    {
        TILTAK_TEST_DATABASE(t, TestDatabase::Content::Empty);
        QString error;
        QVERIFY2(DatabaseCreator::createSchemaAt(t.connection(), QStringLiteral("v557"), &error), qPrintable(error));
        Rows add(t.db());
        // A form row of the provider's own. After the run it stays, and a row with code SEV names
        // skjEvalueringOppsett.
        add("INSERT INTO s_Skjema (Id, Kode, Navn, SkjemaNavn) VALUES (30, 'VEV', 'Våre evalueringer', 'skjEvalueringVelger')");
        add.resetCounters(QStringLiteral("v557"));
        QVERIFY2(add.error.isEmpty(), qPrintable(add.error));

        QTemporaryDir spare;
        Recorder progress;
        const SchemaUpgrade::Result r = SchemaUpgrade::kjor(t.connection(), dataFolderOf(t, spare), progress, clockOptions());
        QVERIFY2(r.ok, qPrintable(r.melding));
        QCOMPARE(r.kjorteSteg, stegFra(QStringLiteral("v558")));
        const QSqlDatabase db = t.db();
        // Names are trimmed before comparing, as the stored version is, so padding in the column
        // does not count.
        QCOMPARE(one(db, "SELECT SkjemaNavn FROM s_Skjema WHERE Kode = 'SEV'").toString().trimmed(),
                 QStringLiteral("skjEvalueringOppsett"));
        QCOMPARE(one(db, "SELECT Navn FROM s_Skjema WHERE Kode = 'VEV'").toString().trimmed(), QStringLiteral("Våre evalueringer"));
        const QStringList differences = catalogDiffToFresh(t, r.beholdteTabeller);
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join('\n')));
    }

    // Version 5.5.9 on a database of 5.5.8: the shipped system templates
    // missing by Id are added, in our document format; a row the database
    // already holds under a shipped Id stays as the provider changed it, so
    // the own template imported from it still names it.
    void systemTemplatesAtV559_data() { TestDatabase::addEngineRows(); }
    void systemTemplatesAtV559()
    {
        TILTAK_TEST_DATABASE(t, TestDatabase::Content::Empty);
        QString error;
        QVERIFY2(DatabaseCreator::createSchemaAt(t.connection(), QStringLiteral("v558"), &error), qPrintable(error));
        Rows add(t.db());
        // Template 1 holds the provider's own content under a shipped Id, and an own template in
        // d_MalInnhold names it through SystemMalId.
        add("INSERT INTO s_MalInnhold (Id, Navn, Innhold, FletteDataId, MalTemaId) VALUES (1, 'Egen innkalling', ?, 2, 2)",
            {QByteArray("egen tekst")});
        add("INSERT INTO d_MalInnhold (Id, Navn, SystemMalId) VALUES (1, 'Egen innkalling', 1)");
        add.resetCounters(QStringLiteral("v558"));
        QVERIFY2(add.error.isEmpty(), qPrintable(add.error));
        QTemporaryDir spare;
        Recorder progress;
        const SchemaUpgrade::Result r = SchemaUpgrade::kjor(t.connection(), dataFolderOf(t, spare), progress, clockOptions());
        QVERIFY2(r.ok, qPrintable(r.melding));
        QCOMPARE(r.kjorteSteg, stegFra(QStringLiteral("v559")));
        const QSqlDatabase db = t.db();
        // Five rows: the provider's row 1 unchanged and four shipped ones, each with content
        // starting with the document marker and with theme 2.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM s_MalInnhold"), 5);
        QCOMPARE(one(db, "SELECT Navn FROM s_MalInnhold WHERE Id = 1").toString().trimmed(), QStringLiteral("Egen innkalling"));
        QCOMPARE(one(db, "SELECT Innhold FROM s_MalInnhold WHERE Id = 1").toByteArray(), QByteArray("egen tekst"));
        // count returns the first column, here SystemMalId, which must still be 1.
        QCOMPARE(count(db, "SELECT SystemMalId FROM d_MalInnhold WHERE Id = 1"), 1);
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("SELECT Id, Innhold, MalTemaId FROM s_MalInnhold WHERE Id > 1 ORDER BY Id")));
        int rader = 0;
        while (q.next()) {
            ++rader;
            QVERIFY2(q.value(1).toByteArray().startsWith("VEKRA-TILTAK-DOKUMENT"), qPrintable(q.value(0).toString()));
            QCOMPARE(q.value(2).toInt(), 2);
        }
        QCOMPARE(rader, 4);
        // New rows take Ids after the shipped ones.
        add("INSERT INTO s_MalInnhold (Navn) VALUES ('Neste')");
        QVERIFY2(add.error.isEmpty(), qPrintable(add.error));
        QVERIFY(count(db, "SELECT MAX(Id) FROM s_MalInnhold") > 5);
        const QStringList differences = catalogDiffToFresh(t, {});
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join('\n')));
    }

    // Version 5.6.0 on a database of 5.5.9: the task list's selections are
    // added and granted to "Standard"; a row the provider made its own under
    // a shipped Id stays as it is.
    void taskSelectionsAtV560_data() { TestDatabase::addEngineRows(); }
    void taskSelectionsAtV560()
    {
        TILTAK_TEST_DATABASE(t, TestDatabase::Content::Empty);
        QString error;
        QVERIFY2(DatabaseCreator::createSchemaAt(t.connection(), QStringLiteral("v559"), &error), qPrintable(error));
        Rows add(t.db());
        // Group 1 is Standard. Selection 1 and its group row are the provider's, and 301 is a
        // shipped Id the provider filled with its own statement.
        add("INSERT INTO d_Gruppe_Utvalg (Id, Navn) VALUES (1, 'Standard')");
        add("INSERT INTO s_Utvalg (Id, Skjema, Tekst, SQL) VALUES (1, 'KontaktVelger', 'Navn', 'SELECT 1 <hvor>')");
        add("INSERT INTO s_Utvalg (Id, Skjema, Tekst, SQL) VALUES (301, 'OppgaveVelger', 'Vår egen', 'SELECT 3 <hvor>')");
        add("INSERT INTO d_Gruppe_Utvalg_Rad (Id, GruppeId, UtvalgId, Tekst, Sorter) VALUES (1, 1, 1, 'Navn', 1)");
        add.resetCounters(QStringLiteral("v559"));
        QVERIFY2(add.error.isEmpty(), qPrintable(add.error));

        QTemporaryDir spare;
        Recorder progress;
        const SchemaUpgrade::Result r = SchemaUpgrade::kjor(t.connection(), dataFolderOf(t, spare), progress, clockOptions());
        QVERIFY2(r.ok, qPrintable(r.melding));
        QCOMPARE(r.kjorteSteg, stegFra(QStringLiteral("v560")));
        const QSqlDatabase db = t.db();
        // Selection 300 comes in for the task list with the <hvor> place holder in its SQL; 301
        // and 1 keep the provider's statements.
        QCOMPARE(one(db, "SELECT Skjema FROM s_Utvalg WHERE Id = 300").toString(), QStringLiteral("OppgaveVelger"));
        QVERIFY(one(db, "SELECT SQL FROM s_Utvalg WHERE Id = 300").toString().contains(QStringLiteral("<hvor>")));
        QCOMPARE(one(db, "SELECT SQL FROM s_Utvalg WHERE Id = 301").toString(), QStringLiteral("SELECT 3 <hvor>"));
        QCOMPARE(one(db, "SELECT SQL FROM s_Utvalg WHERE Id = 1").toString(), QStringLiteral("SELECT 1 <hvor>"));
        // Group 1 gets a row for 300 and one for 301, with the new 300 sorted first; the
        // provider's row 1 keeps its text.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM d_Gruppe_Utvalg_Rad WHERE GruppeId = 1 AND UtvalgId IN (300, 301)"), 2);
        QCOMPARE(one(db, "SELECT Sorter FROM d_Gruppe_Utvalg_Rad WHERE UtvalgId = 300").toInt(), 1);
        QCOMPARE(one(db, "SELECT Tekst FROM d_Gruppe_Utvalg_Rad WHERE Id = 1").toString(), QStringLiteral("Navn"));
        const QStringList differences = catalogDiffToFresh(t, r.beholdteTabeller);
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join('\n')));
    }

    // Version 5.6.1 on a database of 5.6.0: the shipped report and the
    // selections of user-defined reports are added, and the key expressions
    // of their merge fields where a field has none; what the provider made
    // its own stays.
    void reportSelectionsAtV561_data() { TestDatabase::addEngineRows(); }
    void reportSelectionsAtV561()
    {
        TILTAK_TEST_DATABASE(t, TestDatabase::Content::Empty);
        QString error;
        QVERIFY2(DatabaseCreator::createSchemaAt(t.connection(), QStringLiteral("v560"), &error), qPrintable(error));
        Rows add(t.db());
        // Field 19 has no key expression and gets one; field 22 has its own, which stays;
        // definition 1 is the provider's.
        add("INSERT INTO s_FletteFelt (Id, FletteNavn, Felt) VALUES (19, 'Tiltak', 'd_Ordning.Navn')");
        add("INSERT INTO s_FletteFelt (Id, FletteNavn, Felt, NokkelFelt) VALUES (22, 'Avdeling', 'd_Avdeling.Navn', 'egen.Id')");
        add("INSERT INTO s_FlettefeltUtvalgDef (Id, Tittel, Type) VALUES (1, 'Vår periode', 7)");
        add.resetCounters(QStringLiteral("v560"));
        QVERIFY2(add.error.isEmpty(), qPrintable(add.error));

        QTemporaryDir spare;
        Recorder progress;
        const SchemaUpgrade::Result r = SchemaUpgrade::kjor(t.connection(), dataFolderOf(t, spare), progress, clockOptions());
        QVERIFY2(r.ok, qPrintable(r.melding));
        QCOMPARE(r.kjorteSteg, stegFra(QStringLiteral("v561")));
        const QSqlDatabase db = t.db();
        QCOMPARE(one(db, "SELECT Navn FROM s_Rapport WHERE Id = 100").toString(), QStringLiteral("R100"));
        // Seven selections and seven definitions after the run, the provider's definition 1 among
        // them with its own title.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM s_FlettefeltUtvalg"), 7);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM s_FlettefeltUtvalgDef"), 7);
        QCOMPARE(one(db, "SELECT Tittel FROM s_FlettefeltUtvalgDef WHERE Id = 1").toString(), QStringLiteral("Vår periode"));
        // Field 19's key expression names d_Ordning.Id, the same table as its Felt d_Ordning.Navn.
        QCOMPARE(one(db, "SELECT NokkelFelt FROM s_FletteFelt WHERE Id = 19").toString(), QStringLiteral("d_Ordning.Id"));
        QCOMPARE(one(db, "SELECT NokkelFelt FROM s_FletteFelt WHERE Id = 22").toString(), QStringLiteral("egen.Id"));
        const QStringList differences = catalogDiffToFresh(t, r.beholdteTabeller);
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join('\n')));
    }

    // An upgraded database without any style set gets the shipped set
    // "Standard" as the company's set; one with a set of its own keeps it
    // and gets nothing.
    void standardStyleSetAfterUpgrade_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<bool>("ownSet");
        for (DbEngine e : TestDatabase::engines()) {
            QTest::newRow(TestDatabase::rowName("no set", e)) << e << false;
            QTest::newRow(TestDatabase::rowName("own set", e)) << e << true;
        }
    }
    void standardStyleSetAfterUpgrade()
    {
        QFETCH(bool, ownSet);
        TILTAK_TEST_DATABASE(t, TestDatabase::Content::Empty);
        QString error;
        QVERIFY2(DatabaseCreator::createSchemaAt(t.connection(), QStringLiteral("v556"), &error), qPrintable(error));
        Rows add(t.db());
        // With an own set, the company points at style 7 and that row exists; without one,
        // AktivtStilsett is NULL and d_Systemstiler is empty.
        add("INSERT INTO d_Bedrift (Id, Navn, AktivtStilsett) VALUES (1, 'Vekra', ?)", {ownSet ? QVariant(7) : QVariant()});
        if (ownSet)
            add("INSERT INTO d_Systemstiler (Id, Stilnavn, Stilverdi, Systemstil) VALUES (7, 'Eget', '', 0)");
        add.resetCounters(QStringLiteral("v556"));
        QVERIFY2(add.error.isEmpty(), qPrintable(add.error));
        QTemporaryDir spare;
        Recorder progress;
        const SchemaUpgrade::Result r = SchemaUpgrade::kjor(t.connection(), dataFolderOf(t, spare), progress, clockOptions());
        QVERIFY2(r.ok, qPrintable(r.melding));
        const QSqlDatabase db = t.db();
        // Either way there is exactly one style row afterwards, so the own set stays and no
        // Standard set is added beside it.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM d_Systemstiler"), 1);
        if (ownSet) {
            QCOMPARE(one(db, "SELECT Stilnavn FROM d_Systemstiler").toString().trimmed(), QStringLiteral("Eget"));
            // count returns AktivtStilsett itself, still 7.
            QCOMPARE(count(db, "SELECT AktivtStilsett FROM d_Bedrift"), 7);
            return;
        }
        // count returns the first column, here the new set's Id, which the company's
        // AktivtStilsett must then equal.
        const int id = count(db, "SELECT Id FROM d_Systemstiler");
        QCOMPARE(one(db, "SELECT Stilnavn FROM d_Systemstiler").toString().trimmed(), QStringLiteral("Standard"));
        QCOMPARE(count(db, "SELECT AktivtStilsett FROM d_Bedrift"), id);
        QString feil;
        // Stilverdi must parse and give exactly the styles of the shipped standard collection.
        const auto stiler = Stilark::les(one(db, "SELECT Stilverdi FROM d_Systemstiler").toString(), &feil);
        QVERIFY2(stiler, qPrintable(feil));
        QCOMPARE(*stiler, Standardstilark::samling().stiler());
        // The key counter moved past it.
        add("INSERT INTO d_Systemstiler (Stilnavn) VALUES ('Neste')");
        QVERIFY2(add.error.isEmpty(), qPrintable(add.error));
    }

    // A step that fails half-way is rolled back whole: the stored version
    // names the last step that finished, the database is exactly that
    // version, and the next run resumes there without repeating rows.
    void failedStepRollsBackAndResumes_data() { TestDatabase::addEngineRows(); }
    void failedStepRollsBackAndResumes()
    {
        TILTAK_TEST_DATABASE(t, TestDatabase::Content::Empty);
        // The fixture is at v46, so the run's first steps are v5 and v51, before the failing v52.
        const QString fixture = fillV46(t);
        QVERIFY2(fixture.isEmpty(), qPrintable(fixture));
        QTemporaryDir spare;
        const QString folder = dataFolderOf(t, spare);
        const QSqlDatabase db = t.db();

        SchemaUpgrade::Options failing = clockOptions();
        // The v52 step is made to fail, which must roll it back whole.
        failing.failStep = [](const QString &tag) { return tag == QLatin1String("v52"); };
        // Given the folder, the recorder checks that the stop file was there at the start of every
        // step.
        Recorder first(folder);
        const SchemaUpgrade::Result failed = SchemaUpgrade::kjor(t.connection(), folder, first, failing);
        QVERIFY(!failed.ok);
        QCOMPARE(failed.kode, SchemaUpgrade::KodeOppdatering);
        // The failed run stored v51, reported KodeOppdatering, lists v5 and v51 as run, and names
        // v52 in its message.
        QCOMPARE(failed.lagretVersjon, QStringLiteral("v51"));
        QCOMPARE(failed.kjorteSteg, (QStringList{QStringLiteral("v5"), QStringLiteral("v51")}));
        QVERIFY(failed.melding.contains(QStringLiteral("v52")));
        QCOMPARE(storedVersion(db), QStringLiteral("v51"));
        QVERIFY(first.stopFileWhileRunning);
        // The stop file existed during the steps and is gone after the failure, so the next run is
        // not refused for it.
        QVERIFY(!Stoppfil(folder).finnes());
        // Nothing of v52 is left: neither its schemes nor its column.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM d_Ordning WHERE Kode = 'AMO'"), 0);
        // The catalog is compared with a database created empty at v51.
        const QStringList atV51 = catalogDiffToVersion(t, QStringLiteral("v51"));
        QVERIFY2(atV51.isEmpty(), qPrintable(atV51.join('\n')));

        Recorder second(folder);
        // The second run starts at the stored v51, runs v52 first and ends at the current version.
        const SchemaUpgrade::Result resumed = SchemaUpgrade::kjor(t.connection(), folder, second, clockOptions());
        QVERIFY2(resumed.ok, qPrintable(resumed.melding));
        QCOMPARE(resumed.versjonFor, QStringLiteral("v51"));
        QCOMPARE(resumed.kjorteSteg.first(), QStringLiteral("v52"));
        QCOMPARE(storedVersion(db), SchemaVersion::Current);
        QVERIFY(!Stoppfil(folder).finnes());
        const QStringList differences = catalogDiffToFresh(t, resumed.beholdteTabeller);
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join('\n')));

        // Counts after the resumed run: both agreements gave a turnus row, the relation and the
        // d_DeltakerBistand row are single, no scheme code repeats, and the hours setups and
        // templates hold the totals of one full upgrade.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM d_AvtaleTurnus"), 2);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM d_KontaktRelasjon WHERE KontaktFraId = 10 AND KontaktTilId = 20"), 1);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM d_DeltakerBistand WHERE TiltakId = 1"), 1);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM (SELECT Kode FROM d_Ordning GROUP BY Kode HAVING COUNT(*) > 1) x"), 0);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM d_Ordning"), 9);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM d_OppsettTimer"), 2);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM d_MalDokument WHERE Navn LIKE 'Rapport, topptekst%'"), 2);
        // AnsattNr, written as a number, reads back as the text 1001.
        QCOMPARE(one(db, "SELECT AnsattNr FROM d_Deltaker WHERE Id = 1").toString(), QStringLiteral("1001"));
        // Each run took its own safety copy on SQLite, the second beside the first.
        if (t.engine() == DbEngine::SQLite) {
            // Both runs fall in the same Clock minute, so the second copy gets -2 after the first
            // copy's name instead of replacing it.
            QCOMPARE(QFileInfo(failed.sikkerhetskopi).fileName(), QStringLiteral("test-før-oppdatering-2026-12-15-0230.add"));
            QCOMPARE(QFileInfo(resumed.sikkerhetskopi).fileName(), QStringLiteral("test-før-oppdatering-2026-12-15-0230-2.add"));
        }
    }

    // The safety copy holds the database as it was before the first step,
    // has the database's permissions, and is named in the log.
    void safetyCopyBeforeFirstStep()
    {
        TestDatabase t(DbEngine::SQLite, TestDatabase::Content::Empty);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        // Only the owner may read and write the database file before the fixture fills it; the
        // copy must carry the same permissions and none for group or others.
        QVERIFY(QFile::setPermissions(t.options().sqliteFile, QFile::ReadOwner | QFile::WriteOwner));
        const QString fixture = fillV46(t);
        QVERIFY2(fixture.isEmpty(), qPrintable(fixture));
        QTemporaryDir spare;
        Recorder progress;
        const SchemaUpgrade::Result r = SchemaUpgrade::kjor(t.connection(), dataFolderOf(t, spare), progress, clockOptions());
        QVERIFY2(r.ok, qPrintable(r.melding));
        QVERIFY(QFileInfo::exists(r.sikkerhetskopi));
        QCOMPARE(QFile::permissions(r.sikkerhetskopi), QFile::permissions(t.options().sqliteFile));
        QVERIFY(!(QFile::permissions(r.sikkerhetskopi) & (QFile::ReadOther | QFile::ReadGroup)));
        // The copy's path shows up in exactly one log line.
        QVERIFY(m_log.filter(r.sikkerhetskopi).size() == 1);
        ConnectionOptions copy;
        copy.sqliteFile = r.sikkerhetskopi;
        QString error;
        // Opened as a database, the copy shows v46 and both agreements of the fixture, the state
        // before the first step.
        auto c = DbConnection::open(copy, &error);
        QVERIFY2(c, qPrintable(error));
        QCOMPARE(storedVersion(c->database()), QStringLiteral("v46"));
        QCOMPARE(count(c->database(), "SELECT COUNT(*) FROM d_Avtale"), 2);
    }

    // An older program's half-finished run left a column of a later step:
    // the step that adds it logs its failure line and goes on, the column
    // keeps its values, and the check reports what it met.
    void toleratesWhatAnOlderRunLeft_data() { TestDatabase::addEngineRows(); }
    void toleratesWhatAnOlderRunLeft()
    {
        TILTAK_TEST_DATABASE(t, TestDatabase::Content::Empty);
        const QString fixture = fillV46(t);
        QVERIFY2(fixture.isEmpty(), qPrintable(fixture));
        Rows add(t.db());
        add("INSERT INTO d_Bruker (Id, Brukernavn) VALUES (1, 'ola')");
        // A column Synlig added by hand, as a partly finished older run could leave it, with true
        // in the single user row.
        add("ALTER TABLE d_Bruker ADD COLUMN Synlig BOOLEAN");
        add("UPDATE d_Bruker SET Synlig = ?", {Yes});
        QVERIFY2(add.error.isEmpty(), qPrintable(add.error));
        QTemporaryDir spare;
        Recorder progress;
        const SchemaUpgrade::Result r = SchemaUpgrade::kjor(t.connection(), dataFolderOf(t, spare), progress, clockOptions());
        QVERIFY2(r.ok, qPrintable(r.melding));
        // The step that adds Synlig logs its start and its failure line, then goes on instead of
        // stopping the run.
        QVERIFY(m_log.contains(QStringLiteral(" - Oppretter nytt feltet \"Synlig\" i tabellen d_Bruker")));
        QVERIFY(m_log.contains(QStringLiteral(" !!! Feil under opprettelse av feltet Synlig !!!")));
        // Reported by every step that rebuilt d_Bruker before the column was its own.
        QVERIFY(!r.avvik.isEmpty());
        // The first entry comes from v5, the first step of a run from v46.
        QVERIFY2(r.avvik.first().contains(QStringLiteral("i versjon v5 ")), qPrintable(r.avvik.first()));
        for (const QString &d : r.avvik)
            QVERIFY2(d.contains(QStringLiteral("d_Bruker.")) && d.contains(QStringLiteral("ynlig"))
                         && !d.contains(QStringLiteral("v52")),
                     qPrintable(d));
        // The value put in before the run survives every step after it.
        QCOMPARE(SqlValue::toLogical(one(t.db(), "SELECT Synlig FROM d_Bruker")), true);
        const QStringList differences = catalogDiffToFresh(t, r.beholdteTabeller);
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join('\n')));
    }

    // The run's framing in the log and the progress window.
    void logsAndShowsItsProgress()
    {
        TestDatabase t(DbEngine::SQLite, TestDatabase::Content::Empty);
        QString error;
        // Starts at v32 on SQLite, so the first step logged is 3.3 and no line for 3.2 may appear.
        QVERIFY2(DatabaseCreator::createSchemaAt(t.connection(), QStringLiteral("v32"), &error), qPrintable(error));
        QTemporaryDir spare;
        Recorder progress;
        const SchemaUpgrade::Result r = SchemaUpgrade::kjor(t.connection(), dataFolderOf(t, spare), progress, clockOptions());
        QVERIFY2(r.ok, qPrintable(r.melding));
        // Each line must be in m_log as a whole line, character for character, once the prefix is
        // stripped.
        for (const char *line : {"!MELDING! - Starter oppdatering av databasen", "**** Starter oppdatering av Vekra Tiltak ****",
                                 "Begynner oppdatering til versjon 3.3:", "Oppdatering til versjon 3.3 fullført",
                                 "Begynner oppdatering til versjon 4.3.1", "Begynner oppdatering til versjon 5.0",
                                 " - Oppretter nytt feltet \"AvdelingId\" i tabellen d_Bruker",
                                 " - Opprettelse av feltet AvdelingId\" fullført", " - Ny view (s_TimFrav)",
                                 " - View s_TimFrav opprettet!", " - Endrer feltet \"E-Post\" til \"EPost(VarChar(50)) i tabellen d_Bedrift",
                                 " - Importerer ny tabell inn i databasen", "**** Oppdatering av Vekra Tiltak ferdig ****",
                                 "!MELDING! - Avslutter oppdatering av databasen"})
            QVERIFY2(m_log.contains(QString::fromUtf8(line)), line);
        // The log names the target version, SchemaVersion::Current.
        QVERIFY(m_log.contains(QStringLiteral("**** Gjeldende versjon skal være %1 ****").arg(SchemaVersion::Current)));
        QVERIFY(!m_log.contains(QStringLiteral("Begynner oppdatering til versjon 3.2:")));
        // The first progress message is at position 0 and the last is the closing message at 351;
        // the pairs listed between them are checked by both text and position.
        QCOMPARE(progress.messages.first(), qMakePair(QStringLiteral("Starter oppdatering av Vekra Tiltak"), 0));
        for (const auto &expected : {qMakePair(QStringLiteral("Oppdatering til versjon 3.3 fullført"), 11),
                                     qMakePair(QStringLiteral("Finner oppdateringer til versjon 5.0"), 50),
                                     qMakePair(QStringLiteral("Fjerner tabellen d_Arbeidstid"), 51),
                                     qMakePair(QStringLiteral("Oppdatering til versjon 5.0 fullført"), 276),
                                     qMakePair(QStringLiteral("Finner oppdateringer for versjon 5.3.4"), 334),
                                     qMakePair(QStringLiteral("Oppdateringen av Vekra Tiltak er fullført!"), 350)})
            QVERIFY2(progress.messages.contains(expected), qPrintable(expected.first));
        QCOMPARE(progress.messages.last(), qMakePair(QStringLiteral("Avslutter oppdatering"), 351));
        // This run from v32 makes four login-progress calls.
        QCOMPARE(progress.loginSteps, 4);
    }

    // Nothing is written when the run must not start.
    void refusesToStart_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("stored");   // "-" = no row; "*" = no version table
        QTest::addColumn<bool>("stopFile");
        QTest::addColumn<int>("code");
        for (DbEngine e : TestDatabase::engines()) {
            // For each engine: a stored version newer than the program, an empty one, no row, a
            // text that is not a version, no version table, and a valid v46 with a stop file
            // already in the folder.
            QTest::newRow(TestDatabase::rowName("newer database", e)) << e << "v6" << false << SchemaUpgrade::KodeNyereDatabase;
            QTest::newRow(TestDatabase::rowName("empty version", e)) << e << "" << false << SchemaUpgrade::KodeIngenVersjon;
            QTest::newRow(TestDatabase::rowName("no version row", e)) << e << "-" << false << SchemaUpgrade::KodeIngenVersjon;
            QTest::newRow(TestDatabase::rowName("not a version", e)) << e << "5.5" << false << SchemaUpgrade::KodeIngenVersjon;
            QTest::newRow(TestDatabase::rowName("no version table", e)) << e << "*" << false << SchemaUpgrade::KodeSjekktabell;
            QTest::newRow(TestDatabase::rowName("stop file", e)) << e << "v46" << true << SchemaUpgrade::KodeStoppfil;
        }
    }
    void refusesToStart()
    {
        QFETCH(QString, stored);
        QFETCH(bool, stopFile);
        QFETCH(int, code);
        TILTAK_TEST_DATABASE(t, TestDatabase::Content::Empty);
        QString error;
        QVERIFY2(DatabaseCreator::createSchemaAt(t.connection(), QStringLiteral("v46"), &error), qPrintable(error));
        Rows change(t.db());
        // The change is made before the catalog snapshot below, so that snapshot is what the
        // refused run must leave unchanged.
        if (stored == QLatin1String("*"))
            change("DROP TABLE d_Verifiser");
        else if (stored == QLatin1String("-"))
            change("DELETE FROM d_Verifiser");
        else
            change("UPDATE d_Verifiser SET ProgramVersjon = ?", {stored});
        QVERIFY2(change.error.isEmpty(), qPrintable(change.error));
        QTemporaryDir spare;
        const QString folder = dataFolderOf(t, spare);
        if (stopFile)
            QVERIFY(QFile(QDir(folder).filePath(Stoppfil::filnavn())).open(QIODevice::WriteOnly));
        // QDir::Hidden counts hidden files too, so no file the run leaves can escape the
        // comparison.
        const QStringList filesBefore = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        EngineCatalog before;
        QVERIFY(EngineCatalog::read(t.db(), &before, &error));

        Recorder progress;
        const SchemaUpgrade::Result r = SchemaUpgrade::kjor(t.connection(), folder, progress, clockOptions());
        QVERIFY(!r.ok);
        QCOMPARE(r.kode, code);
        QVERIFY(!r.melding.isEmpty());
        QVERIFY(r.kjorteSteg.isEmpty());
        // The run is refused before any progress message, so nothing is shown and no step runs.
        QVERIFY(progress.messages.isEmpty());
        // The stop file of another run stays; no copy or stop file of our own.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), filesBefore);
        EngineCatalog after;
        QVERIFY(EngineCatalog::read(t.db(), &after, &error));
        // The catalogs before and after are equal, so the refusal changed no schema.
        QVERIFY(catalogDifferences(after, before).isEmpty());
        // Where a version row remains, its text is still exactly what was stored, even when it is
        // empty or unknown.
        if (stored != QLatin1String("*") && stored != QLatin1String("-"))
            QCOMPARE(storedVersion(t.db()), stored);
    }

    // Another workstation in the database keeps the upgrade from starting:
    // a user whose program still beats (a stale flag of a crashed program
    // does not count), or on PostgreSQL a table another session holds.
    // Refused with one entry each and nothing written.
    void refusesWhileInUse_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<bool>("innlogget");
        QTest::addColumn<int>("sekunderSiden"); // the heartbeat's age; -1: none
        QTest::addColumn<bool>("tabellLast");
        QTest::addColumn<QStringList>("iBruk");
        const QString kari = QStringLiteral("Brukeren kari er logget inn på en annen arbeidsstasjon (siste livstegn 15.12.2026 02:29:00)");
        for (DbEngine e : TestDatabase::engines()) {
            // For each engine: a heartbeat 60 seconds before Clock refuses the run, while 181
            // seconds is too old to count, a flag with no heartbeat does not count, and a
            // logged-out user does not count. Only PostgreSQL has the locked-table row.
            QTest::newRow(TestDatabase::rowName("recent heartbeat", e)) << e << true << 60 << false << QStringList{kari};
            QTest::newRow(TestDatabase::rowName("stale heartbeat", e)) << e << true << 181 << false << QStringList{};
            QTest::newRow(TestDatabase::rowName("flag without heartbeat", e)) << e << true << -1 << false << QStringList{};
            QTest::newRow(TestDatabase::rowName("logged out", e)) << e << false << 60 << false << QStringList{};
            if (e == DbEngine::PostgreSQL)
                QTest::newRow(TestDatabase::rowName("table locked", e))
                    << e << false << -1 << true << QStringList{QStringLiteral("Tabellen d_kontakt er låst av en bruker")};
        }
    }

    void refusesWhileInUse()
    {
        QFETCH(bool, innlogget);
        QFETCH(int, sekunderSiden);
        QFETCH(bool, tabellLast);
        QFETCH(QStringList, iBruk);
        TILTAK_TEST_DATABASE(t, TestDatabase::Content::Empty);
        QString error;
        QVERIFY2(DatabaseCreator::createSchemaAt(t.connection(), QStringLiteral("v552"), &error), qPrintable(error));
        Rows add(t.db());
        // User 2 gets the row's flag and a heartbeat sekunderSiden before Clock, or NULL for -1;
        // user 3 is logged out and never counts.
        add("INSERT INTO d_Bruker (Id, Brukernavn, Innlogget, SisteLivstegn) VALUES (2, 'kari', ?, ?)",
            {SqlValue::logical(innlogget), sekunderSiden < 0 ? SqlValue::timestamp({}) : SqlValue::timestamp(Clock.addSecs(-sekunderSiden))});
        add("INSERT INTO d_Bruker (Id, Brukernavn, Innlogget) VALUES (3, 'ola', ?)", {SqlValue::logical(false)});
        add.resetCounters(QStringLiteral("v552"));
        QVERIFY2(add.error.isEmpty(), qPrintable(add.error));

        std::unique_ptr<DbConnection> annen;
        // A second connection opens a transaction and locks d_Kontakt in ACCESS SHARE mode, which
        // conflicts only with the ACCESS EXCLUSIVE lock that changing the table needs; the run
        // must report this as a table in use.
        if (tabellLast) {
            annen = DbConnection::open(t.options(), &error);
            QVERIFY2(annen, qPrintable(error));
            QSqlQuery q(annen->database());
            QVERIFY(q.exec(QStringLiteral("BEGIN")));
            QVERIFY2(q.exec(QStringLiteral("LOCK TABLE d_Kontakt IN ACCESS SHARE MODE")), qPrintable(q.lastError().text()));
        }
        QTemporaryDir spare;
        const QString folder = dataFolderOf(t, spare);
        const QStringList filesBefore = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        EngineCatalog before;
        QVERIFY(EngineCatalog::read(t.db(), &before, &error));

        Recorder progress;
        const SchemaUpgrade::Result r = SchemaUpgrade::kjor(t.connection(), folder, progress, clockOptions());
        // The other session rolls back after the run, releasing the lock before the database is
        // checked and cleaned up.
        if (annen)
            QSqlQuery(annen->database()).exec(QStringLiteral("ROLLBACK"));
        // Rows with no expected entry must run to the current version.
        if (iBruk.isEmpty()) {
            QVERIFY2(r.ok, qPrintable(r.melding));
            QCOMPARE(storedVersion(t.db()), SchemaVersion::Current);
            return;
        }
        QVERIFY(!r.ok);
        QCOMPARE(r.kode, SchemaUpgrade::KodeIBruk);
        // iBruk holds one entry for each cause, and each entry also appears in the message.
        QCOMPARE(r.iBruk, iBruk);
        for (const QString &linje : iBruk)
            QVERIFY2(r.melding.contains(linje), qPrintable(r.melding));
        QVERIFY(r.kjorteSteg.isEmpty());
        // The stored version is still v552.
        QCOMPARE(storedVersion(t.db()), QStringLiteral("v552"));
        // No safety copy, and the stop file is gone again.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), filesBefore);
        EngineCatalog after;
        QVERIFY(EngineCatalog::read(t.db(), &after, &error));
        QVERIFY(catalogDifferences(after, before).isEmpty());
    }

    // After an upgrade every saved-selection row names a selection that
    // exists, every group has the shipped selections, and the provider's own
    // rows and changes stay as they were.
    void savedSelectionsPointAtExistingSelections_data() { TestDatabase::addEngineRows(); }
    void savedSelectionsPointAtExistingSelections()
    {
        TILTAK_TEST_DATABASE(t, TestDatabase::Content::Empty);
        QString error;
        QVERIFY2(DatabaseCreator::createSchemaAt(t.connection(), QStringLiteral("v552"), &error), qPrintable(error));
        Rows add(t.db());
        // Selection 1 carries the provider's own text. Group 1 has a row for the missing selection
        // 999, a row for selection 1 with its own text, and a folder row 200 with no selection.
        add("INSERT INTO s_Utvalg (Id, Skjema, Tekst) VALUES (1, 'KontaktVelger', 'Mitt navnesøk')");
        add("INSERT INTO d_Gruppe_Utvalg (Id, Navn) VALUES (1, 'Vår gruppe')");
        add("INSERT INTO d_Gruppe_Utvalg_Rad (Id, GruppeId, UtvalgId, Tekst, Sorter) VALUES (1, 1, 999, 'Borte', 1)");
        add("INSERT INTO d_Gruppe_Utvalg_Rad (Id, GruppeId, UtvalgId, Tekst, Sorter) VALUES (2, 1, 1, 'Egen', 2)");
        add("INSERT INTO d_Gruppe_Utvalg_Rad (Id, GruppeId, UtvalgId, MappeId, Tekst, Sorter) VALUES (200, 1, NULL, 5, 'Mappe', 3)");
        add.resetCounters(QStringLiteral("v552"));
        QVERIFY2(add.error.isEmpty(), qPrintable(add.error));

        QTemporaryDir spare;
        Recorder progress;
        const SchemaUpgrade::Result r = SchemaUpgrade::kjor(t.connection(), dataFolderOf(t, spare), progress, clockOptions());
        QVERIFY2(r.ok, qPrintable(r.melding));
        const QSqlDatabase db = t.db();
        // No group row with a selection above 0 may point at a missing selection, so the row for
        // 999 cannot survive as it was.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM d_Gruppe_Utvalg_Rad g WHERE g.UtvalgId > 0 "
                           "AND NOT EXISTS (SELECT 1 FROM s_Utvalg u WHERE u.Id = g.UtvalgId)"), 0);
        // The thirteen shipped selections, the provider's text of the one it changed.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM s_Utvalg"), 13);
        QCOMPARE(one(db, "SELECT Tekst FROM s_Utvalg WHERE Id = 1").toString(), QStringLiteral("Mitt navnesøk"));
        QCOMPARE(one(db, "SELECT Navn FROM d_Gruppe_Utvalg WHERE Id = 1").toString(), QStringLiteral("Vår gruppe"));
        // Each shipped selection once in group 1; the own row for selection 1 and the folder row stay.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM d_Gruppe_Utvalg_Rad WHERE GruppeId = 1 AND UtvalgId > 0"), 13);
        QCOMPARE(count(db, "SELECT COUNT(DISTINCT UtvalgId) FROM d_Gruppe_Utvalg_Rad WHERE GruppeId = 1 AND UtvalgId > 0"), 13);
        QCOMPARE(one(db, "SELECT Tekst FROM d_Gruppe_Utvalg_Rad WHERE UtvalgId = 1").toString(), QStringLiteral("Egen"));
        QCOMPARE(one(db, "SELECT Tekst FROM d_Gruppe_Utvalg_Rad WHERE Id = 200").toString(), QStringLiteral("Mappe"));
        // New rows take new keys.
        Rows more(db);
        // Both tables accept rows without Id, so their counters sit past the rows the run added.
        more("INSERT INTO d_Gruppe_Utvalg_Rad (GruppeId, UtvalgId, Tekst) VALUES (1, 2, 'Ny')");
        more("INSERT INTO s_Utvalg (Skjema, Tekst) VALUES ('KontaktVelger', 'Nytt')");
        QVERIFY2(more.error.isEmpty(), qPrintable(more.error));
    }

    // A database of the current version is left alone.
    void currentVersionIsLeftAlone()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        QTemporaryDir spare;
        const QString folder = dataFolderOf(t, spare);
        const QStringList filesBefore = QDir(folder).entryList(QDir::Files);
        Recorder progress;
        const SchemaUpgrade::Result r = SchemaUpgrade::kjor(t.connection(), folder, progress, clockOptions());
        QVERIFY(r.ok);
        // The run is ok but not oppdatert: no step ran, no copy was made, the folder is unchanged
        // and nothing was shown.
        QVERIFY(!r.oppdatert());
        QVERIFY(r.sikkerhetskopi.isEmpty());
        QCOMPARE(QDir(folder).entryList(QDir::Files), filesBefore);
        QVERIFY(progress.messages.isEmpty());
    }

    // Duplicate user names stop version 5.3.2 with their names, before the
    // unique index would fail; the database stays at the version before.
    void duplicateUserNamesStopTheUniqueIndex()
    {
        TestDatabase t(DbEngine::SQLite, TestDatabase::Content::Empty);
        QString error;
        QVERIFY2(DatabaseCreator::createSchemaAt(t.connection(), QStringLiteral("v531"), &error), qPrintable(error));
        Rows add(t.db());
        add("INSERT INTO d_Bruker (Id, Brukernavn) VALUES (1, 'ola')");
        add("INSERT INTO d_Bruker (Id, Brukernavn) VALUES (2, 'ola')");
        QVERIFY2(add.error.isEmpty(), qPrintable(add.error));
        QTemporaryDir spare;
        Recorder progress;
        const SchemaUpgrade::Result r = SchemaUpgrade::kjor(t.connection(), dataFolderOf(t, spare), progress, clockOptions());
        QVERIFY(!r.ok);
        QCOMPARE(r.kode, SchemaUpgrade::KodeOppdatering);
        // The run stops with the stored version still at v531 and a message that names the
        // duplicated user name.
        QCOMPARE(r.lagretVersjon, QStringLiteral("v531"));
        QVERIFY2(r.melding.contains(QStringLiteral("ola")), qPrintable(r.melding));
    }

    // The stop file is taken by exactly one run, and a link planted under
    // its name is not followed.
    void stopFileIsCreatedExclusively()
    {
        QTemporaryDir dir;
        Stoppfil first(dir.path());
        QString error;
        // The first Stoppfil takes the file; after fjern, finnes is false.
        QCOMPARE(first.opprett(&error), Stoppfil::Utfall::Opprettet);
        // A second Stoppfil on the same folder finds the file there and does not take it.
        QCOMPARE(Stoppfil(dir.path()).opprett(&error), Stoppfil::Utfall::FinnesAllerede);
        QVERIFY(first.fjern());
        QVERIFY(!first.finnes());

        const QString target = dir.filePath(QStringLiteral("annet-sted"));
        // A link to a path that does not exist is put where the stop file goes. Creating must
        // report the file as already there, and must not make the target through the link.
        QVERIFY(QFile::link(target, first.sti()));
        QCOMPARE(first.opprett(&error), Stoppfil::Utfall::FinnesAllerede);
        QVERIFY(!QFileInfo::exists(target));
    }
};

QTEST_GUILESS_MAIN(TestUpgrade)
#include "tst_upgrade.moc"
