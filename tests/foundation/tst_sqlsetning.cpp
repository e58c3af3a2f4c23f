/*
 * Runs SqlSetning::enSetning over SQL texts, each paired with whether it holds a single statement.
 */
#include "foundation/sqlsetning.h"

#include <QtTest>

// Stored SQL runs as one statement: a second one after a ";" is found
// wherever it hides, and a ";" that belongs to a text, a name or a comment
// is not taken for one.
class TestSqlSetning : public QObject
{
    Q_OBJECT

private slots:
    void enSetning_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("en");
        QTest::newRow("plain") << "SELECT Id FROM d_Kontakt" << true;
        QTest::newRow("trailing semicolon and blanks") << "SELECT 1;  \n" << true;
        // A final ";" followed only by blanks or comments still counts as one statement.
        QTest::newRow("trailing comment") << "SELECT 1; -- slutt\n/* og */" << true;
        QTest::newRow("semicolon in a text") << "SELECT Id FROM d_Kontakt WHERE Navn = 'a; DELETE'" << true;
        QTest::newRow("doubled quote in a text") << "SELECT 'O''Neil; x' FROM d_Kontakt" << true;
        QTest::newRow("semicolon in a quoted name") << "SELECT \"a;b\" FROM t" << true;
        QTest::newRow("semicolon in a line comment") << "SELECT 1 -- ; DELETE FROM t\nFROM t" << true;
        QTest::newRow("semicolon in a block comment") << "SELECT 1 /* ; DELETE */ FROM t" << true;
        // Text between matching $x$ markers is quoted, so the ";" inside belongs to it.
        QTest::newRow("dollar quote") << "SELECT $x$ ; DELETE $x$ FROM t" << true;
        QTest::newRow("second statement") << "SELECT 1; DELETE FROM d_Kontakt" << false;
        QTest::newRow("second after a text") << "SELECT 'a;'; DELETE FROM t" << false;
        QTest::newRow("second after a comment") << "SELECT 1; /* x */ DROP TABLE t" << false;
        QTest::newRow("second after newline") << "SELECT 1\n;\nUPDATE t SET a = 1" << false;
        // The doubled quote closes nothing. The text ends at the last quote, and the ";" after it
        // begins a second statement.
        QTest::newRow("after doubled quote") << "SELECT 'O''Neil'; DELETE FROM t" << false;
        // An empty statement between two ";" does not hide the text that follows them.
        QTest::newRow("two semicolons then text") << "SELECT 1;; x" << false;
    }
    void enSetning()
    {
        QFETCH(QString, sql);
        QFETCH(bool, en);
        QCOMPARE(SqlSetning::enSetning(sql), en);
    }
};

QTEST_GUILESS_MAIN(TestSqlSetning)
#include "tst_sqlsetning.moc"
