// The upgrade's progress window starts by itself, shows the run and closes itself.
#include "database/databasecreator.h"
#include "database/ui/tskjoppdatering.h"
#include "support/testdatabase.h"

#include <QtTest>
#include <QtWidgets>

// Each row picks a step tag to fail and gives what the dialog must show afterwards; the window
// runs the upgrade itself once exec() starts, with no click from the test.
class TestTskjOppdatering : public QObject
{
    Q_OBJECT
private slots:
    // Each row gives the step tag to fail (empty for none), the result exec() must return, the
    // last progress text and the last bar position. A full run ends at the bar's maximum of 351; a
    // run stopped in v52 ends at 313.
    void runsAndClosesItself_data()
    {
        QTest::addColumn<QString>("failAt");
        QTest::addColumn<int>("dialogResult");
        QTest::addColumn<QString>("lastMessage");
        QTest::addColumn<int>("lastPosition");
        QTest::newRow("succeeds") << QString() << int(QDialog::Accepted) << "Avslutter oppdatering" << 351;
        QTest::newRow("fails in v52") << "v52" << int(QDialog::Rejected) << "Oppdateringen til versjon v52 feilet" << 313;
    }
    void runsAndClosesItself()
    {
        QFETCH(QString, failAt);
        QFETCH(int, dialogResult);
        QFETCH(QString, lastMessage);
        QFETCH(int, lastPosition);
        TestDatabase t(DbEngine::SQLite, TestDatabase::Content::Empty);
        QString error;
        QVERIFY2(DatabaseCreator::createSchemaAt(t.connection(), QStringLiteral("v46"), &error), qPrintable(error));
        SchemaUpgrade::Options options;
        // failStep is asked with each step's tag, and the captured failAt makes the step with that
        // tag fail.
        options.failStep = [failAt](const QString &tag) { return tag == failAt; };
        TskjOppdatering window(t.connection(), QFileInfo(t.options().sqliteFile).absolutePath(), options);
        QCOMPARE(window.windowTitle(), QStringLiteral("Oppdatering av Vekra Tiltak"));
        QCOMPARE(window.findChild<QProgressBar *>()->maximum(), 351);

        // exec() returns once the window closes itself, Accepted after a finished run and Rejected
        // after a failed step.
        QCOMPARE(window.exec(), dialogResult);
        QCOMPARE(window.resultat().ok, failAt.isEmpty());
        QCOMPARE(window.meldingstekst(), lastMessage);
        QCOMPARE(window.posisjon(), lastPosition);
    }
};

QTEST_MAIN(TestTskjOppdatering)
#include "tst_tskjoppdatering.moc"
