/*
 * Tests the login's database side on a sketch database that holds only the columns the login
 * reads. InnloggingsRader::les fetches the rows that may log in, InnloggingsData turns one row
 * into TBrukerInfo and TProg fields, and PassordLagring::lagre writes a new password. All tests
 * share one SkisseDatabase filled in initTestCase and run in declaration order. That order
 * matters: withCompanyRow adds the only d_Bedrift row, and plainPasswordReplacedAtFirstLogin
 * changes user 1's password for the tests after it.
 */
#include "support/skissedatabase.h"

#include "access/innloggingsdata.h"
#include "access/innloggingsrader.h"
#include "access/innloggingsvurdering.h"
#include "access/passordlagring.h"

#include "foundation/passwordhash.h"

#include <QtTest>

#include <algorithm>

// The login query and what a login keeps, on a database with the columns the login reads.
class TestInnloggingMotBase : public QObject
{
    Q_OBJECT

    SkisseDatabase base;

    // Returns the rows as the login query gives them. A failed read yields an empty list, so a
    // later rad() lookup finds nothing.
    QList<QSqlRecord> rader()
    {
        const auto r = InnloggingsRader::les(base.db());
        return r ? *r : QList<QSqlRecord>{};
    }
    // Finds a row by Id among rader(). It returns an empty record when the Id is not among the
    // users who may log in, such as 3 or 4.
    QSqlRecord rad(int id)
    {
        for (const QSqlRecord &r : rader())
            if (r.value(QStringLiteral("Id")).toInt() == id)
                return r;
        return {};
    }

private slots:
    void initTestCase()
    {
        QString feil;
        // User 1 has every column set, while user 2 points at KontaktId 99, which has no
        // d_Deltaker row. User 3 is blocked, user 4 is deleted, and user 5 leads through
        // d_Deltaker 11 to a contact with only a surname. d_Bedrift starts empty.
        QVERIFY2(base.kjor({
            "CREATE TABLE d_Bruker (Id INTEGER PRIMARY KEY AUTOINCREMENT, Brukernavn VARCHAR(25), Passord TEXT, "
            "KontaktId INTEGER, AvdelingId INTEGER, Sperret BOOLEAN, Deleted BOOLEAN, Tilgang INTEGER, "
            "GruppeMeny INTEGER, GruppeSkjerm INTEGER, EpostUser VARCHAR(40), EpostHost VARCHAR(60), EpostAdresse VARCHAR(80), "
            "LagreEditor BOOLEAN, LagreEditorMinutt INTEGER, FletteKlammer BOOLEAN, FletteFarge BOOLEAN)",
            "CREATE TABLE d_Deltaker (Id INTEGER PRIMARY KEY AUTOINCREMENT, KontaktId INTEGER)",
            "CREATE TABLE d_Kontakt (Id INTEGER PRIMARY KEY AUTOINCREMENT, Fornavn VARCHAR(200), Etternavn VARCHAR(200))",
            "CREATE TABLE d_Bedrift (Navn VARCHAR(150), Adresse TEXT, Sted VARCHAR(50), AktivtStilsett INTEGER, "
            "StdSkrift VARCHAR(100), StdSkriftStorrelse NUMERIC, Arbeidstid NUMERIC, Inaktiv BOOLEAN, InaktivMinutt INTEGER)",
            "INSERT INTO d_Deltaker (Id, KontaktId) VALUES (10, 20)",
            "INSERT INTO d_Kontakt (Id, Fornavn, Etternavn) VALUES (20, 'Kari', 'Nordmann')",
            "INSERT INTO d_Deltaker (Id, KontaktId) VALUES (11, 21)",
            "INSERT INTO d_Kontakt (Id, Fornavn, Etternavn) VALUES (21, NULL, 'Berg')",
            "INSERT INTO d_Bruker (Id, Brukernavn, Passord, KontaktId, AvdelingId, Sperret, Deleted, Tilgang, GruppeMeny, GruppeSkjerm, "
            "EpostUser, EpostHost, EpostAdresse, LagreEditor, LagreEditorMinutt, FletteKlammer, FletteFarge) "
            "VALUES (1, 'Admin', 'Hemmelig', 10, 3, NULL, NULL, 2, 4, 5, 'kari', 'smtp.example.no', 'kari@example.no', TRUE, 10, TRUE, FALSE)",
            "INSERT INTO d_Bruker (Id, Brukernavn, Passord, KontaktId, Sperret, Deleted) VALUES (2, 'Åse', 'åse1', 99, FALSE, FALSE)",
            "INSERT INTO d_Bruker (Id, Brukernavn, Passord, Sperret) VALUES (3, 'sperret', 'x', TRUE)",
            "INSERT INTO d_Bruker (Id, Brukernavn, Passord, Deleted) VALUES (4, 'slettet', 'x', TRUE)",
            "INSERT INTO d_Bruker (Id, Brukernavn, Passord, KontaktId) VALUES (5, 'berg', 'b', 11)",
        }, &feil), qPrintable(feil));
    }

    void onlyUsersThatMayLogIn()
    {
        const auto r = InnloggingsRader::les(base.db());
        QVERIFY(r);
        QList<int> ids;
        for (const QSqlRecord &rad : *r)
            ids.append(rad.value(QStringLiteral("Id")).toInt());
        std::sort(ids.begin(), ids.end());
        // Only 1, 2 and 5 come back. Blocked 3 and deleted 4 are left out, while a null Sperret or
        // Deleted, as on users 1 and 5, does not exclude a row.
        QCOMPARE(ids, (QList<int>{1, 2, 5}));
        // The blocked row is not in the list, so vurder refuses it like an unknown name.
        QCOMPARE(InnloggingsVurdering::vurder(*r, "sperret", "x").utfall, InnloggingsVurdering::Utfall::Feil);
    }

    void withoutCompanyRow()
    {
        const QSqlRecord r = rad(2);
        QVERIFY(!r.isEmpty());
        // With no company row the font falls back to Arial at size 10, and FulltNavn stays empty
        // because KontaktId 99 leads nowhere.
        const TBrukerInfo b = InnloggingsData::brukerInfo(r);
        QCOMPARE(b.Id, 2);
        QCOMPARE(b.Navn, QStringLiteral("Åse"));
        QCOMPARE(b.FulltNavn, QString()); // the staff row is missing
        QCOMPARE(b.Skrift, QStringLiteral("Arial"));
        QCOMPARE(b.SkriftStorrelse, Decimal4::fromInt(10));

        // Inaktiv and InaktivMinutt are preset to other values to show that fyllProg overwrites
        // them with false and 0 when there is no company row.
        TProg p;
        p.DataMappe = QStringLiteral("/srv/tiltak/");
        p.Inaktiv = true;
        p.InaktivMinutt = 7;
        InnloggingsData::fyllProg(p, r);
        QVERIFY(!p.Inaktiv);
        QCOMPARE(p.InaktivMinutt, 0);
        QCOMPARE(p.Bildemappe, QStringLiteral("/srv/tiltak/Bilder/"));
    }

    void withCompanyRow()
    {
        QString feil;
        // Adds the single company row, which every later test sees.
        QVERIFY2(base.kjor({"INSERT INTO d_Bedrift (Navn, Adresse, Sted, AktivtStilsett, StdSkrift, StdSkriftStorrelse, Arbeidstid, Inaktiv, InaktivMinutt) "
                            "VALUES ('Vekst AS', 'Storgata 1', 'Hamar', 4, 'Verdana', 11.5, 37.5, TRUE, 15)"}, &feil),
                 qPrintable(feil));

        const TBrukerInfo b = InnloggingsData::brukerInfo(rad(1));
        QCOMPARE(b.Id, 1);
        QCOMPARE(b.Navn, QStringLiteral("Admin"));
        QCOMPARE(b.KontaktId, 10);
        QCOMPARE(b.AvdelingId, 3);
        QCOMPARE(b.Tilgang, 2);
        QCOMPARE(b.GruppeMeny, 4);
        QCOMPARE(b.GruppeSkjerm, 5);
        // User 1's KontaktId 10 is a d_Deltaker Id that leads to contact 20, whose first and last
        // names are joined with one blank.
        QCOMPARE(b.FulltNavn, QStringLiteral("Kari Nordmann"));
        QCOMPARE(b.BedriftNavn, QStringLiteral("Vekst AS"));
        QCOMPARE(b.BedriftAdresse, QStringLiteral("Storgata 1"));
        QCOMPARE(b.BedriftSted, QStringLiteral("Hamar"));
        QCOMPARE(b.AktivtStilsettId, 4);
        QCOMPARE(b.EpostUser, QStringLiteral("kari"));
        QCOMPARE(b.EpostHost, QStringLiteral("smtp.example.no"));
        QCOMPARE(b.EpostAdresse, QStringLiteral("kari@example.no"));
        QVERIFY(b.EpostPassord.isEmpty());
        QVERIFY(b.LagreEditor);
        QCOMPARE(b.LagreEditorMinutt, 10);
        QVERIFY(b.FletteKlammer);
        QVERIFY(!b.FletteFarge);
        QCOMPARE(b.Skrift, QStringLiteral("Verdana"));
        // 11.5 equals raw 115000, so the raw value is the number times 10000.
        QCOMPARE(b.SkriftStorrelse, Decimal4::fromRaw(115000));

        // Only a surname behind the staff row: no leading blank.
        QCOMPARE(InnloggingsData::brukerInfo(rad(5)).FulltNavn, QStringLiteral("Berg"));

        TProg p;
        InnloggingsData::fyllProg(p, rad(1));
        // Arbeidstid 37.5 becomes raw 375000 by the same scale.
        QCOMPARE(p.StdTimer, Decimal4::fromRaw(375000));
        QVERIFY(p.Inaktiv);
        QCOMPARE(p.InaktivMinutt, 15);
    }

    void plainPasswordReplacedAtFirstLogin()
    {
        using U = InnloggingsVurdering::Utfall;
        // User 1 still holds the plain "Hemmelig", so the decision asks for a hash, and lagre then
        // stores one for that Id.
        auto r = InnloggingsVurdering::vurder(rader(), "admin", "Hemmelig");
        QCOMPARE(r.utfall, U::OkMaaHashes);
        QVERIFY(PassordLagring::lagre(base.db(), r.bruker.value("Id").toInt(), "Hemmelig"));

        const QString lagret = rad(1).value(QStringLiteral("Passord")).toString();
        QVERIFY(PasswordHash::erHash(lagret));
        // The new stored value contains no trace of the plain text.
        QVERIFY(!lagret.contains(QStringLiteral("Hemmelig")));

        // After the rewrite the name still matches in any case and the password only exactly, now
        // with Ok instead of OkMaaHashes.
        QCOMPARE(InnloggingsVurdering::vurder(rader(), "ADMIN", "Hemmelig").utfall, U::Ok);
        QCOMPARE(InnloggingsVurdering::vurder(rader(), "admin", "hemmelig").utfall, U::Feil);
        // The other users keep what they had.
        QCOMPARE(InnloggingsVurdering::vurder(rader(), "åse", "åse1").utfall, U::OkMaaHashes);
    }

    void failuresAreReported()
    {
        // Saving for an Id with no row reports failure, so a query that runs but changes nothing
        // counts as a failure.
        QVERIFY(!PassordLagring::lagre(base.db(), 999, "x"));
        // A sketch database with no tables: reading fails instead of returning an empty list, and
        // saving fails too.
        SkisseDatabase tom;
        QVERIFY(!InnloggingsRader::les(tom.db()));
        QVERIFY(!PassordLagring::lagre(tom.db(), 1, "x"));
    }
};

QTEST_GUILESS_MAIN(TestInnloggingMotBase)
#include "tst_innloggingsbase.moc"
