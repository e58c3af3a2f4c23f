#include "support/skjermmiljo.h"

#include "foundation/sqlbetingelse.h"
#include "shell/ui/rutenett.h"
#include "shell/ui/tskjvelgerbase.h"

#include "foundation/sporring.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QtTest>

namespace {

// A list of contacts as a module list would build one: saved selections of
// its own, two search pages, a search over first and last name, and a
// condition of its own that keeps deleted contacts out.
class TestVelger : public TskjVelgerBase
{
public:
    explicit TestVelger(SkjermKontekst &k) : TskjVelgerBase(k, QStringLiteral("skjTestVelger"))
    {
        sider = new QStackedWidget(this);
        for (const char *navn : {"tabsNavn", "tabsAktive"}) {
            auto *side = new QWidget(sider);
            side->setObjectName(QString::fromLatin1(navn));
            sider->addWidget(side);
        }
        sokeomrade()->addWidget(sider);
        settGrunnSql(QStringLiteral("SELECT Id, Fornavn, Etternavn FROM d_Kontakt <hvor> ORDER BY Etternavn, Fornavn"));
        settKolonner({{QStringLiteral("Etternavn"), QStringLiteral("Navn"), true}});
        settTomTekst(QStringLiteral("ingen kontakter funnet"));
        settSokekolonner({QStringLiteral("Fornavn"), QStringLiteral("Etternavn")});
        settUtvalgSkjema(QStringLiteral("TestVelger"), sider);
    }

    void oppdater(Oppdatering hva) { Oppdater(hva); }
    QStringList etternavn() const
    {
        QStringList n;
        for (int r = 0; r < sql().antall(); ++r)
            n << sql().verdi(r, QStringLiteral("Etternavn")).toString();
        return n;
    }

    QStackedWidget *sider = nullptr;

protected:
    void FinnFilterSQL(SqlBetingelse &b) override { b.leggTil(QStringLiteral("(Deleted IS NULL OR Deleted = FALSE)")); }
};

// The count column first and another after it, as the participants list
// has them: the last column is stretched, the counted one is not.
class ToKolonnerVelger : public TskjVelgerBase
{
public:
    explicit ToKolonnerVelger(SkjermKontekst &k) : TskjVelgerBase(k, QStringLiteral("skjToKolonnerVelger"))
    {
        settGrunnSql(QStringLiteral("SELECT Id, Fornavn, Etternavn FROM d_Kontakt <hvor> ORDER BY Etternavn"));
        settKolonner({{QStringLiteral("Etternavn"), QStringLiteral("Navn"), true},
                      {QStringLiteral("Fornavn"), QStringLiteral("Fornavn")}});
    }
    void oppdater(Oppdatering hva) { Oppdater(hva); }
};

struct Kontakt
{
    const char *fornavn;
    const char *etternavn;
};

// The administrator's contact (Id 1) comes with every database.
bool leggInn(Skjermmiljo &m, const QList<Kontakt> &kontakter)
{
    for (const Kontakt &k : kontakter) {
        if (!m.kjor(QStringLiteral("INSERT INTO d_Kontakt (Fornavn, Etternavn, Person) VALUES (:f, :e, TRUE)"),
                    {{":f", QString::fromUtf8(k.fornavn)}, {":e", QString::fromUtf8(k.etternavn)}}))
            return false;
    }
    return true;
}

int kontaktId(Skjermmiljo &m, const char *etternavn)
{
    return m.verdi(QStringLiteral("SELECT Id FROM d_Kontakt WHERE Etternavn = :e"), {{":e", QString::fromUtf8(etternavn)}}).toInt();
}

const QList<Kontakt> Kontakter {
    {"Per", "O'Brien"}, {"Kari", "100% Hansen"}, {"Ola", "Øvrebø"}, {"Åse", "Bjørnstad"}, {"Lise", "Lie_Berg"}, {"Jon", "Lieberg"}};

}

class TestVelgerbase : public QObject
{
    Q_OBJECT

private slots:
    // The search text is a bound, case-insensitive substring over all of
    // Unicode; quotes, "%" and "_" are plain characters.
    void sok_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QStringList>("treff");
        const struct
        {
            const char *navn;
            const char *tekst;
            QStringList treff;
        } tilfeller[] = {
            {"apostrophe", "o'b", {"O'Brien"}},
            {"percent is literal", "%", {"100% Hansen"}},
            {"underscore is literal", "e_b", {"Lie_Berg"}},
            {"lower-case ø finds Ø and ø", "ø", {"Bjørnstad", "Øvrebø"}},
            {"upper-case Å finds å in first name", "Å", {"Bjørnstad"}},
            {"first or last name", "kari", {"100% Hansen"}},
            {"injection attempt finds nothing", "x' OR '1'='1", {}},
            {"blank search shows everyone", "  ", {"100% Hansen", "Administrator", "Bjørnstad", "Lie_Berg", "Lieberg",
                                                  "O'Brien", "Øvrebø"}},
        };
        for (DbEngine e : TestDatabase::engines()) {
            for (const auto &t : tilfeller)
                QTest::newRow(TestDatabase::rowName(QString::fromLatin1(t.navn), e))
                    << e << QString::fromUtf8(t.tekst) << t.treff;
        }
    }
    void sok()
    {
        QFETCH(QString, tekst);
        QFETCH(QStringList, treff);
        TILTAK_TEST_DATABASE(t);
        Skjermmiljo m(t);
        QVERIFY(leggInn(m, Kontakter));
        TestVelger liste(m.kontekst());
        liste.oppdater(Oppdatering::LastPaNytt);
        liste.sokefelt()->setText(tekst);
        QTest::keyClick(liste.sokefelt(), Qt::Key_Return);
        QStringList funnet = liste.etternavn();
        funnet.sort();
        treff.sort();
        QCOMPARE(funnet, treff);
        QCOMPARE(liste.liste()->viserTomTekst(), treff.isEmpty());
    }

    // The first saved selection of the user's group (by its order) is applied
    // when the list is first shown; another one replaces the query; the
    // placeholder is found in any case; a page name picks the search page.
    void lagredeUtvalg_data() { TestDatabase::addEngineRows(); }
    void lagredeUtvalg()
    {
        TILTAK_TEST_DATABASE(t);
        Skjermmiljo m(t);
        QVERIFY(leggInn(m, Kontakter));
        const QString innsett = QStringLiteral(
            "INSERT INTO s_Utvalg (Id, Skjema, Tekst, Utvalg, SQL, Merknad) VALUES (:id, :skjema, :tekst, :side, :sql, :merknad)");
        QVERIFY(m.kjor(innsett, {{":id", 501}, {":skjema", "TestVelger"}, {":tekst", "Navn på L"}, {":side", "TABSAKTIVE"},
                                 {":sql", "SELECT Id, Etternavn FROM d_Kontakt <HVOR> AND Etternavn LIKE 'L%' ORDER BY Etternavn"},
                                 {":merknad", "Kontakter med etternavn på L"}}));
        QVERIFY(m.kjor(innsett, {{":id", 502}, {":skjema", "TestVelger"}, {":tekst", "Alle"}, {":side", "ukjent side"},
                                 {":sql", "SELECT Id, Etternavn FROM d_Kontakt <Hvor> ORDER BY Etternavn DESC"},
                                 {":merknad", ""}}));
        // Another list's selection, and one the group does not have.
        QVERIFY(m.kjor(innsett, {{":id", 503}, {":skjema", "AnnenVelger"}, {":tekst", "Fremmed"}, {":side", ""},
                                 {":sql", "SELECT Id, Etternavn FROM d_Kontakt <hvor>"}, {":merknad", ""}}));
        QVERIFY(m.kjor(innsett, {{":id", 504}, {":skjema", "TestVelger"}, {":tekst", "Ikke i gruppen"}, {":side", ""},
                                 {":sql", "SELECT Id, Etternavn FROM d_Kontakt <hvor>"}, {":merknad", ""}}));
        const QString rad = QStringLiteral("INSERT INTO d_Gruppe_Utvalg_Rad (GruppeId, UtvalgId, Sorter) VALUES (:g, :u, :s)");
        QVERIFY(m.kjor(rad, {{":g", 1}, {":u", 502}, {":s", 2}}));
        QVERIFY(m.kjor(rad, {{":g", 1}, {":u", 501}, {":s", 1}}));
        QVERIFY(m.kjor(rad, {{":g", 1}, {":u", 503}, {":s", 3}}));
        QVERIFY(m.kjor(rad, {{":g", 2}, {":u", 504}, {":s", 1}}));

        TestVelger liste(m.kontekst());
        QAbstractItemModelTester tester(liste.liste()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        liste.oppdater(Oppdatering::LastPaNytt);
        QCOMPARE(liste.aktivtUtvalg(), 501);
        QCOMPARE(liste.etternavn(), QStringList({"Lie_Berg", "Lieberg"}));
        QCOMPARE(liste.sider->currentWidget()->objectName(), QStringLiteral("tabsAktive"));
        QCOMPARE(liste.liste()->model()->headerData(liste.liste()->horizontalHeader()->logicalIndex(0), Qt::Horizontal),
                 QVariant(QStringLiteral("Navn - 2 funnet")));

        QStringList meny;
        for (QAction *a : liste.popUtvalg()->actions())
            meny << a->objectName() + QLatin1Char('=') + a->text();
        QCOMPARE(meny, QStringList({"popi501=Navn på L", "popi502=Alle"}));

        // Chosen in the menu; the search text still applies.
        liste.sokefelt()->setText(QStringLiteral("ø"));
        liste.popUtvalg()->findChild<QAction *>(QStringLiteral("popi502"))->trigger();
        QCOMPARE(liste.aktivtUtvalg(), 502);
        QCOMPARE(liste.etternavn(), QStringList({"Øvrebø", "Bjørnstad"}));
        QCOMPARE(liste.sider->currentIndex(), 0);
        QVERIFY(!liste.AktiverUtvalg(504));
        QVERIFY(!liste.AktiverUtvalg(503));
    }

    // A refresh stays on the record; when the record is gone it ends on the
    // first row; a list that was asked for a record it did not hold yet
    // finds it at its next re-read.
    void oppdateringBeholderRaden_data() { TestDatabase::addEngineRows(); }
    void oppdateringBeholderRaden()
    {
        TILTAK_TEST_DATABASE(t);
        Skjermmiljo m(t);
        QVERIFY(leggInn(m, Kontakter));
        TestVelger liste(m.kontekst());
        QAbstractItemModelTester tester(liste.liste()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        liste.oppdater(Oppdatering::LastPaNytt);
        const int lie = kontaktId(m, "Lieberg");
        QVERIFY(liste.gaTilId(lie));
        QVERIFY(leggInn(m, {{"Anne", "Aas"}}));
        liste.oppdater(Oppdatering::LesIgjen);
        QCOMPARE(liste.gjeldendeId(), lie);
        QCOMPARE(liste.antall(), 8);

        QVERIFY(m.kjor(QStringLiteral("UPDATE d_Kontakt SET Deleted = TRUE WHERE Id = :id"), {{":id", lie}}));
        liste.oppdater(Oppdatering::LesIgjen);
        QCOMPARE(liste.liste()->currentIndex().row(), 0);
        QCOMPARE(liste.etternavn().first(), QStringLiteral("100% Hansen"));

        QVERIFY(leggInn(m, {{"Ny", "Zeta"}}));
        const int zeta = kontaktId(m, "Zeta");
        QVERIFY(!liste.gaTilId(zeta));
        liste.oppdater(Oppdatering::LesIgjen);
        QCOMPARE(liste.gjeldendeId(), zeta);
    }

    // A query that cannot run leaves the list empty with its text, not a failure.
    // A caption with a four-digit count is read whole in a narrow list pane:
    // its column is widened to it, also when it is not the last one.
    void tittelMedAntallKuttesIkke()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        QVERIFY(m.kjor(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1238) "
                                      "INSERT INTO d_Kontakt (Fornavn, Etternavn, Person, Status, Land) "
                                      "SELECT 'Kari', 'Nordmann' || i, 1, 'Aktiv', 1 FROM n")));
        ToKolonnerVelger liste(m.kontekst());
        liste.resize(240, 400);
        liste.show();
        QVERIFY(QTest::qWaitForWindowExposed(&liste));
        liste.oppdater(Oppdatering::LastPaNytt);

        const QHeaderView *hode = liste.liste()->horizontalHeader();
        const int k = hode->logicalIndex(0);
        const QString tittel = liste.liste()->model()->headerData(k, Qt::Horizontal).toString();
        QCOMPARE(tittel, QStringLiteral("Navn - %1 funnet").arg(liste.antall()));
        QVERIFY(liste.antall() >= 1238);
        const int margin = hode->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, hode);
        QVERIFY2(hode->sectionSize(k) >= hode->fontMetrics().horizontalAdvance(tittel) + 2 * margin,
                 qPrintable(QString::number(hode->sectionSize(k))));
    }

    void feilISporringGirTomListe()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        QVERIFY(m.kjor(QStringLiteral("INSERT INTO s_Utvalg (Id, Skjema, Tekst, SQL) VALUES (9, 'TestVelger', 'Feil', "
                                      "'SELECT Id, Etternavn FROM d_Finnesikke <hvor>')")));
        QVERIFY(m.kjor(QStringLiteral("INSERT INTO d_Gruppe_Utvalg_Rad (GruppeId, UtvalgId, Sorter) VALUES (1, 9, 1)")));
        TestVelger liste(m.kontekst());
        liste.oppdater(Oppdatering::LastPaNytt);
        QCOMPARE(liste.antall(), 0);
        QVERIFY(liste.liste()->viserTomTekst());
        QCOMPARE(liste.gjeldendeId(), 0);
    }
};

QTEST_MAIN(TestVelgerbase)
#include "tst_velgerbase.moc"
