/*
 * Runs each check once per database engine row. A TdmData built on the test connection is first
 * initialised with a fixed date. Every lookup named by OppslagSql::alle() must then exist and be
 * open, and a set of lists filled from the seed or from constants must reach minimum row counts.
 * The second test passes typed postal codes and place names through FinnPoststed on the data
 * module's postal register. It checks the outcome kind, the display text where one is expected,
 * and the candidates of an ambiguous place. InitSQL must succeed before any lookup or the register
 * is read.
 */
#include "foundation/oppslagsql.h"
#include "foundation/tdmdata.h"
#include "support/testdatabase.h"

#include <QtTest>

// Every shared lookup list of the data module opens on a freshly created
// database of each engine, and the postal register it holds answers from the
// shipped postal codes.
class TestSharedLookups : public QObject
{
    Q_OBJECT

private slots:
    void allListsOpenOnSeededDatabase_data() { TestDatabase::addEngineRows(); }
    void allListsOpenOnSeededDatabase()
    {
        TILTAK_TEST_DATABASE(t);
        TdmData data(t.connection().connectionName());
        // A fixed date is passed, so every run initialises with the same value; on failure the
        // message comes from feilmelding().
        QVERIFY2(data.InitSQL(QDate(2026, 12, 15)), qPrintable(data.feilmelding()));

        for (const OppslagSql &oppslag : OppslagSql::alle()) {
            const Sporring *list = data.oppslag(oppslag.navn);
            // A null pointer means the name is not known to the data module, and the message names
            // the missing lookup.
            QVERIFY2(list, qPrintable(oppslag.navn));
            // A list that exists but did not open reports its own error text after its name.
            QVERIFY2(list->erApen(), qPrintable(oppslag.navn + QStringLiteral(": ") + list->feil()));
        }
        // Lists whose rows come from the seed or from constants.
        const QList<QPair<QString, int>> atLeast = {
            {QStringLiteral("sqlPostNrSted"), 5132}, {QStringLiteral("sqlLkUpKjonn"), 3},
            {QStringLiteral("sqlLkAvdeling"), 2},    {QStringLiteral("sqlLkUpOrdning"), 1},
            {QStringLiteral("sqlLkLand"), 200},      {QStringLiteral("sqlLUBruker"), 1},
            {QStringLiteral("sqlLkTPUType"), 3},     {QStringLiteral("sqlLkUpAnsatt"), 1},
        };
        // Each count is a lower bound, not an exact size. The message shows the actual count, for
        // example "sqlLkLand: 180 rader" when fewer than 200 rows came back.
        for (const auto &[name, rows] : atLeast)
            QVERIFY2(data.oppslag(name)->antall() >= rows,
                     qPrintable(QStringLiteral("%1: %2 rader").arg(name).arg(data.oppslag(name)->antall())));
        // sqlStillist is only required to open; no row count is asserted for it.
        QVERIFY(data.oppslag(QStringLiteral("sqlStillist"))->erApen());
        // sqlPostNrInfo must hold at least as many rows as the 5132 required of sqlPostNrSted.
        QVERIFY(data.oppslag(QStringLiteral("sqlPostNrInfo"))->antall() >= 5132);
    }

    void postalRegisterFromShippedCodes_data()
    {
        // The rows are built by hand because each case is repeated for every engine, with its own
        // typed input, outcome and text columns.
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("text");
        const QList<std::tuple<const char *, QString, PoststedTreff::Utfall, QString>> cases = {
            {"one code", QStringLiteral("0150"), PoststedTreff::Utfall::Funnet, QStringLiteral("0150 OSLO")},
            {"unknown code", QStringLiteral("0000"), PoststedTreff::Utfall::UkjentKode, QStringLiteral("0000 <Ukjent>")},
            {"place with several codes", QStringLiteral("tromsø"), PoststedTreff::Utfall::FlereKandidater, QString()},
            {"no such place", QStringLiteral("Xyzzy"), PoststedTreff::Utfall::Ingenting, QString()},
        };
        for (DbEngine e : TestDatabase::engines())
            for (const auto &[name, typed, outcome, text] : cases)
                QTest::newRow(TestDatabase::rowName(QString::fromLatin1(name), e)) << e << typed << int(outcome) << text;
    }
    void postalRegisterFromShippedCodes()
    {
        QFETCH(QString, typed);
        QFETCH(int, outcome);
        QFETCH(QString, text);
        TILTAK_TEST_DATABASE(t);
        TdmData data(t.connection().connectionName());
        QVERIFY(data.InitSQL(QDate(2026, 12, 15)));
        const PoststedTreff hit = FinnPoststed(data.postregister(), typed);
        QCOMPARE(int(hit.utfall), outcome);
        // An empty expected text skips the text check; the ambiguous and not-found cases use it.
        if (!text.isEmpty())
            QCOMPARE(hit.tekst, text);
        // The typed "tromsø" is lower case while each candidate must contain "TROM", so the test
        // expects the search to ignore case and the places to be stored in upper case.
        if (hit.utfall == PoststedTreff::Utfall::FlereKandidater)
            for (const Poststed &p : hit.kandidater)
                QVERIFY2(p.Sted.contains(QStringLiteral("TROM")), qPrintable(p.Sted));
    }
};

QTEST_GUILESS_MAIN(TestSharedLookups)
#include "tst_sharedlookups.moc"
