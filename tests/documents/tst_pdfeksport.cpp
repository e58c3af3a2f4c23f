/*
 * Tests PDF export by merging a journal note into a header template, saving it with
 * Pdfeksport::lagre, and reading the file back through the external pdfinfo and pdftotext tools.
 * The checks cover page size for each orientation, a header and footer on every page, and each
 * paragraph appearing exactly once. A Sidesetter test shows that larger margins give more pages.
 * The failure rows break the write in three ways: a lower file size limit, a write-protected
 * directory, or unreadable document bytes. They then check that an existing file is left as it was
 * and that no other file remains. The limit, the signal handler and the permissions are restored
 * before any assertion, so a failed check cannot carry them into the next row.
 */
#include "testdokument.h"

#include "documents/dokument.h"
#include "documents/dokumentformat.h"
#include "documents/forhandsvisningsfletting.h"
#include "documents/pdfeksport.h"
#include "documents/sidesetter.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace {

// Waits at most 30 seconds. On a timeout or a nonzero exit code it returns stderr prefixed with
// "feil: ", so the caller's contains checks fail and the message shows the tool's complaint.
QString kjor(const QString &program, const QStringList &argumenter)
{
    QProcess p;
    p.start(program, argumenter);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("feil: ") + QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A journal note of `avsnitt` paragraphs merged into a header template with
// a header line, as the print with header does it.
Dokument flettetNotat(int avsnitt, bool liggende)
{
    Dokument notat;
    // The orientation is set on the note, not on the template, yet the "liggende innhold" row
    // expects landscape pages in the exported PDF.
    notat.sideoppsett().liggende = liggende;
    QTextCursor m(&notat.tekst());
    // Paragraphs are numbered from 1, which the tests rely on when searching for "Avsnitt 1",
    // "Avsnitt 77" and "Avsnitt 150". insertBlock runs only between paragraphs, so no empty
    // paragraph comes first.
    for (int i = 1; i <= avsnitt; ++i) {
        if (i > 1)
            m.insertBlock();
        m.insertText(QStringLiteral("Avsnitt %1 om oppfølging av Åse Ørstad.").arg(i));
    }
    Dokument mal;
    Testdokument::skriv(mal.tekst(), QStringLiteral("Utskrift {Dato}\n{Innhold}"));
    QTextCursor(&mal.topptekst()).insertText(QStringLiteral("Vekra brevhode"));
    QTextCursor(&mal.bunntekst()).insertText(QStringLiteral("Bunnlinje"));
    Flettegrunnlag g;
    // A fixed date makes the merged heading a known text, "Utskrift 15.12.2026", whatever day the
    // test runs.
    g.idag = QDate(2026, 12, 15);
    g.innhold = &notat;
    // The merge works on mal, and mal is what gets returned.
    Forhandsvisningsfletting::flett(mal, g);
    return mal;
}

}

class TstPdfeksport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QFAIL("pdftotext mangler: kjør scripts/setup-debian.sh");
    }

    void pdf_data()
    {
        QTest::addColumn<bool>("liggende");
        QTest::addColumn<QString>("storrelse");
        // The expected values are pdfinfo's "Page size" line after whitespace is collapsed.
        // Landscape swaps the two A4 point sizes.
        QTest::newRow("stående A4") << false << "595 x 842 pts (A4)";
        QTest::newRow("liggende innhold") << true << "842 x 595 pts (A4)";
    }
    void pdf()
    {
        QFETCH(bool, liggende);
        QFETCH(QString, storrelse);
        QTemporaryDir mappe;
        const QString fil = mappe.filePath(QStringLiteral("rapport.pdf"));
        const Dokument d = flettetNotat(150, liggende);
        const Pdfeksport::Resultat r = Pdfeksport::lagre(d, fil);
        QVERIFY2(r.ok, qPrintable(r.melding));
        QVERIFY(r.melding.isEmpty());

        const QString info = kjor(QStringLiteral("pdfinfo"), {fil});
        QVERIFY2(info.contains(QStringLiteral("Page size:")), qPrintable(info));
        // Takes the text after "Page size:" up to the end of that line and collapses its padding,
        // so "    595 x 842 pts (A4)" becomes "595 x 842 pts (A4)".
        const QString side = info.section(QStringLiteral("Page size:"), 1).section(QLatin1Char('\n'), 0, 0).simplified();
        QCOMPARE(side, storrelse);
        const int sider = info.section(QStringLiteral("Pages:"), 1).section(QLatin1Char('\n'), 0, 0).trimmed().toInt();
        // 150 paragraphs must fill at least three pages, so the header and footer counts below
        // really span page breaks.
        QVERIFY2(sider >= 3, qPrintable(info));

        // "-" makes pdftotext write to stdout, which kjor returns as the text.
        const QString tekst = kjor(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), fil, QStringLiteral("-")});
        QVERIFY(tekst.contains(QStringLiteral("Utskrift 15.12.2026")));
        QVERIFY(tekst.contains(QStringLiteral("Avsnitt 1 om oppfølging av Åse Ørstad.")));
        QVERIFY(tekst.contains(QStringLiteral("Avsnitt 150 om")));
        // Header and footer on every page, and each paragraph once.
        QCOMPARE(tekst.count(QStringLiteral("Vekra brevhode")), sider);
        QCOMPARE(tekst.count(QStringLiteral("Bunnlinje")), sider);
        // A count of exactly one shows that a mid-document paragraph is neither repeated nor lost
        // at a page break.
        QCOMPARE(tekst.count(QStringLiteral("Avsnitt 77 om")), 1);
    }

    void sidetallFolgerSideoppsettet()
    {
        // The image serves only as a paint device that supplies a resolution. 3780 dots per metre
        // times 0.0254 is about 96 dpi.
        QImage flate(10, 10, QImage::Format_RGB32);
        flate.setDotsPerMeterX(3780);  // 96 dpi
        flate.setDotsPerMeterY(3780);
        Dokument d = flettetNotat(150, false);
        const int staaende = Sidesetter(d, &flate).antallSider();
        // Larger top and bottom margins leave less room on each page, so the same 150 paragraphs
        // need more pages.
        d.sideoppsett().margTopp = 4000;
        d.sideoppsett().margBunn = 4000;
        const int smalere = Sidesetter(d, &flate).antallSider();
        QVERIFY2(smalere > staaende, qPrintable(QStringLiteral("%1 / %2").arg(staaende).arg(smalere)));
        // A4 at 96 dpi is 210/25.4*96 ≈ 793.7 by 297/25.4*96 ≈ 1122.5, which rounds to 794 x 1123.
        // The page size does not change with the margins.
        QCOMPARE(Sidesetter(d, &flate).sidestorrelse().toSize(), QSize(794, 1123));
    }

    void mislyktSkrivingBeholderGammelFil_data()
    {
        QTest::addColumn<QString>("hvordan");
        QTest::newRow("filen blir for stor") << "grense";
        QTest::newRow("skrivebeskyttet mappe") << "mappe";
        QTest::newRow("dokument som ikke kan skrives ut") << "ulesbart";
    }
    void mislyktSkrivingBeholderGammelFil()
    {
        QFETCH(QString, hvordan);
        // Root can write into a directory without write permission, so this row could not make the
        // save fail.
        if (hvordan == "mappe" && ::geteuid() == 0)
            QSKIP("root skriver i skrivebeskyttede mapper");
        QTemporaryDir mappe;
        const QString fil = mappe.filePath(QStringLiteral("rapport.pdf"));
        // This content must survive every failure case byte for byte.
        const QByteArray gammel("%PDF-1.4 gammel rapport\n");
        {
            QFile f(fil);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(gammel);
        }
        Dokument d = flettetNotat(40, false);
        if (hvordan == "ulesbart")
            d = Dokumentformat::last(QByteArray("\x00\x01binært", 8));

        // The current file size limit is saved so it can be put back right after the save.
        rlimit for_ {};
        ::getrlimit(RLIMIT_FSIZE, &for_);
        // Writing past RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process. Ignoring it
        // turns the overflow into a failed write. The old handler is kept for restoring.
        auto *signal = std::signal(SIGXFSZ, SIG_IGN);
        if (hvordan == "grense") {
            rlimit liten = for_;
            // Only the soft limit is lowered, to 4096 bytes, so the process can raise it back
            // without privileges. A 40-paragraph PDF is expected to be larger than that.
            liten.rlim_cur = 4096;
            ::setrlimit(RLIMIT_FSIZE, &liten);
        } else if (hvordan == "mappe") {
            // With read and execute only, no file at all can be created in the directory, not even
            // a temporary one.
            QFile::setPermissions(mappe.path(), QFile::ReadOwner | QFile::ExeOwner);
        }
        const Pdfeksport::Resultat r = Pdfeksport::lagre(d, fil);
        ::setrlimit(RLIMIT_FSIZE, &for_);
        std::signal(SIGXFSZ, signal);
        // Write permission is put back for every row, so QTemporaryDir can delete the directory
        // when it goes out of scope.
        QFile::setPermissions(mappe.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QVERIFY(!r.ok);
        // The message must begin with the fixed text and the full path and end with the
        // reassurance. The middle is not checked.
        QVERIFY2(r.melding.startsWith(QStringLiteral("Kunne ikke lagre PDF-filen ") + fil), qPrintable(r.melding));
        QVERIFY(r.melding.endsWith(QStringLiteral("En fil som fantes fra før, er ikke endret.")));
        QFile f(fil);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), gammel);
        // rapport.pdf must be the only file left, so no partial or temporary file may remain after
        // the failure.
        QCOMPARE(QDir(mappe.path()).entryList(QDir::Files), QStringList{QStringLiteral("rapport.pdf")});
    }
};

QTEST_MAIN(TstPdfeksport)
#include "tst_pdfeksport.moc"
