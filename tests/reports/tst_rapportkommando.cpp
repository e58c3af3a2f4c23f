// tiltak-admin report: the report path without a window.

#include "../database/adminrun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Every test runs the admin tool through AdminRun::of and judges it only by exit code, stderr text
// and files written. All tests share the one temporary folder prepared in initTestCase.
class tst_rapportkommando : public QObject
{
    Q_OBJECT

private slots:
    // Writes an ini whose data folder lies inside the temporary folder, then runs init on it. The
    // report tests depend on this having succeeded, since they pass the same ini.
    void initTestCase()
    {
        QVERIFY(m_mappe.isValid());
        QDir(m_mappe.path()).mkdir(QStringLiteral("Data"));
        QFile ini(m_mappe.filePath(QStringLiteral("Tiltak.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // The dictionary file name is given without a path, while Mappe points to the absolute
        // Data folder.
        ini.write(QStringLiteral("[Data]\nMappe=%1\n[DataDictionary]\nFil=s_vtDB\n").arg(m_mappe.filePath(QStringLiteral("Data"))).toUtf8());
        ini.close();
        const AdminRun init = AdminRun::of({QStringLiteral("init"), ini.fileName()});
        QVERIFY2(init.exitCode == 0, qPrintable(init.err));
    }

    void skriverBeggeFormater_data()
    {
        QTest::addColumn<QString>("fil");
        QTest::newRow("pdf") << "rapport.pdf";
        QTest::newRow("regneark") << "rapport.xlsx";
    }
    // The output format follows the file extension. The check reads the first four bytes: "%PDF"
    // for a PDF and the zip header "PK\x03\x04" for the spreadsheet, since xlsx files are zip
    // archives.
    void skriverBeggeFormater()
    {
        QFETCH(QString, fil);
        const QString ut = m_mappe.filePath(fil);
        const AdminRun r = AdminRun::of({QStringLiteral("report"), m_mappe.filePath(QStringLiteral("Tiltak.ini")),
                                         QStringLiteral("R100"), QStringLiteral("--param"),
                                         QStringLiteral("Dato1=01.01.2014, Dato2=31.03.2014"), QStringLiteral("--to"), ut});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QFile f(ut);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray start = f.read(4);
        QCOMPARE(start, fil.endsWith(QLatin1String(".pdf")) ? QByteArray("%PDF") : QByteArray("PK\x03\x04"));
    }

    void feilGirKode1_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("melding");
        QTest::newRow("ukjent kode") << QStringList{QStringLiteral("R999"), QStringLiteral("--to"), QStringLiteral("x.pdf")}
                                     << "Fant ingen rapport med koden \"R999\"";
        QTest::newRow("ukjent bruker") << QStringList{QStringLiteral("R100"), QStringLiteral("--user"), QStringLiteral("ingen"),
                                                      QStringLiteral("--to"), QStringLiteral("x.pdf")}
                                       << "Fant ikke brukeren";
        // Without --to the tool must fail, and stderr only needs to mention the option.
        QTest::newRow("uten fil") << QStringList{QStringLiteral("R100")} << "--to";
    }
    // Each bad invocation must exit with 1, explain itself on stderr and leave no x.pdf in the
    // shared folder.
    void feilGirKode1()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, melding);
        const AdminRun r = AdminRun::of(QStringList{QStringLiteral("report"), m_mappe.filePath(QStringLiteral("Tiltak.ini"))} + args);
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(melding), qPrintable(r.err));
        QVERIFY(!QFile::exists(m_mappe.filePath(QStringLiteral("x.pdf"))));
    }

private:
    // Lives as long as the test object, so files from earlier slots are still there for later
    // ones.
    QTemporaryDir m_mappe;
};

QTEST_MAIN(tst_rapportkommando)
#include "tst_rapportkommando.moc"
