// The report list and window on a logged-in session: from "VRA" to the
// preview grid, the right that guards every way to a report, and what the
// user is told when a spreadsheet cannot be saved.

#include "support/skjermmiljo.h"

#include "reports/rapportkatalog.h"
#include "reports/ui/rapportskjermer.h"
#include "reports/ui/tskjrapport.h"
#include "reports/ui/tskjrapportvelger.h"
#include "reports/ui/utvalgsside.h"
#include "reports/utvalgsark.h"

#include "foundation/knappesett.h"
#include "shell/skjemanavigator.h"
#include "shell/ui/fildialog.h"
#include "shell/ui/rutenett.h"
#include "shell/ui/tskjhoved.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The catalogue is built once, on first use, and every screen registration shares that same
// instance.
const Rapportkatalog &katalog()
{
    static const Rapportkatalog k;
    return k;
}

void registrer(SkjermFabrikk &fabrikk, SkjermKontekst &kontekst)
{
    // Matches the callback TskjHoved takes, so each main window registers the report screens with
    // the shared catalogue.
    registrerRapportskjermer(fabrikk, kontekst, katalog());
}

// Three agreements in "Jobbklubb" running since 2020, one of them deleted.
bool avtaler(Skjermmiljo &m)
{
    // The && stops at the first failing insert, so false means the scheme or the agreements are
    // missing.
    return m.kjor(QStringLiteral("INSERT INTO d_Ordning (Id, Kode, Navn, Aktiv) VALUES (901, 'JK', 'Jobbklubb', TRUE)"))
           && m.kjor(QStringLiteral("INSERT INTO d_Avtale (Id, DeltakerId, OrdningId, DatoFra, Deleted) VALUES "
                                    "(901, 901, 901, '2020-01-01', FALSE), (902, 902, 901, '2020-01-01', NULL), "
                                    "(903, 903, 901, '2020-01-01', TRUE)"));
}

template <typename T> T *skjerm(TskjHoved &hoved, const QString &navn)
{
    // Gives null both when no screen has that name and when the screen has another type, so
    // callers can test the pointer alone.
    return dynamic_cast<T *>(hoved.fabrikk().finnes(navn));
}

}

class tst_rapportvindu : public QObject
{
    Q_OBJECT

private slots:
    // Adds one data row per database engine, so every test here runs once on each engine.
    void fraListeTilRutenett_data() { TestDatabase::addEngineRows(); }
    void fraListeTilRutenett()
    {
        TILTAK_TEST_DATABASE(t);
        Skjermmiljo m(t);
        QVERIFY(avtaler(m));
        TskjHoved hoved(m.okt(), &registrer);
        hoved.show();
        // Showing "VRA" opens the report selector.
        QCOMPARE(hoved.navigator().VisSkjema(QStringLiteral("VRA")), Skjemanavigator::Resultat::Vist);
        auto *velger = skjerm<TskjRapportVelger>(hoved, TskjRapportVelger::navn());
        QVERIFY(velger);
        Rutenett *liste = velger->liste(0);
        // The first list holds just the built-in report R100, with its code in column 0 and its
        // title in column 1.
        QCOMPARE(liste->model()->rowCount(), 1);
        QCOMPARE(liste->model()->index(0, 0).data().toString(), QStringLiteral("R100"));
        QCOMPARE(liste->model()->index(0, 1).data().toString(), QStringLiteral("Avtaler per tiltak i perioden"));
        // The second list has no rows and shows its empty text instead.
        QVERIFY(velger->liste(1)->viserTomTekst());
        QCOMPARE(velger->liste(1)->tomTekst(), QStringLiteral("ingen rapporter funnet"));

        // Shown with reload: the report under the cursor opens.
        TskjRapport *vindu = nullptr;
        // Retried until it holds, because the report window is opened after the selector and may
        // not exist yet when VisSkjema returns.
        QTRY_VERIFY((vindu = skjerm<TskjRapport>(hoved, TskjRapport::navn())) && vindu->isVisible());
        QCOMPARE(vindu->overskrift(), QStringLiteral("Avtaler per tiltak i perioden"));
        QCOMPARE(vindu->utvalg()->ark(), QStringLiteral("tabsSqlEksport"));
        // Parameter 1 of the session's report context carries the same sheet name as the window's
        // selection page.
        QCOMPARE(hoved.kontekst().rapport().parametre.verdi(1).toString(), QStringLiteral("tabsSqlEksport"));
        // The default period is the last quarter counted from now.
        const Utvalgsark::Tidsrom kvartal = Utvalgsark::sisteKvartal(QDateTime::currentDateTime());
        QCOMPARE(vindu->utvalg()->fra(), kvartal.fra);
        QCOMPARE(vindu->utvalg()->til(), kvartal.til);
        // All three output buttons are enabled on a report that has just opened.
        for (const char *knapp : {"btnExcel", "btnPdf", "btnUtskrift"})
            QVERIFY(vindu->findChild<QPushButton *>(QLatin1String(knapp))->isEnabled());

        // The preview page of a spreadsheet report is its grid.
        vindu->sider()->setCurrentIndex(1);
        Rutenett *rutenett = vindu->rutenett();
        QVERIFY(rutenett->isVisible());
        QCOMPARE(rutenett->model()->rowCount(), 1);
        QCOMPARE(rutenett->model()->headerData(0, Qt::Horizontal).toString().toLower(), QStringLiteral("tiltak"));
        QCOMPARE(rutenett->model()->index(0, 0).data().toString(), QStringLiteral("Jobbklubb"));
        // Three agreements are inserted, but the one with Deleted TRUE is left out. The NULL one
        // counts with the FALSE one, giving 2.
        QCOMPARE(rutenett->model()->index(0, 2).data().toInt(), 2);
        // No error message may have been raised while the report was built and previewed.
        QVERIFY(m.meldinger().feil().isEmpty());

        // " Til PDF" prints the rows as a table: one question-free save.
        QTemporaryDir mappe;
        const QString pdf = mappe.filePath(QStringLiteral("avtaler.pdf"));
        {
            // The dialog answers with the PDF path only for the expected title and suggested file
            // name. Any other question gets an empty answer, so it leaves no file and fails the
            // size check below.
            Fildialog::MidlertidigSvar svar([&](const QString &tittel, const QString &forslag, const QString &) {
                return tittel == QStringLiteral("Eksport til pdf") && forslag.endsWith(QStringLiteral("/Avtaler per tiltak i perioden.pdf"))
                           ? pdf : QString();
            });
            vindu->tilPdf();
        }
        // A file of more than 1000 bytes is taken as a written table; on failure, the error
        // messages are shown.
        QVERIFY2(QFileInfo(pdf).size() > 1000, qPrintable(m.meldinger().feil().join('\n')));
        // No overwrite question may be the last message shown.
        QVERIFY(m.meldinger().viste().isEmpty() || m.meldinger().viste().last().tittel != QStringLiteral("Overskrive fil"));
    }

    void regnearkSomIkkeLagresSierFra_data() { TestDatabase::addEngineRows(); }
    void regnearkSomIkkeLagresSierFra()
    {
        TILTAK_TEST_DATABASE(t);
        Skjermmiljo m(t);
        QVERIFY(avtaler(m));
        TskjHoved hoved(m.okt(), &registrer);
        hoved.show();
        // A report code given straight to the navigator opens that report without going through
        // the list.
        QCOMPARE(hoved.navigator().VisSkjema(QStringLiteral("R100")), Skjemanavigator::Resultat::RapportApnet);
        auto *vindu = skjerm<TskjRapport>(hoved, TskjRapport::navn());
        QVERIFY(vindu && vindu->isVisible());
        QTemporaryDir mappe;
        // A file in a folder that does not exist cannot be written.
        const QString fil = mappe.filePath(QStringLiteral("finnes/ikke/avtaler.xlsx"));
        {
            // Every save dialog answers with the path under the missing folder.
            Fildialog::MidlertidigSvar svar([&](const QString &, const QString &, const QString &) { return fil; });
            // Queues a yes for any question the export might ask.
            m.meldinger().svar(SvarJa);
            vindu->tilExcel();
        }
        // Exactly one error is reported for the failed save.
        QCOMPARE(m.meldinger().feil().size(), 1);
        // No message shown may report the export as completed.
        for (const Melding &vist : m.meldinger().viste())
            QVERIFY(!vist.tekst.contains(QStringLiteral("fullført")));
        QVERIFY(!QFile::exists(fil));
        // The queued yes is still unused, so the failed save asked no question that used it.
        QCOMPARE(m.meldinger().gjenstaaendeSvar(), 1);
    }

    void egenRapportMedUtvalg_data() { TestDatabase::addEngineRows(); }
    void egenRapportMedUtvalg()
    {
        TILTAK_TEST_DATABASE(t);
        Skjermmiljo m(t);
        QVERIFY(avtaler(m));
        QVERIFY(m.kjor(QStringLiteral("INSERT INTO d_Kontakt (Id, Etternavn, Person) VALUES (901, 'Aas', TRUE), (902, 'Berg', TRUE)")));
        // Two participants with contacts, linked to agreements 901 and 902, which are both still
        // active.
        QVERIFY(m.kjor(QStringLiteral("INSERT INTO d_Deltaker (Id, KontaktId) VALUES (901, 901), (902, 902)")));
        // 22 fields with the scheme list as selection, the first sorted.
        QVERIFY(m.kjor(QStringLiteral("INSERT INTO d_Rapport (Id, Navn, Nr, Visning, EierId, Excel) "
                                      "VALUES (901, 'Mine deltakere', 7, 2, 1, TRUE)")));
        // Field numbers 1 to 22 go into Nr, one row per pass.
        for (int i = 0; i < 22; ++i)
            QVERIFY(m.kjor(QStringLiteral("INSERT INTO d_RapportFelt (RapportId, FlettefeltId, Nr, Tittel, Vis, Sortering, "
                                          "Utvalg, UtvalgId) VALUES (901, 19, :nr, 'Tiltaket', TRUE, 1, TRUE, 2)"),
                           {{QStringLiteral(":nr"), i + 1}}));
        TskjHoved hoved(m.okt(), &registrer);
        hoved.show();
        QCOMPARE(hoved.navigator().VisSkjema(QStringLiteral("VRA")), Skjemanavigator::Resultat::Vist);
        auto *velger = skjerm<TskjRapportVelger>(hoved, TskjRapportVelger::navn());
        // Page 1 of the selector lists the user's own reports; the new report is its first row.
        velger->sider()->setCurrentIndex(1);
        QCOMPARE(velger->liste(1)->model()->index(0, 1).data().toString(), QStringLiteral("Mine deltakere"));
        TskjRapport *vindu = nullptr;
        // Retried until the window shows this report, since it opens after the selector.
        QTRY_VERIFY((vindu = skjerm<TskjRapport>(hoved, TskjRapport::navn()))
                    && vindu->overskrift() == QStringLiteral("Mine deltakere"));
        // An own report uses a different sheet from R100's "tabsSqlEksport".
        QCOMPARE(vindu->utvalg()->ark(), QStringLiteral("tabsEksport"));
        // Every selection is built; the sheet scrolls.
        QCOMPARE(vindu->utvalg()->antallEgneUtvalg(), 22);
        // QList::value gives a null pointer when fewer than 22 lists exist, so the next check
        // catches a missing 22nd list.
        auto *liste = vindu->utvalg()->findChildren<Rutenett *>(QStringLiteral("dblstTiltak")).value(21);
        QVERIFY(liste);
        // The 22nd selection list must hold rows, not just show its empty text.
        QVERIFY(!liste->viserTomTekst());
        vindu->sider()->setCurrentIndex(1);
        // The grid header takes the field title given in d_RapportFelt.
        QCOMPARE(vindu->rutenett()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Tiltaket"));
        // At least the two participants inserted above must appear.
        QVERIFY(vindu->rutenett()->model()->rowCount() >= 2);
        QVERIFY2(m.meldinger().feil().isEmpty(), qPrintable(m.meldinger().feil().join('\n')));
    }

    void rapporterKreverRettenTilListen_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("kode");
        for (DbEngine e : TestDatabase::engines()) {
            QTest::newRow(TestDatabase::rowName("VRA", e)) << e << "VRA";
            QTest::newRow(TestDatabase::rowName("SRA", e)) << e << "SRA";
            QTest::newRow(TestDatabase::rowName("rapportkode", e)) << e << "R100";
            // Each route is tried in turn: both list codes, a bare report code and a report code
            // with a parameter.
            QTest::newRow(TestDatabase::rowName("rapportkode med parametre", e)) << e << "R100:1=tabsTom";
        }
    }
    void rapporterKreverRettenTilListen()
    {
        TILTAK_TEST_DATABASE(t);
        QFETCH(QString, kode);
        // Every module but the reports.
        TTilgang alt = Skjermmiljo::alt();
        // The VRA rule is denied, and all other rights come from alt.
        Skjermmiljo m(t, {Skjermmiljo::regel(QStringLiteral("VRA"), false), alt});
        TskjHoved hoved(m.okt(), &registrer);
        hoved.show();
        // Each route must be refused, and no report window may be created.
        QCOMPARE(hoved.navigator().VisSkjema(kode), Skjemanavigator::Resultat::IngenTilgang);
        QVERIFY(!skjerm<TskjRapport>(hoved, TskjRapport::navn()));

        // A second session on the same database, this time with VRA allowed.
        Skjermmiljo tillatt(t, {Skjermmiljo::regel(QStringLiteral("VRA"), true)});
        TskjHoved hoved2(tillatt.okt(), &registrer);
        hoved2.show();
        QVERIFY(hoved2.navigator().VisSkjema(kode) != Skjemanavigator::Resultat::IngenTilgang);
        // Retried until the report window exists and is visible, because it may open later for the
        // list codes.
        QTRY_VERIFY(skjerm<TskjRapport>(hoved2, TskjRapport::navn())
                    && skjerm<TskjRapport>(hoved2, TskjRapport::navn())->isVisible());
    }
};

// Supplies main(); the .moc include is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(tst_rapportvindu)
#include "tst_rapportvindu.moc"
