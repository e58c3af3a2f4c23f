#include "avtaledata.h"

#include "support/testdatabase.h"

#include "participants/deltakerfilter.h"
#include "participants/deltakerliste.h"

#include "foundation/filtertekst.h"
#include "foundation/sqlbetingelse.h"

#include "foundation/sqlvalue.h"

#include <QSqlQuery>
#include <QtTest>

using namespace Avtaledata;

namespace {

const QDate Idag(2024, 5, 15);

// The participants around which the pages are tried; ids by role.
struct Bestand
{
    int kari = 0, ola = 0, per = 0, lise = 0, aase = 0, ansatt = 0;
    int ordning = 0, saksbehandler = 0;
};

Bestand lagBestand(const QSqlDatabase &db)
{
    Bestand b;
    b.ordning = ordning(db, QStringLiteral("AB"), QStringLiteral("Arbeid"));
    b.saksbehandler = kontakt(db, QStringLiteral("Sara"), QStringLiteral("Saksbehandler"));
    b.ansatt = deltaker(db, QStringLiteral("Anne"), QStringLiteral("Ansatt"));
    avtale(db, b.ansatt, QDate(2010, 1, 1), QDate(), {{"OrdningId", b.ordning}});
    // Kari: two running agreements in the scheme, one department 4.
    b.kari = deltaker(db, QStringLiteral("Kari"), QStringLiteral("Hansen"), true, QStringLiteral("A17"));
    avtale(db, b.kari, QDate(2024, 1, 1), QDate(), {{"OrdningId", b.ordning}, {"AvdelingId", 4}, {"Kontakt1Id", b.ansatt}});
    avtale(db, b.kari, QDate(2024, 2, 1), Idag, {{"OrdningId", b.ordning}, {"SaksbehandlerAetatId", b.saksbehandler}});
    // Ola: ended yesterday, no scheme.
    b.ola = deltaker(db, QStringLiteral("Ola"), QStringLiteral("Øvrebø"));
    avtale(db, b.ola, QDate(2023, 1, 1), Idag.addDays(-1), {{"Kontakt2Id", b.ansatt}});
    // Per: planned, in the scheme.
    b.per = deltaker(db, QStringLiteral("Per"), QStringLiteral("Planlagt"));
    avtale(db, b.per, Idag.addDays(10), QDate(), {{"OrdningId", b.ordning}});
    // Lise: on the waiting list.
    b.lise = deltaker(db, QStringLiteral("Lise"), QStringLiteral("Venter"));
    avtale(db, b.lise, QDate(), QDate(), {{"OrdningId", b.ordning}});
    // Åse: running, Aktiv NULL, her agreement in another department.
    b.aase = deltaker(db, QStringLiteral("Åse"), QStringLiteral("Nullsen"), QVariant());
    avtale(db, b.aase, QDate(2020, 1, 1), QDate(), {{"AvdelingId", 5}});
    // A deleted participant and a deleted agreement never show.
    const int borte = deltaker(db, QStringLiteral("Borte"), QStringLiteral("Borte"));
    avtale(db, borte, QDate(2020, 1, 1), QDate());
    kjor(db, QStringLiteral("UPDATE d_Deltaker SET Deleted = :s WHERE Id = :id"), {{":s", SqlValue::logical(true)}, {":id", borte}});
    const int slettetAvtale = avtale(db, b.per, QDate(2020, 1, 1), QDate());
    kjor(db, QStringLiteral("UPDATE d_Avtale SET Deleted = :s WHERE Id = :id"), {{":s", SqlValue::logical(true)}, {":id", slettetAvtale}});
    kjor(db, QStringLiteral("INSERT INTO d_Deltaker_Ansvarlig (DeltakerId, AnsvarligId) VALUES (:d, :a)"), {{":d", b.lise}, {":a", b.ansatt}});
    return b;
}

QList<int> alle(const QSqlDatabase &db)
{
    QList<int> ider;
    QSqlQuery q(db);
    // Participant 1 is the administrator's staff row of every new database.
    q.exec(QStringLiteral("SELECT Id FROM d_Deltaker WHERE Id > 1"));
    while (q.next())
        ider << q.value(0).toInt();
    return ider;
}

// The list's rows (participant ids in list order), as the list runs its statement.
QList<int> liste(const QSqlDatabase &db, const Deltakerutvalg &u, const QList<int> &synlige, int brukerAnsattId = 0)
{
    SqlBetingelse b;
    Deltakerfilter::bygg(b, u, synlige, brukerAnsattId, Idag);
    QSqlQuery q(db);
    const QString sql = Filtertekst::ErstattHvor(Deltakerliste::grunnSql(), b.hvor());
    if (!q.prepare(sql))
        return {-1};
    b.bind(q);
    if (!q.exec()) {
        qWarning() << q.lastError().text() << sql;
        return {-1};
    }
    QList<int> ider;
    while (q.next())
        ider << q.value(0).toInt();
    std::sort(ider.begin(), ider.end());
    return ider;
}

}

// The participant list's condition per page, on the database.
class tst_deltakerfilter : public QObject
{
    Q_OBJECT

private slots:
    void sider_data() { TestDatabase::addEngineRows(); }
    void sider();
    void kunAktive_data() { TestDatabase::addEngineRows(); }
    void kunAktive();
    void tilgang_data() { TestDatabase::addEngineRows(); }
    void tilgang();
    void kunSlettedeAvtaler_data() { TestDatabase::addEngineRows(); }
    void kunSlettedeAvtaler();
    void lagredeUtvalg();
};

void tst_deltakerfilter::sider()
{
    TILTAK_TEST_DATABASE(t);
    const QSqlDatabase db = t.db();
    const Bestand b = lagBestand(db);
    const QList<int> synlige = alle(db);
    const auto side = [](const QString &navn) {
        Deltakerutvalg u;
        u.side = navn;
        u.kunAktive = false;
        return u;
    };
    using L = QList<int>;
    Deltakerutvalg u = side(Deltakerutvalg::Navn);
    // Kari has two matching agreements and is listed once.
    QCOMPARE(liste(db, u, synlige), (L {b.ansatt, b.kari, b.ola, b.per, b.lise, b.aase}));
    u.sokeTekst = QStringLiteral("øVRE");
    QCOMPARE(liste(db, u, synlige), (L {b.ola}));
    u.sokeTekst = QStringLiteral("a17");
    QCOMPARE(liste(db, u, synlige), (L {b.kari}));
    u.sokeTekst = QStringLiteral("%");
    QCOMPARE(liste(db, u, synlige), L {});

    u = side(Deltakerutvalg::Mine);
    QCOMPARE(liste(db, u, synlige, b.ansatt), (L {b.lise}));

    u = side(Deltakerutvalg::PrSaksbeh);
    QCOMPARE(liste(db, u, synlige).size(), 6);
    u.saksbehandler = b.saksbehandler;
    QCOMPARE(liste(db, u, synlige), (L {b.kari}));

    u = side(Deltakerutvalg::Ansvarlig);
    u.ansvarlig = b.ansatt;
    QCOMPARE(liste(db, u, synlige), (L {b.kari}));
    u = side(Deltakerutvalg::Arbeidsleder);
    u.arbeidsleder = b.ansatt;
    QCOMPARE(liste(db, u, synlige), (L {b.ola}));

    u = side(Deltakerutvalg::Status);
    u.status = Deltakerutvalg::Planlagt;
    QCOMPARE(liste(db, u, synlige), (L {b.per}));
    u.status = Deltakerutvalg::IGang;
    QCOMPARE(liste(db, u, synlige), (L {b.ansatt, b.kari, b.aase}));
    u.status = Deltakerutvalg::Avsluttet;
    QCOMPARE(liste(db, u, synlige), (L {b.ola}));
    u.status = Deltakerutvalg::PaVenteliste;
    QCOMPARE(liste(db, u, synlige), (L {b.lise}));

    u = side(Deltakerutvalg::Ordning);
    u.ordning = b.ordning;
    QCOMPARE(liste(db, u, synlige), (L {b.ansatt, b.kari, b.per, b.lise}));
    u.ordning = 0; // "<Ikke satt>": agreements without a scheme
    QCOMPARE(liste(db, u, synlige), (L {b.ola, b.aase}));

    u = side(Deltakerutvalg::Avdeling);
    u.avdeling = 4;
    QCOMPARE(liste(db, u, synlige), (L {b.kari}));
    u.avdeling = -1; // "Alle avdelinger"
    QCOMPARE(liste(db, u, synlige).size(), 6);
    u.avdeling = -2; // "Egne avdelinger": the access list decides
    QCOMPARE(liste(db, u, synlige).size(), 6);

    u = side(Deltakerutvalg::Venteliste);
    QCOMPARE(liste(db, u, synlige), (L {b.lise}));
    u.ventelisteOrdning = b.ordning + 100;
    QCOMPARE(liste(db, u, synlige), L {});
}

void tst_deltakerfilter::kunAktive()
{
    TILTAK_TEST_DATABASE(t);
    const QSqlDatabase db = t.db();
    const Bestand b = lagBestand(db);
    kjor(db, QStringLiteral("UPDATE d_Deltaker SET Aktiv = :f WHERE Id = :id"), {{":f", SqlValue::logical(false)}, {":id", b.ansatt}});
    Deltakerutvalg u;
    // Ended yesterday out, ends today in, NULL Aktiv in, inactive participant out.
    QCOMPARE(liste(db, u, alle(db)), (QList<int> {b.kari, b.aase}));
    // The waiting list keeps its rows: only the participant's flag applies there.
    u.side = Deltakerutvalg::Venteliste;
    QCOMPARE(liste(db, u, alle(db)), (QList<int> {b.lise}));
}

void tst_deltakerfilter::tilgang()
{
    TILTAK_TEST_DATABASE(t);
    const QSqlDatabase db = t.db();
    const Bestand b = lagBestand(db);
    Deltakerutvalg u;
    u.kunAktive = false;
    QCOMPARE(liste(db, u, {b.kari, b.ola}), (QList<int> {b.kari, b.ola}));
    QCOMPARE(liste(db, u, {}), QList<int> {});
}

// A participant whose agreements are all deleted stays in "Søk blant alle"
// (without "vis kun aktive"), as the access rule keeps them visible; the
// pages that pick by an agreement do not list them.
void tst_deltakerfilter::kunSlettedeAvtaler()
{
    TILTAK_TEST_DATABASE(t);
    const QSqlDatabase db = t.db();
    const Bestand b = lagBestand(db);
    const int uten = deltaker(db, QStringLiteral("Ulla"), QStringLiteral("Utenavtale"));
    const int avtaleId = avtale(db, uten, QDate(2024, 1, 1), QDate());
    kjor(db, QStringLiteral("UPDATE d_Avtale SET Deleted = :s WHERE Id = :id"), {{":s", SqlValue::logical(true)}, {":id", avtaleId}});
    const QList<int> synlige = alle(db);

    Deltakerutvalg u;
    u.kunAktive = false;
    QVERIFY(liste(db, u, synlige).contains(uten));
    u.sokeTekst = QStringLiteral("utenavt");
    QCOMPARE(liste(db, u, synlige), QList<int> {uten});
    // Only once, whatever else the participant had.
    QCOMPARE(liste(db, u, synlige).count(uten), 1);
    u.sokeTekst.clear();
    u.kunAktive = true;
    QVERIFY(!liste(db, u, synlige).contains(uten));

    struct Side { QString navn; int status = 0; };
    for (const Side &s : {Side {Deltakerutvalg::Mine}, Side {Deltakerutvalg::PrSaksbeh}, Side {Deltakerutvalg::Ordning},
                          Side {Deltakerutvalg::Avdeling}, Side {Deltakerutvalg::Venteliste},
                          Side {Deltakerutvalg::Status, Deltakerutvalg::AlleStatuser},
                          Side {Deltakerutvalg::Status, Deltakerutvalg::PaVenteliste}}) {
        Deltakerutvalg p;
        p.side = s.navn;
        p.status = s.status;
        p.kunAktive = false;
        const QList<int> rader = liste(db, p, synlige, b.ansatt);
        QVERIFY2(!rader.contains(-1) && !rader.contains(uten), qPrintable(s.navn));
    }
}

// The shipped selections: one per page, the list's statement, granted to the standard group.
void tst_deltakerfilter::lagredeUtvalg()
{
    TestDatabase t(DbEngine::SQLite);
    QVERIFY2(t.isValid(), qPrintable(t.error()));
    QSqlQuery q(t.db());
    QVERIFY(q.exec(QStringLiteral("SELECT u.Utvalg, u.SQL FROM s_Utvalg u JOIN d_Gruppe_Utvalg_Rad g ON g.UtvalgId = u.Id "
                                  "WHERE g.GruppeId = 1 AND u.Skjema = 'DeltakerVelger' ORDER BY g.Sorter")));
    QStringList sider;
    while (q.next()) {
        sider << q.value(0).toString().trimmed();
        QCOMPARE(q.value(1).toString(), Deltakerliste::grunnSql());
    }
    QCOMPARE(sider, Deltakerutvalg::sider());
}

QTEST_GUILESS_MAIN(tst_deltakerfilter)
#include "tst_deltakerfilter.moc"
