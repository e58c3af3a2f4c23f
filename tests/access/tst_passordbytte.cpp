/*
 * Tests the minimum-length password rule and the user's own password change, with no window. Each
 * change test adds a user through InnloggingsFixtur, stored either as a hash or as a blank-padded
 * plain form. It then runs Passordbytte::bytt and reads the stored Passord column back. A refused
 * change must leave the column exactly as it was. An accepted one must hold a hash that
 * PassordSjekk accepts for the new password and rejects for the old one, and a last test checks
 * that another user sharing the same hash keeps it.
 */
#include "innloggingsfixtur.h"

#include "access/passordbytte.h"
#include "access/passordregel.h"
#include "access/passordsjekk.h"
#include "foundation/passwordhash.h"

#include <QSqlQuery>
#include <QtTest>

// The password rule and the own-user password change, without a window.
class TestPassordbytte : public QObject
{
    Q_OBJECT

    static QString lagret(const QSqlDatabase &db, int id)
    {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT Passord FROM d_Bruker WHERE Id = ?"));
        q.addBindValue(id);
        // A failed query or missing row gives a fixed marker text rather than the column value, so
        // a failed read shows up in the comparison that follows.
        return q.exec() && q.next() ? q.value(0).toString() : QStringLiteral("<ulesbar>");
    }

private slots:
    // Characters as a person counts them: not UTF-8 bytes, not UTF-16 units.
    void passordregel_data()
    {
        QTest::addColumn<QString>("passord");
        QTest::addColumn<bool>("oppfylt");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("7 letters") << "abcdefg" << false;
        QTest::newRow("8 letters") << "abcdefgh" << true;
        QTest::newRow("8 blanks") << "        " << true;
        // Each of these letters takes two UTF-8 bytes, so counting bytes would give 14 and pass.
        // The expected false means the rule counts 7 characters.
        QTest::newRow("7 Norwegian letters, 14 bytes") << QStringLiteral("æøåÆØÅé") << false;
        QTest::newRow("8 Norwegian letters") << QStringLiteral("æøåÆØÅéü") << true;
        // Each emoji is one code point but two UTF-16 units, so QString::size() would give 14 and
        // pass. The rule must count 7.
        QTest::newRow("7 emoji, 14 UTF-16 units") << QStringLiteral("😀😀😀😀😀😀😀") << false;
        // Seven e's, each followed by a combining acute, make 14 code points. Counting code points
        // would pass, so the expected false means the rule counts the 7 visible characters.
        QTest::newRow("7 letters with a combining accent, 14 code points")
            << QStringLiteral("e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301") << false;
    }
    void passordregel()
    {
        QFETCH(QString, passord);
        QFETCH(bool, oppfylt);
        QCOMPARE(Passordregel::oppfylt(passord), oppfylt);
        // The refusal text does not depend on the password, so it is checked on every row.
        QCOMPARE(Passordregel::brudd(), QStringLiteral("Passordet må ha minst 8 tegn."));
    }

    // The checks in the order the user meets them: each row breaks its own
    // check and the later ones too, so a check out of order shows. Nothing
    // is stored unless every check passes.
    void byttePassord_data()
    {
        QTest::addColumn<bool>("klartekstLagret"); // the old plain form of an older database
        QTest::addColumn<QString>("gammelt");
        QTest::addColumn<QString>("nytt");
        QTest::addColumn<QString>("gjentatt");
        QTest::addColumn<QString>("melding"); // empty: stored
        const QString feilGammelt = QStringLiteral("Gammelt passord er ikke korrekt!");
        const QString ikkeGjentatt = QStringLiteral("Nytt passord er ikke gjentatt identisk i begge boksene!");
        const QString likGammelt = QStringLiteral("Nytt passord er identisk med gammelt passord!");
        const QString regel = QStringLiteral("Passordet må ha minst 8 tegn.");
        QTest::newRow("wrong old, the rest wrong too") << false << "kort2" << "a" << "b" << feilGammelt;
        // The stored password is kort1, so this row shows that the old password is compared with
        // letter case.
        QTest::newRow("old in other letter case") << false << "KORT1" << "Langt-nok-1" << "Langt-nok-1" << feilGammelt;
        QTest::newRow("new not repeated, and short") << false << "kort1" << "a" << "b" << ikkeGjentatt;
        QTest::newRow("new not repeated") << false << "kort1" << "Langt-nok-1" << "Langt-nok-2" << ikkeGjentatt;
        // This is equal to the old password and also too short. Getting likGammelt rather than the
        // rule message proves the equality check runs before the rule.
        QTest::newRow("new is the old, which breaks the rule") << false << "kort1" << "kort1" << "kort1" << likGammelt;
        QTest::newRow("new breaks the rule") << false << "kort1" << "Nytt123" << "Nytt123" << regel;
        QTest::newRow("new is empty") << false << "kort1" << "" << "" << regel;
        QTest::newRow("stored") << false << "kort1" << "Nytt-passord" << "Nytt-passord" << "";
        // The plain form is stored as kort1 with trailing blanks. kort1 must still count as the
        // old password and be replaced by a hash, while kort must not match.
        QTest::newRow("stored over the old plain form") << true << "kort1" << "Nytt-passord" << "Nytt-passord" << "";
        QTest::newRow("wrong old against the plain form") << true << "kort" << "Nytt-passord" << "Nytt-passord"
                                                         << feilGammelt;
    }
    void byttePassord()
    {
        QFETCH(bool, klartekstLagret);
        QFETCH(QString, gammelt);
        QFETCH(QString, nytt);
        QFETCH(QString, gjentatt);
        QFETCH(QString, melding);
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        QString feil;
        const int id = InnloggingsFixtur::leggTilBruker(
            t.db(), {QStringLiteral("kari"), klartekstLagret ? QStringLiteral("kort1     ") : PasswordHash::lag(QStringLiteral("kort1"))},
            &feil);
        QVERIFY2(id > 0, qPrintable(feil));
        // Snapshot of the column before the change, so a refused change can be shown to leave it
        // untouched.
        const QString for_ = lagret(t.db(), id);

        Passordbytte bytte(t.db(), id, QStringLiteral("kari"));
        QCOMPARE(bytte.bytt(gammelt, nytt, gjentatt), melding);
        // byttet() must report exactly whether bytt returned no message.
        QCOMPARE(bytte.byttet(), melding.isEmpty());
        const QString etter = lagret(t.db(), id);
        if (!melding.isEmpty()) {
            QCOMPARE(etter, for_);
            return;
        }
        // The new password's hash, checked as the login checks it.
        QVERIFY2(PasswordHash::erHash(etter), qPrintable(etter));
        // The stored form must not contain the new password in plain text.
        QVERIFY(!etter.contains(nytt));
        QCOMPARE(PassordSjekk::sjekk(nytt, etter), PassordSjekk::Utfall::Riktig);
        // The old password no longer matches, so the old form was replaced rather than kept
        // alongside the new one.
        QCOMPARE(PassordSjekk::sjekk(gammelt, etter), PassordSjekk::Utfall::Feil);
    }

    // Only this user's password changes, on each engine.
    void barDenneBrukeren_data() { TestDatabase::addEngineRows(); }
    void barDenneBrukeren()
    {
        TILTAK_TEST_DATABASE(t);
        QString feil;
        const QString hash = PasswordHash::lag(QStringLiteral("Felles-passord1"));
        // Both users get the same hash, so a change that touched every row with that hash would
        // show up on ola.
        const int kari = InnloggingsFixtur::leggTilBruker(t.db(), {QStringLiteral("kari"), hash}, &feil);
        const int ola = InnloggingsFixtur::leggTilBruker(t.db(), {QStringLiteral("ola"), hash}, &feil);
        QVERIFY2(kari > 0 && ola > 0, qPrintable(feil));
        Passordbytte bytte(t.db(), kari, QStringLiteral("kari"));
        QCOMPARE(bytte.bytt(QStringLiteral("Felles-passord1"), QStringLiteral("Kari-sitt-eget"), QStringLiteral("Kari-sitt-eget")),
                 QString());
        QCOMPARE(PassordSjekk::sjekk(QStringLiteral("Kari-sitt-eget"), lagret(t.db(), kari)), PassordSjekk::Utfall::Riktig);
        // The other user's stored value must be the untouched original hash.
        QCOMPARE(lagret(t.db(), ola), hash);
    }
};

QTEST_GUILESS_MAIN(TestPassordbytte)
#include "tst_passordbytte.moc"
