/*
 * Tests for user administration: how the user list query flags incomplete users and searches by
 * name, and when a login name counts as taken. Further cases cover who may block or delete whom,
 * the rule for a new password and per-user login counts. settInn inserts a row and returns its
 * generated Id, and ansatt and bruker build the person, participant, agreement and user rows on
 * top of it. liste() assembles the same filtered query the list screen runs, so each case inserts
 * rows first and then reads them through it.
 */
#include "support/testdatabase.h"

#include "setup/brukerliste.h"
#include "setup/brukerregler.h"

#include "access/passordregel.h"
#include "foundation/filtertekst.h"
#include "foundation/passwordhash.h"
#include "foundation/sqlbetingelse.h"
#include "foundation/sqlvalue.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {

// Appends RETURNING Id, binds the values by position in the given order and returns the new Id.
// Any failure is logged and gives 0, which is why callers check that the result is greater than 0.
int settInn(const QSqlDatabase &db, const QString &sql, const QVariantList &verdier)
{
    QSqlQuery q(db);
    if (!q.prepare(sql + QStringLiteral(" RETURNING Id"))) {
        qWarning() << q.lastError().text();
        return 0;
    }
    for (const QVariant &v : verdier)
        q.addBindValue(v);
    if (!q.exec() || !q.next()) {
        qWarning() << q.lastError().text();
        return 0;
    }
    return q.value(0).toInt();
}

// Booleans are bound in the form SqlValue::logical gives, so each engine gets its own
// representation of true and false.
QVariant ja(bool b)
{
    return SqlValue::logical(b);
}

// A staff member: a person, the participant row and, unless `ordning` is
// 0, one agreement in that scheme.
int ansatt(const QSqlDatabase &db, const QString &etternavn, int ordning, bool deltakerSlettet = false,
           bool avtaleSlettet = false)
{
    const int kontakt = settInn(db, QStringLiteral("INSERT INTO d_Kontakt (Person, Fornavn, Etternavn) VALUES (?, ?, ?)"),
                                {ja(true), QStringLiteral("Test"), etternavn});
    const int deltaker = settInn(db, QStringLiteral("INSERT INTO d_Deltaker (KontaktId, Deleted) VALUES (?, ?)"),
                                 {kontakt, ja(deltakerSlettet)});
    // With ordning 0 no agreement row is made, leaving the participant without one.
    if (ordning != 0)
        settInn(db, QStringLiteral("INSERT INTO d_Avtale (DeltakerId, OrdningId, Deleted) VALUES (?, ?, ?)"),
                {deltaker, ordning, ja(avtaleSlettet)});
    return deltaker;
}

// Defaults describe a visible, unblocked, undeleted user with no login name and no contact. Tests
// set only a leading prefix of fields, as in {name} or {name, 0, false, null}.
struct Bruker
{
    QVariant navn;
    int kontaktId = 0;
    bool sperret = false;
    // A QVariant rather than a bool, so a case can store a NULL Synlig.
    QVariant synlig = ja(true);
    bool slettet = false;
};

int bruker(const QSqlDatabase &db, const Bruker &b)
{
    return settInn(db,
                   QStringLiteral("INSERT INTO d_Bruker (Brukernavn, KontaktId, Sperret, Synlig, Deleted) VALUES (?, ?, ?, ?, ?)"),
                   {b.navn, b.kontaktId, ja(b.sperret), b.synlig, ja(b.slettet)});
}

// The users list as the list screen reads it: Id to (name, incomplete).
QMap<int, std::pair<QString, bool>> liste(const QSqlDatabase &db, const QString &sok)
{
    SqlBetingelse b;
    Brukerliste::leggTil(b, sok);
    b.leggTilSok(Brukerliste::sokekolonner(), sok);
    QSqlQuery q(db);
    QMap<int, std::pair<QString, bool>> rader;
    if (!q.prepare(Filtertekst::ErstattHvor(Brukerliste::grunnSql(), b.hvor()))) {
        qWarning() << q.lastError().text();
        return rader;
    }
    b.bind(q);
    if (!q.exec()) {
        qWarning() << q.lastError().text();
        return rader;
    }
    while (q.next())
        rader.insert(q.value(QStringLiteral("Id")).toInt(),
                     {q.value(QStringLiteral("Brukernavn")).toString(), q.value(QStringLiteral("Ufullstendig")).toInt() != 0});
    return rader;
}

}

class TestBrukerregler : public QObject
{
    Q_OBJECT

private slots:
    // Incomplete users are decided in the list's own query: each condition
    // alone makes a user salmon.
    void fullstendig_data() { TestDatabase::addEngineRows(); }
    void fullstendig()
    {
        TILTAK_TEST_DATABASE(t);
        const QSqlDatabase db = t.db();
        struct Tilfelle
        {
            const char *hva;
            Bruker bruker;
            bool ufullstendig;
        };
        // Each participant is created while the list is built, before any user exists. An
        // agreement in scheme 10 makes a complete user, while scheme 3 alone, as the "measure
        // only" case shows, does not.
        const QList<Tilfelle> tilfeller {
            {"complete", {QStringLiteral("hel"), ansatt(db, QStringLiteral("Hel"), 10)}, false},
            {"staff agreement deleted", {QStringLiteral("avtale"), ansatt(db, QStringLiteral("Avtale"), 10, false, true)}, true},
            {"staff member deleted", {QStringLiteral("slettet"), ansatt(db, QStringLiteral("Slettet"), 10, true)}, true},
            {"agreement in a measure only", {QStringLiteral("tiltak"), ansatt(db, QStringLiteral("Tiltak"), 3)}, true},
            {"blocked", {QStringLiteral("sperret"), ansatt(db, QStringLiteral("Sperret"), 10), true}, true},
            {"linked to nobody", {QStringLiteral("ukoblet"), 0}, true},
            {"linked to a row that is gone", {QStringLiteral("borte"), 99999}, true},
            {"no login name", {QVariant(QMetaType::fromType<QString>()), ansatt(db, QStringLiteral("Navnlos"), 10)}, true},
            {"blank login name", {QStringLiteral("   "), ansatt(db, QStringLiteral("Blank"), 10)}, true},
        };
        // Maps each new user Id back to its case, so a failed check names the case that broke.
        QMap<int, const Tilfelle *> ider;
        for (const Tilfelle &f : tilfeller) {
            const int id = bruker(db, f.bruker);
            QVERIFY2(id > 0, f.hva);
            ider.insert(id, &f);
        }
        const auto rader = liste(db, QString());
        for (auto it = ider.cbegin(); it != ider.cend(); ++it) {
            // Every inserted user must appear in the list, whatever its flag, and its incomplete
            // flag must match the case.
            QVERIFY2(rader.contains(it.key()), it.value()->hva);
            QVERIFY2(rader.value(it.key()).second == it.value()->ufullstendig, it.value()->hva);
        }
    }

    // The search: containment in any letter case, bound as a value; a search
    // leaves out hidden users, and deleted users are never listed.
    void sok_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("sok");
        QTest::addColumn<QStringList>("funnet");
        // The users expected from an empty search; gammeladm is never among them and skjultadm is
        // added only for the empty search.
        const QStringList synlige {"ADM-KARI", "admin", "o'brien", "ola", "sysadm", "tom"};
        for (DbEngine e : TestDatabase::engines()) {
            QTest::newRow(TestDatabase::rowName("adm", e)) << e << "adm" << QStringList {"ADM-KARI", "admin", "sysadm"};
            QTest::newRow(TestDatabase::rowName("ADM in capitals", e)) << e << "ADM" << QStringList {"ADM-KARI", "admin", "sysadm"};
            QTest::newRow(TestDatabase::rowName("apostrophe", e)) << e << "o'b" << QStringList {"o'brien"};
            // Since the search is bound as a value, "%" matches no name instead of every name.
            QTest::newRow(TestDatabase::rowName("percent is a plain character", e)) << e << "%" << QStringList {};
            // Hidden users are listed when nothing is searched for; deleted ones never.
            QTest::newRow(TestDatabase::rowName("empty", e)) << e << "" << QStringList(synlige) + QStringList {"skjultadm"};
        }
    }
    void sok()
    {
        QFETCH(DbEngine, engine);
        QFETCH(QString, sok);
        QFETCH(QStringList, funnet);
        // Set up by hand because the engine comes from the test's own data column; an engine that
        // is not available skips the row.
        TestDatabase t(engine);
        if (!t.skipReason().isEmpty())
            QSKIP(qPrintable(t.skipReason()));
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        const QSqlDatabase db = t.db();
        // Four users with the defaults, so all visible and none deleted.
        for (const char *navn : {"sysadm", "ADM-KARI", "o'brien", "ola"})
            QVERIFY(bruker(db, {QString::fromUtf8(navn)}) > 0);
        // "tom" has no Synlig value: that counts as shown.
        QVERIFY(bruker(db, {QStringLiteral("tom"), 0, false, QVariant(QMetaType::fromType<bool>())}) > 0);
        QVERIFY(bruker(db, {QStringLiteral("gammeladm"), 0, false, ja(true), true}) > 0);
        QVERIFY(bruker(db, {QStringLiteral("skjultadm"), 0, false, ja(false)}) > 0);

        QStringList navn;
        for (const auto &[n, ufullstendig] : liste(db, sok))
            navn << n;
        // Both lists are sorted the same way, so the order the query returns rows in does not
        // matter.
        navn.sort(Qt::CaseInsensitive);
        funnet.sort(Qt::CaseInsensitive);
        QCOMPARE(navn, funnet);
    }

    // A login name is taken when another user has it ignoring letter case
    // and blanks around it, also a user in the recycle bin.
    void navn_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("navn");
        QTest::addColumn<bool>("egen");
        QTest::addColumn<QString>("feil");
        const QString iBruk = Brukerregler::NavnIBruk;
        // A name owned by a deleted user gives the in-use message followed by the recycle-bin
        // note.
        const QString iSoppel = Brukerregler::NavnIBruk + Brukerregler::NavnISoppel;
        for (DbEngine e : TestDatabase::engines()) {
            QTest::newRow(TestDatabase::rowName("Ola against ola", e)) << e << "ola" << false << iBruk;
            QTest::newRow(TestDatabase::rowName("blanks around", e)) << e << "  OLA " << false << iBruk;
            // "ÅSE" must clash with the stored "åse", so the case folding covers Norwegian letters
            // too.
            QTest::newRow(TestDatabase::rowName("Norwegian letters", e)) << e << QStringLiteral("ÅSE") << false << iBruk;
            QTest::newRow(TestDatabase::rowName("a deleted user's", e)) << e << "KARI" << false << iSoppel;
            QTest::newRow(TestDatabase::rowName("his own name", e)) << e << "OLA" << true << QString();
            // "olav" is free although it starts with "ola": the name must match as a whole, not as
            // a prefix.
            QTest::newRow(TestDatabase::rowName("a longer name", e)) << e << "olav" << false << QString();
            QTest::newRow(TestDatabase::rowName("no name", e)) << e << "" << false << QString();
        }
    }
    void navn()
    {
        QFETCH(DbEngine, engine);
        QFETCH(QString, navn);
        QFETCH(bool, egen);
        QFETCH(QString, feil);
        TestDatabase t(engine);
        if (!t.skipReason().isEmpty())
            QSKIP(qPrintable(t.skipReason()));
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        const int ola = bruker(t.db(), {QStringLiteral("Ola")});
        QVERIFY(ola > 0);
        QVERIFY(bruker(t.db(), {QStringLiteral("åse")}) > 0);
        QVERIFY(bruker(t.db(), {QStringLiteral("kari"), 0, false, ja(true), true}) > 0);
        // Passes Ola's own Id only for the "his own name" row; 0 means the name belongs to a new
        // user.
        QCOMPARE(Brukerregler::navnFeil(t.db(), egen ? ola : 0, navn), feil);
    }

    // The main administrator is never blocked or deleted, and nobody blocks
    // or deletes his own user.
    void hovedadministratorOgSegSelv_data()
    {
        QTest::addColumn<int>("bruker");
        QTest::addColumn<int>("innlogget");
        QTest::addColumn<QString>("sperre");
        QTest::addColumn<QString>("slette");
        QTest::newRow("user 1 by another") << 1 << 7 << Brukerregler::SperreHovedadministrator
                                           << Brukerregler::SletteHovedadministrator;
        // When user 1 acts on himself, the main-administrator message wins over the one about
        // oneself.
        QTest::newRow("user 1 by himself") << 1 << 1 << Brukerregler::SperreHovedadministrator
                                           << Brukerregler::SletteHovedadministrator;
        QTest::newRow("oneself") << 7 << 7 << Brukerregler::SperreSegSelv << Brukerregler::SletteSegSelv;
        QTest::newRow("another by user 1") << 7 << 1 << QString() << QString();
        QTest::newRow("another by another") << 7 << 8 << QString() << QString();
    }
    void hovedadministratorOgSegSelv()
    {
        QFETCH(int, bruker);
        QFETCH(int, innlogget);
        QFETCH(QString, sperre);
        QFETCH(QString, slette);
        QCOMPARE(Brukerregler::sperreFeil(bruker, innlogget), sperre);
        QCOMPARE(Brukerregler::sletteFeil(bruker, innlogget), slette);
    }

    // A password typed in the user form: the one rule, and a hash the login accepts.
    void nyttPassord_data()
    {
        QTest::addColumn<QString>("skrevet");
        QTest::addColumn<bool>("godtatt");
        QTest::newRow("empty") << "" << false;
        // Seven characters are rejected and eight accepted, so eight is the smallest length
        // allowed.
        QTest::newRow("7 characters") << "abcdefg" << false;
        QTest::newRow("8 characters") << "abcdefgh" << true;
    }
    void nyttPassord()
    {
        QFETCH(QString, skrevet);
        QFETCH(bool, godtatt);
        QString feil;
        const std::optional<QString> hash = Brukerregler::nyttPassord(skrevet, &feil);
        QCOMPARE(hash.has_value(), godtatt);
        if (!godtatt) {
            QCOMPARE(feil, QStringLiteral("Passordet må ha minst 8 tegn."));
            return;
        }
        // The result must be recognised as a hash, must verify against the typed text and must not
        // contain that text.
        QVERIFY(PasswordHash::erHash(*hash));
        QVERIFY(PasswordHash::stemmer(skrevet, *hash));
        QVERIFY(!hash->contains(skrevet));
    }

    // Logins are counted per user and reset for that user only.
    void palogginger_data() { TestDatabase::addEngineRows(); }
    void palogginger()
    {
        TILTAK_TEST_DATABASE(t);
        const QSqlDatabase db = t.db();
        const int a = bruker(db, {QStringLiteral("a")});
        const int b = bruker(db, {QStringLiteral("b")});
        // User a gets two events with Handling 1 and one with Handling 2, and b gets one with
        // Handling 1. A count of 2 for a shows that only Handling 1 rows are counted.
        for (const auto &[id, handling] : QList<std::pair<int, int>> {{a, 1}, {a, 1}, {a, 2}, {b, 1}})
            QVERIFY(settInn(db, QStringLiteral("INSERT INTO d_BrukerLogg (BrukerId, Handling) VALUES (?, ?)"), {id, handling}) > 0);
        QCOMPARE(Brukerregler::antallPalogginger(db, a), 2);
        // The reset affects a alone, so b still counts 1 afterwards.
        Brukerregler::nullstillPalogginger(db, a);
        QCOMPARE(Brukerregler::antallPalogginger(db, a), 0);
        QCOMPARE(Brukerregler::antallPalogginger(db, b), 1);
        // The other kinds of event stay.
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM d_BrukerLogg WHERE Handling = 2")) && q.next());
        QCOMPARE(q.value(0).toInt(), 1);
    }
};

QTEST_MAIN(TestBrukerregler)
#include "tst_brukerregler.moc"
