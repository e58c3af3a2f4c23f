/*
 * Tests Tilgangsvakt, which rereads the logged-in user's row and group rules and reports an
 * Utfall: unchanged, reloaded or blocked. Okt plays the part of the login: it holds the user info
 * and the rules for group 901, and it gives the guard a clock that reads its naa field, so tests
 * move time forward by changing naa. Each test loads the fixture, makes one change to the
 * database, moves the clock and checks the outcome. It then checks what the guard wrote back into
 * okt.bruker and okt.regler. Every test runs once for each engine that TestDatabase lists.
 */
#include "support/testdatabase.h"

#include "shell/modulmeny.h"
#include "shell/tilgangsvakt.h"

#include "access/tbrukerinfo.h"
#include "access/tilganglaster.h"
#include "access/tilgangsregler.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

// Lets Utfall be used as a QTest data column and fetched with QFETCH.
Q_DECLARE_METATYPE(Tilgangsvakt::Utfall)

namespace {

using Utfall = Tilgangsvakt::Utfall;

// The login time; tests count seconds from here.
const QDateTime Start(QDate(2024, 3, 5), QTime(10, 0, 0));

// User 50 in department 3, person 7, in group 901 (contacts and
// participants); group 902 has participants only.
const QStringList Fixtur {
    "INSERT INTO d_Gruppe_Tilgang_Grupper (Id, GruppeNavn, Deleted) VALUES (901, 'Saksbehandler', FALSE)",
    "INSERT INTO d_Gruppe_Tilgang_Grupper (Id, GruppeNavn, Deleted) VALUES (902, 'Bare personale', FALSE)",
    "INSERT INTO d_Tilgang (Id, GruppeId, ModulSkjema, Avdeling, Eier, Vis, Rediger) VALUES (9001, 901, 'VKO', -1, -1, TRUE, TRUE)",
    "INSERT INTO d_Tilgang (Id, GruppeId, ModulSkjema, Avdeling, Eier, Vis, Rediger) VALUES (9002, 901, 'VDT', -2, -1, TRUE, TRUE)",
    "INSERT INTO d_Tilgang (Id, GruppeId, ModulSkjema, Avdeling, Eier, Vis, Rediger) VALUES (9003, 902, 'VDT', -2, -1, TRUE, FALSE)",
    "INSERT INTO d_Bruker (Id, Brukernavn, KontaktId, AvdelingId, Tilgang, Sperret, Deleted) "
    "VALUES (50, 'kari', 7, 3, 901, FALSE, FALSE)",
};

// Runs the statements in order and stops at the first one that fails, putting that statement and
// its error text into feil; feil must point somewhere.
bool kjor(const QSqlDatabase &db, const QStringList &setninger, QString *feil)
{
    for (const QString &s : setninger) {
        QSqlQuery q(db);
        if (!q.exec(s)) {
            *feil = s + QStringLiteral(": ") + q.lastError().text();
            return false;
        }
    }
    return true;
}

// The session as the login leaves it: the user's row and group 901's rules.
struct Okt
{
    TBrukerInfo bruker;
    TilgangsRegler regler;
    // Read through the guard's clock lambda, so assigning it moves the guard's time.
    QDateTime naa = Start;

    explicit Okt(const QSqlDatabase &db)
    {
        bruker.Id = 50;
        bruker.KontaktId = 7;
        bruker.AvdelingId = 3;
        bruker.Tilgang = 901;
        // Group 901 with department 3 and contact 7; a failed read gives an empty rule list rather
        // than stopping the test.
        regler = TilgangsRegler(TilgangLaster::les(db, 901).value_or(QList<TTilgang> {}), 3, 7);
    }
    Tilgangsvakt vakt(const QSqlDatabase &db)
    {
        // The lambda captures this, so the guard reads naa from this very Okt, which must outlive
        // it; tests then read okt.bruker and okt.regler to see what the guard changed.
        return Tilgangsvakt(db, bruker, regler, [this] { return naa; });
    }
};

}

class TestTilgangsvakt : public QObject
{
    Q_OBJECT

private slots:
    // What changed in the database since the login decides: nothing, a
    // reload of the rules into the session, or the logout.
    void endring_data()
    {
        // The engine column comes first, ahead of the case columns.
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("endring");
        QTest::addColumn<Utfall>("utfall");
        QTest::addColumn<int>("gruppe");
        QTest::addColumn<int>("avdeling");
        QTest::addColumn<int>("regler");
        // gruppe, avdeling and regler are the user's group, department and rule count expected
        // after the change.
        struct Tilfelle
        {
            const char *navn;
            const char *endring;
            Utfall utfall;
            int gruppe;
            int avdeling;
            int regler;
        };
        // Group 901 has two rules (9001 and 9002) and group 902 has one (9003); a deleted group
        // loads zero rules; blocked cases leave the session's group, department and rules as the
        // login set them. User 1 does not exist, so changing it changes nothing.
        const QList<Tilfelle> tilfeller {
            {"ingenting endret", "UPDATE d_Bruker SET Innlogget = TRUE WHERE Id = 50", Utfall::Uendret, 901, 3, 2},
            {"annen brukers gruppe", "UPDATE d_Bruker SET Tilgang = 902 WHERE Id = 1", Utfall::Uendret, 901, 3, 2},
            {"gruppe byttet", "UPDATE d_Bruker SET Tilgang = 902 WHERE Id = 50", Utfall::Lastet, 902, 3, 1},
            {"avdeling byttet", "UPDATE d_Bruker SET AvdelingId = 8 WHERE Id = 50", Utfall::Lastet, 901, 8, 2},
            {"gruppens regler endret", "UPDATE d_Tilgang SET Rediger = FALSE WHERE Id = 9001", Utfall::Lastet, 901, 3, 2},
            {"regel tatt bort", "DELETE FROM d_Tilgang WHERE Id = 9001", Utfall::Lastet, 901, 3, 1},
            {"gruppen i papirkurven", "UPDATE d_Gruppe_Tilgang_Grupper SET Deleted = TRUE WHERE Id = 901", Utfall::Lastet,
             901, 3, 0},
            {"sperret", "UPDATE d_Bruker SET Sperret = TRUE WHERE Id = 50", Utfall::Sperret, 901, 3, 2},
            {"i papirkurven", "UPDATE d_Bruker SET Deleted = TRUE WHERE Id = 50", Utfall::Sperret, 901, 3, 2},
            {"raden borte", "DELETE FROM d_Bruker WHERE Id = 50", Utfall::Sperret, 901, 3, 2},
            {"sperret og flyttet", "UPDATE d_Bruker SET Sperret = TRUE, Tilgang = 902 WHERE Id = 50", Utfall::Sperret,
             901, 3, 2},
        };
        for (DbEngine e : TestDatabase::engines()) {
            for (const Tilfelle &t : tilfeller)
                QTest::newRow(TestDatabase::rowName(QString::fromUtf8(t.navn), e))
                    << e << QString::fromLatin1(t.endring) << t.utfall << t.gruppe << t.avdeling << t.regler;
        }
    }

    void endring()
    {
        QFETCH(QString, endring);
        QFETCH(Utfall, utfall);
        QFETCH(int, gruppe);
        QFETCH(int, avdeling);
        QFETCH(int, regler);
        TILTAK_TEST_DATABASE(t);
        QString feil;
        QVERIFY2(kjor(t.db(), Fixtur, &feil), qPrintable(feil));
        Okt okt(t.db());
        QCOMPARE(okt.regler.regler().size(), 2);
        Tilgangsvakt vakt = okt.vakt(t.db());
        // The first check, right at login, finds nothing new and counts as the latest read.
        QCOMPARE(vakt.sjekk(), Utfall::Uendret);

        QVERIFY2(kjor(t.db(), {endring}, &feil), qPrintable(feil));
        // Thirty seconds on: each case here expects the change to be seen, so the guard must read
        // again by then.
        okt.naa = okt.naa.addSecs(30);
        QCOMPARE(vakt.sjekk(), utfall);
        QCOMPARE(okt.bruker.Tilgang, gruppe);
        QCOMPARE(okt.bruker.AvdelingId, avdeling);
        QCOMPARE(okt.regler.brukerAvdelingId(), avdeling);
        // No case changes the contact, so it stays 7.
        QCOMPARE(okt.regler.brukerKontaktId(), 7);
        QCOMPARE(okt.regler.regler().size(), regler);
        if (utfall == Utfall::Lastet)
            QCOMPARE(okt.regler.regler(), TilgangLaster::les(t.db(), gruppe).value_or(QList<TTilgang> {}));

        // Loaded once: the next beat finds nothing new.
        okt.naa = okt.naa.addSecs(30);
        // Once blocked the user stays blocked, while a reload is reported only once.
        QCOMPARE(vakt.sjekk(), utfall == Utfall::Sperret ? Utfall::Sperret : Utfall::Uendret);
    }

    // A user moved to another group loses the rights in the module menu.
    void lastingTarRettFraModulmenyen_data() { TestDatabase::addEngineRows(); }
    void lastingTarRettFraModulmenyen()
    {
        TILTAK_TEST_DATABASE(t);
        QString feil;
        QVERIFY2(kjor(t.db(), Fixtur, &feil), qPrintable(feil));
        Okt okt(t.db());
        Tilgangsvakt vakt = okt.vakt(t.db());
        // Group 901 has rules for VKO and VDT, so both Kontakter and Personale are active.
        QVERIFY(Modulmeny::beregn(okt.regler).aktiv(QStringLiteral("Kontakter")));
        QVERIFY(Modulmeny::beregn(okt.regler).aktiv(QStringLiteral("Personale")));

        QVERIFY2(kjor(t.db(), {"UPDATE d_Bruker SET Tilgang = 902 WHERE Id = 50"}, &feil), qPrintable(feil));
        QCOMPARE(vakt.sjekk(), Utfall::Lastet);
        // Group 902 has only the VDT rule, so after the reload Kontakter drops out of the menu
        // computed from the same Okt rules.
        QVERIFY(!Modulmeny::beregn(okt.regler).aktiv(QStringLiteral("Kontakter")));
        QVERIFY(Modulmeny::beregn(okt.regler).aktiv(QStringLiteral("Personale")));
    }

    // Beats closer than the interval read once; the clock decides, not the
    // number of beats.
    void lesesHoystEnGangPerIntervall_data() { TestDatabase::addEngineRows(); }
    void lesesHoystEnGangPerIntervall()
    {
        TILTAK_TEST_DATABASE(t);
        QString feil;
        QVERIFY2(kjor(t.db(), Fixtur, &feil), qPrintable(feil));
        Okt okt(t.db());
        Tilgangsvakt vakt = okt.vakt(t.db());
        QCOMPARE(vakt.sjekk(), Utfall::Uendret);

        QVERIFY2(kjor(t.db(), {"UPDATE d_Bruker SET Sperret = TRUE WHERE Id = 50"}, &feil), qPrintable(feil));
        // One second short of the interval: the block is already in the database, but the guard
        // does not read it.
        okt.naa = okt.naa.addSecs(Tilgangsvakt::MinsteIntervallSekunder - 1);
        QCOMPARE(vakt.sjekk(), Utfall::Uendret);
        // At exactly the interval the guard reads again and sees the block.
        okt.naa = okt.naa.addSecs(1);
        QCOMPARE(vakt.sjekk(), Utfall::Sperret);
    }

    // A database that cannot answer changes nothing; the next beat tries again.
    void databasefeilEndrerIngenting_data() { TestDatabase::addEngineRows(); }
    void databasefeilEndrerIngenting()
    {
        // Empty content has no tables, so every read the guard makes fails.
        TILTAK_TEST_DATABASE(t, TestDatabase::Content::Empty);
        TBrukerInfo bruker;
        bruker.Id = 50;
        bruker.Tilgang = 901;
        TTilgang alt;
        // One rule that shows every module, so a lost rule would show up in the count.
        alt.Modul = TilgangsRegler::alleModuler();
        alt.Vis = true;
        TilgangsRegler regler({alt}, 3, 7);
        Tilgangsvakt vakt(t.db(), bruker, regler, [] { return Start; });
        // A failed read is reported as Uendret and leaves the rules and the group untouched.
        QCOMPARE(vakt.sjekk(), Utfall::Uendret);
        QCOMPARE(regler.regler().size(), 1);
        QCOMPARE(bruker.Tilgang, 901);
    }
};

QTEST_GUILESS_MAIN(TestTilgangsvakt)
#include "tst_tilgangsvakt.moc"
