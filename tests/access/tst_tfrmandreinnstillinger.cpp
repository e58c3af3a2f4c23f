/*
 * Drives the own-user settings dialog against a fresh SQLite database in two data rows: one
 * presses Ok and one cancels. Each row seeds a user row with known settings and builds a matching
 * TBrukerInfo. It then changes four widgets and reads the stored row back through lagret, checking
 * both the database and the in-memory record.
 */
#include "innloggingsfixtur.h"

#include "access/tbrukerinfo.h"
#include "access/ui/tfrmandreinnstillinger.h"

#include "foundation/sqlvalue.h"

#include <QCheckBox>
#include <QSpinBox>
#include <QSqlQuery>
#include <QtTest>

// The own-user settings dialog: the merge-field look follows the boxes at
// once, "Avbryt" puts the running values back and stores nothing, "Ok"
// stores the row and copies it into the logged-in user's record.
class TestTfrmAndreInnstillinger : public QObject
{
    Q_OBJECT

    static QVariantList lagret(const QSqlDatabase &db, int id)
    {
        // Reads the four settings the dialog can change. SqlValue::toLogical turns the three flags
        // into bools so they compare with plain true/false. An empty list means the query failed
        // or the id has no row, so any comparison with four values then fails.
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT FletteKlammer, FletteFarge, SlettSoppel, SlettSoppelDager FROM d_Bruker WHERE Id = ?"));
        q.addBindValue(id);
        if (!q.exec() || !q.next())
            return {};
        return {SqlValue::toLogical(q.value(0)), SqlValue::toLogical(q.value(1)), SqlValue::toLogical(q.value(2)),
                q.value(3).toInt()};
    }

private slots:
    void avbrytOgOk_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("Avbryt") << false;
        QTest::newRow("Ok") << true;
    }
    void avbrytOgOk()
    {
        QFETCH(bool, ok);
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        QString feil;
        const int id = InnloggingsFixtur::leggTilBruker(t.db(), {QStringLiteral("kari"), QStringLiteral("x")}, &feil);
        QVERIFY2(id > 0, qPrintable(feil));
        QSqlQuery q(t.db());
        // LagreEditor and LagreEditorMinutt are not shown in the dialog. Seeding them lets the Ok
        // branch check that storing the row leaves them as they were.
        q.prepare(QStringLiteral("UPDATE d_Bruker SET FletteKlammer = TRUE, FletteFarge = FALSE, SlettSoppel = FALSE, "
                                 "SlettSoppelDager = 30, LagreEditor = TRUE, LagreEditorMinutt = 5 WHERE Id = ?"));
        q.addBindValue(id);
        QVERIFY(q.exec());
        TBrukerInfo bruker;
        bruker.Id = id;
        bruker.Navn = QStringLiteral("kari");
        bruker.FletteKlammer = true;

        TfrmAndreInnstillinger dialog(t.db(), bruker);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Endre innstillinger for: kari"));
        QVERIFY(dialog.klammer()->isChecked());
        QVERIFY(!dialog.farge()->isChecked());
        QCOMPARE(dialog.dager()->value(), 30);

        dialog.klammer()->setChecked(false);
        dialog.farge()->setChecked(true);
        // Checked before any button is pressed: toggling the two merge-field boxes writes into
        // bruker at once.
        QVERIFY(!bruker.FletteKlammer);
        QVERIFY(bruker.FletteFarge);
        dialog.soppel()->setChecked(true);
        dialog.dager()->setValue(14);
        if (ok) {
            dialog.okClick();
            // The stored row has the three flags and the day count exactly as the boxes were left,
            // in query order.
            QCOMPARE(lagret(t.db(), id), (QVariantList {false, true, true, 14}));
            QVERIFY(!bruker.FletteKlammer && bruker.FletteFarge && bruker.SlettSoppel);
            QCOMPARE(bruker.SlettSoppelDager, 14);
            QVERIFY(bruker.LagreEditor);
            QCOMPARE(bruker.LagreEditorMinutt, 5);
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        } else {
            dialog.reject();
            // After reject the stored row keeps the seeded values, and bruker's merge flags are
            // back at their start though the boxes were changed.
            QCOMPARE(lagret(t.db(), id), (QVariantList {true, false, false, 30}));
            QVERIFY(bruker.FletteKlammer);
            QVERIFY(!bruker.FletteFarge);
            QVERIFY(!bruker.SlettSoppel);
        }
    }
};

QTEST_MAIN(TestTfrmAndreInnstillinger)
#include "tst_tfrmandreinnstillinger.moc"
