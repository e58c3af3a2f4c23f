/*
 * Drives the administration tool's demo command from start to end through AdminRun and checks what
 * it leaves on disk. Each test writes a settings file that points at a fresh temporary Data
 * folder, runs the command, and reads the exit code and the captured out and err text. A
 * successful run is checked by matching the printed passwords against the hashes stored in
 * d_Bruker and by counting participants. A second run must exit with 1 and leave the file
 * unchanged byte for byte. Bad arguments must exit with 2, name the problem and create no database
 * file.
 */
#include "foundation/dbconnection.h"
#include "foundation/passwordhash.h"

#include "database/adminrun.h"

#include <QtTest>

namespace {

using Run = AdminRun;

// Runs the tool with the given arguments and hands back its exit code and its out and err text,
// which is all the tests read.
Run runAdmin(const QStringList &args)
{
    return AdminRun::of(args);
}

// Writes the smallest settings the tool reads: the data folder under [Data] Mappe and the name
// s_vtDB under [DataDictionary] Fil. The tests then expect the database at Data/s_vtDB.add below
// that folder. Returns false only when the file cannot be opened for writing.
bool writeSettings(const QString &path, const QString &dataFolder)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(QStringLiteral("[Data]\nMappe=%1\n[DataDictionary]\nFil=s_vtDB\n").arg(dataFolder).toUtf8());
    return true;
}

// Opens the SQLite file directly and returns the stored password hash of one user. When the
// connection fails it returns the error text instead, and when the user is missing it returns a
// message naming the user. The caller passes that text on to PasswordHash::stemmer as if it were a
// hash.
QString passwordHashOf(const QString &file, const QString &user)
{
    ConnectionOptions o;
    o.sqliteFile = file;
    QString error;
    auto c = DbConnection::open(o, &error);
    if (!c)
        return error;
    QSqlQuery q(c->database());
    q.prepare(QStringLiteral("SELECT Passord FROM d_Bruker WHERE Brukernavn = ?"));
    q.addBindValue(user);
    if (!q.exec() || !q.next())
        return QStringLiteral("ingen bruker ") + user;
    return q.value(0).toString();
}

} // namespace

class TestDemoCommand : public QObject
{
    Q_OBJECT
private slots:
    // The tool as the demo script runs it: a new database with the asked
    // number of participants, the demo users and their password printed so
    // that they log in, and a second run that leaves the first one alone.
    void createsDemoDatabaseOnce()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Data")));
        const QString ini = dir.filePath(QStringLiteral("Tiltak.ini"));
        QVERIFY(writeSettings(ini, dir.filePath(QStringLiteral("Data"))));
        const QString file = dir.filePath(QStringLiteral("Data/s_vtDB.add"));

        // 30 participants and a fixed seed. The settings file sits between the options, so the
        // tool must accept it in any position.
        const Run first = runAdmin({QStringLiteral("demo"), QStringLiteral("--participants"), QStringLiteral("30"), ini,
                                    QStringLiteral("--seed=5")});
        QVERIFY2(first.exitCode == 0, qPrintable(first.err + first.out));
        // The shared demo password is printed inside a parenthesis, and the capture stops at the
        // first whitespace before the closing one.
        const QRegularExpression password(QStringLiteral("alle med passordet (\\S+)\\)"));
        const QRegularExpressionMatch m = password.match(first.out);
        QVERIFY2(m.hasMatch(), qPrintable(first.out));
        // Each named demo user must appear on its own indented line, and its stored hash must
        // accept the printed shared password.
        for (const QString &user : {QStringLiteral("leder"), QStringLiteral("veileder"), QStringLiteral("leser")}) {
            QVERIFY2(first.out.contains(QStringLiteral("\n  ") + user + QLatin1Char(' ')), qPrintable(first.out));
            QVERIFY2(PasswordHash::stemmer(m.captured(1), passwordHashOf(file, user)), qPrintable(user));
        }
        // The admin account has a password of its own, printed on a separate line and checked
        // against its own hash.
        const QRegularExpressionMatch admin =
            QRegularExpression(QStringLiteral("admin +hovedadministrator, passord (\\S+)")).match(first.out);
        QVERIFY2(admin.hasMatch(), qPrintable(first.out));
        QVERIFY(PasswordHash::stemmer(admin.captured(1), passwordHashOf(file, QStringLiteral("admin"))));

        ConnectionOptions o;
        o.sqliteFile = file;
        QString error;
        {
            auto c = DbConnection::open(o, &error);
            QVERIFY2(c, qPrintable(error));
            QSqlQuery q(c->database());
            // Participants are the people without a staff agreement (scheme 10), because staff
            // members also have rows in d_Deltaker; they must number exactly the 30 asked for.
            QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM d_Deltaker d WHERE NOT EXISTS "
                                          "(SELECT 1 FROM d_Avtale a WHERE a.DeltakerId = d.Id AND a.OrdningId = 10)")));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), 30);
        }
        // Bytes before and after the second run must match, so the refusal has to come before
        // anything writes to the database.
        const QByteArray before = [&] { QFile f(file); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        // The same settings with the options in another order. The database is already there, so
        // the tool exits with 1, not the 2 of an argument error.
        const Run second = runAdmin({QStringLiteral("demo"), ini, QStringLiteral("--participants"), QStringLiteral("30")});
        QCOMPARE(second.exitCode, 1);
        QVERIFY2(second.err.contains(QStringLiteral("finnes allerede")), qPrintable(second.err));
        const QByteArray after = [&] { QFile f(file); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        QVERIFY(before == after);
    }

    // Each row gives the arguments after the command name and a piece of the expected error text.
    void refusesBadArguments_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("uten antall") << QStringList {} << QStringLiteral("--participants N");
        QTest::newRow("null") << QStringList {QStringLiteral("--participants"), QStringLiteral("0")}
                              << QStringLiteral("fra 1 til");
        QTest::newRow("ikke et tall") << QStringList {QStringLiteral("--participants=mange")}
                                      << QStringLiteral("fra 1 til");
        QTest::newRow("antall mangler") << QStringList {QStringLiteral("--participants")}
                                        << QStringLiteral("fra 1 til");
        QTest::newRow("negativt frø") << QStringList {QStringLiteral("--participants=3"), QStringLiteral("--seed=-1")}
                                      << QStringLiteral("--seed");
        QTest::newRow("ukjent valg") << QStringList {QStringLiteral("--participants=3"), QStringLiteral("--fort")}
                                     << QStringLiteral("ukjent valg --fort");
        // Both arguments end in .ini, so the test adds no settings file of its own and the tool
        // sees exactly these two.
        QTest::newRow("to filer") << QStringList {QStringLiteral("a.ini"), QStringLiteral("b.ini"),
                                                  QStringLiteral("--participants=3")}
                                  << QStringLiteral("bare én innstillingsfil");
    }
    void refusesBadArguments()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Data")));
        const QString ini = dir.filePath(QStringLiteral("Tiltak.ini"));
        QVERIFY(writeSettings(ini, dir.filePath(QStringLiteral("Data"))));
        // Without a file argument the tool would read Tiltak.ini where it runs; give it ours.
        if (!std::any_of(args.cbegin(), args.cend(), [](const QString &a) { return a.endsWith(QLatin1String(".ini")); }))
            args.prepend(ini);
        const Run r = runAdmin(QStringList {QStringLiteral("demo")} + args);
        // Exit code 2 marks an argument error. The Data folder must still have no database file
        // afterwards.
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("Data/s_vtDB.add"))));
    }
};

QTEST_GUILESS_MAIN(TestDemoCommand)
#include "tst_democommand.moc"
