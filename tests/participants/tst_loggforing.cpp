/*
 * Tests journal entries through Loggforing (rights, copy, delete, new entry), Loggnotat (opening
 * and saving notes, save conflicts), Loggliste (list reload), Loggvedlegg (attachment links, path
 * resolution, opening) and Loggskjema (forms merged from templates). Most tests run once per
 * database engine. They insert rows directly with the helpers below, drive the class under test
 * and read the outcome back with SQL. User messages go to a SkriptedeMeldinger installed through a
 * MidlertidigMeldingstjeneste local, so tests assert on feil() instead of dialogs. A Loggforing is
 * built from a connection name, a Loggeier and a Loggforing::Bruker, and is then handed to
 * Loggnotat and Loggskjema.
 */
#include "deltakerdata.h"

#include "support/loggfanger.h"
#include "support/testdatabase.h"

#include "participants/loggforing.h"
#include "participants/loggliste.h"
#include "participants/loggnotat.h"
#include "participants/loggskjema.h"
#include "participants/loggvedlegg.h"

#include "documents/dokumentformat.h"
#include "documents/flettefelt.h"
#include "foundation/knappesett.h"
#include "foundation/skriptedemeldinger.h"
#include "foundation/sporring.h"
#include "foundation/sqlvalue.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QtTest>

using namespace Deltakerdata;

namespace {

// User id that owns the entries most tests create. bruker(Eier) also gives the acting user the
// name that slettFlere expects in DeletedBy.
constexpr int Eier = 11;
// A second user id. It acts as a user who does not own Eier's entries, and it owns the foreign
// entry in slettFlere.
constexpr int Annen = 12;
// Fixed registration time. deltakerlogg writes it to DatoReg and nyLogg injects it as the clock,
// so stored times compare exactly. liste derives older entries from it with addDays.
const QDateTime Tid(QDate(2024, 5, 15), QTime(10, 30));

// A participant with a person, and a journal entry of its own.
struct Journal
{
    // Contact id of the person made by lagJournal. nyLogg builds person journals from it, and
    // liste attaches person-level entries to it.
    int kontakt = 0;
    // Participant id linked to kontakt. Rows with this DeltakerId belong to the participant
    // journal.
    int deltaker = 0;
    // Owner handed to Loggforing and Loggliste. Its display name reappears in the DeletedFrom text
    // checked by slettFlere.
    Loggeier eier;
};

// Each call creates a new contact and participant, even with identical names. This lets liste
// build two separate journals whose owners share the name but not their ids.
Journal lagJournal(const QSqlDatabase &db)
{
    Journal j;
    j.kontakt = kontakt(db, QStringLiteral("Kari"), QStringLiteral("Nordmann"));
    j.deltaker = deltaker(db, j.kontakt);
    j.eier = Loggeier::deltaker(j.deltaker, j.kontakt, QStringLiteral("Nordmann, Kari"));
    return j;
}

// Inserts one d_Logg row with only the given columns and returns its Id through RETURNING.
// QVariantMap iterates in key order, so names, placeholders and bound values stay aligned. For
// example, {DeltakerId, DatoReg} becomes "INSERT INTO d_Logg (DatoReg,DeltakerId) VALUES (?,?)
// RETURNING Id", with the values bound in that same order. Column names go into the SQL text; only
// the values are bound.
int logg(const QSqlDatabase &db, const QVariantMap &verdier)
{
    QStringList kolonner;
    QStringList plasser;
    QVariantList bundet;
    for (auto it = verdier.cbegin(); it != verdier.cend(); ++it) {
        kolonner << it.key();
        plasser << QStringLiteral("?");
        bundet << it.value();
    }
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO d_Logg (%1) VALUES (%2) RETURNING Id")
                  .arg(kolonner.join(QLatin1Char(',')), plasser.join(QLatin1Char(','))));
    for (const QVariant &v : bundet)
        q.addBindValue(v);
    // A failed exec and a missing RETURNING row end alike: a warning and Id 0, which callers catch
    // through checks such as id > 0.
    if (!q.exec() || !q.next()) {
        qWarning() << q.lastError().text();
        return 0;
    }
    return q.value(0).toInt();
}

// Writes a participant entry stamped with Tid. A null notat (the default) is bound as a QVariant
// typed QByteArray but holding no value, so the column gets NULL. A non-null array, even an empty
// one, is stored as given.
int deltakerlogg(const QSqlDatabase &db, int deltakerId, int brukerId, bool privat, const QString &tittel = QStringLiteral("T"),
                 const QByteArray &notat = {})
{
    return logg(db, {{QStringLiteral("DeltakerId"), deltakerId},
                     {QStringLiteral("BrukerId"), brukerId},
                     {QStringLiteral("Privat"), SqlValue::logical(privat)},
                     {QStringLiteral("Tittel"), tittel},
                     {QStringLiteral("Notat"), notat.isNull() ? QVariant(QMetaType::fromType<QByteArray>()) : notat},
                     {QStringLiteral("DatoReg"), Tid}});
}

// Turns plain text into the bytes Dokumentformat stores for a note or template. tekstI reads such
// bytes back, so tests compare text rather than the stored encoding.
QByteArray tekstdokument(const QString &tekst)
{
    Dokument d;
    d.tekst().setPlainText(tekst);
    return Dokumentformat::lagre(d);
}

QString tekstI(const QByteArray &notat)
{
    return Dokumentformat::last(notat).tekst().toPlainText();
}

// Deletion is a flag: rows stay in d_Logg. Only rows whose Deleted is NULL or false are counted,
// which is how slettFlere tells "all deleted" (0) from "none deleted" (3).
int ikkeSlettede(const QSqlDatabase &db)
{
    return verdi(db, QStringLiteral("SELECT COUNT(*) FROM d_Logg WHERE Deleted IS NULL OR Deleted = FALSE")).toInt();
}

// Ids of the loaded rows in list order, so a comparison against this list also checks the sorting.
QList<int> ider(const Sporring &liste)
{
    QList<int> ut;
    for (int r = 0; r < liste.antall(); ++r)
        ut << liste.verdi(r, QStringLiteral("Id")).toInt();
    return ut;
}

// Positional Loggforing::Bruker of id, display name and access level. Level 1 is the plain user of
// rettigheter_data, and the name "Bruker <id>" is what a delete records as DeletedBy.
Loggforing::Bruker bruker(int id, int tilgang = 1)
{
    return {id, QStringLiteral("Bruker %1").arg(id), tilgang};
}

}

class TestLoggforing : public QObject
{
    Q_OBJECT

private slots:
    // A locked entry of Eier as Eier, another user and a user with access
    // level 4 sees it: only the owner reads, copies and locks it; the
    // owner and level 4 delete it.
    void rettigheter_data()
    {
        // Every row is repeated for each engine in TestDatabase::engines(), with the engine value
        // first and rowName making each tag unique.
        TestDatabase::addEngineColumn();
        QTest::addColumn<int>("brukerId");
        QTest::addColumn<int>("tilgang");
        QTest::addColumn<bool>("leser");
        QTest::addColumn<bool>("kopierer");
        QTest::addColumn<bool>("laser");
        QTest::addColumn<bool>("sletter");
        for (DbEngine e : TestDatabase::engines()) {
            QTest::newRow(TestDatabase::rowName(QStringLiteral("eier"), e)) << e << Eier << 1 << true << true << true << true;
            QTest::newRow(TestDatabase::rowName(QStringLiteral("annen"), e)) << e << Annen << 1 << false << false << false << false;
            // The same foreign user at access level 4 still may not read, copy or unlock the
            // entry, but may delete it.
            QTest::newRow(TestDatabase::rowName(QStringLiteral("leder"), e)) << e << Annen << 4 << false << false << false << true;
        }
    }
    void rettigheter()
    {
        TILTAK_TEST_DATABASE(t);
        QFETCH(int, brukerId);
        QFETCH(int, tilgang);
        QFETCH(bool, leser);
        QFETCH(bool, kopierer);
        QFETCH(bool, laser);
        QFETCH(bool, sletter);
        // Refusals are collected in meldinger instead of shown. feil() accumulates over the whole
        // test, which is why each step checks with contains rather than equality.
        SkriptedeMeldinger meldinger;
        MidlertidigMeldingstjeneste installert(meldinger);
        const Journal j = lagJournal(t.db());
        // A locked entry owned by Eier, whose note text must stay hidden from anyone who may not
        // read it.
        const int id = deltakerlogg(t.db(), j.deltaker, Eier, true, QStringLiteral("Låst"), tekstdokument(QStringLiteral("hemmelig")));
        const QString forbindelse = t.db().connectionName();
        Loggforing f(forbindelse, j.eier, bruker(brukerId, tilgang));

        // Opening a refused entry returns false and marks the note sperret. The document then
        // holds none of the stored text, which the search for that text confirms.
        Loggnotat notat(forbindelse, f, brukerId);
        QCOMPARE(notat.apne(id), leser);
        QCOMPARE(notat.sperret(), !leser);
        QCOMPARE(notat.dokument().tekst().toPlainText().contains(QStringLiteral("hemmelig")), leser);

        // kopier returns the copy's Id, or a value not above 0 when refused, in which case it adds
        // KopiMelding.
        const int kopi = f.kopier(id);
        QCOMPARE(kopi > 0, kopierer);
        QCOMPARE(meldinger.feil().contains(Loggregler::KopiMelding), !kopierer);

        // Unlocking through settPrivat(id, false). When refused, the Privat column must still read
        // true.
        QCOMPARE(f.settPrivat(id, false), laser);
        QCOMPARE(meldinger.feil().contains(Loggregler::LaseMelding), !laser);
        QCOMPARE(verdi(t.db(), QStringLiteral("SELECT Privat FROM d_Logg WHERE Id = ?"), {id}).toBool(), !laser);

        // A permitted delete sets the row's Deleted flag. A refused one leaves the flag unset and
        // adds SletteMelding.
        QCOMPARE(f.slett({id}), sletter);
        QCOMPARE(verdi(t.db(), QStringLiteral("SELECT Deleted FROM d_Logg WHERE Id = ?"), {id}).toBool(), sletter);
        QCOMPARE(meldinger.feil().contains(Loggregler::SletteMelding), !sletter);
    }

    // The attachments of a locked entry are read only by its owner.
    void vedleggLastPost_data() { TestDatabase::addEngineRows(); }
    void vedleggLastPost()
    {
        TILTAK_TEST_DATABASE(t);
        const Journal j = lagJournal(t.db());
        const int id = deltakerlogg(t.db(), j.deltaker, Eier, true);
        // leggTil returns the links it stored, so a non-empty result means the owner's add
        // succeeded.
        QVERIFY(!Loggvedlegg(t.db().connectionName(), Eier).leggTil(id, {QStringLiteral("/tmp/a.pdf")}).isEmpty());
        QCOMPARE(Loggvedlegg(t.db().connectionName(), Eier).les(id).size(), 1);
        // The foreign user gets an empty list rather than an error, the same result as an entry
        // without attachments.
        QCOMPARE(Loggvedlegg(t.db().connectionName(), Annen).les(id).size(), 0);
    }

    // Of several selected entries either all go to the recycle bin, in one
    // transaction with their names and place, or none when one of them
    // belongs to another user.
    void slettFlere_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<bool>("medAnnensPost");
        for (DbEngine e : TestDatabase::engines()) {
            QTest::newRow(TestDatabase::rowName(QStringLiteral("alle egne"), e)) << e << false;
            QTest::newRow(TestDatabase::rowName(QStringLiteral("en annens"), e)) << e << true;
        }
    }
    void slettFlere()
    {
        TILTAK_TEST_DATABASE(t);
        QFETCH(bool, medAnnensPost);
        SkriptedeMeldinger meldinger;
        MidlertidigMeldingstjeneste installert(meldinger);
        const Journal j = lagJournal(t.db());
        // In the failing row, the second entry's owner is Annen. The third entry is locked but
        // owned by Eier, so locking alone does not stop its owner from deleting it.
        const QList<int> valgt {deltakerlogg(t.db(), j.deltaker, Eier, false, QStringLiteral("En")),
                                deltakerlogg(t.db(), j.deltaker, medAnnensPost ? Annen : Eier, false, QStringLiteral("To")),
                                deltakerlogg(t.db(), j.deltaker, Eier, true, QStringLiteral("Tre"))};
        Loggforing f(t.db().connectionName(), j.eier, bruker(Eier));
        // If any selected entry is foreign, slett returns false, all three stay undeleted and a
        // single SletteMelding is added, not one per entry.
        QCOMPARE(f.slett(valgt), !medAnnensPost);
        QCOMPARE(ikkeSlettede(t.db()), medAnnensPost ? 3 : 0);
        QCOMPARE(meldinger.feil(), medAnnensPost ? QStringList {Loggregler::SletteMelding} : QStringList {});
        if (!medAnnensPost) {
            // Each deleted row records three values. DeletedName holds its title. DeletedFrom
            // holds fixed text followed by the Loggeier name from lagJournal. DeletedBy holds the
            // name bruker(Eier) produced.
            QCOMPARE(verdi(t.db(), QStringLiteral("SELECT DeletedName FROM d_Logg WHERE Id = ?"), {valgt[1]}).toString(),
                     QStringLiteral("To"));
            QCOMPARE(verdi(t.db(), QStringLiteral("SELECT DeletedFrom FROM d_Logg WHERE Id = ?"), {valgt[1]}).toString(),
                     QStringLiteral("Loggføring på Nordmann, Kari"));
            QCOMPARE(verdi(t.db(), QStringLiteral("SELECT DeletedBy FROM d_Logg WHERE Id = ?"), {valgt[1]}).toString(),
                     QStringLiteral("Bruker 11"));
        }
    }

    // A copy keeps Privat, ErSkjema, type, direction and the note's bytes
    // (also a note in a format the program cannot read), gets the copying
    // user as owner and "Kopi av: " before the title, and leaves the
    // attachments behind.
    void kopi_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<bool>("privat");
        QTest::addColumn<bool>("skjema");
        QTest::addColumn<QByteArray>("notat");
        // Bytes Dokumentformat did not write, so the note cannot be loaded and must survive the
        // copy as raw bytes.
        const QByteArray ukjent("\x01\x02\xff\xfe ukjent format", 20);
        for (DbEngine e : TestDatabase::engines()) {
            QTest::newRow(TestDatabase::rowName(QStringLiteral("åpen notat"), e)) << e << false << false << tekstdokument(QStringLiteral("tekst"));
            QTest::newRow(TestDatabase::rowName(QStringLiteral("låst skjema"), e)) << e << true << true << tekstdokument(QStringLiteral("skjema"));
            QTest::newRow(TestDatabase::rowName(QStringLiteral("ukjent format"), e)) << e << false << true << ukjent;
        }
    }
    void kopi()
    {
        TILTAK_TEST_DATABASE(t);
        QFETCH(bool, privat);
        QFETCH(bool, skjema);
        QFETCH(QByteArray, notat);
        const Journal j = lagJournal(t.db());
        // Inserted with logg because deltakerlogg cannot set ErSkjema, TypeId or Retning. The
        // values 11 and 3 only have to come back unchanged on the copy.
        const int id = logg(t.db(), {{QStringLiteral("DeltakerId"), j.deltaker},
                                     {QStringLiteral("BrukerId"), Eier},
                                     {QStringLiteral("Privat"), SqlValue::logical(privat)},
                                     {QStringLiteral("ErSkjema"), SqlValue::logical(skjema)},
                                     {QStringLiteral("Tittel"), QStringLiteral("Samtale mai")},
                                     {QStringLiteral("TypeId"), 11},
                                     {QStringLiteral("Retning"), 3},
                                     {QStringLiteral("Notat"), notat}});
        QVERIFY(!Loggvedlegg(t.db().connectionName(), Eier).leggTil(id, {QStringLiteral("/tmp/a.pdf")}).isEmpty());
        // The owner opens and saves the note first: an unreadable one stays as it was.
        Loggforing f(t.db().connectionName(), j.eier, bruker(Eier));
        Loggnotat n(t.db().connectionName(), f, Eier);
        QVERIFY(n.apne(id));
        // Saving without edits reports Uendret. For the unreadable note this means its bytes are
        // not rewritten, which the later check of the original's Notat confirms.
        QCOMPARE(n.lagre(), Loggnotat::Utfall::Uendret);

        // kopier returns the new row's Id, which the query below reads back column by column in
        // SELECT order.
        const int kopi = f.kopier(id);
        QVERIFY(kopi > 0);
        QSqlQuery q(t.db());
        q.prepare(QStringLiteral("SELECT Privat, ErSkjema, Tittel, TypeId, Retning, Notat, BrukerId, FraBrukerId, DeltakerId "
                                 "FROM d_Logg WHERE Id = ?"));
        q.addBindValue(kopi);
        QVERIFY(q.exec() && q.next());
        QCOMPARE(q.value(0).toBool(), privat);
        QCOMPARE(q.value(1).toBool(), skjema);
        QCOMPARE(q.value(2).toString(), QStringLiteral("Kopi av: Samtale mai"));
        QCOMPARE(q.value(3).toInt(), 11);
        QCOMPARE(q.value(4).toInt(), 3);
        // The copy's note must be byte-for-byte equal to the original, including the unreadable
        // one, so it is not re-encoded on copy.
        QCOMPARE(q.value(5).toByteArray(), notat);
        QCOMPARE(q.value(6).toInt(), Eier);
        QCOMPARE(q.value(8).toInt(), j.deltaker);
        QCOMPARE(verdi(t.db(), QStringLiteral("SELECT Notat FROM d_Logg WHERE Id = ?"), {id}).toByteArray(), notat);
        // The original carries one attachment and the copy none.
        QCOMPARE(Loggvedlegg(t.db().connectionName(), Eier).les(kopi).size(), 0);
    }

    // An unreadable note is shown read-only and never written back.
    void ukjentNotat_data() { TestDatabase::addEngineRows(); }
    void ukjentNotat()
    {
        TILTAK_TEST_DATABASE(t);
        // The explicit size keeps the bytes after the embedded zero byte, which the size-less
        // QByteArray constructor would drop.
        const QByteArray ukjent("{\\rtf1 fra et annet program}\x00\x01", 31);
        const Journal j = lagJournal(t.db());
        const int id = deltakerlogg(t.db(), j.deltaker, Eier, false, QStringLiteral("Gammel"), ukjent);
        Loggforing f(t.db().connectionName(), j.eier, bruker(Eier));
        Loggnotat n(t.db().connectionName(), f, Eier);
        QVERIFY(n.apne(id));
        // A note Dokumentformat cannot load is opened read-only rather than refused, so apne still
        // returns true.
        QVERIFY(n.skrivebeskyttet());
        // The in-memory document can still be edited, but lagre must ignore the edit and leave the
        // stored bytes identical.
        n.dokument().tekst().setPlainText(QStringLiteral("overskrevet"));
        QCOMPARE(n.lagre(), Loggnotat::Utfall::Uendret);
        QCOMPARE(verdi(t.db(), QStringLiteral("SELECT Notat FROM d_Logg WHERE Id = ?"), {id}).toByteArray(), ukjent);
    }

    // A note changed on another workstation since it was read is not
    // overwritten: the user's text becomes "Kopi av: " + title (locked as
    // the entry was) and the user is told. Without a conflict it is saved.
    void notatKonflikt_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<bool>("endretAvAnnen");
        for (DbEngine e : TestDatabase::engines()) {
            QTest::newRow(TestDatabase::rowName(QStringLiteral("uendret"), e)) << e << false;
            QTest::newRow(TestDatabase::rowName(QStringLiteral("endret av annen"), e)) << e << true;
        }
    }
    void notatKonflikt()
    {
        TILTAK_TEST_DATABASE(t);
        QFETCH(bool, endretAvAnnen);
        SkriptedeMeldinger meldinger;
        MidlertidigMeldingstjeneste installert(meldinger);
        const Journal j = lagJournal(t.db());
        // The entry is locked, so the conflict copy can be checked for keeping Privat.
        const int id = deltakerlogg(t.db(), j.deltaker, Eier, true, QStringLiteral("Møtereferat"), tekstdokument(QStringLiteral("først")));
        Loggforing f(t.db().connectionName(), j.eier, bruker(Eier));
        Loggnotat n(t.db().connectionName(), f, Eier);
        QVERIFY(n.apne(id));
        // An UPDATE after apne changes the stored note behind the open Loggnotat, the same state a
        // save from another workstation would leave.
        if (endretAvAnnen)
            QVERIFY(kjor(t.db(), QStringLiteral("UPDATE d_Logg SET Notat = ? WHERE Id = ?"), {tekstdokument(QStringLiteral("annen")), id}));
        n.dokument().tekst().setPlainText(QStringLiteral("min tekst"));
        // lagre must notice that the stored note differs from what apne read before deciding where
        // the user's text goes.
        const Loggnotat::Utfall utfall = n.lagre();

        const QString lagret = tekstI(verdi(t.db(), QStringLiteral("SELECT Notat FROM d_Logg WHERE Id = ?"), {id}).toByteArray());
        if (!endretAvAnnen) {
            QCOMPARE(utfall, Loggnotat::Utfall::Lagret);
            QCOMPARE(lagret, QStringLiteral("min tekst"));
            QCOMPARE(meldinger.feil(), QStringList {});
            return;
        }
        // On conflict, the original keeps the other text and the user's text goes to a new row,
        // whose Id kopiId reports. The new row has the title "Kopi av: Møtereferat", the note "min
        // tekst" and Privat true like the original. Exactly one message is added, and it names
        // that copy title.
        QCOMPARE(utfall, Loggnotat::Utfall::LagretSomKopi);
        QCOMPARE(lagret, QStringLiteral("annen"));
        QVERIFY(n.kopiId() > 0);
        QCOMPARE(verdi(t.db(), QStringLiteral("SELECT Tittel FROM d_Logg WHERE Id = ?"), {n.kopiId()}).toString(),
                 QStringLiteral("Kopi av: Møtereferat"));
        QCOMPARE(tekstI(verdi(t.db(), QStringLiteral("SELECT Notat FROM d_Logg WHERE Id = ?"), {n.kopiId()}).toByteArray()),
                 QStringLiteral("min tekst"));
        QVERIFY(verdi(t.db(), QStringLiteral("SELECT Privat FROM d_Logg WHERE Id = ?"), {n.kopiId()}).toBool());
        QCOMPARE(meldinger.feil().size(), 1);
        QVERIFY(meldinger.feil().first().contains(QStringLiteral("Kopi av: Møtereferat")));
    }

    // "Ny logg" on each kind of journal.
    void nyLogg_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<int>("slag"); // 0 participant, 1 person, 2 organisation
        QTest::addColumn<QString>("tittel");
        QTest::addColumn<int>("retning");
        for (DbEngine e : TestDatabase::engines()) {
            // The participant journal expects the title "< Ny >" with spaces and Retning 1. Person
            // and organisation journals expect "<Ny>" and Retning 0.
            QTest::newRow(TestDatabase::rowName(QStringLiteral("deltaker"), e)) << e << 0 << QStringLiteral("< Ny >") << 1;
            QTest::newRow(TestDatabase::rowName(QStringLiteral("person"), e)) << e << 1 << QStringLiteral("<Ny>") << 0;
            QTest::newRow(TestDatabase::rowName(QStringLiteral("organisasjon"), e)) << e << 2 << QStringLiteral("<Ny>") << 0;
        }
    }
    void nyLogg()
    {
        TILTAK_TEST_DATABASE(t);
        QFETCH(int, slag);
        QFETCH(QString, tittel);
        QFETCH(int, retning);
        const Journal j = lagJournal(t.db());
        // A contact with an empty first name. It serves as the organisation for both the person
        // owner and the organisation owner.
        const int firma = kontakt(t.db(), QString(), QStringLiteral("Firma AS"));
        const Loggeier eier = slag == 0 ? j.eier
            : slag == 1 ? Loggeier::person(j.kontakt, firma, QStringLiteral("Nordmann, Kari"))
                        : Loggeier::organisasjon(firma, QStringLiteral("Firma AS"));
        Loggforing f(t.db().connectionName(), eier, bruker(Eier));
        // settKlokke replaces the time source, so DatoReg can equal Tid exactly.
        f.settKlokke([] { return Tid; });
        const int id = f.nyLogg();
        QVERIFY(id > 0);
        QSqlQuery q(t.db());
        q.prepare(QStringLiteral("SELECT Tittel, Retning, TypeId, BrukerId, FraBrukerId, Lest, Utfort, Oppgave, "
                                 "DeltakerId, KontaktId, FirmaId, DatoReg FROM d_Logg WHERE Id = ?"));
        q.addBindValue(id);
        QVERIFY(q.exec() && q.next());
        // Every kind gets TypeId 10, the acting user as both BrukerId and FraBrukerId, Lest set,
        // and Utfort and Oppgave cleared. The owner ids follow the kind. A participant sets only
        // DeltakerId. A person sets KontaktId to the person and FirmaId to the firm. An
        // organisation sets both to the firm. Unset ids read as 0.
        QCOMPARE(q.value(0).toString(), tittel);
        QCOMPARE(q.value(1).toInt(), retning);
        QCOMPARE(q.value(2).toInt(), 10);
        QCOMPARE(q.value(3).toInt(), Eier);
        QCOMPARE(q.value(4).toInt(), Eier);
        QVERIFY(q.value(5).toBool());
        QVERIFY(!q.value(6).toBool());
        QVERIFY(!q.value(7).toBool());
        QCOMPARE(q.value(8).toInt(), slag == 0 ? j.deltaker : 0);
        QCOMPARE(q.value(9).toInt(), slag == 0 ? 0 : slag == 1 ? j.kontakt : firma);
        QCOMPARE(q.value(10).toInt(), slag == 0 ? 0 : firma);
        QCOMPARE(q.value(11).toDateTime(), Tid);

        // The new entry is in its journal's list.
        Sporring liste(QStringLiteral("logg"), t.db().connectionName());
        // Reloading the same owner's list shows exactly the new entry.
        QVERIFY(Loggliste::friskOpp(liste, eier));
        QCOMPARE(ider(liste), QList<int> {id});
    }

    // The participant list: its own entries and its person's, not deleted
    // ones nor other participants', newest first, with the attachment flag
    // and without the note. The contact list of a person and of an
    // organisation.
    void liste_data() { TestDatabase::addEngineRows(); }
    void liste()
    {
        TILTAK_TEST_DATABASE(t);
        const Journal j = lagJournal(t.db());
        // A second participant with the same names. Its entry must not appear in the first
        // journal.
        const Journal annen = lagJournal(t.db());
        const int firma = kontakt(t.db(), QString(), QStringLiteral("Firma AS"));
        // Entries spaced a day apart, so the expected order is known: eldst at −2 days, the person
        // entry at −1 day and nyest at Tid.
        const int eldst = logg(t.db(), {{QStringLiteral("DeltakerId"), j.deltaker}, {QStringLiteral("DatoReg"), Tid.addDays(-2)}});
        // A person-level entry. Its KontaktId is the participant's own contact, so the participant
        // list shows it, and FirmaId also puts it in the firm's list.
        const int person = logg(t.db(), {{QStringLiteral("KontaktId"), j.kontakt}, {QStringLiteral("FirmaId"), firma},
                                         {QStringLiteral("PersonId"), j.kontakt}, {QStringLiteral("DatoReg"), Tid.addDays(-1)}});
        const int nyest = logg(t.db(), {{QStringLiteral("DeltakerId"), j.deltaker}, {QStringLiteral("DatoReg"), Tid}});
        // A deleted entry at the same time as nyest, then an entry of the other participant.
        // Neither may be listed.
        logg(t.db(), {{QStringLiteral("DeltakerId"), j.deltaker}, {QStringLiteral("Deleted"), SqlValue::logical(true)},
                      {QStringLiteral("DatoReg"), Tid}});
        logg(t.db(), {{QStringLiteral("DeltakerId"), annen.deltaker}, {QStringLiteral("DatoReg"), Tid}});
        const Loggvedlegg vedlegg(t.db().connectionName(), Eier);
        // The entry has two attachments, yet the list's Vedlegg column is only a true/false flag.
        QCOMPARE(vedlegg.leggTil(person, {QStringLiteral("/tmp/a.pdf"), QStringLiteral("/tmp/b.pdf")}).size(), 2);

        Sporring liste(QStringLiteral("logg"), t.db().connectionName());
        QVERIFY2(Loggliste::friskOpp(liste, j.eier), qPrintable(liste.feil()));
        // Newest first: nyest, person, eldst.
        QCOMPARE(ider(liste), (QList<int> {nyest, person, eldst}));
        QCOMPARE(liste.verdi(1, QStringLiteral("Vedlegg")).toBool(), true);
        QCOMPARE(liste.verdi(0, QStringLiteral("Vedlegg")).toBool(), false);
        QCOMPARE(liste.verdi(2, QStringLiteral("Vedlegg")).toBool(), false);
        // The list query leaves out Notat, so kolonner() has no such column.
        QVERIFY(liste.kolonner().indexOf(QStringLiteral("Notat")) < 0);

        // The person's list holds only the entry stored under its KontaktId, not the entries
        // stored under the participant's DeltakerId.
        QVERIFY(Loggliste::friskOpp(liste, Loggeier::person(j.kontakt, firma, QString())));
        QCOMPARE(ider(liste), QList<int> {person});
        QVERIFY(Loggliste::friskOpp(liste, Loggeier::organisasjon(firma, QString())));
        QCOMPARE(ider(liste), QList<int> {person});
        // The Person column gives first name before surname, unlike the owner name "Nordmann,
        // Kari".
        QCOMPARE(liste.verdi(0, QStringLiteral("Person")).toString(), QStringLiteral("Kari Nordmann"));
        // An organisation id with no entries linked through FirmaId gives an empty list, not a
        // failure.
        QVERIFY(Loggliste::friskOpp(liste, Loggeier::organisasjon(annen.kontakt, QString())));
        QCOMPARE(ider(liste), QList<int> {});
    }

    // A reload that fails is written to the log, without a message.
    void feiletOmlesingLogges()
    {
        // Captures log lines. This local hides the helper function logg inside this test.
        Loggfanger logg;
        SkriptedeMeldinger meldinger;
        MidlertidigMeldingstjeneste installert(meldinger);
        // A connection name that was never opened makes the reload fail without a database, so
        // this test has no engine rows.
        Sporring liste(QStringLiteral("logg"), QStringLiteral("ingen-slik-forbindelse"));
        QVERIFY(!Loggliste::friskOpp(liste, Loggeier::deltaker(1, 2, QString())));
        // The failure is only written to the log: no message reaches the user.
        QVERIFY(logg.linjer.join(QLatin1Char('\n')).contains(QStringLiteral("Loggføringene ble ikke lest på nytt")));
        QCOMPARE(meldinger.feil(), QStringList {});
    }

    // Several files in one go; the same file on two entries; "Fjern
    // vedlegg" removes the one link by its Id, not the other entry's link
    // with the same Hint.
    void vedlegg_data() { TestDatabase::addEngineRows(); }
    void vedlegg()
    {
        TILTAK_TEST_DATABASE(t);
        const Journal j = lagJournal(t.db());
        const int en = deltakerlogg(t.db(), j.deltaker, Eier, false);
        const int to = deltakerlogg(t.db(), j.deltaker, Eier, false);
        const Loggvedlegg v(t.db().connectionName(), Eier);
        // One leggTil call with two paths yields two links in input order. Each link splits its
        // path into tittel (file name) and sti (folder) and keeps the whole path as hint.
        const auto nye = v.leggTil(en, {QStringLiteral("/data/saker/brev.pdf"), QStringLiteral("/data/saker/bilde.png")});
        QCOMPARE(nye.size(), 2);
        QCOMPARE(nye[0].tittel, QStringLiteral("brev.pdf"));
        QCOMPARE(nye[0].sti, QStringLiteral("/data/saker"));
        QCOMPARE(nye[0].hint, QStringLiteral("/data/saker/brev.pdf"));
        // The same file on a second entry becomes a separate link with its own id.
        const auto pa2 = v.leggTil(to, {QStringLiteral("/data/saker/brev.pdf")});
        QCOMPARE(pa2.size(), 1);

        // fjern by the first link's id removes only that row. Entry en keeps bilde.png, and entry
        // to still has its link with the same hint.
        QVERIFY(v.fjern(nye[0].id));
        QCOMPARE(v.les(en).size(), 1);
        QCOMPARE(v.les(en).first().tittel, QStringLiteral("bilde.png"));
        QCOMPARE(v.les(to).size(), 1);
        QCOMPARE(v.les(to).first().hint, QStringLiteral("/data/saker/brev.pdf"));
    }

    // The path a link opens: as stored, Type 1 under the data folder, a
    // Windows path through [Stier], and one without a translation refused.
    void fullSti_data()
    {
        QTest::addColumn<QString>("hint");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("forventet"); // empty: refused
        QTest::newRow("lokal") << QStringLiteral("/home/kari/brev.pdf") << 0 << QStringLiteral("/home/kari/brev.pdf");
        // Type 1 hints are relative to the data folder. Backslashes become slashes and a leading
        // separator is dropped, so \Vedlegg\brev.pdf joins to /srv/tiltak/data/Vedlegg/brev.pdf
        // with no doubled slash. The hint without a leading separator gives the same path.
        QTest::newRow("type 1") << QStringLiteral("\\Vedlegg\\brev.pdf") << 1 << QStringLiteral("/srv/tiltak/data/Vedlegg/brev.pdf");
        QTest::newRow("type 1 uten skilletegn") << QStringLiteral("Vedlegg/brev.pdf") << 1 << QStringLiteral("/srv/tiltak/data/Vedlegg/brev.pdf");
        // Type 0 Windows paths swap a mapped prefix. H:\Saker\brev.pdf becomes
        // /mnt/h/Saker/brev.pdf, and the UNC share is replaced the same way. Q: has no mapping and
        // is refused.
        QTest::newRow("stasjon") << QStringLiteral("H:\\Saker\\brev.pdf") << 0 << QStringLiteral("/mnt/h/Saker/brev.pdf");
        QTest::newRow("unc") << QStringLiteral("\\\\server\\del\\brev.pdf") << 0 << QStringLiteral("/mnt/del/brev.pdf");
        QTest::newRow("uten oversettelse") << QStringLiteral("Q:\\brev.pdf") << 0 << QString();
    }
    void fullSti()
    {
        QFETCH(QString, hint);
        QFETCH(int, type);
        QFETCH(QString, forventet);
        // No connection is used. The data folder and a PathMapping from a drive prefix and a UNC
        // share to local folders are passed in directly.
        const Loggvedlegg v(QString(), Eier, QStringLiteral("/srv/tiltak/data/"),
                            PathMapping({{QStringLiteral("H:"), QStringLiteral("/mnt/h")},
                                         {QStringLiteral("\\\\server\\del"), QStringLiteral("/mnt/del")}}));
        QString feil;
        // fullSti returns no value when a path cannot be translated, and writes an error
        // mentioning [Stier] to feil.
        const auto sti = v.fullSti({1, 1, QString(), QString(), hint, type}, &feil);
        // value_or turns a refused path into an empty string, matching the empty expected column.
        QCOMPARE(sti.value_or(QString()), forventet);
        QCOMPARE(feil.contains(QStringLiteral("[Stier]")), forventet.isEmpty());
    }

    // A link opens through ApneFil's rules: programs are refused and never
    // handed to the desktop; an untranslatable path is reported.
    void apneVedlegg()
    {
        // Both files exist on disk in a temporary folder, which also serves as the data folder of
        // the Loggvedlegg below.
        QTemporaryDir mappe;
        const QString dokument = mappe.filePath(QStringLiteral("brev.pdf"));
        const QString program = mappe.filePath(QStringLiteral("start.sh"));
        for (const QString &fil : {dokument, program}) {
            QFile f(fil);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("innhold");
        }
        SkriptedeMeldinger meldinger;
        MidlertidigMeldingstjeneste installert(meldinger);
        QList<QUrl> apnet;
        // The lambda records each URL instead of handing it to the desktop, and returns true as if
        // opening had succeeded.
        const FilApner apner(meldinger, [&apnet](const QUrl &url) {
            apnet << url;
            return true;
        });
        const Loggvedlegg v(QString(), Eier, mappe.path());
        // The script is refused as Avvist, and the recorder stays empty, so it never reaches the
        // desktop handler.
        QCOMPARE(v.apne({1, 1, {}, {}, program, 0}, apner), FilApner::Utfall::Avvist);
        QVERIFY(apnet.isEmpty());
        // SvarJa is scripted as the answer before the document is opened.
        meldinger.svar(SvarJa);
        // The type 1 hint resolves against the temporary folder, and the recorded URL is that
        // file's local URL.
        QCOMPARE(v.apne({2, 1, {}, {}, QStringLiteral("brev.pdf"), 1}, apner), FilApner::Utfall::Apnet);
        QCOMPARE(apnet, QList<QUrl> {QUrl::fromLocalFile(dokument)});
        // An unmapped drive path gives IkkeFunnet and an error naming [Stier], and no further URL
        // is recorded.
        QCOMPARE(v.apne({3, 1, {}, {}, QStringLiteral("Q:\\brev.pdf"), 0}, apner), FilApner::Utfall::IkkeFunnet);
        QVERIFY(meldinger.feil().last().contains(QStringLiteral("[Stier]")));
        QCOMPARE(apnet.size(), 1);
    }

    // "Nytt skjema": the agreement is none, the only one or the chooser's
    // pick; a cancelled choice of template or agreement writes nothing.
    void nyttSkjema_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<int>("avtaler");
        QTest::addColumn<bool>("velgMal");
        QTest::addColumn<int>("velgAvtale"); // index of the agreement picked; -1 cancels
        QTest::addColumn<bool>("lages");
        QTest::addColumn<int>("spurt");      // times the agreement chooser was asked
        for (DbEngine e : TestDatabase::engines()) {
            // With zero or one agreement the chooser is never asked, so the -1 pick has no effect.
            // With two agreements it is asked once, and -1 cancels. Refusing a template creates
            // nothing whatever the agreement count.
            QTest::newRow(TestDatabase::rowName(QStringLiteral("ingen avtale"), e)) << e << 0 << true << -1 << true << 0;
            QTest::newRow(TestDatabase::rowName(QStringLiteral("en avtale"), e)) << e << 1 << true << -1 << true << 0;
            QTest::newRow(TestDatabase::rowName(QStringLiteral("flere, valgt"), e)) << e << 2 << true << 1 << true << 1;
            QTest::newRow(TestDatabase::rowName(QStringLiteral("flere, avbrutt"), e)) << e << 2 << true << -1 << false << 1;
            QTest::newRow(TestDatabase::rowName(QStringLiteral("ingen mal"), e)) << e << 1 << false << -1 << false << 0;
        }
    }
    void nyttSkjema()
    {
        TILTAK_TEST_DATABASE(t);
        QFETCH(int, avtaler);
        QFETCH(bool, velgMal);
        QFETCH(int, velgAvtale);
        QFETCH(bool, lages);
        QFETCH(int, spurt);
        SkriptedeMeldinger meldinger;
        MidlertidigMeldingstjeneste installert(meldinger);
        const Journal j = lagJournal(t.db());
        QList<int> avtaleIder;
        for (int i = 0; i < avtaler; ++i)
            avtaleIder << avtale(t.db(), j.deltaker, QDate(2024, 1, 1 + i));
        // settIdag below fixes the day against which agreements are judged, so this one, with an
        // end date before that day, is not offered.
        avtale(t.db(), j.deltaker, QDate(2020, 1, 1), QDate(2020, 12, 31)); // ended: never offered

        // The template is a run of text followed by a merge field named Fornavn, which merging for
        // the participant fills with Kari.
        Dokument mal;
        QTextCursor markor(&mal.tekst());
        markor.insertText(QStringLiteral("Skjema for "));
        Flettefelt felt;
        felt.navn = QStringLiteral("Fornavn");
        felt.visningstekst = QStringLiteral("Fornavn");
        Flettefelt::settInn(markor, felt);
        QSqlQuery q(t.db());
        q.prepare(QStringLiteral("INSERT INTO d_MalInnhold (Navn, Innhold) VALUES (?, ?) RETURNING Id"));
        q.addBindValue(QStringLiteral("Kartlegging"));
        q.addBindValue(Dokumentformat::lagre(mal));
        QVERIFY(q.exec() && q.next());
        const int malId = q.value(0).toInt();
        // finish releases the insert's result so q can be prepared again for the read-back.
        q.finish();

        Loggforing f(t.db().connectionName(), j.eier, bruker(Eier));
        Loggskjema s(t.db().connectionName(), f, j.deltaker);
        s.settIdag(QDate(2024, 5, 15));
        // An inactive template is not offered.
        QVERIFY(kjor(t.db(), QStringLiteral("INSERT INTO d_MalInnhold (Navn, Aktiv) VALUES ('Gammel', ?)"), {SqlValue::logical(false)}));
        QCOMPARE(s.maler().size(), 1);
        QCOMPARE(s.maler().first().id, malId);
        int ganger = 0;
        // The template chooser's 0 cancels. The agreement chooser counts its calls and returns the
        // picked agreement's id, or 0 to cancel.
        const int id = s.opprett([&](int) { return velgMal ? malId : 0; },
                                 [&](int) {
                                     ++ganger;
                                     return velgAvtale >= 0 ? avtaleIder.value(velgAvtale) : 0;
                                 });
        QCOMPARE(ganger, spurt);
        QCOMPARE(id > 0, lages);
        // Counting every d_Logg row proves that a cancelled choice wrote nothing at all.
        QCOMPARE(verdi(t.db(), QStringLiteral("SELECT COUNT(*) FROM d_Logg")).toInt(), lages ? 1 : 0);
        QCOMPARE(meldinger.feil(), QStringList {});
        if (!lages)
            return;
        q.prepare(QStringLiteral("SELECT Tittel, ErSkjema, TypeId, Retning, Notat, DeltakerId FROM d_Logg WHERE Id = ?"));
        q.addBindValue(id);
        QVERIFY(q.exec() && q.next());
        // The entry takes the template's name as title, is marked ErSkjema with TypeId 6 and
        // Retning 2, and stores the merged text. Removing Flettefelt::Plassholder from it leaves
        // "Skjema for Kari".
        QCOMPARE(q.value(0).toString(), QStringLiteral("Kartlegging"));
        QVERIFY(q.value(1).toBool());
        QCOMPARE(q.value(2).toInt(), 6);
        QCOMPARE(q.value(3).toInt(), 2);
        QCOMPARE(tekstI(q.value(4).toByteArray()).remove(Flettefelt::Plassholder), QStringLiteral("Skjema for Kari"));
        QCOMPARE(q.value(5).toInt(), j.deltaker);
    }

    // A merge that fails still saves the form, unmerged, and says so.
    void fletteFeil_data() { TestDatabase::addEngineRows(); }
    void fletteFeil()
    {
        TILTAK_TEST_DATABASE(t);
        SkriptedeMeldinger meldinger;
        MidlertidigMeldingstjeneste installert(meldinger);
        const Journal j = lagJournal(t.db());
        // Pointing the SqlTekst of s_FletteData row 2 at a table that does not exist makes the
        // merge query fail.
        QVERIFY(kjor(t.db(), QStringLiteral("UPDATE s_FletteData SET SqlTekst = ? WHERE Id = 2"),
                     {QStringLiteral("FROM ingen_slik_tabell WHERE Id = <id>")}));
        QVERIFY(kjor(t.db(), QStringLiteral("INSERT INTO d_MalInnhold (Navn, Innhold) VALUES (?, ?)"),
                     {QStringLiteral("Mal"), tekstdokument(QStringLiteral("Mal tekst"))}));
        // The insert has no RETURNING clause, so the template's Id is read back as the highest Id.
        const int malId = verdi(t.db(), QStringLiteral("SELECT MAX(Id) FROM d_MalInnhold")).toInt();
        Loggforing f(t.db().connectionName(), j.eier, bruker(Eier));
        Loggskjema s(t.db().connectionName(), f, j.deltaker);
        // An empty agreement chooser is passed, since this participant has no agreements.
        const int id = s.opprett([&](int) { return malId; }, {});
        QVERIFY(id > 0);
        // The entry is still created, holding the template text unmerged, and exactly one
        // FletteFeil message is added.
        QCOMPARE(meldinger.feil(), QStringList {Loggskjema::FletteFeil});
        QCOMPARE(tekstI(verdi(t.db(), QStringLiteral("SELECT Notat FROM d_Logg WHERE Id = ?"), {id}).toByteArray()),
                 QStringLiteral("Mal tekst"));
    }

    // A template not stored in our document format is not merged: the user
    // is told and no journal entry is written.
    void eldreMalFlettesIkke_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QByteArray>("innhold");
        for (DbEngine e : TestDatabase::engines()) {
            QTest::newRow(TestDatabase::rowName(QStringLiteral("RTF"), e))
                << e << QByteArray("{\\rtf1\\ansi Skjema for {\\b Navn}}");
            QTest::newRow(TestDatabase::rowName(QStringLiteral("ukjent"), e)) << e << QByteArray("PK\x03\x04\x00", 5);
        }
    }
    void eldreMalFlettesIkke()
    {
        TILTAK_TEST_DATABASE(t);
        QFETCH(QByteArray, innhold);
        SkriptedeMeldinger meldinger;
        MidlertidigMeldingstjeneste installert(meldinger);
        const Journal j = lagJournal(t.db());
        QVERIFY(kjor(t.db(), QStringLiteral("INSERT INTO d_MalInnhold (Navn, Innhold) VALUES (?, ?)"),
                     {QStringLiteral("Gammel mal"), innhold}));
        const int malId = verdi(t.db(), QStringLiteral("SELECT MAX(Id) FROM d_MalInnhold")).toInt();
        Loggforing f(t.db().connectionName(), j.eier, bruker(Eier));
        Loggskjema s(t.db().connectionName(), f, j.deltaker);
        // opprett returns 0 and adds the single fixed message. It writes no entry and leaves the
        // template bytes untouched, as the checks below confirm.
        QCOMPARE(s.opprett([&](int) { return malId; }, {}), 0);
        QCOMPARE(meldinger.feil(), QStringList {QStringLiteral("Malen er lagret i et eldre format og kan ikke flettes.")});
        QCOMPARE(verdi(t.db(), QStringLiteral("SELECT COUNT(*) FROM d_Logg")).toInt(), 0);
        QCOMPARE(verdi(t.db(), QStringLiteral("SELECT Innhold FROM d_MalInnhold WHERE Id = ?"), {malId}).toByteArray(),
                 innhold);
    }
};

QTEST_MAIN(TestLoggforing)
#include "tst_loggforing.moc"
