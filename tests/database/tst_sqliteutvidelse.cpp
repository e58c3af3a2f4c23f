/*
 * Runs the sqlite3 command-line shell as a separate process to check the database outside the
 * program. skall starts the shell with the given arguments, waits up to 30 seconds, and returns
 * its trimmed standard output and standard error. medUtvidelse places a -cmd .load of the
 * extension file in front of the arguments, so the extension is loaded before the statement runs.
 * The first test runs single statements on an in-memory database. The second writes rows through
 * TestDatabase, then has the shell check, write and sort that file with and without the extension.
 * initTestCase skips the whole class when sqlite3 is not on the PATH.
 */
#include "support/testdatabase.h"

#include <QProcess>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QtTest>

// The database file stays an ordinary SQLite file: the plain sqlite3 shell
// reads, writes and checks it without the program, and with the program's
// extension loaded it runs the program's statements, Norwegian order and
// functions included. Skipped where the shell is not installed.
namespace {

// ut and feil hold the shell's trimmed standard output and standard error. An empty feil means
// nothing was written to standard error.
struct Svar
{
    QString ut;
    QString feil;
};

Svar skall(const QStringList &argumenter)
{
    QProcess p;
    p.start(QStringLiteral("sqlite3"), argumenter);
    // On a timeout, a fixed error text is returned, so tests that expect an empty error fail with
    // a readable message.
    if (!p.waitForFinished(30000))
        return {{}, QStringLiteral("sqlite3 svarte ikke")};
    return {QString::fromUtf8(p.readAllStandardOutput()).trimmed(), QString::fromUtf8(p.readAllStandardError()).trimmed()};
}

QStringList medUtvidelse(const QStringList &argumenter)
{
    // The macro is joined to the ".load " literal at compile time, so it must expand to a string
    // literal and the path is fixed by the build.
    return QStringList{QStringLiteral("-cmd"), QStringLiteral(".load " TILTAK_SQLITE_UTVIDELSE_FIL)} + argumenter;
}

}

class TestSqliteUtvidelse : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A skip in initTestCase skips every test of the class.
        if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
            QSKIP("sqlite3 (kommandolinjeskallet) er ikke installert");
    }

    void utvidelsenGirFunksjoneneOgSorteringen_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("svar");
        // The expected order puts Æ, Ø and Å after Z. "Aas" lands among the Å words, after "Ås"
        // and before "Åse", and "aase" follows "Åse", so a double a sorts as å.
        QTest::newRow("Norwegian order, aa as å")
            << "SELECT group_concat(n, ' ') FROM (SELECT column1 AS n FROM (VALUES ('Aas'), ('Ås'), ('Åse'), ('Øvre'),"
               " ('Ærlig'), ('Zahl'), ('aase')) ORDER BY n COLLATE \"nb-NO-x-icu\")"
            << "Zahl Ærlig Øvre Ås Aas Åse aase";
        QTest::newRow("Unicode upper case") << "SELECT vt_upper('søkjær')" << "SØKJÆR";
        // The shell separates columns with "|". 'JAN Å' is found in 'Ørjan Ås' regardless of case,
        // and '%' is not found in 'Ås', giving 1 and 0.
        QTest::newRow("contains, any case, % plain") << "SELECT vt_inneholder('Ørjan Ås', 'JAN Å'), vt_inneholder('Ås', '%')"
                                                     << "1|0";
        // The month comes back as the number 3, not "03", and a date with a time part is accepted.
        QTest::newRow("year and month") << "SELECT vt_ar('2014-03-09'), vt_maned('2014-03-09 08:15:00')" << "2014|3";
    }
    void utvidelsenGirFunksjoneneOgSorteringen()
    {
        QFETCH(QString, sql);
        QFETCH(QString, svar);
        const Svar s = skall(medUtvidelse({QStringLiteral(":memory:"), sql}));
        QCOMPARE(s.feil, QString());
        QCOMPARE(s.ut, svar);
    }

    // A database the program made: the plain shell checks and writes it;
    // the program's sorted statement needs the extension, and gets its order.
    void programmetsDatabaseIVanligSkall()
    {
        // SQLite only, because the shell reads the file named by options().sqliteFile.
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        QSqlQuery q(t.db());
        for (const char *navn : {"Åse", "Berg", "Aas", "Ølen"})
            QVERIFY(q.exec(QStringLiteral("INSERT INTO d_Kontakt (Person, Etternavn) VALUES (FALSE, '%1')").arg(QString::fromUtf8(navn))));
        const QString fil = t.options().sqliteFile;

        // -batch keeps the shell non-interactive. integrity_check prints exactly "ok" for a sound
        // file.
        Svar s = skall({QStringLiteral("-batch"), fil, QStringLiteral("PRAGMA integrity_check")});
        QCOMPARE(s.feil, QString());
        QCOMPARE(s.ut, QStringLiteral("ok"));
        // REINDEX fails on any index that uses a collation the shell lacks. An empty error shows
        // the plain shell can write the file and rebuild its indexes.
        s = skall({QStringLiteral("-batch"), fil,
                   QStringLiteral("INSERT INTO d_Kontakt (Person, Etternavn) VALUES (0, 'Zahl'); REINDEX; "
                                  "SELECT COUNT(*) FROM d_Kontakt WHERE Etternavn = 'Zahl'")});
        QCOMPARE(s.feil, QString());
        QCOMPARE(s.ut, QStringLiteral("1"));

        const QString sortert = QStringLiteral(
            "SELECT group_concat(Etternavn, ' ') FROM (SELECT Etternavn FROM d_Kontakt"
            " WHERE Etternavn IN ('Åse', 'Berg', 'Aas', 'Ølen', 'Zahl') ORDER BY Etternavn COLLATE \"nb-NO-x-icu\")");
        s = skall({QStringLiteral("-batch"), fil, sortert});
        // Without the extension the shell must refuse the sort rather than fall back to another
        // order.
        QVERIFY2(s.feil.contains(QStringLiteral("no such collation sequence")), qPrintable(s.feil));
        s = skall(medUtvidelse({QStringLiteral("-batch"), fil, sortert}));
        QCOMPARE(s.feil, QString());
        // Berg and Zahl come before Ø and Å, and "Aas" sorts as Ås, ahead of "Åse".
        QCOMPARE(s.ut, QStringLiteral("Berg Zahl Ølen Aas Åse"));
    }
};

QTEST_GUILESS_MAIN(TestSqliteUtvidelse)
#include "tst_sqliteutvidelse.moc"
