/*
 * Tests RedigeringsSporer, which follows the datasets handed to spor and keeps one of them as the
 * pending edit. When a second tracked dataset starts editing, the previous one is posted first. If
 * that post fails, lagringFeilet carries the dataset and the database message, and the previous
 * edit stays pending. redigeringAktiv reports when a pending edit begins or ends, and lagre, angre
 * or destroying the dataset end it. Each test runs on a fresh database whose Etternavn column is
 * unique, so a clash with row 2 forces a failed save.
 */
#include "testdatabase.h"

#include "foundation/datasett.h"
#include "foundation/redigeringssporer.h"

#include <QSignalSpy>
#include <QtTest>

// The one pending edit of the program: saved when another dataset starts editing.
class TestRedigeringsSporer : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> base;

    // Opens a dataset on one d_Kontakt row with only the Etternavn field, and a failed fetch is
    // only warned about so that the test's own checks report the fault.
    std::unique_ptr<Datasett> kontakt(int id) const
    {
        auto ds = std::make_unique<Datasett>(
            base->navn(), QStringLiteral("d_Kontakt"), QStringLiteral("Id"),
            QList<DatasettFelt>{DatasettFelt::beskriv(QStringLiteral("Etternavn"), QStringLiteral("Etternavn"))});
        if (!ds->hent(id))
            qWarning("%s", qPrintable(ds->feilmelding()));
        return ds;
    }
    QString etternavn(int id) const
    {
        // Reads the stored value straight from the database, past the dataset, to tell a saved
        // edit from one that is still pending.
        return base->verdi(QStringLiteral("SELECT Etternavn FROM d_Kontakt WHERE Id = ") + QString::number(id)).toString();
    }

private slots:
    void init()
    {
        // init and cleanup run around every test, so each one starts with row 1 Hansen and row 2
        // Olsen.
        base = std::make_unique<TestDatabase>();
        QVERIFY(base->kjor(QStringLiteral(
            "CREATE TABLE d_Kontakt (Id INTEGER PRIMARY KEY, Etternavn VARCHAR(200) UNIQUE);\n"
            "INSERT INTO d_Kontakt VALUES (1, 'Hansen');\n"
            "INSERT INTO d_Kontakt VALUES (2, 'Olsen')")));
    }
    void cleanup() { base.reset(); }

    void anotherDatasetEditingSavesThePrevious()
    {
        TestLogg logg(4);
        RedigeringsSporer sporer;
        QSignalSpy aktiv(&sporer, &RedigeringsSporer::redigeringAktiv);
        auto forste = kontakt(1);
        auto andre = kontakt(2);
        sporer.spor(forste.get());
        sporer.spor(andre.get());

        // Setting a value puts the dataset into editing, which makes it the pending edit.
        QVERIFY(forste->settVerdi(QStringLiteral("Etternavn"), QStringLiteral("Hansen-Berg")));
        QCOMPARE(sporer.redigertDatasett(), forste.get());
        QVERIFY(andre->settVerdi(QStringLiteral("Etternavn"), QStringLiteral("Olsen-Dahl")));

        // Editing the second dataset posted the first, which is back in the Bla state with its new
        // name stored in the table.
        QCOMPARE(forste->tilstand(), Datasett::Tilstand::Bla);
        QCOMPARE(etternavn(1), QStringLiteral("Hansen-Berg"));
        QCOMPARE(sporer.redigertDatasett(), andre.get());
        QCOMPARE(logg.tekster(), QStringList{QStringLiteral("Tabell D_KONTAKT(1) endret:\n   - Etternavn endret fra Hansen til Hansen-Berg")});
        // Save and undo stay enabled throughout the switch.
        QCOMPARE(aktiv.size(), 1);
        // Only one signal, carrying true, is emitted because the edit passed from one dataset to
        // the other with no inactive gap.
        QCOMPARE(aktiv[0][0].toBool(), true);

        // Posting the pending dataset directly also ends the edit and emits false.
        QVERIFY(andre->post());
        QCOMPARE(sporer.redigertDatasett(), nullptr);
        QCOMPARE(aktiv.size(), 2);
        QCOMPARE(aktiv[1][0].toBool(), false);
    }

    void failedSaveKeepsThePreviousEdit()
    {
        RedigeringsSporer sporer;
        QSignalSpy feilet(&sporer, &RedigeringsSporer::lagringFeilet);
        auto forste = kontakt(1);
        auto andre = kontakt(2);
        sporer.spor(forste.get());
        sporer.spor(andre.get());

        QVERIFY(forste->settVerdi(QStringLiteral("Etternavn"), QStringLiteral("Olsen"))); // taken by row 2
        QVERIFY(andre->settVerdi(QStringLiteral("Etternavn"), QStringLiteral("Olsen-Dahl")));

        // The failed save is reported once with the dataset and SQLite's message, and the first
        // dataset keeps its unsaved value and stays pending.
        QCOMPARE(feilet.size(), 1);
        QCOMPARE(feilet[0][0].value<Datasett *>(), forste.get());
        QCOMPARE(feilet[0][1].toString(), QStringLiteral("UNIQUE constraint failed: d_Kontakt.Etternavn"));
        QCOMPARE(sporer.redigertDatasett(), forste.get());
        QCOMPARE(forste->tilstand(), Datasett::Tilstand::Rediger);
        QCOMPARE(forste->verdi(QStringLiteral("Etternavn")).toString(), QStringLiteral("Olsen"));
        QCOMPARE(etternavn(1), QStringLiteral("Hansen"));

        // Mended, the pending edit saves through the save command.
        QVERIFY(forste->settVerdi(QStringLiteral("Etternavn"), QStringLiteral("Hansen-Berg")));
        // lagre posts the pending dataset and clears it on success.
        QVERIFY(sporer.lagre());
        QCOMPARE(etternavn(1), QStringLiteral("Hansen-Berg"));
        QCOMPARE(sporer.redigertDatasett(), nullptr);
    }

    void saveCommandFailureIsReported()
    {
        RedigeringsSporer sporer;
        QSignalSpy feilet(&sporer, &RedigeringsSporer::lagringFeilet);
        auto forste = kontakt(1);
        sporer.spor(forste.get());
        QVERIFY(forste->settVerdi(QStringLiteral("Etternavn"), QStringLiteral("Olsen")));
        // lagre returns false and signals the failure, leaving the dataset pending so the value
        // can be corrected.
        QVERIFY(!sporer.lagre());
        QCOMPARE(feilet.size(), 1);
        QCOMPARE(sporer.redigertDatasett(), forste.get());
    }

    void undoDropsTheEdit()
    {
        RedigeringsSporer sporer;
        QSignalSpy aktiv(&sporer, &RedigeringsSporer::redigeringAktiv);
        auto forste = kontakt(1);
        sporer.spor(forste.get());
        QVERIFY(forste->settVerdi(QStringLiteral("Etternavn"), QStringLiteral("Feil")));
        // angre cancels the edit, so the value returns to Hansen, nothing is written and
        // redigeringAktiv emits false.
        sporer.angre();
        QCOMPARE(forste->verdi(QStringLiteral("Etternavn")).toString(), QStringLiteral("Hansen"));
        QCOMPARE(sporer.redigertDatasett(), nullptr);
        QCOMPARE(aktiv.size(), 2);
        QCOMPARE(aktiv[1][0].toBool(), false);
        QCOMPARE(etternavn(1), QStringLiteral("Hansen"));
    }

    void closedScreenDisablesSaveAndUndo()
    {
        RedigeringsSporer sporer;
        QSignalSpy aktiv(&sporer, &RedigeringsSporer::redigeringAktiv);
        auto forste = kontakt(1);
        sporer.spor(forste.get());
        QVERIFY(forste->rediger());
        // Destroying the dataset while it is editing drops it from the tracker, which then reports
        // no pending edit.
        forste.reset();
        QCOMPARE(sporer.redigertDatasett(), nullptr);
        QCOMPARE(aktiv.size(), 2);
        QCOMPARE(aktiv[1][0].toBool(), false);
        // With nothing pending, lagre succeeds.
        QVERIFY(sporer.lagre());
    }
};

QTEST_GUILESS_MAIN(TestRedigeringsSporer)
#include "tst_redigeringssporer.moc"
