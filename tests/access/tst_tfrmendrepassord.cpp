/*
 * Exercises the password-change dialog through a Passordbytte bound to a seeded user, finding
 * widgets by object name and typing into them with QTest. The first test sends two different new
 * passwords and expects the dialog to stay open with the message while the old password still
 * verifies. It then corrects the repeat field and expects acceptance with the new password stored.
 * The second test types a valid change and presses Avbryt, expecting rejection and an unchanged
 * stored value. lagret reads the stored hash that these checks compare against.
 */
#include "innloggingsfixtur.h"

#include "access/passordbytte.h"
#include "access/passordsjekk.h"
#include "access/ui/tfrmendrepassord.h"
#include "foundation/passwordhash.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>

// The own-user password dialog as the user meets it: a refused change keeps
// it open with the message, a stored one closes it, Avbryt changes nothing.
class TestTfrmEndrePassord : public QObject
{
    Q_OBJECT

    static QString lagret(const QSqlDatabase &db, int id)
    {
        // Returns an empty string when the query fails or the id is missing, so a comparison with
        // a real hash then fails.
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT Passord FROM d_Bruker WHERE Id = ?"));
        q.addBindValue(id);
        return q.exec() && q.next() ? q.value(0).toString() : QString();
    }

private slots:
    void endrerPassord()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        QString feil;
        // The password column holds a hash from PasswordHash::lag, because the dialog checks the
        // old password against what is stored.
        const int id = InnloggingsFixtur::leggTilBruker(t.db(), {QStringLiteral("kari"), PasswordHash::lag(QStringLiteral("kort"))}, &feil);
        QVERIFY2(id > 0, qPrintable(feil));
        Passordbytte bytte(t.db(), id, QStringLiteral("kari"));
        TfrmEndrePassord dialog(bytte);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Endre passord for: kari"));
        auto *gammelt = dialog.findChild<QLineEdit *>(QStringLiteral("dtxtGammelt"));
        auto *nytt = dialog.findChild<QLineEdit *>(QStringLiteral("dtxtNytt"));
        auto *gjenta = dialog.findChild<QLineEdit *>(QStringLiteral("dtxtGjenta"));
        auto *melding = dialog.findChild<QLabel *>(QStringLiteral("lblMelding"));
        auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("tbtnOk"));
        QVERIFY(gammelt && nytt && gjenta && melding && ok);
        QCOMPARE(ok->text(), QStringLiteral("Ok"));
        QStringList etiketter;
        // For each password field, collects the text of every label whose buddy it is. The
        // expected list therefore pins the order of the fields and that each has exactly one
        // label.
        for (QLineEdit *felt : {gammelt, nytt, gjenta}) {
            QCOMPARE(felt->echoMode(), QLineEdit::Password);
            for (const QLabel *l : dialog.findChildren<QLabel *>())
                if (l->buddy() == felt)
                    etiketter << l->text();
        }
        QCOMPARE(etiketter, (QStringList {"Gammelt passord", "Nytt passord", "Gjenta passord"}));
        // Mouse clicks and visibility checks only mean something once the window is exposed.
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(melding->isHidden());

        QTest::keyClicks(gammelt, QStringLiteral("kort"));
        QTest::keyClicks(nytt, QStringLiteral("Nytt-passord1"));
        QTest::keyClicks(gjenta, QStringLiteral("Nytt-passord2"));
        QTest::mouseClick(ok, Qt::LeftButton);
        // A refused change keeps the dialog open, so the user can correct the fields without
        // retyping the rest.
        QVERIFY(dialog.isVisible());
        QVERIFY(melding->isVisible());
        QCOMPARE(melding->text(), QStringLiteral("Nytt passord er ikke gjentatt identisk i begge boksene!"));
        // The old plain password still verifies against the stored value, so the refused attempt
        // wrote nothing.
        QCOMPARE(PassordSjekk::sjekk(QStringLiteral("kort"), lagret(t.db(), id)), PassordSjekk::Utfall::Riktig);

        // The field is cleared first because keyClicks appends to the text already there.
        gjenta->clear();
        QTest::keyClicks(gjenta, QStringLiteral("Nytt-passord1"));
        QTest::mouseClick(ok, Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // byttet reports the stored change to whoever owns the Passordbytte, separately from the
        // database check below.
        QVERIFY(bytte.byttet());
        QCOMPARE(PassordSjekk::sjekk(QStringLiteral("Nytt-passord1"), lagret(t.db(), id)), PassordSjekk::Utfall::Riktig);
    }

    void avbrytEndrerIngenting()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        QString feil;
        const QString hash = PasswordHash::lag(QStringLiteral("kort"));
        const int id = InnloggingsFixtur::leggTilBruker(t.db(), {QStringLiteral("kari"), hash}, &feil);
        QVERIFY2(id > 0, qPrintable(feil));
        Passordbytte bytte(t.db(), id, QStringLiteral("kari"));
        TfrmEndrePassord dialog(bytte);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::keyClicks(dialog.findChild<QLineEdit *>(QStringLiteral("dtxtGammelt")), QStringLiteral("kort"));
        QTest::keyClicks(dialog.findChild<QLineEdit *>(QStringLiteral("dtxtNytt")), QStringLiteral("Nytt-passord1"));
        QTest::keyClicks(dialog.findChild<QLineEdit *>(QStringLiteral("dtxtGjenta")), QStringLiteral("Nytt-passord1"));
        auto *avbryt = dialog.findChild<QPushButton *>(QStringLiteral("tbtnAvbryt"));
        QCOMPARE(avbryt->text(), QStringLiteral("Avbryt"));
        QTest::mouseClick(avbryt, Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!bytte.byttet());
        // Comparing the whole stored value is stricter than checking that "kort" still verifies:
        // it shows the column holds exactly what was seeded.
        QCOMPARE(lagret(t.db(), id), hash);
    }
};

QTEST_MAIN(TestTfrmEndrePassord)
#include "tst_tfrmendrepassord.moc"
