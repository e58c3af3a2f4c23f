/*
 * Runs the SQL that the contact screens use against a fresh test database and compares the rows it
 * returns. Fixture rows come from KontaktRader or from plain INSERTs. Each builder's SQL and
 * parameters then go through the helpers below, and the result is checked as ordered text. kjor
 * runs statements with positional values, rader turns a query's rows into "a|b|c" strings, and
 * liste first puts a screen's condition into the "<hvor>" marker. Every slot opens its own
 * database through TILTAK_TEST_DATABASE, so no rows carry over between slots. Expected orders
 * follow Norwegian collation.
 */
#include "contacts/fixtur/kontaktrader.h"
#include "support/testdatabase.h"

#include "contacts/gruppemedlemskap.h"
#include "contacts/kontaktgruppeliste.h"
#include "contacts/kontaktrelasjoner.h"
#include "contacts/kontaktvalg.h"
#include "contacts/kontaktvelgerfilter.h"

#include "access/tilgangsregler.h"
#include "foundation/filtertekst.h"
#include "foundation/sqlbetingelse.h"
#include "foundation/sqlvalue.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

// The queries the contact screens read their lists and pages with, run as
// the screens run them.
namespace {

// Binds the values to the "?" placeholders in list order and reports only whether exec succeeded.
// Callers wrap the call in QVERIFY.
bool kjor(const QSqlDatabase &db, const QString &sql, const QVariantList &verdier)
{
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant &v : verdier)
        q.addBindValue(v);
    return q.exec();
}

// The rows as "a|b|c" over the columns given; a failing query fails the test.
QStringList rader(const QSqlDatabase &db, const QString &sql, const QVariantMap &verdier, const QStringList &kolonner)
{
    QSqlQuery q(db);
    if (!q.prepare(sql)) {
        // qFail records the failure at this helper's file and line but does not leave the calling
        // slot. The caller then goes on with an empty list.
        QTest::qFail(qPrintable(q.lastError().text()), __FILE__, __LINE__);
        return {};
    }
    // Values are bound by name, so each key has to match a placeholder that the SQL text really
    // contains.
    for (auto it = verdier.cbegin(); it != verdier.cend(); ++it)
        q.bindValue(it.key(), it.value());
    if (!q.exec()) {
        QTest::qFail(qPrintable(q.lastError().text()), __FILE__, __LINE__);
        return {};
    }
    QStringList r;
    while (q.next()) {
        QStringList celler;
        // Cells follow the order of kolonne and are read by column name, not by position.
        for (const QString &k : kolonner)
            celler << SqlValue::toText(q.value(k));
        r << celler.join(QLatin1Char('|'));
    }
    return r;
}

// Keeps the list order and drops the ids, so a test can compare the order by text alone.
QStringList tekster(const QList<Kontaktvalg::Valg> &valg)
{
    QStringList t;
    for (const Kontaktvalg::Valg &v : valg)
        t << v.tekst;
    return t;
}

// A rule on every module for every department and owner.
TilgangsRegler alleSynlige()
{
    TTilgang alt;
    alt.Modul = TilgangsRegler::alleModuler();
    alt.Vis = true;
    return TilgangsRegler({alt}, -1, 1);
}

// A list query with "<hvor>", run with the condition its screen adds.
QStringList liste(const QSqlDatabase &db, const QString &grunnSql, const SqlBetingelse &b, const QStringList &kolonner)
{
    // ErstattHvor swaps the marker in grunnSql for b.hvor(). The placeholders that b created must
    // therefore survive the swap, because rader binds b.verdier() to them by name.
    return rader(db, Filtertekst::ErstattHvor(grunnSql, b.hvor()), b.verdier(), kolonner);
}

}

// Each private slot is one test case. Its "_data" companion supplies the rows it runs over.
class TestKontaktsporringer : public QObject
{
    Q_OBJECT

private slots:
    // The form's drop-downs: countries and live groups by name, each with
    // its own Id.
    void valg_data() { TestDatabase::addEngineRows(); }
    void valg()
    {
        TILTAK_TEST_DATABASE(t);
        const QSqlDatabase db = t.db();
        KontaktRader r(db);
        // Zz-land goes in before Aa-land, so the later order check cannot pass on insertion order.
        // It has to come from the sort.
        QVERIFY(kjor(db, QStringLiteral("INSERT INTO s_Land (Land) VALUES (?)"), {QStringLiteral("Zz-land")}));
        QVERIFY(kjor(db, QStringLiteral("INSERT INTO s_Land (Land) VALUES (?)"), {QStringLiteral("Aa-land")}));
        const QList<Kontaktvalg::Valg> land = Kontaktvalg::land(db);
        const QStringList landnavn = tekster(land);
        QVERIFY(landnavn.indexOf(QStringLiteral("Aa-land")) >= 0);
        // Norwegian order: "Aa" sorts as "Å", after "Z".
        QVERIFY(landnavn.indexOf(QStringLiteral("Aa-land")) > landnavn.indexOf(QStringLiteral("Zz-land")));
        const int zz = landnavn.indexOf(QStringLiteral("Zz-land"));
        // Looks up Zz-land's row Id directly, which proves that each entry keeps the Id of its own
        // row. If no row were found, value(0).toInt() would give 0 and the compare would fail.
        QCOMPARE(land.at(zz).id, r.kolonne(QStringLiteral("SELECT Id FROM s_Land WHERE Land = :l"),
                                           {{QStringLiteral(":l"), QStringLiteral("Zz-land")}})
                                     .value(0)
                                     .toInt());

        const int venner = r.gruppe(QStringLiteral("Venner"));
        // Borte is created with the second argument true. Its absence from the expected list shows
        // that such a group is left out.
        r.gruppe(QStringLiteral("Borte"), true);
        r.gruppe(QStringLiteral("Arbeid"));
        // A group inserted with Deleted NULL still counts as live and is listed.
        QVERIFY(kjor(db, QStringLiteral("INSERT INTO d_Grupper (Tekst, Deleted) VALUES (?, NULL)"), {QStringLiteral("Uten merke")}));
        const QList<Kontaktvalg::Valg> grupper = Kontaktvalg::grupper(db);
        // The groups are sorted by name: Arbeid, Uten merke, Venner.
        QCOMPARE(tekster(grupper), QStringList({"Arbeid", "Uten merke", "Venner"}));
        // Venner sorts last, so the last entry must carry the Id that gruppe returned for it.
        QCOMPARE(grupper.last().id, venner);
    }

    // "Relasjoner": the contact's own live relations in the order added.
    void relasjoner_data() { TestDatabase::addEngineRows(); }
    void relasjoner()
    {
        TILTAK_TEST_DATABASE(t);
        const QSqlDatabase db = t.db();
        KontaktRader r(db);
        const int kari = r.person(QStringLiteral("Kari"), QStringLiteral("Aas"));
        const int ola = r.person(QStringLiteral("Ola"), QStringLiteral("Berg"));
        // The values bind in column order: KontaktTilId, Navn, Rolle, Deleted.
        const QString rel = QStringLiteral("INSERT INTO d_KontaktRelasjon (KontaktTilId, Navn, Rolle, Deleted) VALUES (?, ?, ?, ?)");
        QVERIFY(kjor(db, rel, {kari, QStringLiteral("Per"), QStringLiteral("Bror"), SqlValue::logical(false)}));
        // Per is live. Borte is in the recycle bin. Annen belongs to Ola, not Kari.
        QVERIFY(kjor(db, rel, {kari, QStringLiteral("Borte"), QStringLiteral("Søster"), SqlValue::logical(true)}));
        QVERIFY(kjor(db, rel, {ola, QStringLiteral("Annen"), QStringLiteral("Far"), SqlValue::logical(false)}));
        // Anne's Deleted is a typed null bool, which counts as not deleted.
        QVERIFY(kjor(db, rel, {kari, QStringLiteral("Anne"), QStringLiteral("Mor"), QVariant(QMetaType::fromType<bool>())}));
        // Only Per and Anne are left, in the order they were added.
        QCOMPARE(rader(db, Kontaktrelasjoner::sql(), Kontaktrelasjoner::parametre(kari), {"Navn", "Rolle"}),
                 QStringList({"Per|Bror", "Anne|Mor"}));
        // Id 0 matches no contact. The query still runs and gives no rows.
        QCOMPARE(rader(db, Kontaktrelasjoner::sql(), Kontaktrelasjoner::parametre(0), {"Navn"}), QStringList());
    }

    // Memberships from both sides: a membership in the recycle bin shows on
    // neither; the group's page leaves out deleted contacts, the contact's
    // page deleted groups. Names as lists show them, trimmed.
    void medlemskap_data() { TestDatabase::addEngineRows(); }
    void medlemskap()
    {
        TILTAK_TEST_DATABASE(t);
        const QSqlDatabase db = t.db();
        KontaktRader r(db);
        const int kari = r.person(QStringLiteral("Kari"), QStringLiteral("Aas"));
        // The blanks around the firm's name must be gone from the listed name.
        const int firma = r.firma(QStringLiteral(" Vekra AS "));
        // A person without a first name shows as the last name alone, without a comma.
        const int ingenFornavn = r.person(QString(), QStringLiteral("Berg"));
        KontaktRader::Kontakt borte;
        borte.fornavn = QStringLiteral("Borte");
        borte.etternavn = QStringLiteral("Borte");
        borte.slettet = true;
        // This contact is in the recycle bin. Its membership of Venner is made below but must not
        // show on the group's page.
        const int slettetKontakt = r.kontakt(borte);

        // The group name also has blanks, and the contact's page must show it trimmed.
        const int venner = r.gruppe(QStringLiteral(" Venner "));
        const int arbeid = r.gruppe(QStringLiteral("Arbeid"));
        const int nedlagt = r.gruppe(QStringLiteral("Nedlagt"), true);
        for (int k : {kari, firma, ingenFornavn, slettetKontakt})
            QVERIFY(r.medlem(venner, k) > 0);
        // Adds a second membership of Kari in Venner, this one in the recycle bin. It must not add
        // a second "Aas, Kari" row.
        QVERIFY(r.medlem(venner, kari, true) > 0);
        QVERIFY(r.medlem(arbeid, kari) > 0);
        // Nedlagt is a deleted group, so the contact's page must leave it out even though the
        // membership itself is live.
        QVERIFY(r.medlem(nedlagt, kari) > 0);

        QCOMPARE(rader(db, Gruppemedlemskap::medlemmerSql(alleSynlige()), Gruppemedlemskap::medlemmerParametre(venner), {"Kontakt"}),
                 QStringList({"Berg", "Vekra AS", "Aas, Kari"})); // "Aas" sorts as "Ås"
        // The groups appear by name, trimmed: Arbeid, then Venner.
        QCOMPARE(rader(db, Gruppemedlemskap::grupperSql(), Gruppemedlemskap::grupperParametre(kari), {"Gruppe"}),
                 QStringList({"Arbeid", "Venner"}));
    }

    // The group list counts the members that count; a group in the recycle
    // bin is not listed, one without members shows 0.
    void gruppeliste_data() { TestDatabase::addEngineRows(); }
    void gruppeliste()
    {
        TILTAK_TEST_DATABASE(t);
        const QSqlDatabase db = t.db();
        KontaktRader r(db);
        const int kari = r.person(QStringLiteral("Kari"), QStringLiteral("Aas"));
        const int ola = r.person(QStringLiteral("Ola"), QStringLiteral("Berg"));
        KontaktRader::Kontakt borte;
        borte.etternavn = QStringLiteral("Borte");
        borte.slettet = true;
        const int slettet = r.kontakt(borte);
        const int venner = r.gruppe(QStringLiteral("Venner"));
        r.gruppe(QStringLiteral("Tom"));
        const int nedlagt = r.gruppe(QStringLiteral("Nedlagt"), true);
        r.medlem(venner, kari);
        // Venner ends up with four membership rows: two live ones for Kari, one in the recycle bin
        // for Ola, and one for a deleted contact. The expected count is 2.
        r.medlem(venner, kari);
        r.medlem(venner, ola, true);
        r.medlem(venner, slettet);
        // Nedlagt has a live member but sits in the recycle bin, so it must not appear in the list
        // at all.
        r.medlem(nedlagt, ola);
        SqlBetingelse b;
        // leggTil adds the group list's own condition, the same one the screen adds.
        Kontaktgruppeliste::leggTil(b);
        // Tom has no members and shows 0 instead of dropping out. The rows are ordered by Tekst.
        QCOMPARE(liste(db, Kontaktgruppeliste::grunnSql(alleSynlige()), b, {"Tekst", "Antall"}), QStringList({"Tom|0", "Venner|2"}));
    }

    // A user who sees only own contacts sees only those members of a
    // group, and the group list counts only them.
    void medlemmerEtterTilgang_data() { TestDatabase::addEngineRows(); }
    void medlemmerEtterTilgang()
    {
        TILTAK_TEST_DATABASE(t);
        const QSqlDatabase db = t.db();
        KontaktRader r(db);
        const int egen = r.person(QStringLiteral("Siri"), QStringLiteral("Saks"));
        const int annen = r.person(QStringLiteral("Odd"), QStringLiteral("Other"));
        // Creates a contact with last name "Medlem" and the given owner. An empty QVariant leaves
        // the owner null.
        const auto eid = [&](const char *fornavn, const QVariant &eier) {
            KontaktRader::Kontakt k;
            k.fornavn = QString::fromUtf8(fornavn);
            k.etternavn = QStringLiteral("Medlem");
            k.eierId = eier;
            return r.kontakt(k);
        };
        const int venner = r.gruppe(QStringLiteral("Venner"));
        QVERIFY(r.medlem(venner, eid("Eva", egen)) > 0);
        QVERIFY(r.medlem(venner, eid("Alf", annen)) > 0);
        QVERIFY(r.medlem(venner, eid("Uten", QVariant())) > 0);

        TTilgang egne;
        egne.Modul = QStringLiteral("VKO");
        egne.Eier = -2;
        egne.Vis = true;
        // With egen as the user's contact, only Eva (owned by egen) is expected. Alf has another
        // owner and Uten has none.
        const TilgangsRegler regler({egne}, 3, egen);
        QCOMPARE(rader(db, Gruppemedlemskap::medlemmerSql(regler), Gruppemedlemskap::medlemmerParametre(venner), {"Kontakt"}),
                 QStringList({"Medlem, Eva"}));
        SqlBetingelse b;
        Kontaktgruppeliste::leggTil(b);
        // The same condition b is used under two rule sets. The count follows only the rules given
        // to grunnSql: 1 under the restricted rules, 3 when everything is visible.
        QCOMPARE(liste(db, Kontaktgruppeliste::grunnSql(regler), b, {"Tekst", "Antall"}), QStringList({"Venner|1"}));
        QCOMPARE(liste(db, Kontaktgruppeliste::grunnSql(alleSynlige()), b, {"Tekst", "Antall"}), QStringList({"Venner|3"}));
    }

    // The contact list before a saved selection: a person as "Etternavn,
    // Fornavn", an organisation by its name alone.
    void kontaktliste_data() { TestDatabase::addEngineRows(); }
    void kontaktliste()
    {
        TILTAK_TEST_DATABASE(t);
        const QSqlDatabase db = t.db();
        KontaktRader r(db);
        // The blanks around both names must be trimmed in the "Etternavn, Fornavn" form.
        const int kari = r.person(QStringLiteral(" Kari "), QStringLiteral(" Aas "));
        const int firma = r.firma(QStringLiteral("Vekra AS"));
        SqlBetingelse b;
        // nyParameter binds each Id and returns its placeholder text. Restricting the list to the
        // two ids keeps out any contacts the new database starts with.
        b.leggTil(QStringLiteral("(Id = ") + b.nyParameter(kari) + QStringLiteral(" OR Id = ") + b.nyParameter(firma)
                  + QLatin1Char(')'));
        // "Aas" sorts as "Ås", after "Vekra".
        QCOMPARE(liste(db, KontaktvelgerFilter::grunnSql(), b, {"Id", "Navn"}),
                 QStringList({QString::number(firma) + QStringLiteral("|Vekra AS"), QString::number(kari) + QStringLiteral("|Aas, Kari")}));
    }
};

// QTEST_MAIN supplies main() and runs every slot. The moc include is needed because the Q_OBJECT
// class lives in this .cpp.
QTEST_MAIN(TestKontaktsporringer)
#include "tst_kontaktsporringer.moc"
