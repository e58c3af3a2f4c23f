/*
 * Tests Kontaktregister and Kontaktgrupper against a database on each engine, plus KontaktBildeSti
 * on temporary folders. Two local helpers run a statement with named binds: verdi returns the
 * first column of the first row, or an invalid QVariant, and kjor reports whether the statement
 * ran. Rows are made through the code under test and then changed by direct UPDATE and INSERT
 * statements. Each assertion then shows how the read functions treat names, deletion marks and
 * relations.
 */
#include "support/testdatabase.h"

#include "contacts/kontaktbilde.h"
#include "contacts/kontaktgrupper.h"
#include "contacts/kontaktregister.h"

#include "foundation/sqlvalue.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Returns an invalid QVariant when the statement fails or finds no row, so a following toString()
// gives an empty string.
QVariant verdi(const TestDatabase &t, const QString &sql, const QVariantMap &p = {})
{
    QSqlQuery q(t.db());
    q.prepare(sql);
    for (auto it = p.cbegin(); it != p.cend(); ++it)
        q.bindValue(it.key(), it.value());
    if (!q.exec() || !q.next())
        return {};
    return q.value(0);
}

bool kjor(const TestDatabase &t, const QString &sql, const QVariantMap &p = {})
{
    QSqlQuery q(t.db());
    q.prepare(sql);
    for (auto it = p.cbegin(); it != p.cend(); ++it)
        q.bindValue(it.key(), it.value());
    return q.exec();
}

}

class TestKontaktregister : public QObject
{
    Q_OBJECT

private slots:
    // A new person or organisation: named "<Ny>", active, in Norway (a
    // country the list has); an organisation is dated the day it was
    // registered, a person gets no birth date (not today's).
    void opprett_data() { TestDatabase::addEngineRows(); }
    void opprett()
    {
        TILTAK_TEST_DATABASE(t);
        for (bool person : {true, false}) {
            QString feil;
            const int id = Kontaktregister::opprett(t.db(), person, &feil);
            QVERIFY2(id > 0, qPrintable(feil));
            QSqlQuery q(t.db());
            q.prepare(QStringLiteral("SELECT Etternavn, Land, Person, Status, Fodselsdato, Deleted FROM d_Kontakt WHERE Id = :id"));
            q.bindValue(QStringLiteral(":id"), id);
            QVERIFY(q.exec() && q.next());
            QCOMPARE(q.value(0).toString(), QStringLiteral("<Ny>"));
            // The test confirms just below that s_Land row 578 is "Norge".
            QCOMPARE(q.value(1).toInt(), 578);
            QSqlQuery land(t.db());
            QVERIFY(land.exec(QStringLiteral("SELECT Land FROM s_Land WHERE Id = 578")) && land.next());
            QCOMPARE(land.value(0).toString(), QStringLiteral("Norge"));
            QCOMPARE(SqlValue::toLogical(q.value(2)), person);
            // Status is compared after trimming, so trailing spaces in the stored value do not
            // fail the check.
            QCOMPARE(q.value(3).toString().trimmed(), QStringLiteral("Aktiv"));
            if (person)
                QVERIFY(q.value(4).isNull());
            else
                QCOMPARE(SqlValue::toDate(q.value(4)), QDate::currentDate());
            QVERIFY(!SqlValue::toLogical(q.value(5)));
        }
    }

    // "Tilknyttet": the first live relation to an organisation.
    void tilknyttet_data() { TestDatabase::addEngineRows(); }
    void tilknyttet()
    {
        TILTAK_TEST_DATABASE(t);
        const int person = Kontaktregister::opprett(t.db(), true);
        const int gammel = Kontaktregister::opprett(t.db(), false);
        const int firma = Kontaktregister::opprett(t.db(), false);
        const int kollega = Kontaktregister::opprett(t.db(), true);
        // The name is stored with spaces on both sides; tilknyttet is expected to return it
        // trimmed as "Vekra AS".
        QVERIFY(kjor(t, QStringLiteral("UPDATE d_Kontakt SET Etternavn = :n WHERE Id = :id"), {{":n", "  Vekra AS "}, {":id", firma}}));
        // With no relations at all, the result has firmaId 0.
        QCOMPARE(Kontaktregister::tilknyttet(t.db(), person).firmaId, 0);
        const QString rel = QStringLiteral("INSERT INTO d_KontaktRelasjon (KontaktFraId, KontaktTilId, Navn, Deleted) VALUES (:fra, :til, 'x', :d)");
        // Three relations from the person are added. The one to a person (kollega) is not an
        // organisation, the one to gammel is marked deleted, and the one to firma has a NULL mark.
        // Only firma is expected back, so a NULL Deleted counts as live.
        QVERIFY(kjor(t, rel, {{":fra", person}, {":til", kollega}, {":d", SqlValue::logical(false)}}));
        QVERIFY(kjor(t, rel, {{":fra", person}, {":til", gammel}, {":d", SqlValue::logical(true)}}));
        QVERIFY(kjor(t, rel, {{":fra", person}, {":til", firma}, {":d", QVariant()}}));
        const Kontaktregister::Tilknytning k = Kontaktregister::tilknyttet(t.db(), person);
        QCOMPARE(k.firmaId, firma);
        QCOMPARE(k.navn, QStringLiteral("Vekra AS"));
    }

    // Members count while neither the membership nor the contact is deleted;
    // the same person twice counts twice.
    void gruppemedlemmer_data() { TestDatabase::addEngineRows(); }
    void gruppemedlemmer()
    {
        TILTAK_TEST_DATABASE(t);
        const int gruppe = Kontaktgrupper::opprett(t.db());
        QVERIFY(gruppe > 0);
        QCOMPARE(verdi(t, QStringLiteral("SELECT Tekst FROM d_Grupper WHERE Id = :id"), {{":id", gruppe}}).toString(),
                 QStringLiteral("<Ny>"));
        const int a = Kontaktregister::opprett(t.db(), true);
        const int b = Kontaktregister::opprett(t.db(), true);
        QCOMPARE(Kontaktgrupper::antallMedlemmer(t.db(), gruppe), 0);
        const int ma = Kontaktgrupper::leggTilMedlem(t.db(), gruppe, a);
        QVERIFY(ma > 0);
        // Adding the same contact again creates a second membership row rather than being refused.
        QVERIFY(Kontaktgrupper::leggTilMedlem(t.db(), gruppe, a) > 0);
        QVERIFY(Kontaktgrupper::leggTilMedlem(t.db(), gruppe, b) > 0);
        QCOMPARE(Kontaktgrupper::antallMedlemmer(t.db(), gruppe), 3);

        // Marking contact b deleted drops its one membership from the count: 3 becomes 2.
        QVERIFY(kjor(t, QStringLiteral("UPDATE d_Kontakt SET Deleted = TRUE WHERE Id = :id"), {{":id", b}}));
        QCOMPARE(Kontaktgrupper::antallMedlemmer(t.db(), gruppe), 2);
        // Both of a's memberships are marked deleted here, so 2 becomes 0.
        QVERIFY(kjor(t, QStringLiteral("UPDATE d_KontaktGruppe SET Deleted = TRUE WHERE KontaktId = :id"), {{":id", a}}));
        QCOMPARE(Kontaktgrupper::antallMedlemmer(t.db(), gruppe), 0);
        // Un-setting the mark brings the member back.
        QVERIFY(kjor(t, QStringLiteral("UPDATE d_KontaktGruppe SET Deleted = NULL WHERE Id = :id"), {{":id", ma}}));
        QCOMPARE(Kontaktgrupper::antallMedlemmer(t.db(), gruppe), 1);
    }

    // The stored picture name is followed only inside the picture folder.
    void bildesti()
    {
        // One folder serves as the picture folder, and the other holds a file that must not be
        // reachable from it.
        QTemporaryDir mappe;
        QTemporaryDir utenfor;
        QFile f(mappe.filePath(QStringLiteral("kari.jpg")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        QFile ute(utenfor.filePath(QStringLiteral("hemmelig.jpg")));
        QVERIFY(ute.open(QIODevice::WriteOnly));
        ute.close();
        QCOMPARE(KontaktBildeSti(mappe.path(), QStringLiteral("kari.jpg")), mappe.filePath(QStringLiteral("kari.jpg")));
        QCOMPARE(KontaktBildeSti(mappe.path(), QStringLiteral("ola.jpg")), QString());
        QCOMPARE(KontaktBildeSti(mappe.path(), QString()), QString());
        // A relative name that climbs out with ../ into the other folder is refused even though
        // that file exists.
        QCOMPARE(KontaktBildeSti(mappe.path(), QStringLiteral("../") + QFileInfo(utenfor.path()).fileName()
                                                   + QStringLiteral("/hemmelig.jpg")),
                 QString());
        // An absolute path to an existing file outside the folder is also refused.
        QCOMPARE(KontaktBildeSti(mappe.path(), ute.fileName()), QString());
    }
};

QTEST_MAIN(TestKontaktregister)
#include "tst_kontaktregister.moc"
