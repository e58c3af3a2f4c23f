// The report engine without a window: the parameter table, the sheets'
// parameters and defaults, the stored statements of spreadsheet reports,
// and the files a report is written to.

#include "support/testdatabase.h"

#include "access/tilgangsregler.h"
#include "documents/dokument.h"
#include "reports/rapportdokument.h"
#include "reports/rapportfil.h"
#include "reports/rapportkatalog.h"
#include "reports/rapportkjoring.h"
#include "reports/sporringsrapport.h"
#include "reports/utvalgsark.h"
#include "shell/rapportparametre.h"

#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

// Registers Valg with the meta-type system so that it can be a QTest data column.
Q_DECLARE_METATYPE(Utvalgsark::Valg)

namespace {

// A small layout registered for the tests only: participants' agreements
// grouped by scheme, with a summed column, landscape.
class Testlayout : public Rapportlayout
{
public:
    // The selection text comes from parameter 4, which pdfOgRegneark sets to "4, 2". Rows are
    // grouped by the Gruppe column, and the third column entry carries extra flags.
    Rapportoppsett oppsett(const Rapportgrunnlag &g) const override
    {
        Rapportoppsett o;
        o.tittel = QStringLiteral("Testrapport over avtaler");
        o.utvalgstekst = QStringLiteral("Utvalg: ") + g.parametre.verdi(4).toString();
        o.liggende = true;
        o.gruppefelt = QStringLiteral("Gruppe");
        o.kolonner = {{QStringLiteral("Navn"), QStringLiteral("Navn"), 3},
                      {QStringLiteral("Kode"), QStringLiteral("Kode"), 1},
                      {QStringLiteral("Timer"), QStringLiteral("Timer"), 1, true, true}};
        return o;
    }
    // Ignores the database and returns 120 fixed rows: 60 Jobbklubb, then 60 Opplæring. Names are
    // zero-padded to three digits, so "Deltaker 061" falls in the second group. Kode is the text
    // "0150" and Timer the number 2, so the total comes to 240.
    std::optional<Rapportrader> les(const Rapportgrunnlag &, QString *) const override
    {
        Rapportrader r;
        r.kolonner = {QStringLiteral("Gruppe"), QStringLiteral("Navn"), QStringLiteral("Kode"), QStringLiteral("Timer")};
        for (int i = 0; i < 120; ++i)
            r.rader.append({i < 60 ? QStringLiteral("Jobbklubb") : QStringLiteral("Opplæring"),
                            QStringLiteral("Deltaker %1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("0150"), 2});
        return r;
    }
};

// Returns the program's stdout, or an empty string if it has not finished within 30 seconds.
QString kjor(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Returns -1 when the count cannot be read. tabell can carry a WHERE clause, as lagretSporring
// uses it.
int antall(const QSqlDatabase &db, const QString &tabell)
{
    QSqlQuery q(db);
    q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + tabell);
    return q.next() ? q.value(0).toInt() : -1;
}

}

class tst_rapportmotor : public QObject
{
    Q_OBJECT

private slots:
    // The table has 26 entries. Key 0 and key 27 fall outside it, and names resolve regardless of
    // case: "vis" is 15 and "UKESLUTT" is 18.
    void parametertabell()
    {
        Rapportparametre p;
        QCOMPARE(p.poster().size(), 26);
        QCOMPARE(Rapportparametre::navn(13), QStringLiteral("ArStart"));
        p.settVerdi(15, QStringLiteral("a"));
        QCOMPARE(p.verdi(QStringLiteral("vis")), QVariant(QStringLiteral("a")));
        p.settVerdi(QStringLiteral("UKESLUTT"), 7);
        QCOMPARE(p.verdi(18), QVariant(7));
        // Outside the table: read as Null, not written, nothing else touched.
        p.settVerdi(27, QStringLiteral("x"));
        p.settVerdi(QStringLiteral("Finnesikke"), QStringLiteral("x"));
        QVERIFY(p.verdi(27).isNull());
        QVERIFY(p.verdi(0).isNull());
        QVERIFY(p.verdi(QStringLiteral("Finnesikke")).isNull());
        QCOMPARE(p.verdi(26), QVariant());
        // Key 1 by number, "Vis" by name; values trimmed, kept as texts.
        p.brukTekst(QStringLiteral("1= tabsKontaktListe , Vis=y=z, 27=n"));
        QCOMPARE(p.verdi(1), QVariant(QStringLiteral("tabsKontaktListe")));
        QCOMPARE(p.verdi(15), QVariant(QStringLiteral("y=z")));
        QCOMPARE(p.verdi(18), QVariant(7));
    }

    void kvartal_data()
    {
        QTest::addColumn<QDateTime>("naa");
        QTest::addColumn<QDate>("fra");
        QTest::addColumn<QDate>("til");
        QTest::newRow("30. juni kl. 12") << QDateTime(QDate(2014, 6, 30), QTime(12, 0)) << QDate(2014, 4, 1) << QDate(2014, 6, 30);
        QTest::newRow("29. juni") << QDateTime(QDate(2014, 6, 29), QTime(23, 0)) << QDate(2014, 1, 1) << QDate(2014, 3, 31);
        QTest::newRow("15. februar") << QDateTime(QDate(2014, 2, 15), QTime(9, 0)) << QDate(2013, 10, 1) << QDate(2013, 12, 31);
        QTest::newRow("31. desember") << QDateTime(QDate(2014, 12, 31), QTime(8, 0)) << QDate(2014, 10, 1) << QDate(2014, 12, 31);
    }
    // sisteKvartal counts the current quarter once its last day has reached noon. 30 June 12:00
    // gives April to June, 29 June 23:00 gives January to March, and mid-February goes back to the
    // previous year's fourth quarter.
    void kvartal()
    {
        QFETCH(QDateTime, naa);
        QFETCH(QDate, fra);
        QFETCH(QDate, til);
        const Utvalgsark::Tidsrom t = Utvalgsark::sisteKvartal(naa);
        QCOMPARE(t.fra, fra);
        QCOMPARE(t.til, til);
        // One month back from 31 March 2014 lands on 28 February.
        QCOMPARE(Utvalgsark::standardPeriode(QDate(2014, 3, 31)).fra, QDate(2014, 2, 28));
    }

    void valgteIder()
    {
        // None selected: the current row; three: from the last selected.
        QCOMPARE(Utvalgsark::idTekst(Utvalgsark::valgteIder({}, 7)), QStringLiteral("7"));
        // Ids are listed from the last selected back to the first. With nothing selected the
        // current row is used, and a current row of 0 gives empty text.
        QCOMPARE(Utvalgsark::idTekst(Utvalgsark::valgteIder({3, 9, 5}, 7)), QStringLiteral("5, 9, 3"));
        QCOMPARE(Utvalgsark::idTekst(Utvalgsark::valgteIder({}, 0)), QString());
    }

    void settUtvalg_data()
    {
        QTest::addColumn<QString>("ark");
        QTest::addColumn<Utvalgsark::Valg>("valg");
        QTest::addColumn<QVariantMap>("ventet");
        // One set of choices is reused for every sheet. Each row lists only the parameter numbers
        // that sheet is expected to write.
        Utvalgsark::Valg v;
        v.valgte = {4, 2};
        v.valgteNavn = {QStringLiteral("Jobbklubb (JK)"), QStringLiteral("Opplæring (AMO)")};
        v.fra = QDate(2014, 3, 5);
        v.til = QDate(2014, 4, 12);
        v.skjulProgram = true;
        v.metode = 1;
        v.ar = 2013;
        v.maned = 11;
        v.status = 3;
        v.ansvarlig = 17;
        v.type = 2;
        v.loggtype = 11;
        // QVariantMap keys are strings, so parameter numbers are stored as text and settUtvalg
        // turns them back with toInt.
        const auto m = [](std::initializer_list<std::pair<int, QVariant>> l) {
            QVariantMap r;
            for (const auto &[n, verdi] : l)
                r.insert(QString::number(n), verdi);
            return r;
        };
        QTest::newRow("tabsKontaktGruppe") << "tabsKontaktGruppe" << v
                                           << m({{3, "4, 2"}, {8, true}, {9, false}, {10, false}, {11, 1}});
        // Dates go in twice: as M/d/yyyy text in 5 and 6, and as QDate in 21 and 22. The chosen
        // names go in parentheses in 24.
        QTest::newRow("tabsPersonalTiltak") << "tabsPersonalTiltak" << v
                                            << m({{4, "4, 2"}, {24, "(Jobbklubb (JK), Opplæring (AMO))"}, {5, "3/5/2014"},
                                                  {6, "4/12/2014"}, {21, QDate(2014, 3, 5)}, {22, QDate(2014, 4, 12)}});
        QTest::newRow("tabsPersonalPeriode") << "tabsPersonalPeriode" << v
                                             << m({{2, "4, 2"}, {13, 2014}, {16, 2014}, {17, 10}, {18, 15}});
        // Parameter 22 must stay null while the to-date lands in 21.
        QTest::newRow("tabsTiltakStatus") << "tabsTiltakStatus" << v
                                          << m({{14, 3}, {25, 17}, {21, QDate(2014, 4, 12)}, {22, QVariant()}});
        // The year itself, not a position in a list.
        QTest::newRow("tabsTiltakAvdeling") << "tabsTiltakAvdeling" << v << m({{13, 2013}, {20, 11}});
        // Here the year is written as text, unlike the integer written by tabsTiltakAvdeling.
        QTest::newRow("tabsRefusjonskrav") << "tabsRefusjonskrav" << v << m({{13, "2013"}, {20, 11}, {2, "4, 2"}});
        QTest::newRow("tabsPersonalArbAns gir typen i 9") << "tabsPersonalArbAns" << v << m({{9, 2}, {2, "4, 2"}});
        QTest::newRow("tabsPersonalLogg") << "tabsPersonalLogg" << v << m({{24, "11"}, {5, "3/5/2014"}});
        // The parameters checked remain null.
        QTest::newRow("tabsTom skriver ingenting") << "tabsTom" << v << m({{2, QVariant()}, {8, QVariant()}});
    }
    // The sheet must be known to finn. Only the keys listed in ventet are compared, so other
    // parameters may be written freely.
    void settUtvalg()
    {
        QFETCH(QString, ark);
        QFETCH(Utvalgsark::Valg, valg);
        QFETCH(QVariantMap, ventet);
        QVERIFY(Utvalgsark::finn(ark));
        Rapportparametre p;
        Utvalgsark::SettUtvalg(ark, valg, p);
        for (auto it = ventet.cbegin(); it != ventet.cend(); ++it)
            QCOMPARE(p.verdi(it.key().toInt()), it.value());
    }

    void plassholdere()
    {
        QString feil;
        // Placeholders match regardless of case, and a quoted one is replaced together with its
        // quotes. Each occurrence becomes a ? with its ISO date bound in order of appearance.
        const auto s = Sporringsrapport::medDatoer(
            QStringLiteral("SELECT 1 WHERE x >= <fradato> AND y <= '<TilDato>' OR z = <FraDato>"), QDate(2014, 1, 1),
            QDate(2014, 3, 31), &feil);
        QVERIFY(s);
        QCOMPARE(s->sql, QStringLiteral("SELECT 1 WHERE x >= ? AND y <= ? OR z = ?"));
        QCOMPARE(s->verdier, (QVariantList{QStringLiteral("2014-01-01"), QStringLiteral("2014-03-31"),
                                           QStringLiteral("2014-01-01")}));
        // An invalid from-date gives no statement, only the message in feil.
        QVERIFY(!Sporringsrapport::medDatoer(QStringLiteral("SELECT 1"), QDate(), QDate(2014, 3, 31), &feil));
        QCOMPARE(feil, QStringLiteral("Må velge fra- og tildato først."));
    }

    void lagretSporring_data() { TestDatabase::addEngineRows(); }
    void lagretSporring()
    {
        TILTAK_TEST_DATABASE(t);
        QSqlQuery q(t.db());
        QVERIFY(q.exec(QStringLiteral("INSERT INTO d_Grupper (Id, Tekst) VALUES (901, 'A'), (902, 'B')")));
        // The count before the refused statements, compared after each one.
        const int grupper = antall(t.db(), QStringLiteral("d_Grupper"));
        // A period bound as dates; the rows come back.
        QSqlQuery avtale(t.db());
        // With the period of the first quarter of 2014, agreement 901 (from February 2014,
        // open-ended) overlaps it and 902 (ended June 2013) does not.
        QVERIFY2(avtale.exec(QStringLiteral("INSERT INTO d_Avtale (Id, DeltakerId, DatoFra, DatoTil) VALUES "
                                            "(901, 901, '2014-02-01', NULL), (902, 901, '2013-01-01', '2013-06-30')")),
                 qPrintable(avtale.lastError().text()));
        QString feil;
        const auto s = Sporringsrapport::medDatoer(
            QStringLiteral("SELECT Id FROM d_Avtale WHERE DeltakerId = 901 AND DatoFra <= <TilDato> AND (DatoTil IS NULL OR DatoTil >= <FraDato>)"),
            QDate(2014, 1, 1), QDate(2014, 3, 31), &feil);
        const auto rader = Sporringsrapport::kjor(t.db(), *s, &feil);
        QVERIFY2(rader, qPrintable(feil));
        QCOMPARE(rader->rader.size(), 1);
        QCOMPARE(rader->rader.first().first().toInt(), 901);

        // Anything but one query is refused, and nothing is changed.
        for (const QString &sql : {QStringLiteral("DELETE FROM d_Grupper"), QStringLiteral("SELECT 1; DELETE FROM d_Grupper"),
                                   QStringLiteral("UPDATE d_Grupper SET Tekst = 'x'"),
                                   QStringLiteral("WITH x AS (DELETE FROM d_Grupper RETURNING Id) SELECT * FROM x")}) {
            feil.clear();
            QVERIFY2(!Sporringsrapport::kjor(t.db(), {sql, {}}, &feil), qPrintable(sql));
            QCOMPARE(feil, QStringLiteral("Spørringen til rapporten feilet. Ta kontakt med VEKRA."));
            QCOMPARE(antall(t.db(), QStringLiteral("d_Grupper")), grupper);
            QCOMPARE(antall(t.db(), QStringLiteral("d_Grupper WHERE Tekst = 'x'")), 0);
        }
        // The connection writes again afterwards.
        QVERIFY(q.exec(QStringLiteral("UPDATE d_Grupper SET Tekst = 'C' WHERE Id = 901")));
    }

    void pdfOgRegneark_data() { TestDatabase::addEngineRows(); }
    void pdfOgRegneark()
    {
        TILTAK_TEST_DATABASE(t);
        Rapportkatalog katalog;
        // The second registration differs only in case and must fail, so codes compare regardless
        // of case.
        QVERIFY(katalog.registrer(QStringLiteral("R900"), [] { return std::make_unique<Testlayout>(); }));
        QVERIFY(!katalog.registrer(QStringLiteral("r900"), [] { return std::make_unique<Testlayout>(); }));
        const TilgangsRegler regler;
        // The fixed date is what appears as the print date in the page footer.
        const Rapportkjoring kjoring({t.db(), regler, katalog, QStringLiteral("Ada"), QDate(2014, 5, 2)});
        Rapportparametre p;
        p.settVerdi(4, QStringLiteral("4, 2"));
        TRapportInfo info;
        info.RappNavn = QStringLiteral("Testrapport over avtaler");
        QString feil;
        const std::optional<Dokument> d = kjoring.dokument(info, QStringLiteral("R900"), p, {}, {}, &feil);
        QVERIFY2(d, qPrintable(feil));

        QTemporaryDir mappe;
        const QString pdf = mappe.filePath(QStringLiteral("rapport.pdf"));
        // lagrePdf returns an empty string on success and a message on failure.
        QCOMPARE(Rapportfil::lagrePdf(*d, pdf, info.RappNavn), QString());
        // pdftotext with -layout keeps the footer's fields on one line, which the regular
        // expressions below rely on.
        const QString tekst = kjor(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY2(tekst.contains(QStringLiteral("Testrapport over avtaler")), qPrintable(tekst.left(400)));
        QVERIFY(tekst.contains(QStringLiteral("Utvalg: 4, 2")));
        QVERIFY(tekst.contains(QStringLiteral("Deltaker 061")));
        // Each group of 60 rows is counted.
        QVERIFY(tekst.contains(QStringLiteral("Antall: 60")));
        QVERIFY(tekst.contains(QRegularExpression(QStringLiteral("Vekra Tiltak\\s+Utskriftsdato\\s+02\\.05\\.2014\\s+Side 4 av 4"))));
        // The grand total is 120 rows and 120 × 2 = 240 hours.
        QVERIFY2(tekst.contains(QRegularExpression(QStringLiteral("Totalt: 120\\s+240"))), qPrintable(tekst.right(400)));
        const QString info_ = kjor(QStringLiteral("pdfinfo"), {pdf});
        const QRegularExpressionMatch sider = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info_);
        QVERIFY(sider.hasMatch() && sider.captured(1).toInt() >= 3);
        QVERIFY2(info_.contains(QStringLiteral("842 x 595")), qPrintable(info_));  // landscape A4
        QVERIFY2(info_.contains(QRegularExpression(QStringLiteral("Title:\\s+Testrapport over avtaler"))), qPrintable(info_));
        QVERIFY(kjor(QStringLiteral("pdffonts"), {pdf}).contains(QStringLiteral("LiberationSans")));

        // The same rows as a workbook: captions, numbers as numbers, codes as texts.
        const Rapportrader rader = *Testlayout().les({t.db(), p, regler, {}}, &feil);
        const QString xlsx = mappe.filePath(QStringLiteral("rapport.xlsx"));
        QCOMPARE(Rapportfil::lagreRegneark(rader, xlsx), QString());
        const QString ark = kjor(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QStringLiteral("xl/worksheets/sheet1.xml")});
        // Row 1 holds captions. C2 must be an inline string so the leading zero of "0150"
        // survives, and D2 a plain number.
        QVERIFY2(ark.contains(QRegularExpression(QStringLiteral("<c r=\"D1\"[^>]*><is><t>Timer</t>"))), qPrintable(ark.left(900)));
        QVERIFY(ark.contains(QRegularExpression(QStringLiteral("<c r=\"C2\"[^>]*t=\"inlineStr\"[^>]*><is><t>0150</t>"))));
        QVERIFY(ark.contains(QRegularExpression(QStringLiteral("<c r=\"D2\"[^>]*><v>2</v></c>"))));
    }

    void mislyktLagringBeholderGammelFil_data()
    {
        QTest::addColumn<QString>("hvordan");
        QTest::addColumn<QString>("endelse");
        QTest::newRow("pdf, skrivebeskyttet mappe") << "mappe" << "pdf";
        QTest::newRow("regneark, skrivebeskyttet mappe") << "mappe" << "xlsx";
        QTest::newRow("pdf, full disk") << "grense" << "pdf";
        QTest::newRow("regneark, full disk") << "grense" << "xlsx";
    }
    // Each case makes the save fail, either through a read-only folder or a 4096-byte file size
    // limit. The failure must report a message and leave the earlier file byte for byte as it was.
    void mislyktLagringBeholderGammelFil()
    {
        QFETCH(QString, hvordan);
        QFETCH(QString, endelse);
        // Folder permissions do not stop root, so that case is skipped there.
        if (hvordan == "mappe" && ::geteuid() == 0)
            QSKIP("root skriver i skrivebeskyttede mapper");
        QTemporaryDir mappe;
        const QString fil = mappe.filePath(QStringLiteral("rapport.") + endelse);
        const QByteArray gammel("gammel rapport\n");
        {
            QFile f(fil);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(gammel);
        }
        Rapportparametre p;
        const TilgangsRegler regler;
        QString feil;
        const Rapportrader rader = *Testlayout().les({QSqlDatabase(), p, regler, {}}, &feil);
        Rapportoppsett o = Testlayout().oppsett({QSqlDatabase(), p, regler, {}});
        // The document is built without a database, from the fixed layout only.
        Dokument d = Rapportdokument::lag(o, rader, nullptr, {}, QDate(2014, 5, 2));

        // The previous limit is saved so it can be restored right after the save.
        rlimit for_ {};
        ::getrlimit(RLIMIT_FSIZE, &for_);
        // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the
        // test process.
        auto *signal = std::signal(SIGXFSZ, SIG_IGN);
        if (hvordan == "grense") {
            rlimit liten = for_;
            liten.rlim_cur = 4096;
            ::setrlimit(RLIMIT_FSIZE, &liten);
        } else {
            // Owner read and execute without write, so no new file can be created in the folder.
            QFile::setPermissions(mappe.path(), QFile::ReadOwner | QFile::ExeOwner);
        }
        const QString melding = endelse == "pdf" ? Rapportfil::lagrePdf(d, fil, o.tittel) : Rapportfil::lagreRegneark(rader, fil);
        ::setrlimit(RLIMIT_FSIZE, &for_);
        std::signal(SIGXFSZ, signal);
        // Write access is restored so that QTemporaryDir can remove the folder.
        QFile::setPermissions(mappe.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QVERIFY2(!melding.isEmpty(), "a failed save must say so");
        QFile f(fil);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), gammel);
    }
};

QTEST_MAIN(tst_rapportmotor)
#include "tst_rapportmotor.moc"
