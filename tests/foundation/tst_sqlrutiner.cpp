/*
 * Tests the SQL helpers against a fresh TestDatabase that init builds and cleanup drops, so each
 * test starts with three d_Kontakt rows and a teller row holding 0. KjorSql runs statements with
 * bound values. DLookup, DLookupVerdi and VerdiListe read one value or a comma-joined list and
 * refuse name texts that carry more than a name. AktiverSQL and ApneSql open a Sporring model.
 * TestLogg captures the log lines, and the tests compare them exactly, with each statement trimmed
 * of blanks.
 */
#include "testdatabase.h"

#include "foundation/sqlrutiner.h"

#include <QAbstractItemModelTester>
#include <QtTest>

// Opening queries, running statements and single-value lookups with their log lines.
class TestSqlRutiner : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> base;

private slots:
    void init()
    {
        base = std::make_unique<TestDatabase>();
        QVERIFY(base->kjor(QStringLiteral(
            "CREATE TABLE d_Kontakt (Id INTEGER PRIMARY KEY, Etternavn VARCHAR(200), Fornavn VARCHAR(200), Kjonn CHAR(1),"
            " Timer REAL, Aktiv BOOLEAN);\n"
            "INSERT INTO d_Kontakt VALUES (1, 'Hansen', 'Kari', 'K', 0.0001, TRUE);\n"
            "INSERT INTO d_Kontakt VALUES (2, 'Olsen', 'Kari', 'K', 37.5, FALSE);\n"
            "INSERT INTO d_Kontakt VALUES (3, 'Berg', NULL, 'M', NULL, NULL);\n"
            "CREATE TABLE teller (n INTEGER);\n"
            "INSERT INTO teller VALUES (0)")));
    }
    void cleanup() { base.reset(); }

    // The same statement twice is two runs; skipping the second would lose a write.
    void kjorSqlRunsEveryCall()
    {
        // n goes 1, 2 after the two identical runs, then 20, then 21 after the blank-padded copy,
        // so that copy also runs and is not taken as a repeat.
        const QString okning = QStringLiteral("UPDATE teller SET n = n + 1");
        QVERIFY(KjorSql(base->db(), okning));
        QVERIFY(KjorSql(base->db(), okning));
        QCOMPARE(base->verdi(QStringLiteral("SELECT n FROM teller")).toInt(), 2);
        QVERIFY(KjorSql(base->db(), QStringLiteral("UPDATE teller SET n = n * 10")));
        QVERIFY(KjorSql(base->db(), QStringLiteral("  ") + okning + QStringLiteral("\n")));
        QCOMPARE(base->verdi(QStringLiteral("SELECT n FROM teller")).toInt(), 21);
    }

    void kjorSqlBindsValues()
    {
        // The text holds a quote, a second statement and a comment marker. Bound as a value it is
        // stored as written, and the count of 4 afterwards shows no row was deleted.
        const QString navn = QStringLiteral("D'Artagnan'); DELETE FROM d_Kontakt; --");
        QVERIFY(KjorSql(base->db(), QStringLiteral("INSERT INTO d_Kontakt (Id, Etternavn) VALUES (:id, :navn)"),
                        QVariantMap{{QStringLiteral("id"), 4}, {QStringLiteral(":navn"), navn}}));
        QVERIFY(KjorSql(base->db(), QStringLiteral("UPDATE d_Kontakt SET Fornavn = ? WHERE Id = ?"),
                        QVariantList{QStringLiteral("Ø'ystein"), 4}));
        QCOMPARE(base->verdi(QStringLiteral("SELECT COUNT(*) FROM d_Kontakt")).toInt(), 4);
        QCOMPARE(base->verdi(QStringLiteral("SELECT Etternavn || '/' || Fornavn FROM d_Kontakt WHERE Id = 4")).toString(),
                 navn + QStringLiteral("/Ø'ystein"));
    }

    void kjorSqlFailureIsLoggedAndReported()
    {
        TestLogg logg(1);
        QString feil;
        // The fourth argument receives the driver's message. The log line names the call "sqlExec"
        // and gives the trimmed statement.
        QVERIFY(!KjorSql(base->db(), QStringLiteral("  INSERT INTO finnes_ikke VALUES (1)\n"), {}, &feil));
        QVERIFY(feil.contains(QStringLiteral("finnes_ikke")));
        QCOMPARE(logg.tekster(), QStringList{QStringLiteral("*** Feil ved kjøring av sql: sqlExec\nINSERT INTO finnes_ikke VALUES (1)")});
    }

    void dlookup_data()
    {
        QTest::addColumn<QString>("uttrykk");
        QTest::addColumn<QString>("domene");
        QTest::addColumn<QString>("kriterium");
        QTest::addColumn<QVariantMap>("verdier");
        QTest::addColumn<QString>("svar");
        QTest::addColumn<bool>("logget");
        const QVariantMap kari{{QStringLiteral("f"), QStringLiteral("Kari")}};
        QTest::newRow("one row") << "Etternavn" << "d_Kontakt" << "Id = :id" << QVariantMap{{"id", 1}} << "Hansen" << false;
        QTest::newRow("no row") << "Etternavn" << "d_Kontakt" << "Id = :id" << QVariantMap{{"id", 9}} << "" << false;
        // Both Kari rows match. More than one row gives "" without a log line, the same as no row
        // or a NULL value.
        QTest::newRow("two rows") << "Etternavn" << "d_Kontakt" << "Fornavn = :f" << kari << "" << false;
        QTest::newRow("NULL value") << "Fornavn" << "d_Kontakt" << "Id = :id" << QVariantMap{{"id", 3}} << "" << false;
        QTest::newRow("number as text") << "Id" << "d_Kontakt" << "Etternavn = :e" << QVariantMap{{"e", "Olsen"}} << "2" << false;
        // The REAL 0.0001 comes back as "0.0001", not in exponent form.
        QTest::newRow("decimal without exponent") << "Timer" << "d_Kontakt" << "Id = :id" << QVariantMap{{"id", 1}} << "0.0001" << false;
        QTest::newRow("bad criteria") << "Etternavn" << "d_Kontakt" << "Idd = 1" << QVariantMap{} << "" << true;
        QTest::newRow("unknown table") << "Etternavn" << "d_Finnes_ikke" << "Id = 1" << QVariantMap{} << "" << true;
        // Each "refused" row passes an expression, a second column, a comment or a clause where a
        // bare name belongs. DLookup returns "" and logs one line under "TLookup".
        QTest::newRow("expression refused") << "COUNT(*)" << "d_Kontakt" << "Id > 0" << QVariantMap{} << "" << true;
        QTest::newRow("second column refused") << "Etternavn, Fornavn" << "d_Kontakt" << "Id = 1" << QVariantMap{} << "" << true;
        QTest::newRow("comment refused") << "Etternavn FROM d_Kontakt --" << "d_Kontakt" << "Id = 1" << QVariantMap{} << "" << true;
        QTest::newRow("domain refused") << "Etternavn" << "d_Kontakt WHERE 1=1 OR" << "Id = 1" << QVariantMap{} << "" << true;
    }
    void dlookup()
    {
        QFETCH(QString, uttrykk);
        QFETCH(QString, domene);
        QFETCH(QString, kriterium);
        QFETCH(QVariantMap, verdier);
        QFETCH(QString, svar);
        QFETCH(bool, logget);
        TestLogg logg(1);
        QCOMPARE(DLookup(base->db(), uttrykk, domene, kriterium, verdier), svar);
        const QStringList tekster = logg.tekster();
        QCOMPARE(tekster.size(), logget ? 1 : 0);
        if (logget)
            QVERIFY(tekster[0].startsWith(QStringLiteral("*** Feil ved kjøring av sql: TLookup\nSELECT ")));
    }

    void verdiListe_data()
    {
        QTest::addColumn<QString>("kolonne");
        QTest::addColumn<QString>("tabell");
        QTest::addColumn<QString>("betingelse");
        QTest::addColumn<QVariantMap>("verdier");
        QTest::addColumn<QString>("svar");
        QTest::addColumn<bool>("logget");
        // The condition brings its own WHERE or ORDER BY keyword. Values are joined by commas in
        // row order.
        QTest::newRow("every row in order") << "Id" << "d_Kontakt" << "ORDER BY Id DESC" << QVariantMap{} << "3,2,1" << false;
        QTest::newRow("condition with values") << "Id" << "d_Kontakt" << "WHERE Fornavn = :f ORDER BY Id"
                                               << QVariantMap{{"f", "Kari"}} << "1,2" << false;
        QTest::newRow("no row") << "Id" << "d_Kontakt" << "WHERE Id > :id" << QVariantMap{{"id", 9}} << "" << false;
        QTest::newRow("decimals as written") << "Timer" << "d_Kontakt" << "WHERE Timer IS NOT NULL ORDER BY Id"
                                             << QVariantMap{} << "0.0001,37.5" << false;
        QTest::newRow("bad condition") << "Id" << "d_Kontakt" << "WHERE Idd = 1" << QVariantMap{} << "" << true;
        QTest::newRow("column refused") << "Id FROM d_Kontakt; DELETE" << "d_Kontakt" << "" << QVariantMap{} << "" << true;
        QTest::newRow("table refused") << "Id" << "d_Kontakt, teller" << "" << QVariantMap{} << "" << true;
    }
    void verdiListe()
    {
        QFETCH(QString, kolonne);
        QFETCH(QString, tabell);
        QFETCH(QString, betingelse);
        QFETCH(QVariantMap, verdier);
        QFETCH(QString, svar);
        QFETCH(bool, logget);
        TestLogg logg(1);
        QCOMPARE(VerdiListe(base->db(), kolonne, tabell, betingelse, verdier), svar);
        QCOMPARE(logg.tekster().size(), logget ? 1 : 0);
        // The count stays 3 after every row, so no refused text was run.
        QCOMPARE(base->verdi(QStringLiteral("SELECT COUNT(*) FROM d_Kontakt")).toInt(), 3);
    }

    void dlookupVerdiReadsFlags()
    {
        const QString kriterium = QStringLiteral("Id = :id");
        // Unlike DLookup, this keeps the type: TRUE and FALSE read back as booleans, while a NULL
        // column and a missing row both give a null QVariant.
        QCOMPARE(DLookupVerdi(base->db(), "Aktiv", "d_Kontakt", kriterium, QVariantMap{{"id", 1}}).toBool(), true);
        QCOMPARE(DLookupVerdi(base->db(), "Aktiv", "d_Kontakt", kriterium, QVariantMap{{"id", 2}}).toBool(), false);
        QVERIFY(DLookupVerdi(base->db(), "Aktiv", "d_Kontakt", kriterium, QVariantMap{{"id", 3}}).isNull());
        QVERIFY(DLookupVerdi(base->db(), "Aktiv", "d_Kontakt", kriterium, QVariantMap{{"id", 9}}).isNull());
    }

    void aktiverSqlLogsOpeningAndRereads()
    {
        TestLogg logg(3);
        Sporring s(QStringLiteral("sqlLUKontakt"), base->navn());
        s.settSql(QStringLiteral("  SELECT Id, Etternavn FROM d_Kontakt ORDER BY Id\n"));
        // Opening writes three log lines: start, the trimmed statement, and finish.
        QVERIFY(AktiverSQL(s));
        QCOMPARE(s.antall(), 3);
        QCOMPARE(logg.tekster(), (QStringList{QStringLiteral("SQL startet: sqlLUKontakt"),
                                              QStringLiteral("Spørring: SELECT Id, Etternavn FROM d_Kontakt ORDER BY Id"),
                                              QStringLiteral("SQL ferdig: sqlLUKontakt")}));
        // An open query is re-read, so new rows appear; no further log lines.
        QVERIFY(base->kjor(QStringLiteral("INSERT INTO d_Kontakt (Id, Etternavn) VALUES (4, 'Ny')")));
        // Calling this on a query that is already open re-reads it, so the new fourth row shows
        // and no further log lines are written.
        QVERIFY(AktiverSQL(s));
        QCOMPARE(s.antall(), 4);
        // The column is named in lower case, unlike the declared Etternavn, and is still found.
        QCOMPARE(s.verdi(3, QStringLiteral("etternavn")).toString(), QStringLiteral("Ny"));
        QCOMPARE(logg.tekster().size(), 3);
    }

    void aktiverSqlFailureLeavesQueryClosedAndLogs()
    {
        TestLogg logg(1);
        Sporring s(QStringLiteral("sqlLkTurnus"), base->navn());
        s.settSql(QStringLiteral("SELECT * FROM d_Turnus"));
        // A missing table leaves the query closed and empty. The log line ends with the same
        // message s.feil() returns.
        QVERIFY(!AktiverSQL(s));
        QVERIFY(!s.erApen());
        QCOMPARE(s.antall(), 0);
        const QStringList tekster = logg.tekster();
        QCOMPARE(tekster.size(), 1);
        QCOMPARE(tekster[0], QStringLiteral("*** Feil ved aktivering av sql: sqlLkTurnus\nSpørring: SELECT * FROM d_Turnus\nFeilmelding: ")
                                 + s.feil());
        QVERIFY(s.feil().contains(QStringLiteral("d_Turnus")));
    }

    void apneSqlReopensOnlyForNewStatementOrValues()
    {
        Sporring s(QStringLiteral("sql"), base->navn());
        const QString sql = QStringLiteral("SELECT Id FROM d_Kontakt WHERE Kjonn = :k");
        QVERIFY(ApneSql(s, sql, QVariantMap{{"k", "K"}}));
        QCOMPARE(s.antall(), 2);
        QVERIFY(base->kjor(QStringLiteral("INSERT INTO d_Kontakt (Id, Kjonn) VALUES (4, 'K')")));
        // Only trailing blanks differ, so this counts as the same statement with the same value
        // and is not re-run. The row inserted above is not seen yet.
        QVERIFY(ApneSql(s, sql + QStringLiteral("  "), QVariantMap{{"k", "K"}}));
        QCOMPARE(s.antall(), 2); // same statement and value: left as it was
        // Only Id 3 has 'M'. Switching back to 'K' re-runs the query and now finds rows 1, 2 and
        // 4.
        QVERIFY(ApneSql(s, sql, QVariantMap{{"k", "M"}}));
        QCOMPARE(s.antall(), 1);
        QVERIFY(ApneSql(s, sql, QVariantMap{{"k", "K"}}));
        QCOMPARE(s.antall(), 3);
    }

    void apneSqlFilterHidesRows()
    {
        Sporring s(QStringLiteral("sqlPostNrSted"), base->navn());
        // Checks on every model change that rows and signals stay consistent, through the filter
        // switches and lukk.
        QAbstractItemModelTester tester(&s, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const QString sql = QStringLiteral("SELECT Id, Etternavn FROM d_Kontakt ORDER BY Id");
        auto begynnerMed = [](const QString &t) {
            return [t](const QSqlRecord &r) { return r.value(QStringLiteral("Etternavn")).toString().startsWith(t); };
        };
        // A filter text and a predicate on each QSqlRecord choose the rows shown. antall and
        // rowCount count only rows that pass.
        QVERIFY(ApneSql(s, sql, {}, QStringLiteral("H"), begynnerMed(QStringLiteral("H"))));
        QCOMPARE(s.antall(), 1);
        QCOMPARE(s.rowCount(), 1);
        QCOMPARE(s.data(s.index(0, 1)).toString(), QStringLiteral("Hansen"));
        QCOMPARE(s.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Etternavn"));
        QVERIFY(ApneSql(s, sql, {}, QStringLiteral("O"), begynnerMed(QStringLiteral("O"))));
        QCOMPARE(s.rad(0).value(QStringLiteral("Id")).toInt(), 2);
        // Without filter arguments, all three rows show again.
        QVERIFY(ApneSql(s, sql));
        QCOMPARE(s.antall(), 3);
        s.lukk();
        QCOMPARE(s.rowCount(), 0);
    }

    void apneSqlFailureIsLogged()
    {
        TestLogg logg(1);
        Sporring s(QStringLiteral("sql"), base->navn());
        QVERIFY(!ApneSql(s, QStringLiteral(" SELECT * FROM mangler ")));
        // The failure is logged under the query's own name with the statement trimmed.
        QCOMPARE(logg.tekster(), QStringList{QStringLiteral("*** Feil ved kjøring av sql: sql\nSELECT * FROM mangler")});
    }
};

QTEST_GUILESS_MAIN(TestSqlRutiner)
#include "tst_sqlrutiner.moc"
