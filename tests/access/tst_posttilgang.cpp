/*
 * Tests Posttilgang, which decides whether the user may edit, only see, or not reach one record of
 * a form, given TTilgang rules and the user's department and staff person. fyll adds contacts with
 * owners, participants with responsible staff, agreements in several departments, and journal
 * entries with private, deleted and task flags. Each vurdering row names a form code and a record
 * id. It expects an outcome together with the department and owner of the pairing whose rule
 * decided, and every row is repeated for every database engine. A last test expects refusal for
 * each form code on an empty database.
 */
#include "support/testdatabase.h"

#include "access/posttilgang.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

// Registered so these types can be carried through QTest data columns and read back with QFETCH.
Q_DECLARE_METATYPE(TTilgang)
Q_DECLARE_METATYPE(Posttilgang::Utfall)

namespace {

using Utfall = Posttilgang::Utfall;

// The user: department 3, staff person 100. Another staff member is 200.
constexpr int EgenAvdeling = 3;
constexpr int EgenPerson = 100;
// The user's login (owner of journal entries) and another user's.
constexpr int EgenBruker = 7;

// Builds one rule that by default allows seeing but not editing, so a case only grants editing
// where it passes rediger explicitly.
TTilgang regel(const char *modul, int avdeling, int eier, bool rediger = false, bool vis = true)
{
    TTilgang t;
    t.Modul = QString::fromLatin1(modul);
    t.Avdeling = avdeling;
    t.Eier = eier;
    t.Vis = vis;
    t.Rediger = rediger;
    return t;
}

// Contacts 10 (the user's), 11 and 13 (the other's), 12 (no owner); each
// participant is one of them. Participants:
// 21 with the user responsible and an agreement (51) in department 5; 22
// with the other responsible, agreements 52 in department 3 and 55 in 6 and
// a deleted one (53) in 5; 23 without responsible or agreement; 24 with the
// other responsible and agreement 54 in department 5.
// Journal entries: 61 of participant 21, 62 of 22, 63 of 21 locked by
// another user (8), 64 of 21 locked by the user, 65 of 21 deleted, 66 of
// contact 11 alone, 67 of neither (a task).
bool fyll(const QSqlDatabase &db, QString *feil)
{
    // Agreement 55 has Deleted NULL and is still expected to be reachable (row 'avtale: annen
    // avdeling bare se'), so NULL is not read as deleted. Entry 67 leaves participant, contact and
    // flags unset.
    const QStringList setninger {
        "INSERT INTO d_Kontakt (Id, Etternavn, EierId) VALUES (10, 'Egen', 100)",
        "INSERT INTO d_Kontakt (Id, Etternavn, EierId) VALUES (11, 'Annen', 200)",
        "INSERT INTO d_Kontakt (Id, Etternavn, EierId) VALUES (12, 'Ingen', NULL)",
        "INSERT INTO d_Kontakt (Id, Etternavn, EierId) VALUES (13, 'Fjerde', 200)",
        "INSERT INTO d_Deltaker (Id, KontaktId) VALUES (21, 10)",
        "INSERT INTO d_Deltaker (Id, KontaktId) VALUES (22, 11)",
        "INSERT INTO d_Deltaker (Id, KontaktId) VALUES (23, 12)",
        "INSERT INTO d_Deltaker (Id, KontaktId) VALUES (24, 13)",
        "INSERT INTO d_Deltaker_Ansvarlig (DeltakerId, AnsvarligId) VALUES (21, 100)",
        "INSERT INTO d_Deltaker_Ansvarlig (DeltakerId, AnsvarligId) VALUES (22, 200)",
        "INSERT INTO d_Deltaker_Ansvarlig (DeltakerId, AnsvarligId) VALUES (24, 200)",
        "INSERT INTO d_Avtale (Id, DeltakerId, AvdelingId, Deleted) VALUES (51, 21, 5, FALSE)",
        "INSERT INTO d_Avtale (Id, DeltakerId, AvdelingId, Deleted) VALUES (52, 22, 3, FALSE)",
        "INSERT INTO d_Avtale (Id, DeltakerId, AvdelingId, Deleted) VALUES (53, 22, 5, TRUE)",
        "INSERT INTO d_Avtale (Id, DeltakerId, AvdelingId, Deleted) VALUES (54, 24, 5, FALSE)",
        "INSERT INTO d_Avtale (Id, DeltakerId, AvdelingId, Deleted) VALUES (55, 22, 6, NULL)",
        "INSERT INTO d_Logg (Id, DeltakerId, KontaktId, BrukerId, Privat, Deleted) VALUES (61, 21, 10, 8, FALSE, FALSE)",
        "INSERT INTO d_Logg (Id, DeltakerId, KontaktId, BrukerId, Privat, Deleted) VALUES (62, 22, 11, 8, NULL, NULL)",
        "INSERT INTO d_Logg (Id, DeltakerId, KontaktId, BrukerId, Privat, Deleted) VALUES (63, 21, 10, 8, TRUE, FALSE)",
        "INSERT INTO d_Logg (Id, DeltakerId, KontaktId, BrukerId, Privat, Deleted) VALUES (64, 21, 10, 7, TRUE, FALSE)",
        "INSERT INTO d_Logg (Id, DeltakerId, KontaktId, BrukerId, Privat, Deleted) VALUES (65, 21, 10, 7, FALSE, TRUE)",
        "INSERT INTO d_Logg (Id, DeltakerId, KontaktId, BrukerId, Privat, Deleted) VALUES (66, NULL, 11, 8, FALSE, FALSE)",
        "INSERT INTO d_Logg (Id, BrukerId, Oppgave) VALUES (67, 8, TRUE)",
    };
    // Statements run in order, because participants refer to contacts and agreements and entries
    // refer to participants.
    for (const QString &s : setninger) {
        QSqlQuery q(db);
        // Stops at the first failing statement and reports it with the driver's error, so no case
        // runs against half-filled data.
        if (!q.exec(s)) {
            *feil = s + QStringLiteral(": ") + q.lastError().text();
            return false;
        }
    }
    return true;
}

}

// Data-driven: the cases are built once in vurdering_data and repeated for each engine.
class TestPosttilgang : public QObject
{
    Q_OBJECT

private slots:
    // One record judged by its own department and owner: the most the
    // rules allow over its pairings, and the pairing whose rule decided.
    void vurdering_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QList<TTilgang>>("regler");
        QTest::addColumn<QString>("kode");
        QTest::addColumn<int>("id");
        QTest::addColumn<Utfall>("utfall");
        QTest::addColumn<int>("avdeling");
        QTest::addColumn<int>("eier");

        // One case, with fields in the order of the columns, so the list below reads as a table.
        struct Tilfelle
        {
            const char *navn;
            QList<TTilgang> regler;
            const char *kode;
            int id;
            Utfall utfall;
            int avdeling;
            int eier;
        };
        // Lets every participant be seen. Agreement cases include it because an agreement is only
        // reached through a visible participant, as 'avtale: deltakeren skjult' shows.
        const TTilgang alleDeltakere = regel("VDT", -1, -1);
        // Worked example for 'deltaker: beste avdeling': participant 22 has live agreements in
        // departments 3 and 6 (53 in 5 is deleted). The rules allow seeing in 6 and editing in 3,
        // so the higher outcome, Endre, is expected, with department 3 and owner 200 from that
        // pairing. Entries 63 and 64 are both private: under the same rule only 64, written by the
        // user's own login 7, may be edited.
        const QList<Tilfelle> tilfeller {
            {"kontakt: egen, bare egne", {regel("VKO", -1, -2, true)}, "SKO", 10, Utfall::Endre, -2, 100},
            {"kontakt: annens, bare egne", {regel("VKO", -1, -2, true)}, "SKO", 11, Utfall::Nekt, -3, -3},
            {"kontakt: annens, andres bare se", {regel("VKO", -1, -2, true), regel("VKO", -1, -1)}, "SKO", 11,
             Utfall::Se, -2, 200},
            {"kontakt: eieren nektet", {regel("VKO", -1, 200, true, false), regel("VKO", -1, -1, true)}, "SKO", 11,
             Utfall::Nekt, -3, -3},
            {"kontakt: uten eier, alle eiere", {regel("VKO", -1, -1)}, "SKO", 12, Utfall::Se, -2, -3},
            {"kontakt: uten eier, bare egne", {regel("VKO", -1, -2)}, "SKO", 12, Utfall::Nekt, -3, -3},
            {"kontakt: finnes ikke, bare egne", {regel("VKO", -1, -2)}, "SKO", 999, Utfall::Nekt, -3, -3},
            {"deltaker: egen ansvarlig", {regel("VDT", -1, -2, true)}, "SDT", 21, Utfall::Endre, 5, 100},
            {"deltaker: annen avdeling", {regel("VDT", -2, -1, true)}, "SDT", 21, Utfall::Nekt, -3, -3},
            {"deltaker: slettet avtale teller ikke", {regel("VDT", 5, -1)}, "SDT", 22, Utfall::Nekt, -3, -3},
            {"deltaker: beste avdeling", {regel("VDT", 6, -1), regel("VDT", 3, -1, true)}, "SDT", 22, Utfall::Endre, 3,
             200},
            {"deltaker: uten par, alle", {alleDeltakere}, "SDT", 23, Utfall::Se, -3, -3},
            {"deltaker: uten par, egen avdeling", {regel("VDT", -2, -1)}, "SDT", 23, Utfall::Nekt, -3, -3},
            {"avtale: egen avdeling", {alleDeltakere, regel("SAV", -2, -1, true)}, "SAV", 52, Utfall::Endre, 3, 200},
            {"avtale: annen avdeling bare se", {alleDeltakere, regel("SAV", -2, -1, true), regel("SAV", -1, -1)},
             "SAV", 55, Utfall::Se, 6, 200},
            {"avtale: deltakeren skjult", {regel("VDT", -2, -1), regel("SAV", -1, -1, true)}, "SAV", 54, Utfall::Nekt,
             -3, -3},
            {"annet skjema: modulregelen", {regel("SOP", -1, -1)}, "SOP", 7, Utfall::Se, -2, -2},
            // The document editor on a journal entry: its participant or
            // contact must be visible, and the lower of that and the
            // editor's own rule applies.
            {"logg: synlig deltaker", {regel("VDT", -1, -2, true), regel("OED", -1, -1, true)}, "OED", 61,
             Utfall::Endre, 5, 100},
            {"logg: deltakeren skjult", {regel("VDT", -1, -2, true), regel("OED", -1, -1, true)}, "OED", 62,
             Utfall::Nekt, -3, -3},
            {"logg: deltakeren bare se", {alleDeltakere, regel("OED", -1, -1, true)}, "OED", 61, Utfall::Se, 5, 100},
            {"logg: editoren bare se", {regel("VDT", -1, -2, true), regel("OED", -1, -1)}, "OED", 61, Utfall::Se, 5,
             100},
            {"logg: uten regel for editoren", {regel("VDT", -1, -2, true)}, "OED", 61, Utfall::Nekt, -3, -3},
            {"logg: annens låste", {regel("-1", -1, -1, true)}, "OED", 63, Utfall::Nekt, -3, -3},
            {"logg: egen låste", {regel("-1", -1, -1, true)}, "OED", 64, Utfall::Endre, 5, 100},
            {"logg: slettet", {regel("-1", -1, -1, true)}, "OED", 65, Utfall::Nekt, -3, -3},
            {"logg: finnes ikke", {regel("-1", -1, -1, true)}, "OED", 999, Utfall::Nekt, -3, -3},
            {"logg: kontaktens, bare egne kontakter", {regel("VKO", -1, -2, true), regel("OED", -1, -1, true)}, "OED",
             66, Utfall::Nekt, -3, -3},
            {"logg: kontaktens, alle kontakter", {regel("VKO", -1, -1, true), regel("OED", -1, -1, true)}, "OED", 66,
             Utfall::Endre, -2, 200},
            {"logg: uten deltaker og kontakt", {regel("OED", -1, -1, true)}, "OED", 67, Utfall::Endre, -2, -2},
            {"annet skjema: uten regel", {regel("VKO", -1, -1, true)}, "SOP", 7, Utfall::Nekt, -2, -2},
        };
        // Each case runs once per engine, and the engine is part of the row name so a failure
        // names both.
        for (DbEngine e : TestDatabase::engines()) {
            for (const Tilfelle &t : tilfeller)
                QTest::newRow(TestDatabase::rowName(QString::fromUtf8(t.navn), e))
                    << e << t.regler << QString::fromLatin1(t.kode) << t.id << t.utfall << t.avdeling << t.eier;
        }
    }

    // Every row gets a freshly seeded database, so no row sees another row's data.
    void vurdering()
    {
        QFETCH(QList<TTilgang>, regler);
        QFETCH(QString, kode);
        QFETCH(int, id);
        QFETCH(Utfall, utfall);
        QFETCH(int, avdeling);
        QFETCH(int, eier);
        TILTAK_TEST_DATABASE(t);
        QString feil;
        QVERIFY2(fyll(t.db(), &feil), qPrintable(feil));

        const TilgangsRegler tilgang(regler, EgenAvdeling, EgenPerson);
        // The form code carries the record id as 'code:Id=n', and the same id is also passed
        // separately.
        const QString kodeMedPost = kode + QStringLiteral(":Id=") + QString::number(id);
        const Posttilgang::Vurdering v = Posttilgang(t.db(), tilgang, EgenBruker).vurder(kodeMedPost, id);
        QCOMPARE(v.utfall, utfall);
        // A refusal has no deciding pairing, so department and owner are compared only when access
        // is granted.
        if (utfall != Utfall::Nekt) {
            QCOMPARE(v.avdeling, avdeling);
            QCOMPARE(v.eier, eier);
        }
    }

    // A database that cannot answer refuses rather than shows.
    void databasefeilNekter_data() { TestDatabase::addEngineRows(); }
    void databasefeilNekter()
    {
        TILTAK_TEST_DATABASE(t, TestDatabase::Content::Empty);
        // This rule allows editing everything, so any refusal comes from what the database
        // returns, not from the rules.
        const TilgangsRegler tilgang({regel("-1", -1, -1, true)}, EgenAvdeling, EgenPerson);
        for (const char *kode : {"SKO", "SDT", "SAV", "OED"})
            QCOMPARE(Posttilgang(t.db(), tilgang).vurder(QString::fromLatin1(kode), 1).utfall, Utfall::Nekt);
    }
};

QTEST_GUILESS_MAIN(TestPosttilgang)
#include "tst_posttilgang.moc"
