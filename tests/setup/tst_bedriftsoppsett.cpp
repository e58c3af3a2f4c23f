/*
 * Tests for the company setup and the e-mail password sealing it relies on. Epostpassord seals a
 * clear password with a key, and Bedriftsoppsett writes that sealed value to the single d_Bedrift
 * row through a Datasett. LagreOgLogg then saves the row, and the test checks the log it writes as
 * well as the raw column. Further cases cover how a chosen font size is parsed and how
 * InstallationSettings gives its file an e-mail key. The helpers bedrift() and lagretPassord()
 * read that company row back, once through the dataset and once raw, on the shared test database.
 */
#include "support/loggfanger.h"
#include "support/testdatabase.h"

#include "setup/bedriftsoppsett.h"

#include "access/tbrukerinfo.h"
#include "foundation/datasett.h"
#include "foundation/epostpassord.h"
#include "foundation/installationsettings.h"
#include "foundation/lagreoglogg.h"
#include "foundation/postverdi.h"
#include "foundation/tprog.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Builds the dataset from Bedriftsoppsett's own table and field description, keyed on Id, and
// loads its only row. On failure it warns but still returns the dataset, so the caller's harRad
// check is what fails the test.
std::unique_ptr<Datasett> bedrift(const TestDatabase &t)
{
    const Datasettbeskrivelse b = Bedriftsoppsett::datasettbeskrivelse();
    auto d = std::make_unique<Datasett>(t.db().connectionName(), b.tabell(), QStringLiteral("Id"), b.felter());
    if (!d->hentEneste())
        qWarning() << "ingen bedriftsrad:" << d->feilmelding();
    return d;
}

QString lagretPassord(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    // Returns "?" when the query fails or finds no row, so a comparison against a real stored
    // value fails instead of matching an empty string.
    return q.exec(QStringLiteral("SELECT EpostPassord FROM d_Bedrift")) && q.next() ? PostVerdi::tekst(q.value(0)) : QStringLiteral("?");
}

}

class TestBedriftsoppsett : public QObject
{
    Q_OBJECT

private slots:
    // The sealed form opens with its key only; each seal is new; an older
    // plain value reads as it is.
    void epostpassord()
    {
        const QString nokkel = Epostpassord::nyNokkel();
        QVERIFY(Epostpassord::gyldigNokkel(nokkel));
        const QString klar = QStringLiteral("hemmelig-æøå");
        const std::optional<QString> en = Epostpassord::forsegl(klar, nokkel);
        // The same clear text is sealed twice with the same key so the next checks can show that
        // sealing is not deterministic.
        const std::optional<QString> to = Epostpassord::forsegl(klar, nokkel);
        QVERIFY(en && to);
        QVERIFY(Epostpassord::erForseglet(*en));
        QVERIFY(!en->contains(QStringLiteral("hemmelig")));
        QVERIFY(*en != *to);
        QCOMPARE(Epostpassord::apne(*en, nokkel), std::optional<QString>(klar));
        QCOMPARE(Epostpassord::apne(*to, nokkel), std::optional<QString>(klar));

        // Opening with a different fresh key or with an empty key must give nullopt, not garbage
        // text.
        QCOMPARE(Epostpassord::apne(*en, Epostpassord::nyNokkel()), std::nullopt);
        QCOMPARE(Epostpassord::apne(*en, QString()), std::nullopt);
        // Strips the Merke prefix and decodes the base64 body, then flips the lowest bit of its
        // middle byte and re-encodes it. A seal altered by a single bit must refuse to open.
        QByteArray bytes = QByteArray::fromBase64(en->mid(Epostpassord::Merke.size()).toLatin1());
        bytes[bytes.size() / 2] = char(bytes.at(bytes.size() / 2) ^ 0x01);
        const QString skadet = Epostpassord::Merke + QString::fromLatin1(bytes.toBase64());
        QCOMPARE(Epostpassord::apne(skadet, nokkel), std::nullopt);
        // A key that fails the key check cannot seal anything.
        QCOMPARE(Epostpassord::forsegl(klar, QStringLiteral("for-kort")), std::nullopt);

        // An older version's plain value, padded by its fixed-width column.
        QCOMPARE(Epostpassord::apne(QStringLiteral("gammelt   "), QString()), std::optional<QString>(QStringLiteral("gammelt")));
        // An empty stored value opens to an empty string rather than to nullopt.
        QCOMPARE(Epostpassord::apne(QString(), nokkel), std::optional<QString>(QString()));
    }

    // The company row: a typed password is stored sealed and read back, an
    // empty field keeps it, without a key nothing is stored, and the change
    // record never holds the clear value.
    void epostpassordIBedriften_data() { TestDatabase::addEngineRows(); }
    void epostpassordIBedriften()
    {
        TILTAK_TEST_DATABASE(t);
        const QString nokkel = Epostpassord::nyNokkel();
        std::unique_ptr<Datasett> rad = bedrift(t);
        QVERIFY(rad->harRad());
        const QString klar = QStringLiteral("Smtp-passord-42");

        // Without a key the password is refused with ManglerNokkel before the row is put into
        // editing.
        QCOMPARE(Bedriftsoppsett::settEpostpassord(*rad, klar, QString()), Bedriftsoppsett::ManglerNokkel);
        QVERIFY(!rad->redigeres());

        Loggfanger logg;
        // The log level is set before the save, and the assertions below expect logged lines from
        // it.
        prog().LoggNiva = 4;
        // An empty return means no error; the row now holds the sealed value, not yet saved.
        QCOMPARE(Bedriftsoppsett::settEpostpassord(*rad, klar, nokkel), QString());
        QVERIFY(LagreOgLogg(*rad, true));
        QVERIFY(!logg.linjer.isEmpty());
        // The change is recorded, masked.
        QVERIFY(logg.linjer.join(QLatin1Char('\n')).contains(QStringLiteral("E-post, passord endret fra **** til ****")));
        // No logged line may contain the clear password in any form, not only in the change line.
        for (const QString &linje : std::as_const(logg.linjer))
            QVERIFY2(!linje.contains(klar), qPrintable(linje));

        // The raw column is checked directly so that the check does not depend on the dataset's
        // own decoding.
        const QString lagret = lagretPassord(t.db());
        QVERIFY(Epostpassord::erForseglet(lagret));
        QVERIFY(!lagret.contains(klar));
        // A fresh dataset re-reads the row, so the round trip goes through the database and not
        // through the edited copy.
        std::unique_ptr<Datasett> lest = bedrift(t);
        QCOMPARE(Bedriftsoppsett::epostpassord(*lest, nokkel), std::optional<QString>(klar));
        TBrukerInfo bruker;
        // epostTilBruker hands the opened clear password to the user info.
        Bedriftsoppsett::epostTilBruker(*lest, nokkel, bruker);
        QCOMPARE(bruker.EpostPassord, klar);

        // An empty field keeps what is stored.
        QCOMPARE(Bedriftsoppsett::settEpostpassord(*lest, QString(), nokkel), QString());
        QVERIFY(!lest->redigeres());
        QCOMPARE(lagretPassord(t.db()), lagret);

        // A plain value from an older version is still read.
        QSqlQuery q(t.db());
        // Writes an unsealed value directly, bypassing Bedriftsoppsett, to stand in for a row
        // saved by an older version.
        QVERIFY(q.exec(QStringLiteral("UPDATE d_Bedrift SET EpostPassord = 'gammelt-klart'")));
        QCOMPARE(Bedriftsoppsett::epostpassord(*bedrift(t), nokkel), std::optional<QString>(QStringLiteral("gammelt-klart")));
    }

    // Only a whole number is kept as it is. A decimal with a dot or a comma, text, an empty choice
    // and zero are all stored as 10.
    void skriftStorrelse_data()
    {
        QTest::addColumn<QString>("valgt");
        QTest::addColumn<QString>("lagres");
        QTest::newRow("whole") << "12" << "12";
        QTest::newRow("10.5") << "10.5" << "10";
        QTest::newRow("11,5") << "11,5" << "10";
        QTest::newRow("not a number") << "stor" << "10";
        QTest::newRow("empty") << "" << "10";
        QTest::newRow("zero") << "0" << "10";
    }
    void skriftStorrelse()
    {
        QFETCH(QString, valgt);
        QFETCH(QString, lagres);
        QCOMPARE(Bedriftsoppsett::skriftStorrelse(valgt).toString(), lagres);
    }

    // init and demo give the installation file its key: a missing file is
    // made owner-only, an existing one keeps its values, a key stays.
    void installasjonsnokkel()
    {
        QTemporaryDir mappe;
        const QString fil = mappe.filePath(QStringLiteral("Tiltak.hemmelig"));
        QString feil;
        QVERIFY2(InstallationSettings::sikreEpostNokkel(fil, &feil), qPrintable(feil));
        InstallationSettings lest;
        const InstallationSettings::Lesing l = InstallationSettings::les(fil, &lest);
        // The file made by sikreEpostNokkel reads back as existing, with forApen false.
        QVERIFY(l.finnes && !l.forApen);
        QVERIFY(Epostpassord::gyldigNokkel(lest.epostNokkel));
        const QString nokkel = lest.epostNokkel;
        // A second call on a file that already has a key keeps that key instead of replacing it.
        QVERIFY2(InstallationSettings::sikreEpostNokkel(fil, &feil), qPrintable(feil));
        InstallationSettings igjen;
        InstallationSettings::les(fil, &igjen);
        QCOMPARE(igjen.epostNokkel, nokkel);

        // A file written without any key must keep its database name and table password when the
        // key is added.
        InstallationSettings med;
        med.databaseNavn = QStringLiteral("tiltak");
        med.tabellPassord = QStringLiteral("tabell");
        const QString annen = mappe.filePath(QStringLiteral("annen.hemmelig"));
        QVERIFY(med.skriv(annen, &feil));
        QVERIFY2(InstallationSettings::sikreEpostNokkel(annen, &feil), qPrintable(feil));
        InstallationSettings etter;
        InstallationSettings::les(annen, &etter);
        QCOMPARE(etter.databaseNavn, QStringLiteral("tiltak"));
        QCOMPARE(etter.tabellPassord, QStringLiteral("tabell"));
        QVERIFY(Epostpassord::gyldigNokkel(etter.epostNokkel));
    }
};

// Supplies main(); the .moc include is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestBedriftsoppsett)
#include "tst_bedriftsoppsett.moc"
