/*
 * Runs FilApner::apne over a table of typed-in web addresses, mail links, paths and file URLs,
 * checking the outcome, the one URL passed to the desktop and how many questions and notices were
 * shown. A SkriptedeMeldinger feeds queued answers and records each message, and a lambda takes
 * the place of the desktop call, collecting the URLs it is given. initTestCase fills one temporary
 * folder, kept for the whole run, with ordinary files, a folder, a symbolic link and several files
 * that must be refused, and rows refer to that folder through the "@" placeholder.
 */
#include "foundation/filapner.h"
#include "foundation/knappesett.h"
#include "foundation/skriptedemeldinger.h"

#include <QTemporaryDir>
#include <QtTest>

using Utfall = FilApner::Utfall;
// Registers Utfall so it can be a QTest column and be read back with QFETCH.
Q_DECLARE_METATYPE(FilApner::Utfall)

class TestFilApner : public QObject
{
    Q_OBJECT

    QTemporaryDir m_mappe;

    // Absolute path of a name in the shared folder; every test function sees the files
    // initTestCase made there.
    QString sti(const QString &navn) const { return m_mappe.filePath(navn); }

    // Writes the content, closes the file and only then sets its permissions; a failed QVERIFY
    // here returns from this helper, not from initTestCase.
    void lagFil(const QString &navn, const QByteArray &innhold, QFile::Permissions rettigheter)
    {
        QFile f(sti(navn));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(innhold);
        f.close();
        QVERIFY(f.setPermissions(rettigheter));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_mappe.isValid());
        // Owner read and write plus read for others, with no execute bit, so among the refused
        // files only "rapport" is executable.
        const auto vanlig = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther;
        const auto kjorbar = vanlig | QFile::ExeOwner | QFile::ExeOther;
        lagFil(QStringLiteral("vedtak.pdf"), "%PDF-1.4\n", vanlig);
        lagFil(QStringLiteral("notat.txt"), "Hei\n", vanlig);
        // Each refused file has a different trait: a name ending in lower or upper case, a desktop
        // entry, an execute bit with no ending, and "faktura.pdf.AppImage", whose harmless-looking
        // ".pdf" sits before the last ending.
        lagFil(QStringLiteral("installer.sh"), "echo hei\n", vanlig);
        lagFil(QStringLiteral("Start.desktop"), "[Desktop Entry]\nExec=true\n", vanlig);
        lagFil(QStringLiteral("oppsett.EXE"), "MZ", vanlig);
        lagFil(QStringLiteral("verktoy.jar"), "PK", vanlig);
        lagFil(QStringLiteral("rapport"), "echo hei\n", kjorbar);
        lagFil(QStringLiteral("faktura.pdf.AppImage"), "x", vanlig);
        // A program without execute bit or name ending: found by its content.
        QFile elf(QStringLiteral("/bin/true"));
        QVERIFY(elf.copy(sti(QStringLiteral("kvittering"))));
        QVERIFY(QFile::setPermissions(sti(QStringLiteral("kvittering")), vanlig));
        // A link named like a PDF but pointing at the shell script; the table expects it to be
        // refused like its target.
        QVERIFY(QFile::link(sti(QStringLiteral("installer.sh")), sti(QStringLiteral("lenke.pdf"))));
        QVERIFY(QDir(m_mappe.path()).mkdir(QStringLiteral("Vedlegg")));
    }

    void apne_data()
    {
        QTest::addColumn<QString>("tekst"); // "@" is replaced by the test folder
        QTest::addColumn<QList<int>>("svar");
        QTest::addColumn<Utfall>("utfall");
        QTest::addColumn<QString>("apnet"); // the address handed to the desktop, "" for none
        QTest::addColumn<int>("sporsmal");  // yes/no questions asked
        QTest::addColumn<int>("meldinger"); // notices (Ok only) shown

        // An empty answer queue lets a question go unanswered, and the "file, escape" row expects
        // AvbruttAvBruker, the same as answering no.
        const QList<int> ingen;
        const QList<int> ja {SvarJa};
        const QList<int> nei {SvarNei};
        QTest::newRow("web") << QStringLiteral("https://vekra.no/hjelp") << ingen << Utfall::Apnet
                             << QStringLiteral("https://vekra.no/hjelp") << 0 << 0;
        QTest::newRow("plain http") << QStringLiteral("HTTP://vekra.no") << ingen << Utfall::Apnet
                                    << QStringLiteral("http://vekra.no") << 0 << 0;
        QTest::newRow("mail") << QStringLiteral("mailto:post@vekra.no") << ingen << Utfall::Apnet
                              << QStringLiteral("mailto:post@vekra.no") << 0 << 0;
        QTest::newRow("www") << QStringLiteral("www.vekra.no") << ingen << Utfall::Apnet
                             << QStringLiteral("http://www.vekra.no") << 0 << 0;
        // Schemes other than web and mail are opened only after one yes/no question.
        QTest::newRow("other scheme, yes") << QStringLiteral("ftp://vekra.no/fil") << ja << Utfall::Apnet
                                           << QStringLiteral("ftp://vekra.no/fil") << 1 << 0;
        QTest::newRow("other scheme, no") << QStringLiteral("smb://server/del") << nei << Utfall::AvbruttAvBruker
                                          << QString() << 1 << 0;
        QTest::newRow("file, yes") << QStringLiteral("@/vedtak.pdf") << ja << Utfall::Apnet
                                   << QStringLiteral("file://@/vedtak.pdf") << 1 << 0;
        QTest::newRow("file, no") << QStringLiteral("@/notat.txt") << nei << Utfall::AvbruttAvBruker << QString() << 1 << 0;
        QTest::newRow("file, escape") << QStringLiteral("@/notat.txt") << ingen << Utfall::AvbruttAvBruker << QString() << 1 << 0;
        QTest::newRow("file url") << QStringLiteral("file://@/vedtak.pdf") << ja << Utfall::Apnet
                                  << QStringLiteral("file://@/vedtak.pdf") << 1 << 0;
        QTest::newRow("folder") << QStringLiteral("@/Vedlegg") << ja << Utfall::Apnet
                                << QStringLiteral("file://@/Vedlegg") << 1 << 0;
        // A missing file, or a Windows path on this system, gives one notice, no question and
        // nothing opened.
        QTest::newRow("missing") << QStringLiteral("@/borte.pdf") << ingen << Utfall::IkkeFunnet << QString() << 0 << 1;
        QTest::newRow("windows path") << QStringLiteral("C:\\Vedlegg\\a.pdf") << ingen << Utfall::IkkeFunnet
                                      << QString() << 0 << 1;
        QTest::newRow("empty") << QStringLiteral("  ") << ingen << Utfall::Tomt << QString() << 0 << 0;
        // Every name here is expected to give Avvist with one notice and no question, whatever its
        // ending or content.
        for (const char *navn : {"installer.sh", "Start.desktop", "oppsett.EXE", "verktoy.jar", "rapport",
                                 "faktura.pdf.AppImage", "kvittering", "lenke.pdf"}) {
            QTest::addRow("refuses %s", navn) << QStringLiteral("@/") + QLatin1StringView(navn) << ingen << Utfall::Avvist
                                              << QString() << 0 << 1;
        }
    }
    void apne()
    {
        QFETCH(QString, tekst);
        QFETCH(QList<int>, svar);
        QFETCH(Utfall, utfall);
        QFETCH(QString, apnet);
        QFETCH(int, sporsmal);
        QFETCH(int, meldinger);
        tekst.replace(QLatin1Char('@'), m_mappe.path());
        apnet.replace(QLatin1Char('@'), m_mappe.path());

        // Answers are queued before apne runs, and each question shown takes the next one.
        SkriptedeMeldinger skript;
        for (int s : svar)
            skript.svar(s);
        QStringList overlevert;
        FilApner apner(skript, [&](const QUrl &url) {
            overlevert << url.toString();
            return true;
        });
        QCOMPARE(apner.apne(tekst), utfall);
        // At most one URL may reach the desktop, and none where the row's expected address is
        // empty.
        QCOMPARE(overlevert, apnet.isEmpty() ? QStringList() : QStringList {apnet});
        int sporsmalVist = 0;
        int meldingerVist = 0;
        // Messages with button set 4, the yes/no set, count as questions and all others count as
        // notices.
        for (const Melding &m : skript.viste())
            ++(m.knapper == 4 ? sporsmalVist : meldingerVist);
        QCOMPARE(sporsmalVist, sporsmal);
        QCOMPARE(meldingerVist, meldinger);
        // Zero means no queued answer was rejected for not being one of the shown message's
        // buttons.
        QCOMPARE(skript.ugyldigeSvar(), 0);
    }

    // When the desktop call returns false, apne reports Feilet and shows exactly one notice that
    // names the address.
    void desktopRefusalIsReported()
    {
        SkriptedeMeldinger skript;
        FilApner apner(skript, [](const QUrl &) { return false; });
        QCOMPARE(apner.apne(QStringLiteral("https://vekra.no")), Utfall::Feilet);
        QCOMPARE(skript.viste().size(), 1);
        QVERIFY(skript.viste().front().tekst.contains(QStringLiteral("vekra.no")));
    }
};

QTEST_GUILESS_MAIN(TestFilApner)
#include "tst_filapner.moc"
