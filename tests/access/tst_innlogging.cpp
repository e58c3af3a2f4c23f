/*
 * Unit tests of the login decision, run without a database. PassordSjekk::sjekk compares a typed
 * password with a stored hash or plain value, and sammeBrukernavn matches user names.
 * InnloggingsVurdering::vurder picks one row from a list of QSqlRecords built by brukerRad and
 * judges it. InnloggingsForsok counts failures in a row against an injected clock. The decide
 * cases share the user rows set up once in initTestCase, and a timing test compares medians of
 * three runs to check that an unknown name costs about as much as a wrong password.
 */
#include "access/innloggingsforsok.h"
#include "access/innloggingsvurdering.h"
#include "access/passordsjekk.h"

#include "foundation/passwordhash.h"

#include <QSqlField>
#include <QtTest>

#include <algorithm>

// Registered so the enum outcomes can be used as QTest data columns and QFETCH targets.
Q_DECLARE_METATYPE(PassordSjekk::Utfall)
Q_DECLARE_METATYPE(InnloggingsVurdering::Utfall)

namespace {

// Builds a user row with the five columns the decision reads. A default QVariant leaves Sperret or
// Deleted null, and the decide rows treat null as neither blocked nor deleted: user 1 has both
// null and still gets in.
QSqlRecord brukerRad(int id, const QString &navn, const QString &passord, const QVariant &sperret = {}, const QVariant &slettet = {})
{
    QSqlRecord r;
    // Appends fields in call order, so the record's columns come in the order listed below.
    const auto felt = [&r](const QString &navn, QMetaType type, const QVariant &verdi) {
        QSqlField f(navn, type);
        f.setValue(verdi);
        r.append(f);
    };
    felt(QStringLiteral("Id"), QMetaType::fromType<int>(), id);
    felt(QStringLiteral("Brukernavn"), QMetaType::fromType<QString>(), navn);
    felt(QStringLiteral("Passord"), QMetaType::fromType<QString>(), passord);
    felt(QStringLiteral("Sperret"), QMetaType::fromType<bool>(), sperret);
    felt(QStringLiteral("Deleted"), QMetaType::fromType<bool>(), slettet);
    return r;
}

// Runs steg ganger times and returns the middle of the sorted nanosecond timings. With ganger 3
// that is the second smallest, so one run slowed by other load does not move the result. ganger
// must be at least 1, because at() on an empty list is out of range.
qint64 medianTid(const std::function<void()> &steg, int ganger)
{
    QList<qint64> tider;
    for (int i = 0; i < ganger; ++i) {
        QElapsedTimer t;
        t.start();
        steg();
        tider.append(t.nsecsElapsed());
    }
    std::sort(tider.begin(), tider.end());
    return tider.at(tider.size() / 2);
}

}

class TestInnlogging : public QObject
{
    Q_OBJECT

    QString hashAvHemmelig; // "Hemmelig1"
    // Rows shared by every decide case, in this order; the order decides which of two names that
    // differ only in case is chosen.
    QList<QSqlRecord> brukere;

private slots:
    void initTestCase()
    {
        hashAvHemmelig = PasswordHash::lag(QStringLiteral("Hemmelig1"));
        QVERIFY(PasswordHash::erHash(hashAvHemmelig));
        // Rows 6 and 7 differ only in the letter case of the name, and each has its own hash, so
        // the decide rows can check which one is picked. Row 8 has Sperret and Deleted set to
        // false rather than null.
        brukere = {
            brukerRad(1, "Admin", hashAvHemmelig),
            brukerRad(2, "Åse", "Passord"),
            brukerRad(3, "sperret", "x1", true, false),
            brukerRad(4, "slettet", "x2", {}, true),
            brukerRad(5, "", ""), // a user being created: no name, no password yet
            brukerRad(6, "ola", PasswordHash::lag("ola1")),
            brukerRad(7, "OLA", PasswordHash::lag("OLA2")),
            brukerRad(8, "kari", "gammelt", false, false),
        };
    }

    void checkPassword_data()
    {
        QTest::addColumn<QString>("skrevet");
        QTest::addColumn<QString>("lagret");
        QTest::addColumn<PassordSjekk::Utfall>("utfall");

        using U = PassordSjekk::Utfall;
        QTest::newRow("hash, right") << "Hemmelig1" << hashAvHemmelig << U::Riktig;
        QTest::newRow("hash, other letter case") << "hemmelig1" << hashAvHemmelig << U::Feil;
        QTest::newRow("hash, wrong") << "Hemmelig2" << hashAvHemmelig << U::Feil;
        // A stored value that matches as plain text is accepted but reported as RiktigMenGammel,
        // so the caller knows to replace it with a hash.
        QTest::newRow("plain, right: replace it") << "Hemmelig1" << "Hemmelig1" << U::RiktigMenGammel;
        QTest::newRow("plain, other letter case") << "HEMMELIG1" << "Hemmelig1" << U::Feil;
        QTest::newRow("plain, prefix only") << "Hemmelig" << "Hemmelig1" << U::Feil;
        // Trailing blanks in the stored plain value, as a fixed-width column would leave them, do
        // not stop a match.
        QTest::newRow("plain padded by a fixed-width column") << "Hemmelig1" << "Hemmelig1      " << U::RiktigMenGammel;
        // An empty stored value never matches, even when the typed value is blank or empty too.
        QTest::newRow("plain empty is no password") << " " << "" << U::Feil;
        QTest::newRow("nothing typed, nothing stored") << "" << "" << U::Feil;
        QTest::newRow("broken hash") << "Hemmelig1" << "$argon2id$v=19$ødelagt" << U::Feil;
        // Typing the stored hash itself must fail: a stored value that is a hash is compared only
        // as a hash, never as plain text.
        QTest::newRow("the stored hash typed as the password") << hashAvHemmelig << hashAvHemmelig << U::Feil;
    }
    void checkPassword()
    {
        QFETCH(QString, skrevet);
        QFETCH(QString, lagret);
        QFETCH(PassordSjekk::Utfall, utfall);
        QCOMPARE(PassordSjekk::sjekk(skrevet, lagret), utfall);
    }

    void userNames_data()
    {
        QTest::addColumn<QString>("skrevet");
        QTest::addColumn<QString>("lagret");
        QTest::addColumn<bool>("samme");

        QTest::newRow("Å and å") << "Åse" << "åse" << true;
        QTest::newRow("all capitals") << "ÅSE" << "åse" << true;
        QTest::newRow("Ø and ø") << "Øyvind" << "øYVIND" << true;
        QTest::newRow("A is not Å") << "Ase" << "Åse" << false;
        // The test expects the combining ring and the precomposed å to compare equal, so name
        // comparison must treat both Unicode forms alike before it folds case.
        QTest::newRow("ring written as a combining mark") << QStringLiteral("A\u030Ase") << "åse" << true;
        QTest::newRow("ASCII case") << "admin" << "ADMIN" << true;
        // Blanks around the typed name are ignored, but a prefix of a name is no match.
        QTest::newRow("blanks around") << " admin " << "admin" << true;
        QTest::newRow("part of a name") << "adm" << "admin" << false;
    }
    void userNames()
    {
        QFETCH(QString, skrevet);
        QFETCH(QString, lagret);
        QFETCH(bool, samme);
        QCOMPARE(PassordSjekk::sammeBrukernavn(skrevet, lagret), samme);
    }

    void decide_data()
    {
        QTest::addColumn<QString>("navn");
        QTest::addColumn<QString>("passord");
        QTest::addColumn<InnloggingsVurdering::Utfall>("utfall");
        QTest::addColumn<int>("brukerId");

        using U = InnloggingsVurdering::Utfall;
        QTest::newRow("right, name in another case") << "ADMIN" << "Hemmelig1" << U::Ok << 1;
        QTest::newRow("password in another case") << "admin" << "hemmelig1" << U::Feil << 0;
        QTest::newRow("plain password: accepted, to be hashed") << "åse" << "Passord" << U::OkMaaHashes << 2;
        QTest::newRow("plain password in another case") << "ÅSE" << "passord" << U::Feil << 0;
        QTest::newRow("unknown user") << "ukjent" << "Hemmelig1" << U::Feil << 0;
        QTest::newRow("blocked user with right password") << "sperret" << "x1" << U::Feil << 0;
        QTest::newRow("deleted user with right password") << "slettet" << "x2" << U::Feil << 0;
        QTest::newRow("blocked set false") << "kari" << "gammelt" << U::OkMaaHashes << 8;
        QTest::newRow("empty name and password") << "" << "" << U::Feil << 0;
        QTest::newRow("blank name") << "  " << "x" << U::Feil << 0;
        // When both "ola" and "OLA" exist, an exact-case match wins over row order: "OLA" selects
        // row 7 although row 6 comes first.
        QTest::newRow("exact letter case chosen first") << "OLA" << "OLA2" << U::Ok << 7;
        QTest::newRow("exact letter case, lower") << "ola" << "ola1" << U::Ok << 6;
        // "Ola" matches neither name exactly, so the first case-insensitive match in row order,
        // row 6, is chosen.
        QTest::newRow("no exact match: first in row order") << "Ola" << "ola1" << U::Ok << 6;
        // Only the chosen row's password is checked. OLA2 belongs to row 7, so "Ola" with OLA2
        // fails instead of falling through to row 7.
        QTest::newRow("only the chosen row's password counts") << "Ola" << "OLA2" << U::Feil << 0;
    }
    void decide()
    {
        QFETCH(QString, navn);
        QFETCH(QString, passord);
        QFETCH(InnloggingsVurdering::Utfall, utfall);
        QFETCH(int, brukerId);

        const auto r = InnloggingsVurdering::vurder(brukere, navn, passord);
        QCOMPARE(r.utfall, utfall);
        // A refused decision must carry no user record, so a caller cannot take an Id from it.
        if (utfall == InnloggingsVurdering::Utfall::Feil)
            QVERIFY(r.bruker.isEmpty());
        else
            QCOMPARE(r.bruker.value(QStringLiteral("Id")).toInt(), brukerId);
    }

    // An unknown name must not answer faster than a wrong password. The
    // bound is wide because other builds share the machine; a missing
    // hash computation makes the unknown case tens of times faster.
    void unknownUserTakesAsLongAsWrongPassword()
    {
        // First use builds the stand-in hash; keep that out of the figures.
        InnloggingsVurdering::vurder(brukere, QStringLiteral("ukjent"), QStringLiteral("x"));

        // Three timings: an unknown name, a known name with a wrong password against a hash
        // (Admin), and a wrong password against a plain stored value (kari).
        const qint64 ukjent = medianTid([this] { InnloggingsVurdering::vurder(brukere, "ukjent", "Hemmelig1"); }, 3);
        const qint64 feil = medianTid([this] { InnloggingsVurdering::vurder(brukere, "admin", "Feil1"); }, 3);
        const qint64 gammel = medianTid([this] { InnloggingsVurdering::vurder(brukere, "kari", "feil"); }, 3);
        const QByteArray tall = QStringLiteral("unknown %1 ms, wrong %2 ms, wrong plain %3 ms")
                                    .arg(ukjent / 1e6).arg(feil / 1e6).arg(gammel / 1e6).toUtf8();
        qInfo("%s", tall.constData());
        // Each pair must be within a factor of three in both directions. For example, 40 ms
        // against 120 ms fails because 120 is not above 120, while 40 ms against 110 ms passes.
        QVERIFY2(ukjent * 3 > feil && feil * 3 > ukjent, tall.constData());
        // The plain-stored case must also cost about as much as a hash check, so the decision has
        // to spend comparable time even when no hash is stored.
        QVERIFY2(gammel * 3 > feil && feil * 3 > gammel, tall.constData());
    }

    void waitAfterFiveFailures()
    {
        using namespace std::chrono;
        // The clock starts at an arbitrary 1000 s and is moved by hand through the lambda, which
        // captures na by reference, so every wait is exact and no test sleeps.
        steady_clock::time_point na{seconds{1000}};
        InnloggingsForsok forsok([&na] { return na; });

        // Four failures give no wait; the fifth one starts the full Ventetid.
        for (int i = 0; i < 4; ++i) {
            forsok.registrerFeil();
            QCOMPARE(forsok.gjenstaendeVentetid(), milliseconds{0});
        }
        forsok.registrerFeil();
        QCOMPARE(forsok.gjenstaendeVentetid(), InnloggingsForsok::Ventetid);
        na += seconds{2};
        // The remaining wait counts down with the clock: 2 s later it is Ventetid minus 2 s.
        QCOMPARE(forsok.gjenstaendeVentetid(), InnloggingsForsok::Ventetid - seconds{2});
        na += InnloggingsForsok::Ventetid;
        QCOMPARE(forsok.gjenstaendeVentetid(), milliseconds{0});

        // Still in the run: the next failure means waiting again.
        forsok.registrerFeil();
        QCOMPARE(forsok.gjenstaendeVentetid(), InnloggingsForsok::Ventetid);

        // A success resets the run to zero, so four more failures again give no wait.
        forsok.registrerSuksess();
        QCOMPARE(forsok.feilPaRad(), 0);
        QCOMPARE(forsok.gjenstaendeVentetid(), milliseconds{0});
        for (int i = 0; i < 4; ++i)
            forsok.registrerFeil();
        QCOMPARE(forsok.gjenstaendeVentetid(), milliseconds{0});
    }
};

QTEST_GUILESS_MAIN(TestInnlogging)
#include "tst_innlogging.moc"
