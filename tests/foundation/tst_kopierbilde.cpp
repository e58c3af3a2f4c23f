/*
 * Tests KopierBilde, which stores a picture file in a picture folder and returns a LagretBilde
 * holding the stored file name or an error text. Each test works in its own temporary folder.
 * skriv and les write and read whole files, so a test can check both which name was chosen and
 * what content lies under it. The last test switches the global prog() settings to reach the
 * one-argument call and puts them back before checking.
 */
#include "foundation/kopierbilde.h"
#include "foundation/tprog.h"

#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

class TestKopierBilde : public QObject
{
    Q_OBJECT

    static void skriv(const QString &sti, const QByteArray &innhold)
    {
        // The QFile closes when it goes out of scope, so the content is on disk before the test
        // goes on.
        QFile f(sti);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(innhold);
    }
    static QByteArray les(const QString &sti)
    {
        QFile f(sti);
        // An unreadable or missing file gives an empty array, which never equals the expected
        // content.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void createsFolderAndKeepsName()
    {
        QTemporaryDir tmp;
        // Neither "data" nor "Bilder" exists yet, so the call must create the whole path.
        const QString bilder = tmp.filePath(QStringLiteral("data/Bilder"));
        skriv(tmp.filePath(QStringLiteral("kari.jpg")), "kari");
        const LagretBilde lagret = KopierBilde(tmp.filePath(QStringLiteral("kari.jpg")), bilder);
        QVERIFY2(lagret.ok(), qPrintable(lagret.feil));
        QCOMPARE(lagret.filnavn, QStringLiteral("kari.jpg"));
        QCOMPARE(les(bilder + QStringLiteral("/kari.jpg")), QByteArray("kari"));
    }

    // Two people with a picture called "bilde.jpg": each keeps their own.
    void nameClashGetsNewName()
    {
        QTemporaryDir tmp;
        const QString bilder = tmp.filePath(QStringLiteral("Bilder"));
        QVERIFY(QDir().mkpath(bilder));
        skriv(bilder + QStringLiteral("/bilde.jpg"), "ola");
        // With "bilde.jpg" and "bilde (2).jpg" taken, the next free name is "bilde (3).jpg".
        skriv(bilder + QStringLiteral("/bilde (2).jpg"), "per");
        QVERIFY(QDir().mkpath(tmp.filePath(QStringLiteral("ny"))));
        const QString kilde = tmp.filePath(QStringLiteral("ny/bilde.jpg"));
        skriv(kilde, "kari");

        const LagretBilde lagret = KopierBilde(kilde, bilder);
        QVERIFY2(lagret.ok(), qPrintable(lagret.feil));
        QCOMPARE(lagret.filnavn, QStringLiteral("bilde (3).jpg"));
        QCOMPARE(les(bilder + QStringLiteral("/bilde (3).jpg")), QByteArray("kari"));
        QCOMPARE(les(bilder + QStringLiteral("/bilde.jpg")), QByteArray("ola"));
        QCOMPARE(les(bilder + QStringLiteral("/bilde (2).jpg")), QByteArray("per"));

        // Choosing the same picture again reuses the stored copy.
        const LagretBilde igjen = KopierBilde(kilde, bilder);
        // The same source gets the same stored name and the folder still holds three files, so no
        // "bilde (4).jpg" is made.
        QCOMPARE(igjen.filnavn, QStringLiteral("bilde (3).jpg"));
        QCOMPARE(QDir(bilder).entryList(QDir::Files).size(), 3);
    }

    void pictureFromTheFolderIsNotCopied()
    {
        QTemporaryDir tmp;
        skriv(tmp.filePath(QStringLiteral("ola.png")), "ola");
        // The target folder is the picture's own folder, given with a trailing slash. The name
        // comes back unchanged and no second file appears.
        const LagretBilde lagret = KopierBilde(tmp.filePath(QStringLiteral("ola.png")), tmp.path() + QLatin1Char('/'));
        QCOMPARE(lagret.filnavn, QStringLiteral("ola.png"));
        QCOMPARE(QDir(tmp.path()).entryList(QDir::Files).size(), 1);
    }

    void failuresStoreNothing_data()
    {
        QTest::addColumn<QString>("kilde");  // relative to the test folder
        QTest::addColumn<QString>("mappe");  // relative to the test folder
        QTest::newRow("missing picture") << QStringLiteral("borte.jpg") << QStringLiteral("Bilder");
        // "opptatt" is an ordinary file, so no folder can be made beneath it.
        QTest::newRow("folder is a file") << QStringLiteral("kari.jpg") << QStringLiteral("opptatt/Bilder");
        QTest::newRow("no folder set") << QStringLiteral("kari.jpg") << QString();
    }
    void failuresStoreNothing()
    {
        QFETCH(QString, kilde);
        QFETCH(QString, mappe);
        QTemporaryDir tmp;
        skriv(tmp.filePath(QStringLiteral("kari.jpg")), "kari");
        skriv(tmp.filePath(QStringLiteral("opptatt")), "en fil, ikke en mappe");
        const LagretBilde lagret = KopierBilde(tmp.filePath(kilde), mappe.isEmpty() ? QString() : tmp.filePath(mappe));
        QVERIFY(!lagret.ok());
        QVERIFY(lagret.filnavn.isEmpty());
        // No failure may leave a "Bilder" folder behind, not even when only the source was
        // missing.
        QVERIFY(!QFileInfo::exists(tmp.filePath(QStringLiteral("Bilder"))));
    }

    void unwritableFolderIsReported()
    {
        // Root ignores folder permissions, so the failure this test expects could not happen.
        if (::geteuid() == 0)
            QSKIP("root may write into a read-only folder");
        QTemporaryDir tmp;
        const QString bilder = tmp.filePath(QStringLiteral("Bilder"));
        QVERIFY(QDir().mkpath(bilder));
        QVERIFY(QFile::setPermissions(bilder, QFile::ReadOwner | QFile::ExeOwner));
        skriv(tmp.filePath(QStringLiteral("kari.jpg")), "kari");
        const LagretBilde lagret = KopierBilde(tmp.filePath(QStringLiteral("kari.jpg")), bilder);
        // Write permission is restored before the checks, so it is back even when a check fails
        // and returns early.
        QFile::setPermissions(bilder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!lagret.ok());
        QVERIFY(lagret.filnavn.isEmpty());
    }

    void emptyPathDoesNothing()
    {
        // An empty source path counts as success with no name, and nothing is stored.
        const LagretBilde lagret = KopierBilde(QString(), QStringLiteral("/nowhere"));
        QVERIFY(lagret.ok());
        QVERIFY(lagret.filnavn.isEmpty());
    }

    void defaultFolderIsBilderInTheDataFolder()
    {
        QTemporaryDir tmp;
        const TProg lagret = prog();
        // With Bildemappe cleared, the expected location is the "Bilder" folder inside DataMappe.
        prog().Bildemappe.clear();
        prog().DataMappe = tmp.path() + QLatin1Char('/');
        skriv(tmp.filePath(QStringLiteral("kari.jpg")), "kari");
        const LagretBilde resultat = KopierBilde(tmp.filePath(QStringLiteral("kari.jpg")));
        // The saved settings go back before the comparisons, so a failing check cannot leave later
        // tests with the changed folders.
        prog() = lagret;
        QCOMPARE(resultat.filnavn, QStringLiteral("kari.jpg"));
        QVERIFY(QFileInfo::exists(tmp.filePath(QStringLiteral("Bilder/kari.jpg"))));
    }
};

QTEST_GUILESS_MAIN(TestKopierBilde)
#include "tst_kopierbilde.moc"
