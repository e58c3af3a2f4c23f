// User-defined reports built from their fields: the statement (joins, sort),
// the conditions of their selections, and the access they run with.

#include "support/testdatabase.h"

#include "access/tilgangsregler.h"
#include "reports/egenutvalg.h"
#include "reports/rapportkatalog.h"
#include "reports/rapportkjoring.h"
#include "reports/rapportsql.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {

// Merge fields of the shipped catalogue.
constexpr int Fornavn = 4;
// These ids are used as FlettefeltId when report fields are inserted and as the Id in the
// s_FletteFelt update. Etternavn also doubles as the column name the tests read back from results.
constexpr int Etternavn = 5;
constexpr int TiltakFra = 14;
constexpr int TiltakTil = 15;
constexpr int Tiltak = 19;
// Shipped selections.
constexpr int PeriodeTiltakFra = 1;
// These ids are bound as UtvalgId on report fields. TiltakListe is attached to 22 fields at once
// in alleUtvalgBygges, and TiltakStatus is reused with five different positions in utvalg.
constexpr int TiltakListe = 2;
constexpr int TiltakStatus = 6;

// Inserts fixture rows through prepared statements and collects every failure in feil instead of
// stopping. A test can therefore do all its setup and then check feil once.
class Oppsett
{
public:
    explicit Oppsett(const QSqlDatabase &db) : m_db(db) {}

    // Values bind by position, in the order of verdier. On failure the statement and the driver's
    // error text are appended to feil, one per line, and false is returned. On success feil is
    // left as it was.
    bool kjor(const QString &sql, const QVariantList &verdier = {})
    {
        QSqlQuery q(m_db);
        q.prepare(sql);
        for (int i = 0; i < verdier.size(); ++i)
            q.bindValue(i, verdier.at(i));
        if (!q.exec()) {
            feil += sql + QStringLiteral(": ") + q.lastError().text() + QLatin1Char('\n');
            return false;
        }
        return true;
    }
    // A participant with its own contact.
    void deltaker(int id, const QString &etternavn, const QString &fornavn = QStringLiteral("Ola"), bool slettet = false)
    {
        // Contact and participant share the id, so deltaker(901, ...) creates both d_Kontakt 901
        // and d_Deltaker 901, with KontaktId 901.
        kjor(QStringLiteral("INSERT INTO d_Kontakt (Id, Etternavn, Fornavn, Person) VALUES (?, ?, ?, TRUE)"), {id, etternavn, fornavn});
        kjor(QStringLiteral("INSERT INTO d_Deltaker (Id, KontaktId, Deleted) VALUES (?, ?, ?)"), {id, id, slettet});
    }
    // ordning defaults to 901, which the tests that need it insert into d_Ordning themselves.
    // Passing QVariant() for fra or til leaves that date empty.
    void avtale(int id, int deltaker, const QVariant &fra, const QVariant &til, int ordning = 901, bool slettet = false)
    {
        kjor(QStringLiteral("INSERT INTO d_Avtale (Id, DeltakerId, OrdningId, DatoFra, DatoTil, Deleted) VALUES (?, ?, ?, ?, ?, ?)"),
             {id, deltaker, ordning, fra, til, slettet});
    }
    void rapport(int id)
    {
        // Only the id varies. Every report is named Test and has owner 1, Visning 3 and Excel set.
        kjor(QStringLiteral("INSERT INTO d_Rapport (Id, Navn, Visning, EierId, Excel) VALUES (?, 'Test', 3, 1, TRUE)"), {id});
    }
    // sortering is the sort kind (1 ascending, 2 descending, per sortering), and prioritet goes to
    // SorteringNr. The Utvalg flag is derived from utvalg > 0, so the default 0 means no
    // selection. Passing QVariant() for vis stores a NULL Vis.
    void felt(int rapport, int flettefelt, int nr, int sortering = 0, const QVariant &prioritet = QVariant(),
              int utvalg = 0, const QVariant &vis = true)
    {
        kjor(QStringLiteral("INSERT INTO d_RapportFelt (RapportId, FlettefeltId, Nr, Vis, Sortering, SorteringNr, Utvalg, UtvalgId) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
             {rapport, flettefelt, nr, vis, sortering, prioritet, utvalg > 0, utvalg});
    }

    // Failed statements with their errors, one per line. Empty means every statement since
    // construction succeeded.
    QString feil;

private:
    // Every statement of this helper runs on this connection.
    QSqlDatabase m_db;
};

// Date fixtures are built as offsets from the current day, so the expected selections hold on
// whatever day the test runs.
QDate idag() { return QDate::currentDate(); }
// Dates are bound as ISO yyyy-MM-dd text, the same form for every engine.
QVariant dato(const QDate &d) { return d.toString(Qt::ISODate); }

// A single rule with Modul "-1" and Vis set, plus -1 and 1 as the other constructor arguments.
// bareSynligeDeltakere compares it against a staff member's narrower rules.
TilgangsRegler alle()
{
    TTilgang t;
    t.Modul = QStringLiteral("-1");
    t.Vis = true;
    return TilgangsRegler({t}, -1, 1);
}

// Runs a user-defined report through Rapportkjoring::regnearkrader with an empty user name and
// today's date. The catalogue is static, so it is built once per process. On failure the result is
// empty and feil holds the reason.
std::optional<Rapportrader> kjorRapport(const QSqlDatabase &db, int id, const TilgangsRegler &regler,
                                        const QList<Egenutvalg::Valg> &valg, QString *feil)
{
    static const Rapportkatalog katalog;
    const Rapportkjoring kjoring({db, regler, katalog, QString(), idag()});
    TRapportInfo info;
    info.RappId = id;
    info.Egendefinert = true;
    return kjoring.regnearkrader(info, {}, {}, feil, valg);
}

// Looks up the column index by name and collects that cell of every row as text. QList::value
// returns an empty QVariant for an index outside a row, so an unknown column yields empty strings
// instead of a crash.
QStringList kolonne(const Rapportrader &r, const QString &navn)
{
    QStringList ut;
    const int k = r.kolonne(navn);
    for (const QVariantList &rad : r.rader)
        ut.append(rad.value(k).toString());
    return ut;
}

}

// Each _data slot adds its rows through TestDatabase helpers, so every test runs once per engine
// those helpers list. Each run starts from its own database set up by TILTAK_TEST_DATABASE.
class tst_egenrapport : public QObject
{
    Q_OBJECT

private slots:
    void sortering_data() { TestDatabase::addEngineRows(); }
    void sortering()
    {
        TILTAK_TEST_DATABASE(t);
        Oppsett o(t.db());
        // A: priority NULL, descending; B: priority 1, ascending.
        o.rapport(901);
        // Etternavn gets kind 2 with no priority and Fornavn gets kind 1 with priority 1. The
        // prioritised field therefore leads the ORDER BY, and only kind 2 adds DESC, giving
        // "Fornavn,Etternavn DESC".
        o.felt(901, Etternavn, 1, 2, QVariant());
        o.felt(901, Fornavn, 2, 1, 1);
        QVERIFY2(o.feil.isEmpty(), qPrintable(o.feil));
        // The statement ends with a <WHERE> marker before the ORDER BY. kolonner follows the
        // fields' Nr order, not their sort order.
        std::optional<RapportSql> s = RapportSql::bygg(t.db(), 901);
        QVERIFY(s);
        QVERIFY2(s->sql.endsWith(QStringLiteral("<WHERE> ORDER BY Fornavn,Etternavn DESC")), qPrintable(s->sql));
        QCOMPARE(s->kolonner, (QStringList{QStringLiteral("Etternavn"), QStringLiteral("Fornavn")}));

        // A merge field that may not be sorted on is never sorted on.
        QVERIFY(o.kjor(QStringLiteral("UPDATE s_FletteFelt SET TillattSortering = FALSE WHERE Id = ?"), {Etternavn}));
        // Once TillattSortering is false, Etternavn leaves the ORDER BY while Fornavn keeps its
        // place.
        s = RapportSql::bygg(t.db(), 901);
        QVERIFY2(s->sql.endsWith(QStringLiteral("<WHERE> ORDER BY Fornavn")), qPrintable(s->sql));

        // Without shown fields there is no statement; a field whose Vis is
        // NULL is selected and keeps its raw name as caption.
        o.rapport(902);
        // A field with Vis false is the only field here, so bygg still returns a value but its sql
        // is empty.
        o.felt(902, Etternavn, 1, 0, QVariant(), 0, false);
        QVERIFY(RapportSql::bygg(t.db(), 902)->sql.isEmpty());
        // A NULL Vis counts as shown, unlike an explicit false.
        o.felt(902, Fornavn, 2, 0, QVariant(), 0, QVariant());
        s = RapportSql::bygg(t.db(), 902);
        QCOMPARE(s->kolonner, QStringList{QStringLiteral("Fornavn")});
        QCOMPARE(s->titler, QStringList{QStringLiteral("Fornavn")});
    }

    void radPerAvtale_data() { TestDatabase::addEngineRows(); }
    // Expected rows: one per agreement that is not deleted. That gives Aas twice and Berg twice,
    // Dahl once (its only agreement is deleted), and Slettet not at all (the participant is
    // deleted).
    void radPerAvtale()
    {
        TILTAK_TEST_DATABASE(t);
        Oppsett o(t.db());
        // Scheme 901 matches avtale's default ordning, so every agreement below points to it.
        o.kjor(QStringLiteral("INSERT INTO d_Ordning (Id, Kode, Navn, Aktiv) VALUES (901, 'JK', 'Jobbklubb', TRUE)"));
        o.deltaker(901, QStringLiteral("Aas"));
        o.deltaker(902, QStringLiteral("Berg"));
        o.deltaker(903, QStringLiteral("Dahl"));
        o.deltaker(904, QStringLiteral("Slettet"), QStringLiteral("Ola"), true);
        o.avtale(901, 901, dato(QDate(2020, 1, 1)), QVariant());
        o.avtale(902, 901, dato(QDate(2021, 1, 1)), QVariant());
        o.avtale(903, 902, dato(QDate(2020, 1, 1)), QVariant());
        o.avtale(904, 902, dato(QDate(2021, 1, 1)), QVariant());
        // A deleted agreement is left out; its participant keeps one row.
        o.avtale(905, 903, dato(QDate(2021, 1, 1)), QVariant(), 901, true);
        // This agreement is live, but its participant 904 is deleted, so neither may appear.
        o.avtale(906, 904, dato(QDate(2021, 1, 1)), QVariant());
        // Three background lines of a participant.
        for (int i = 0; i < 3; ++i)
            o.kjor(QStringLiteral("INSERT INTO d_DeltakerBakgrunn (DeltakerId, Beskrivelse) VALUES (901, 'x')"));
        o.rapport(901);
        o.felt(901, Etternavn, 1, 1, 1);
        o.felt(901, Tiltak, 2);
        QVERIFY2(o.feil.isEmpty(), qPrintable(o.feil));
        const auto s = RapportSql::bygg(t.db(), 901);
        // The background table is not joined, so participant 901's three background lines do not
        // triple its rows.
        QVERIFY(!s->sql.contains(QStringLiteral("d_DeltakerBakgrunn")));
        QString feil;
        const auto r = kjorRapport(t.db(), 901, alle(), {}, &feil);
        QVERIFY2(r, qPrintable(feil));
        QStringList navn = kolonne(*r, QStringLiteral("Etternavn"));
        // Rows with an empty surname are dropped before filtering.
        navn.removeAll(QString());
        QStringList ventet {QStringLiteral("Aas"), QStringLiteral("Aas"), QStringLiteral("Berg"), QStringLiteral("Berg"),
                            QStringLiteral("Dahl")};
        // Keeps only this fixture's names, so other participants in the test database are ignored.
        // Slettet is kept so that its presence would break the comparison. Order is checked too,
        // since the surname sorts ascending.
        QStringList funnet;
        for (const QString &n : navn)
            if (ventet.contains(n) || n == QLatin1String("Slettet"))
                funnet.append(n);
        QCOMPARE(funnet, ventet);
        // Two fields give exactly two captions, even though rows repeat per agreement.
        QCOMPARE(r->titler.size(), 2);
    }

    void utvalg_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<int>("utvalgId");
        QTest::addColumn<int>("flettefelt");
        QTest::addColumn<int>("posisjon");
        QTest::addColumn<QStringList>("ventet");
        const QList<std::tuple<const char *, int, int, int, QStringList>> tilfeller = {
            {"periode på TiltakDatoFra", PeriodeTiltakFra, TiltakFra, 0, {"B", "C"}},
            {"status Planlagt", TiltakStatus, TiltakTil, 1, {"C"}},
            {"status I gang", TiltakStatus, TiltakTil, 2, {"B", "E"}},
            {"status Avsluttet", TiltakStatus, TiltakTil, 3, {"A"}},
            {"status Ikke startet", TiltakStatus, TiltakTil, 4, {"C", "D"}},
            {"status Alle", TiltakStatus, TiltakTil, 0, {"A", "B", "C", "D", "E"}},
        };
        // One row per engine and case, named through TestDatabase::rowName so that engines stay
        // apart in the output.
        for (DbEngine e : TestDatabase::engines())
            for (const auto &[navn, utvalg, felt, pos, ventet] : tilfeller)
                QTest::newRow(TestDatabase::rowName(QString::fromUtf8(navn), e)) << e << utvalg << felt << pos << ventet;
    }
    void utvalg()
    {
        TILTAK_TEST_DATABASE(t);
        QFETCH(int, utvalgId);
        QFETCH(int, flettefelt);
        QFETCH(int, posisjon);
        QFETCH(QStringList, ventet);
        Oppsett o(t.db());
        o.kjor(QStringLiteral("INSERT INTO d_Ordning (Id, Kode, Navn, Aktiv) VALUES (901, 'JK', 'Jobbklubb', TRUE)"));
        // The prefix separates the fixtures (ZqA to ZqE, ids 901 to 905) from other participants
        // already in the database.
        const QString prefiks = QStringLiteral("Zq");
        for (const char *n : {"A", "B", "C", "D", "E"})
            o.deltaker(901 + (n[0] - 'A'), prefiks + QLatin1String(n));
        // A ended yesterday, B ends today, C starts tomorrow, D has no start,
        // E runs with no end.
        o.avtale(901, 901, dato(idag().addYears(-1)), dato(idag().addDays(-1)));
        o.avtale(902, 902, dato(idag().addDays(-10)), dato(idag()));
        o.avtale(903, 903, dato(idag().addDays(1)), dato(idag().addDays(30)));
        o.avtale(904, 904, QVariant(), QVariant());
        o.avtale(905, 905, dato(idag().addYears(-2)), QVariant());
        o.rapport(901);
        o.felt(901, Etternavn, 1, 1, 1);
        // The second field carries the selection under test and no sort, so rows stay in surname
        // order.
        o.felt(901, flettefelt, 2, 0, QVariant(), utvalgId);
        QVERIFY2(o.feil.isEmpty(), qPrintable(o.feil));

        // Only one field has Utvalg set, so exactly one definition is read.
        const auto defs = Egenutvalg::les(t.db(), 901);
        QVERIFY(defs && defs->size() == 1);
        Egenutvalg::Valg v;
        // posisjon picks the entry of a list selection. The period bounds are set as well and
        // matter only for the period selection.
        v.posisjon = posisjon;
        // The period: started from twenty days ago, ended by a month ahead.
        v.fra = idag().addDays(-20);
        v.til = idag().addDays(30);
        QString feil;
        const auto r = kjorRapport(t.db(), 901, alle(), {v}, &feil);
        QVERIFY2(r, qPrintable(feil));
        QStringList navn;
        // Results are sorted by surname, so the stripped letters come back in alphabetical order,
        // like ventet.
        for (const QString &n : kolonne(*r, QStringLiteral("Etternavn")))
            if (n.startsWith(prefiks))
                navn.append(n.mid(prefiks.size()));
        QCOMPARE(navn, ventet);
    }

    void verdierBindes_data() { TestDatabase::addEngineRows(); }
    // The two surnames differ only after "100". Expecting exactly one row shows that the typed
    // text is compared as a whole value, not as a pattern in which % could also match "O'Neil
    // 1000".
    void verdierBindes()
    {
        TILTAK_TEST_DATABASE(t);
        Oppsett o(t.db());
        o.deltaker(901, QStringLiteral("O'Neil 100%"));
        o.deltaker(902, QStringLiteral("O'Neil 1000"));
        o.deltaker(903, QStringLiteral("Aktiv"));
        o.kjor(QStringLiteral("UPDATE d_Deltaker SET Aktiv = FALSE WHERE Id IN (901, 902)"));
        o.kjor(QStringLiteral("UPDATE d_Deltaker SET Aktiv = TRUE WHERE Id = 903"));
        // A drop-down of values on the surname, and a check box on Aktiv.
        o.kjor(QStringLiteral("INSERT INTO s_FlettefeltUtvalgDef (Id, Tittel, Type) VALUES (901, 'Navn', 5), (902, 'Aktiv', 4)"));
        // A merge field added for this test only, pointing at d_Deltaker.Aktiv, so that a check
        // box can filter on it.
        o.kjor(QStringLiteral("INSERT INTO s_FletteFelt (Id, FletteNavn, FletteTittel, Felt) VALUES (901, 'DeltakerAktiv', 'Aktiv', 'd_Deltaker.Aktiv')"));
        // Selection 901 ties the surname merge field to definition 901, and selection 902 ties
        // merge field 901 to definition 902. The report fields below refer to these selection ids.
        o.kjor(QStringLiteral("INSERT INTO s_FlettefeltUtvalg (Id, FletteFeltId, UtvalgDefId, Navn, Kilde) VALUES "
                              "(901, ?, 901, 'Etternavn', 'x'), (902, 901, 902, 'Aktiv', NULL)"), {Etternavn});
        o.rapport(901);
        // Field order decides how the choices passed to kjorRapport line up: the name first, then
        // Aktiv.
        o.felt(901, Etternavn, 1, 0, QVariant(), 901);
        o.felt(901, 901, 2, 0, QVariant(), 902);
        QVERIFY2(o.feil.isEmpty(), qPrintable(o.feil));
        Egenutvalg::Valg navn;
        navn.tekst = QStringLiteral("O'Neil 100%");
        Egenutvalg::Valg aktiv;
        // With the box unticked, the single row is explained by the name choice.
        aktiv.avkrysset = false;
        QString feil;
        auto r = kjorRapport(t.db(), 901, alle(), {navn, aktiv}, &feil);
        QVERIFY2(r, qPrintable(feil));
        QCOMPARE(kolonne(*r, QStringLiteral("Etternavn")), QStringList{QStringLiteral("O'Neil 100%")});
        // Ticked: only active participants (a bound boolean on both engines).
        navn.tekst.clear();
        aktiv.avkrysset = true;
        r = kjorRapport(t.db(), 901, alle(), {navn, aktiv}, &feil);
        QVERIFY2(r, qPrintable(feil));
        // Both O'Neil participants were set inactive, and 903 active.
        QVERIFY(!kolonne(*r, QStringLiteral("Etternavn")).contains(QStringLiteral("O'Neil 100%")));
        QVERIFY(kolonne(*r, QStringLiteral("Etternavn")).contains(QStringLiteral("Aktiv")));
    }

    void alleUtvalgBygges_data() { TestDatabase::addEngineRows(); }
    void alleUtvalgBygges()
    {
        TILTAK_TEST_DATABASE(t);
        Oppsett o(t.db());
        o.rapport(901);
        // Nr runs 1 to 22, and every field points to the same shipped selection.
        for (int i = 0; i < 22; ++i)
            o.felt(901, Tiltak, i + 1, 0, QVariant(), TiltakListe);
        QVERIFY2(o.feil.isEmpty(), qPrintable(o.feil));
        const auto defs = Egenutvalg::les(t.db(), 901);
        QVERIFY(defs);
        QCOMPARE(defs->size(), 22);
        // The last definition must still be complete, with its key and its list rows readable.
        QCOMPARE(defs->last().nokkel, QStringLiteral("d_Ordning.Id"));
        QVERIFY(Egenutvalg::rader(t.db(), defs->last()));
    }

    void bareSynligeDeltakere_data() { TestDatabase::addEngineRows(); }
    void bareSynligeDeltakere()
    {
        TILTAK_TEST_DATABASE(t);
        Oppsett o(t.db());
        o.deltaker(901, QStringLiteral("Egen"));
        o.deltaker(902, QStringLiteral("Annen"));
        // Staff member 950 is responsible for 901 only.
        o.deltaker(950, QStringLiteral("Veileder"));
        // This link is the only thing that separates 901 from 902 for the staff member.
        o.kjor(QStringLiteral("INSERT INTO d_Deltaker_Ansvarlig (DeltakerId, AnsvarligId) VALUES (901, 950)"));
        o.rapport(901);
        o.felt(901, Etternavn, 1, 1, 1);
        QVERIFY2(o.feil.isEmpty(), qPrintable(o.feil));
        // The rule's values are used exactly as they stand. Combined with 950 as the last
        // constructor argument, the same id used as AnsvarligId above, the report shows only Egen.
        TTilgang egne;
        egne.Modul = QStringLiteral("VDT");
        egne.Avdeling = -1;
        egne.Eier = -2;
        egne.Vis = true;
        const TilgangsRegler veileder({egne}, 0, 950);
        QString feil;
        const auto r = kjorRapport(t.db(), 901, veileder, {}, &feil);
        QVERIFY2(r, qPrintable(feil));
        // Neither Annen nor the staff member's own participant row is visible under these rules.
        QCOMPARE(kolonne(*r, QStringLiteral("Etternavn")), QStringList{QStringLiteral("Egen")});
        // Under the broad rules the same report includes Annen, so the narrowing comes from the
        // rules, not from the data.
        const auto a = kjorRapport(t.db(), 901, alle(), {}, &feil);
        QVERIFY(kolonne(*a, QStringLiteral("Etternavn")).contains(QStringLiteral("Annen")));
    }
};

QTEST_MAIN(tst_egenrapport)
#include "tst_egenrapport.moc"
