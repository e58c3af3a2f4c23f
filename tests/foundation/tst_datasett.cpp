/*
 * Exercises Datasett on a fresh SQLite database built in init and dropped in cleanup. Each test
 * drives one dataset through hent, settInn or rediger, settVerdi, and post or avbryt. It then
 * checks the dataset's state, its tilstandEndret, verdiEndret and radVist signals, and the table
 * as read separately through TestDatabase::verdi. Failed writes must leave the pending edit in
 * place so it can be mended and posted again, while a read-only lock refuses every write.
 */
#include "testdatabase.h"

#include "foundation/datasett.h"
#include "foundation/decimal4.h"
#include "foundation/lagreoglogg.h"

#include <QSignalSpy>
#include <QSqlQuery>
#include <QtTest>

// Reading and writing one row through a dataset on SQLite.
class TestDatasett : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> base;

    // One field for each type the tests write, with text columns left at the default type; the
    // refused-name test reuses the same list.
    static QList<DatasettFelt> kontaktfelter()
    {
        return {
            DatasettFelt::beskriv(QStringLiteral("Etternavn"), QStringLiteral("Etternavn")),
            DatasettFelt::beskriv(QStringLiteral("Fornavn"), QStringLiteral("Fornavn")),
            DatasettFelt::beskriv(QStringLiteral("Status"), QStringLiteral("Status")),
            DatasettFelt::beskriv(QStringLiteral("Person"), QStringLiteral("Person"), FeltType::Logisk),
            DatasettFelt::beskriv(QStringLiteral("Fodselsdato"), QStringLiteral("Fødselsdato"), FeltType::Dato),
            DatasettFelt::beskriv(QStringLiteral("DatoReg"), QStringLiteral("Registrert"), FeltType::Tidspunkt),
            DatasettFelt::beskriv(QStringLiteral("TidStart"), QStringLiteral("Start"), FeltType::Tid),
            DatasettFelt::beskriv(QStringLiteral("Timer"), QStringLiteral("Timer"), FeltType::Desimal),
            DatasettFelt::beskriv(QStringLiteral("Merknad"), QStringLiteral("Merknad"), FeltType::Memo),
            DatasettFelt::beskriv(QStringLiteral("Notat"), QStringLiteral("Notat"), FeltType::Blob),
        };
    }

    std::unique_ptr<Datasett> kontakter() const
    {
        // Each call gives a new dataset, so a test can read back what an earlier dataset wrote
        // without that dataset's cached values.
        return std::make_unique<Datasett>(base->navn(), QStringLiteral("d_Kontakt"), QStringLiteral("Id"), kontaktfelter());
    }

private slots:
    void init()
    {
        base = std::make_unique<TestDatabase>();
        // The NOT NULL surname and its unique index give the two database failures tested below.
        // The Status default shows whether an inserted row is read back, and two initial rows make
        // the next AUTOINCREMENT key 3. d_Verifiser is a one-row table without a key.
        QVERIFY(base->kjor(QStringLiteral(
            "CREATE TABLE d_Kontakt (Id INTEGER PRIMARY KEY AUTOINCREMENT, Etternavn VARCHAR(200) NOT NULL,"
            " Fornavn VARCHAR(200), Status VARCHAR(6) DEFAULT 'NY', Person BOOLEAN, Fodselsdato DATE, DatoReg TIMESTAMP,"
            " TidStart TIME, Timer NUMERIC, Merknad TEXT, Notat BLOB);\n"
            "CREATE UNIQUE INDEX KONTAKT_ETTERNAVN ON d_Kontakt (Etternavn);\n"
            "INSERT INTO d_Kontakt (Etternavn, Fornavn) VALUES ('Hansen', 'Kari');\n"
            "INSERT INTO d_Kontakt (Etternavn, Fornavn) VALUES ('Olsen', 'Per');\n"
            "CREATE TABLE d_Verifiser (ProgramVersjon VARCHAR(10));\n"
            "INSERT INTO d_Verifiser VALUES ('v540')")));
    }
    // Resetting drops the database and its connection, so each test starts from the same two rows.
    void cleanup() { base.reset(); }

    void insertReturnsKeyAndReadsDefaultsBack()
    {
        auto ds = kontakter();
        QSignalSpy tilstander(ds.get(), &Datasett::tilstandEndret);
        // A value that would end the statement if it were spliced into the text.
        const QString farlig = QStringLiteral("O'Brien'); DROP TABLE d_Kontakt; --");
        QVERIFY(ds->settInn());
        QVERIFY(ds->settVerdi(QStringLiteral("Etternavn"), farlig));
        QVERIFY2(ds->post(), qPrintable(ds->feilmelding()));
        QCOMPARE(ds->tilstand(), Datasett::Tilstand::Bla);
        // Two rows already exist, so the inserted row gets key 3.
        QCOMPARE(ds->nokkel().toLongLong(), 3);
        // Status was never set, so "NY" can only come from the column default, read back after the
        // insert.
        QCOMPARE(ds->verdi(QStringLiteral("Status")).toString(), QStringLiteral("NY"));
        // The text is stored verbatim and the table still exists, so the value went in as data,
        // not as part of the statement.
        QCOMPARE(base->verdi(QStringLiteral("SELECT Etternavn FROM d_Kontakt WHERE Id = 3")).toString(), farlig);
        QCOMPARE(tilstander.size(), 2);
        QCOMPARE(tilstander[0][0].value<Datasett::Tilstand>(), Datasett::Tilstand::SettInn);
        QCOMPARE(tilstander[1][0].value<Datasett::Tilstand>(), Datasett::Tilstand::Bla);

        // The row just inserted can be edited at once.
        QVERIFY(ds->settVerdi(QStringLiteral("Fornavn"), QStringLiteral("Sean")));
        // The inserted row is now shown under key 3, so this post is an update of it.
        QVERIFY(ds->post());
        QCOMPARE(base->verdi(QStringLiteral("SELECT Fornavn FROM d_Kontakt WHERE Id = 3")).toString(), QStringLiteral("Sean"));
    }

    // Another user's change to a different column survives our write.
    void updateWritesOnlyChangedFields()
    {
        auto ds = kontakter();
        QVERIFY(ds->hent(1));
        QVERIFY(ds->settVerdi(QStringLiteral("Fornavn"), QStringLiteral("Kari Anne")));
        // This surname write comes between the dataset's read and its post. Its survival shows
        // that post sends only Fornavn.
        QVERIFY(base->kjor(QStringLiteral("UPDATE d_Kontakt SET Etternavn = 'Hansen-Berg' WHERE Id = 1")));
        QVERIFY(ds->post());
        QSqlQuery q(base->db());
        QVERIFY(q.exec(QStringLiteral("SELECT Etternavn, Fornavn FROM d_Kontakt WHERE Id = 1")) && q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("Hansen-Berg"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("Kari Anne"));
    }

    void valuesReadBackUnchanged()
    {
        // Milliseconds are included to check that the timestamp keeps them.
        const QDateTime registrert(QDate(2014, 9, 3), QTime(8, 15, 2, 417));
        {
            // The inner block destroys this dataset before a new one reads the row back.
            auto ds = kontakter();
            QVERIFY(ds->hent(1));
            QVERIFY(ds->settVerdi(QStringLiteral("Person"), true));
            QVERIFY(ds->settVerdi(QStringLiteral("Fodselsdato"), QDate(1970, 1, 1)));
            QVERIFY(ds->settVerdi(QStringLiteral("DatoReg"), registrert));
            QVERIFY(ds->settVerdi(QStringLiteral("TidStart"), QTime(7, 30)));
            QVERIFY(ds->settVerdi(QStringLiteral("Timer"), QVariant::fromValue(Decimal4::fromRaw(375000))));
            QVERIFY(ds->settVerdi(QStringLiteral("Merknad"), QStringLiteral("Første linje\nandre linje")));
            // The bytes begin with a zero, to check that the blob is not cut at a NUL.
            QVERIFY(ds->settVerdi(QStringLiteral("Notat"), QByteArray("\x00\x01rtf", 5)));
            QVERIFY2(ds->post(), qPrintable(ds->feilmelding()));
        }
        auto ds = kontakter();
        QVERIFY(ds->hent(1));
        QCOMPARE(ds->verdi(QStringLiteral("Person")), QVariant(true));
        QCOMPARE(ds->verdi(QStringLiteral("Fodselsdato")).toDate(), QDate(1970, 1, 1));
        QCOMPARE(ds->verdi(QStringLiteral("DatoReg")).toDateTime(), registrert);
        QCOMPARE(ds->verdi(QStringLiteral("TidStart")).toTime(), QTime(7, 30));
        QCOMPARE(ds->verdi(QStringLiteral("Timer")).value<Decimal4>(), Decimal4::fromRaw(375000));
        QCOMPARE(ds->verdi(QStringLiteral("Notat")).toByteArray(), QByteArray("\x00\x01rtf", 5));
        // Setting the same values again is no change: nothing to write.
        QVERIFY(ds->settVerdi(QStringLiteral("Fodselsdato"), QStringLiteral("1970-01-01")));
        // Like the date string before it, 37.5 must match the stored Decimal4 built from raw
        // 375000, and 1 must match true, so no field is marked changed.
        QVERIFY(ds->settVerdi(QStringLiteral("Timer"), 37.5));
        QVERIFY(ds->settVerdi(QStringLiteral("Person"), 1));
        for (const DatasettFelt &felt : ds->felter())
            QVERIFY2(!felt.endret(), qPrintable(felt.navn));
    }

    void nullBooleanReadsFalse()
    {
        auto ds = kontakter();
        QVERIFY(ds->hent(2));
        // Row 2 was inserted without Person, so its NULL reads as false, while the NULL date stays
        // null.
        QCOMPARE(ds->verdi(QStringLiteral("Person")), QVariant(false));
        QVERIFY(ds->verdi(QStringLiteral("Fodselsdato")).isNull());
    }

    // A failed write keeps the edit and hands back the database's message.
    void failedPostKeepsEdit_data()
    {
        QTest::addColumn<bool>("nyRad");
        QTest::addColumn<QString>("felt");
        QTest::addColumn<QVariant>("verdi");
        QTest::addColumn<QString>("forberedelse");
        QTest::addColumn<QString>("melding");
        // In the third row, the forberedelse statement deletes the edited row between settVerdi
        // and post, and the dataset reports this with its own message.
        QTest::newRow("insert without required value") << true << "Fornavn" << QVariant("Ola") << ""
                                                       << "NOT NULL constraint failed: d_Kontakt.Etternavn";
        QTest::newRow("update to a taken value") << false << "Etternavn" << QVariant("Olsen") << ""
                                                 << "UNIQUE constraint failed: d_Kontakt.Etternavn";
        QTest::newRow("row deleted meanwhile") << false << "Fornavn" << QVariant("Kari Anne") << "DELETE FROM d_Kontakt WHERE Id = 1"
                                               << "Raden i d_Kontakt finnes ikke lenger. Endringen er ikke lagret.";
    }
    void failedPostKeepsEdit()
    {
        QFETCH(bool, nyRad);
        QFETCH(QString, felt);
        QFETCH(QVariant, verdi);
        QFETCH(QString, forberedelse);
        QFETCH(QString, melding);
        // Log output from LagreOgLogg goes to a temporary file at level 1 while the test runs.
        TestLogg logg(1);
        auto ds = kontakter();
        QVERIFY(ds->hent(1));
        // Row 1 is shown first in every case, so the insert starts from a shown row.
        QVERIFY(nyRad ? ds->settInn() : ds->rediger());
        // settVerdi must succeed; the failure comes only from the write.
        QVERIFY(ds->settVerdi(felt, verdi));
        if (!forberedelse.isEmpty())
            QVERIFY(base->kjor(forberedelse));
        // The state is taken after the preparation. A failed save must leave the state, the value
        // and the changed mark as they were.
        const auto tilstand = ds->tilstand();

        QVERIFY(!LagreOgLogg(*ds, true));
        QCOMPARE(ds->feilmelding(), melding);
        QCOMPARE(ds->tilstand(), tilstand);
        QCOMPARE(ds->verdi(felt), verdi);
        QVERIFY(ds->felter()[ds->feltIndeks(felt)].endret());
    }

    void failedPostCanBeMendedAndRetried()
    {
        auto ds = kontakter();
        QVERIFY(ds->settInn());
        QVERIFY(ds->settVerdi(QStringLiteral("Etternavn"), QStringLiteral("Olsen")));
        // The surname is already taken by row 2, so the unique index refuses the insert.
        QVERIFY(!ds->post());
        QVERIFY(ds->settVerdi(QStringLiteral("Etternavn"), QStringLiteral("Olsen 2")));
        QVERIFY(ds->post());
        QVERIFY(ds->feilmelding().isEmpty());
        // Three rows: the refused attempt wrote nothing and the retry wrote one.
        QCOMPARE(base->verdi(QStringLiteral("SELECT COUNT(*) FROM d_Kontakt")).toInt(), 3);
    }

    // A rule set on the dataset refuses the save with its reason before
    // anything is written; the edit stays pending and can be mended.
    void ruleRefusesPost()
    {
        auto ds = kontakter();
        int kalt = 0;
        // The rule gets the dataset and returns an empty string to allow the save, or the reason
        // to refuse it.
        ds->settKontroll([&kalt](const Datasett &d) {
            ++kalt;
            return d.verdi(QStringLiteral("Fornavn")).toString() == QLatin1String("Ola") ? QStringLiteral("Ikke Ola.")
                                                                                         : QString();
        });
        QVERIFY(ds->hent(1));
        // A post with nothing changed does not call the rule.
        QVERIFY(ds->post());
        QCOMPARE(kalt, 0);
        QVERIFY(ds->settVerdi(QStringLiteral("Fornavn"), QStringLiteral("Ola")));
        QVERIFY(!ds->post());
        QCOMPARE(ds->feilmelding(), QStringLiteral("Ikke Ola."));
        QVERIFY(ds->redigeres());
        QCOMPARE(base->verdi(QStringLiteral("SELECT Fornavn FROM d_Kontakt WHERE Id = 1")).toString(), QStringLiteral("Kari"));
        QVERIFY(ds->settVerdi(QStringLiteral("Fornavn"), QStringLiteral("Ole")));
        QVERIFY(ds->post());
        // The rule ran once for the refused post and once for the accepted one.
        QCOMPARE(kalt, 2);
        QCOMPARE(base->verdi(QStringLiteral("SELECT Fornavn FROM d_Kontakt WHERE Id = 1")).toString(), QStringLiteral("Ole"));
    }

    void cancelRestoresShownRow()
    {
        auto ds = kontakter();
        QVERIFY(ds->hent(1));
        // The spy starts before the first cancel and must see one radVist per cancel.
        QSignalSpy vist(ds.get(), &Datasett::radVist);
        QVERIFY(ds->settVerdi(QStringLiteral("Fornavn"), QStringLiteral("Endret")));
        ds->avbryt();
        QCOMPARE(ds->tilstand(), Datasett::Tilstand::Bla);
        QCOMPARE(ds->verdi(QStringLiteral("Fornavn")).toString(), QStringLiteral("Kari"));

        QVERIFY(ds->settInn());
        QVERIFY(ds->settVerdi(QStringLiteral("Etternavn"), QStringLiteral("Ny")));
        // Cancelling an insert goes back to the row shown before it, row 1, and writes nothing.
        ds->avbryt();
        QCOMPARE(ds->nokkel().toInt(), 1);
        QCOMPARE(ds->verdi(QStringLiteral("Etternavn")).toString(), QStringLiteral("Hansen"));
        QVERIFY(ds->harRad());
        QCOMPARE(base->verdi(QStringLiteral("SELECT COUNT(*) FROM d_Kontakt")).toInt(), 2);
        QCOMPARE(vist.size(), 2); // widgets bound to the dataset show the restored values
    }

    void editNeedsARowAndAnotherRowWaitsForTheEdit()
    {
        auto ds = kontakter();
        // Without a shown row there is nothing to edit.
        QVERIFY(!ds->rediger());
        QVERIFY(!ds->settVerdi(QStringLiteral("Fornavn"), QStringLiteral("x")));
        // No row has key 99, so nothing is shown.
        QVERIFY(!ds->hent(99));
        QVERIFY(ds->hent(1));
        QVERIFY(ds->settVerdi(QStringLiteral("Fornavn"), QStringLiteral("x")));
        QVERIFY(!ds->hent(2)); // would drop the pending edit
        QCOMPARE(ds->verdi(QStringLiteral("Fornavn")).toString(), QStringLiteral("x"));
        QVERIFY(!ds->settVerdi(QStringLiteral("Finnes_ikke"), 1));
    }

    // A read-only dataset shows its row and changes nothing: every way to
    // start or write an edit is refused without a state change, an edit
    // pending when the lock comes is dropped, and lifted the lock lets
    // edits through again.
    void readOnlyRefusesEdits_data()
    {
        // Four steps, each with and without a pending edit, give eight rows.
        QTest::addColumn<QString>("skritt");
        QTest::addColumn<bool>("ventende"); // an edit was pending when the lock came
        for (const bool ventende : {false, true}) {
            for (const char *skritt : {"rediger", "settInn", "settVerdi", "post"})
                QTest::addRow("%s%s", skritt, ventende ? ", edit pending" : "") << QString::fromLatin1(skritt) << ventende;
        }
    }
    void readOnlyRefusesEdits()
    {
        QFETCH(QString, skritt);
        QFETCH(bool, ventende);
        auto ds = kontakter();
        QVERIFY(ds->hent(1));
        if (ventende)
            QVERIFY(ds->settVerdi(QStringLiteral("Fornavn"), QStringLiteral("Ventet")));
        // Locking with an edit pending drops that edit, so the row shows its stored values again.
        ds->settSkrivebeskyttet(true);
        QVERIFY(ds->skrivebeskyttet());
        QCOMPARE(ds->tilstand(), Datasett::Tilstand::Bla);
        QCOMPARE(ds->verdi(QStringLiteral("Fornavn")).toString(), QStringLiteral("Kari"));

        // The spies start after the lock, so they count only what the refused step emits.
        QSignalSpy tilstander(ds.get(), &Datasett::tilstandEndret);
        QSignalSpy verdier(ds.get(), &Datasett::verdiEndret);
        bool svar = true;
        if (skritt == QLatin1String("rediger"))
            svar = ds->rediger();
        else if (skritt == QLatin1String("settInn"))
            svar = ds->settInn();
        else if (skritt == QLatin1String("settVerdi"))
            svar = ds->settVerdi(QStringLiteral("Fornavn"), QStringLiteral("Limt inn"));
        else
            svar = ds->post();
        QVERIFY(!svar);
        QVERIFY(!ds->feilmelding().isEmpty());
        QCOMPARE(ds->tilstand(), Datasett::Tilstand::Bla);
        QVERIFY(ds->harRad());
        QCOMPARE(ds->nokkel().toInt(), 1);
        QCOMPARE(ds->verdi(QStringLiteral("Fornavn")).toString(), QStringLiteral("Kari"));
        QCOMPARE(tilstander.size(), 0);
        QCOMPARE(verdier.size(), 0);
        // Nothing is pending, so the save-and-log helper succeeds, and the queries below show
        // nothing was written.
        QVERIFY(LagreOgLogg(*ds, true));
        QCOMPARE(base->verdi(QStringLiteral("SELECT Fornavn FROM d_Kontakt WHERE Id = 1")).toString(), QStringLiteral("Kari"));
        QCOMPARE(base->verdi(QStringLiteral("SELECT COUNT(*) FROM d_Kontakt")).toInt(), 2);
        // Reading goes on.
        QVERIFY(ds->hent(2));
        QCOMPARE(ds->verdi(QStringLiteral("Fornavn")).toString(), QStringLiteral("Per"));

        // The lock is lifted while row 2, loaded under the lock, is shown.
        ds->settSkrivebeskyttet(false);
        QVERIFY(ds->settVerdi(QStringLiteral("Fornavn"), QStringLiteral("Pål")));
        QVERIFY2(ds->post(), qPrintable(ds->feilmelding()));
        QCOMPARE(base->verdi(QStringLiteral("SELECT Fornavn FROM d_Kontakt WHERE Id = 2")).toString(), QStringLiteral("Pål"));
    }

    // A single-row table without key: the row is found by its old values.
    void tableWithoutKey()
    {
        const QList<DatasettFelt> felter = {DatasettFelt::beskriv(QStringLiteral("ProgramVersjon"), QStringLiteral("ProgramVersjon"))};
        // An empty key name; the single row is read with hentEneste.
        Datasett ds(base->navn(), QStringLiteral("d_Verifiser"), QString(), felter);
        QVERIFY(ds.hentEneste());
        QVERIFY(ds.settVerdi(QStringLiteral("ProgramVersjon"), QStringLiteral("v551")));
        QVERIFY2(ds.post(), qPrintable(ds.feilmelding()));
        QCOMPARE(base->verdi(QStringLiteral("SELECT ProgramVersjon FROM d_Verifiser")).toString(), QStringLiteral("v551"));

        // Changed by someone else in between: refused, not overwritten.
        QVERIFY(ds.settVerdi(QStringLiteral("ProgramVersjon"), QStringLiteral("v552")));
        // This write comes between settVerdi and post, so the old value no longer matches the row.
        QVERIFY(base->kjor(QStringLiteral("UPDATE d_Verifiser SET ProgramVersjon = 'v560'")));
        QVERIFY(!ds.post());
        QVERIFY(ds.feilmelding().contains(QStringLiteral("endret av en annen bruker")));
        QCOMPARE(base->verdi(QStringLiteral("SELECT ProgramVersjon FROM d_Verifiser")).toString(), QStringLiteral("v560"));

        // Two rows: not a single-row table any more.
        ds.avbryt();
        QVERIFY(base->kjor(QStringLiteral("INSERT INTO d_Verifiser VALUES ('v560')")));
        QVERIFY(!ds.hentEneste());
    }

    void namesThatAreNotIdentifiersAreRefused()
    {
        TestLogg logg(1);
        // The table name holds a semicolon and a second statement.
        Datasett ds(base->navn(), QStringLiteral("d_Kontakt; DROP TABLE d_Kontakt"), QStringLiteral("Id"), kontaktfelter());
        QVERIFY(!ds.hent(1));
        // hent and post are refused, while settInn and settVerdi still succeed.
        QVERIFY(ds.settInn());
        QVERIFY(ds.settVerdi(QStringLiteral("Etternavn"), QStringLiteral("x")));
        QVERIFY(!ds.post());
        QVERIFY(ds.feilmelding().startsWith(QStringLiteral("Ugyldig tabell- eller feltnavn")));
        // Two rows remain, so the table was neither dropped nor written.
        QCOMPARE(base->verdi(QStringLiteral("SELECT COUNT(*) FROM d_Kontakt")).toInt(), 2);
    }
};

// QTEST_GUILESS_MAIN starts only a QCoreApplication, which is enough for SQL and signals.
QTEST_GUILESS_MAIN(TestDatasett)
#include "tst_datasett.moc"
