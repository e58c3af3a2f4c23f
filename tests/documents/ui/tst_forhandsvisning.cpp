// "Skriv ut" from a screen to the preview and on to a PDF file: the guards
// stop before any window, the preview shows the pages of the paginator, and
// "Lagre til pdf" asks before it overwrites, keeps the old file when the
// write fails, and opens the folder after a save.
#include "documents/dokumentformat.h"
#include "documents/flettefelt.h"
#include "documents/pdflagring.h"
#include "documents/sidesetter.h"
#include "documents/ui/sidevisning.h"
#include "documents/ui/skrivutskjema.h"
#include "documents/ui/tfrmpreview.h"
#include "foundation/knappesett.h"
#include "foundation/sqlvalue.h"
#include "shell/ui/fildialog.h"
#include "support/skjermmiljo.h"

#include <QApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTextCursor>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace {

// Runs a command-line tool and returns its standard output. On a timeout after 30 seconds or a
// non-zero exit it returns "feil: " with standard error instead, so the contains() checks below
// fail and print what the tool said.
QString kjor(const QString &program, const QStringList &argumenter)
{
    QProcess p;
    p.start(program, argumenter);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("feil: ") + QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Text with merge fields written as "{Navn}".
void skriv(QTextDocument &d, const QString &tekst)
{
    // Splits on '{': the first part is plain text, and each later part holds a field name up to
    // '}' with plain text after it. For "Til {Navn} {Dato}" the parts are "Til ", "Navn} " and
    // "Dato}", giving text, field Navn, a space, field Dato and empty text. Each field shows its
    // own name until it is merged.
    QTextCursor m(&d);
    const QStringList deler = tekst.split('{');
    m.insertText(deler.first());
    for (int i = 1; i < deler.size(); ++i) {
        const QString navn = deler.at(i).section('}', 0, 0);
        Flettefelt f;
        f.navn = navn;
        f.visningstekst = navn;
        Flettefelt::settInn(m, f);
        m.insertText(deler.at(i).section('}', 1));
    }
}

// Builds a Dokument with body, header and orientation, and returns it in the stored byte format,
// ready to bind into a database column. Paragraphs 2 to avsnitt are added after the body, so
// avsnitt 80 adds 79 short paragraphs; that is the entry the window test expects to span at least
// two pages.
QByteArray dokument(const QString &tekst, const QString &topptekst, bool liggende, int avsnitt = 1)
{
    Dokument d;
    skriv(d.tekst(), tekst);
    QTextCursor m(&d.tekst());
    m.movePosition(QTextCursor::End);
    for (int i = 2; i <= avsnitt; ++i) {
        m.insertBlock();
        m.insertText(QStringLiteral("Avsnitt %1 av notatet.").arg(i));
    }
    skriv(d.topptekst(), topptekst);
    d.sideoppsett().liggende = liggende;
    return Dokumentformat::lagre(d);
}

// An unreadable or absent file gives an empty array, which cannot equal the non-empty old file in
// the overwrite test.
QByteArray lesFil(const QString &fil)
{
    QFile f(fil);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The modal window open now, or nullptr.
TfrmPreview *apenForhandsvisning()
{
    return qobject_cast<TfrmPreview *>(QApplication::activeModalWidget());
}

} // namespace

class TstForhandsvisning : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;
    // Declared after m_db, so it is destroyed first, since members are destroyed in reverse order
    // of declaration; it is built from *m_db.
    std::unique_ptr<Skjermmiljo> m_miljo;
    QTemporaryDir m_mappe;
    // URLs handed to the desktop through apneFil, that is, the folders a save asked to open;
    // cleared in init.
    QList<QUrl> m_apnet;

    QString fil(const QString &navn) const { return m_mappe.filePath(navn); }

    // Shows entry `id` through the print routine and runs `iVindu` while the
    // preview is open; false when no preview came.
    bool forhandsvis(qint64 id, const std::function<void(TfrmPreview &)> &iVindu, bool medTopptekst = true)
    {
        // The zero-delay timer fires only once an event loop runs, which the modal preview's own
        // loop does while SkrivUtLoggforing is still inside it. Closing the window ends that loop
        // so the call can return. True needs both the routine's success and the timer having seen
        // the preview.
        bool sett = false;
        QTimer::singleShot(0, this, [&] {
            if (TfrmPreview *w = apenForhandsvisning()) {
                sett = true;
                iVindu(*w);
                w->close();
            }
        });
        const bool vist = SkrivUtLoggforing(m_miljo->kontekst(), id, medTopptekst);
        return vist && sett;
    }

public slots:
    // The desktop's handler for local files: the folder the save opens.
    void apneFil(const QUrl &url) { m_apnet << url; }

private slots:
    void initTestCase()
    {
        // Routes QDesktopServices::openUrl for file URLs to the apneFil slot, so the folder opened
        // after a save is recorded instead of shown. The slot is looked up by name and must stay a
        // slot.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "apneFil");
        m_db = std::make_unique<TestDatabase>(DbEngine::SQLite);
        QVERIFY2(m_db->isValid(), qPrintable(m_db->error()));
        m_miljo = std::make_unique<Skjermmiljo>(*m_db);
        QVERIFY(m_miljo->gyldig());
        m_miljo->bruker().FulltNavn = QStringLiteral("Vera Veileder");
        const QVariant ja = SqlValue::logical(true);
        const QVariant nei = SqlValue::logical(false);
        QVERIFY(m_miljo->kjor("UPDATE d_Bedrift SET Navn = 'Vekra Test AS' WHERE Id = 1"));
        QVERIFY(m_miljo->kjor("INSERT INTO d_Kontakt (Id, Person, Fornavn, Etternavn) VALUES (10, :ja, 'Kari', 'Nordmann')",
                              {{":ja", ja}}));
        QVERIFY(m_miljo->kjor("INSERT INTO d_Deltaker (Id, KontaktId) VALUES (20, 10)"));
        // Template 10 is the letter for log type 3. Its body and header carry merge fields that
        // are filled in when printed, as lagrePdf checks.
        QVERIFY(m_miljo->kjor("INSERT INTO d_MalDokument (Id, Navn, FletteDataId, Innhold) VALUES (10, 'Brevmal', 5, :i)",
                              {{":i", dokument("Til {Navn} {Dato}\n{Innhold}", "Brevhode {Bedrift}", false)}}));
        QVERIFY(m_miljo->kjor("UPDATE s_LoggType SET DokumentMalId = 10 WHERE Id = 3"));
        const auto logg = [&](int id, bool privat, int bruker, const QByteArray &notat) {
            return m_miljo->kjor("INSERT INTO d_Logg (Id, DeltakerId, KontaktId, TypeId, Privat, BrukerId, Tittel, Notat) "
                                 "VALUES (:id, 20, 10, 3, :p, :b, 'Brev', :n)",
                                 {{":id", id}, {":p", privat ? ja : nei}, {":b", bruker}, {":n", notat}});
        };
        // Entry 100 is long and portrait, 101 is landscape, and 102 is private and owned by user
        // 99, which the guard test expects to be refused.
        QVERIFY(logg(100, false, 1, dokument("Velkommen til oppstart.", {}, false, 80)));
        QVERIFY(logg(101, false, 1, dokument("Bred tabell.", {}, true)));
        QVERIFY(logg(102, true, 99, dokument("Hemmelig innhold.", {}, false)));
    }

    void init()
    {
        // Each row starts with no opened folders, fresh scripted messages and no stored "Utskrift"
        // settings. That way a save folder remembered from an earlier row cannot change the first
        // suggestion lagrePdf checks.
        m_apnet.clear();
        m_miljo->meldinger() = SkriptedeMeldinger();
        QSettings(QStringLiteral("VEKRA"), QStringLiteral("Tiltak")).remove(QStringLiteral("Utskrift"));
    }

    // A guard's message comes before any window; nothing is shown.
    void vaktFoerVindu()
    {
        bool vindu = false;
        // The timer notes whether a preview was open when it fired. processEvents below delivers
        // it after both calls have returned.
        QTimer::singleShot(0, this, [&] { vindu = apenForhandsvisning() != nullptr; });
        QVERIFY(!SkrivUtLoggforing(m_miljo->kontekst(), 102, false));
        QVERIFY(!SkrivUtSkjema(m_miljo->kontekst(), QStringLiteral("skjKontakt"), 100, true));
        QCoreApplication::processEvents();
        QVERIFY(!vindu);
        const QList<Melding> &viste = m_miljo->meldinger().viste();
        QCOMPARE(viste.size(), 2);
        QCOMPARE(viste.at(0).tekst, QStringLiteral("Du har ikke tilgang til å skrive ut sperrede loggføringer!"));
        QCOMPARE(viste.at(0).tittel, QStringLiteral("Sperret loggføring"));
        QCOMPARE(viste.at(1).tekst, QStringLiteral("Ingen aktive utskriftsmuligheter tilgjengelig"));
    }

    // The window shows the pages of the paginator with its three commands.
    void vinduet()
    {
        QVERIFY(forhandsvis(100, [](TfrmPreview &w) {
            QCOMPARE(w.windowTitle(), QStringLiteral("Forhåndsvisning"));
            QCOMPARE(w.skrivUtKnapp()->text(), QStringLiteral("  Skriv ut"));
            QCOMPARE(w.lukkKnapp()->text(), QStringLiteral("  Lukk forhåndsvisning"));
            QCOMPARE(w.pdfKnapp()->text(), QStringLiteral("Lagre til pdf"));
            // At 96 dpi the width check below expects qRound(11906 × 96 / 1440) = qRound(793.7) =
            // 794 pixels.
            const Sidevisning &v = w.sidevisning();
            QVERIFY(v.antallSider() >= 2);
            // The view must hold exactly as many pages as a fresh paginator gives for the same
            // document.
            QCOMPARE(v.antallSider(), Sidesetter(v.dokument(), const_cast<Sidevisning *>(&v)).antallSider());
            QCOMPARE(v.height(), v.sizeHint().height());
            // 100 %: an A4 sheet at the screen's resolution.
            QCOMPARE(qRound(v.sidestorrelse().width()), qRound(11906 * v.logicalDpiX() / 1440.0));
        }));
    }

    // The PDF holds the letterhead with the company, the content and the
    // date; a landscape content gives landscape pages. The folder is opened
    // and the next save starts in it.
    void lagrePdf_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("liggende");
        QTest::addColumn<QString>("innhold");
        QTest::newRow("stående brev") << 100 << false << "Velkommen til oppstart.";
        QTest::newRow("liggende tabell") << 101 << true << "Bred tabell.";
    }
    void lagrePdf()
    {
        QFETCH(int, id);
        QFETCH(bool, liggende);
        QFETCH(QString, innhold);
        // Before any save the suggestion is rapport.pdf in the user's documents folder, because
        // init removed the stored settings. After a save it moves to the folder used, as checked
        // at the end.
        QCOMPARE(PdfLagring::forslag(),
                 QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath("rapport.pdf"));
        QStringList forslag;
        const QString ut = fil(QStringLiteral("brev%1").arg(id));  // no ending: ".pdf" is added
        // The dialog answer records the suggested file and the filter it was given, then returns a
        // path without an ending.
        Fildialog::MidlertidigSvar dialog([&](const QString &, const QString &f, const QString &filter) {
            forslag << f << filter;
            return ut;
        });
        QVERIFY(forhandsvis(id, [&](TfrmPreview &w) { w.pdfKnapp()->click(); }));
        QCOMPARE(forslag.value(1), QStringLiteral("PDF filer (*.pdf)"));
        QVERIFY(QFile::exists(ut + ".pdf"));
        // Given "-", pdftotext writes to standard output. -layout keeps each line's words
        // together, so the merged header and greeting can be matched as whole phrases.
        const QString tekst = kjor("pdftotext", {"-layout", ut + ".pdf", "-"});
        QVERIFY2(tekst.contains("Brevhode Vekra Test AS"), qPrintable(tekst));
        QVERIFY2(tekst.contains(innhold), qPrintable(tekst));
        QVERIFY2(tekst.contains("Til Kari Nordmann " + QDate::currentDate().toString("dd.MM.yyyy")), qPrintable(tekst));
        const QString info = kjor("pdfinfo", {ut + ".pdf"});
        // pdfinfo reports the page size in points; the landscape row must show width and height
        // swapped.
        QVERIFY2(info.contains(liggende ? "Page size:       842 x 595 pts" : "Page size:       595 x 842 pts"), qPrintable(info));
        QCOMPARE(m_apnet, QList<QUrl>{QUrl::fromLocalFile(m_mappe.path())});
        QCOMPARE(m_miljo->meldinger().viste().last().tekst, QStringLiteral("Åpner utforsker med fokus på pdf-rapporten"));
        QCOMPARE(PdfLagring::forslag(), fil("rapport.pdf"));
    }

    // Over an existing file the user is asked first: "Nei" leaves it byte
    // for byte, "Ja" writes the new one. A write that fails keeps the old
    // file and says so; the folder is not opened then.
    void overskriv_data()
    {
        QTest::addColumn<QString>("hvordan");
        QTest::newRow("Nei") << "nei";
        QTest::newRow("Ja") << "ja";
        QTest::newRow("Ja, men skrivingen feiler") << "feiler";
    }
    void overskriv()
    {
        QFETCH(QString, hvordan);
        const QString ut = fil("rapport.pdf");
        // The old file also starts with "%PDF", so only an exact byte comparison tells it from a
        // new one.
        const QByteArray gammel("%PDF-1.4 gammel rapport\n");
        {
            QFile f(ut);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(gammel);
        }
        Dokument side;
        QTextCursor m(&side.tekst());
        // 200 lines give a PDF of several pages, large enough to reach the 4096-byte limit set for
        // the failing row.
        for (int i = 0; i < 200; ++i)
            m.insertText(QStringLiteral("Linje %1 av en lang rapport.\n").arg(i));
        TfrmPreview w(side, "Rapport", m_miljo->meldinger());
        Fildialog::MidlertidigSvar dialog([&](const QString &, const QString &, const QString &) { return ut; });
        // Scripted answer to the overwrite question; both "ja" and "feiler" answer yes.
        m_miljo->meldinger().svar(hvordan == "nei" ? SvarNei : SvarJa);

        // The current file size limit is saved so it can be restored right after the click.
        rlimit for_ {};
        ::getrlimit(RLIMIT_FSIZE, &for_);
        // With SIGXFSZ ignored, writing past the limit makes the write fail with an error instead
        // of ending the test process. The previous handler is put back after the click.
        auto *signal = std::signal(SIGXFSZ, SIG_IGN);
        if (hvordan == "feiler") {
            rlimit liten = for_;
            liten.rlim_cur = 4096;
            ::setrlimit(RLIMIT_FSIZE, &liten);
        }
        w.pdfKnapp()->click();
        ::setrlimit(RLIMIT_FSIZE, &for_);
        std::signal(SIGXFSZ, signal);

        // The file exists before every row, so the first message is always the overwrite question.
        const Melding sporsmal = m_miljo->meldinger().viste().value(0);
        QCOMPARE(sporsmal.tekst, QStringLiteral("Filen finnes fra før, vil du overskrive den?"));
        QCOMPARE(sporsmal.tittel, QStringLiteral("Overskrive fil"));
        const QByteArray na = lesFil(ut);
        if (hvordan == "ja") {
            QVERIFY(na.startsWith("%PDF") && na != gammel);
            QCOMPARE(m_apnet.size(), 1);
            return;
        }
        QCOMPARE(na, gammel);
        QVERIFY(m_apnet.isEmpty());
        // Only rapport.pdf is left, so neither a refused nor a failed save leaves another rapport*
        // file behind.
        QCOMPARE(QDir(m_mappe.path()).entryList({"rapport*"}, QDir::Files), QStringList{"rapport.pdf"});
        if (hvordan == "feiler") {
            QCOMPARE(m_miljo->meldinger().feil().size(), 1);
            QVERIFY(m_miljo->meldinger().feil().first().endsWith("En fil som fantes fra før, er ikke endret."));
        } else {
            QVERIFY(m_miljo->meldinger().feil().isEmpty());
        }
    }

    // A cancelled save dialog does nothing.
    void avbruttDialog()
    {
        Dokument side;
        TfrmPreview w(side, "Rapport", m_miljo->meldinger());
        // Returning an empty path stands for a cancelled dialog.
        Fildialog::MidlertidigSvar dialog([](const QString &, const QString &, const QString &) { return QString(); });
        w.pdfKnapp()->click();
        QVERIFY(m_miljo->meldinger().viste().isEmpty());
        QVERIFY(m_apnet.isEmpty());
    }
};

// QTEST_MAIN starts a QApplication here, which the preview windows need.
QTEST_MAIN(TstForhandsvisning)
#include "tst_forhandsvisning.moc"
