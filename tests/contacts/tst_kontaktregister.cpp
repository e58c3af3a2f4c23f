#include "support/testdatabase.h"

#include "contacts/deltakeroppretting.h"
#include "contacts/kontaktbilde.h"
#include "contacts/kontaktgrupper.h"
#include "contacts/kontaktregister.h"

#include "foundation/sqlvalue.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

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

int tall(const TestDatabase &t, const QString &sql, const QVariantMap &p = {})
{
    return verdi(t, sql, p).toInt();
}

}

class TestKontaktregister : public QObject
{
    Q_OBJECT

private slots:
    // A new person or organisation: named "<Ny>", active, country 1, no
    // birth date (not today's).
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
            QCOMPARE(q.value(1).toInt(), 1);
            QCOMPARE(SqlValue::toLogical(q.value(2)), person);
            QCOMPARE(q.value(3).toString().trimmed(), QStringLiteral("Aktiv"));
            QVERIFY(q.value(4).isNull());
            QVERIFY(!SqlValue::toLogical(q.value(5)));
        }
    }

    // A contact becomes a participant once: the participant, its responsible
    // staff member and a first agreement, all or nothing.
    void deltaker_data() { TestDatabase::addEngineRows(); }
    void deltaker()
    {
        TILTAK_TEST_DATABASE(t);
        // The new database already holds the administrator's staff member.
        const QString antall = QStringLiteral("SELECT (SELECT COUNT(*) FROM d_Deltaker) * 10000 "
                                              "+ (SELECT COUNT(*) FROM d_Deltaker_Ansvarlig) * 100 + (SELECT COUNT(*) FROM d_Avtale)");
        const int kontakt = Kontaktregister::opprett(t.db(), true);
        QCOMPARE(Kontaktregister::deltakerId(t.db(), kontakt), 0);
        const int forut = tall(t, antall);
        NyDeltaker ny;
        ny.kontaktId = kontakt;
        ny.eierId = 1;
        ny.ansvarligId = 7;
        ny.avdelingId = 3;
        ny.dato = QDate(2026, 3, 2);
        const DeltakerResultat r = OpprettDeltaker(t.db(), ny);
        QVERIFY2(r.ok(), qPrintable(r.feil));
        QCOMPARE(Kontaktregister::deltakerId(t.db(), kontakt), r.deltakerId);
        QSqlQuery q(t.db());
        QVERIFY(q.exec(QStringLiteral("SELECT d.KontaktId, d.Aktiv, d.EierId, d.Dato, a.AnsvarligId, v.DatoFra, v.LonnFraDato, "
                                      "v.AvdelingId, v.OrdningId FROM d_Deltaker d JOIN d_Deltaker_Ansvarlig a ON a.DeltakerId = d.Id "
                                      "JOIN d_Avtale v ON v.DeltakerId = d.Id WHERE d.Id = %1").arg(r.deltakerId)));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), kontakt);
        QVERIFY(SqlValue::toLogical(q.value(1)));
        QCOMPARE(q.value(2).toInt(), 1);
        QCOMPARE(SqlValue::toDate(q.value(3)), ny.dato);
        QCOMPARE(q.value(4).toInt(), 7);
        QCOMPARE(SqlValue::toDate(q.value(5)), ny.dato);
        QCOMPARE(SqlValue::toDate(q.value(6)), ny.dato);
        QCOMPARE(q.value(7).toInt(), 3);
        QVERIFY(q.value(8).isNull());
        QVERIFY(!q.next());

        // Not twice; and a participant in the recycle bin no longer counts.
        const DeltakerResultat igjen = OpprettDeltaker(t.db(), ny);
        QVERIFY(!igjen.ok());
        QCOMPARE(igjen.feil, QStringLiteral("Kontakten er allerede registrert som personal."));
        QCOMPARE(tall(t, antall), forut + 10101);
        QVERIFY(kjor(t, QStringLiteral("UPDATE d_Deltaker SET Deleted = TRUE WHERE Id = :id"), {{":id", r.deltakerId}}));
        QCOMPARE(Kontaktregister::deltakerId(t.db(), kontakt), 0);

        // A deleted contact is refused, and nothing is left half written.
        const int slettet = Kontaktregister::opprett(t.db(), true);
        QVERIFY(kjor(t, QStringLiteral("UPDATE d_Kontakt SET Deleted = TRUE WHERE Id = :id"), {{":id", slettet}}));
        ny.kontaktId = slettet;
        QVERIFY(!OpprettDeltaker(t.db(), ny).ok());
        QCOMPARE(tall(t, antall), forut + 10101);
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
        QVERIFY(kjor(t, QStringLiteral("UPDATE d_Kontakt SET Etternavn = :n WHERE Id = :id"), {{":n", "  Vekra AS "}, {":id", firma}}));
        QCOMPARE(Kontaktregister::tilknyttet(t.db(), person).firmaId, 0);
        const QString rel = QStringLiteral("INSERT INTO d_KontaktRelasjon (KontaktFraId, KontaktTilId, Navn, Deleted) VALUES (:fra, :til, 'x', :d)");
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
        QVERIFY(Kontaktgrupper::leggTilMedlem(t.db(), gruppe, a) > 0);
        QVERIFY(Kontaktgrupper::leggTilMedlem(t.db(), gruppe, b) > 0);
        QCOMPARE(Kontaktgrupper::antallMedlemmer(t.db(), gruppe), 3);

        QVERIFY(kjor(t, QStringLiteral("UPDATE d_Kontakt SET Deleted = TRUE WHERE Id = :id"), {{":id", b}}));
        QCOMPARE(Kontaktgrupper::antallMedlemmer(t.db(), gruppe), 2);
        QVERIFY(kjor(t, QStringLiteral("UPDATE d_KontaktGruppe SET Deleted = TRUE WHERE KontaktId = :id"), {{":id", a}}));
        QCOMPARE(Kontaktgrupper::antallMedlemmer(t.db(), gruppe), 0);
        // Un-setting the mark brings the member back.
        QVERIFY(kjor(t, QStringLiteral("UPDATE d_KontaktGruppe SET Deleted = NULL WHERE Id = :id"), {{":id", ma}}));
        QCOMPARE(Kontaktgrupper::antallMedlemmer(t.db(), gruppe), 1);
    }

    // The stored picture name is followed only inside the picture folder.
    void bildesti()
    {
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
        QCOMPARE(KontaktBildeSti(mappe.path(), QStringLiteral("../") + QFileInfo(utenfor.path()).fileName()
                                                   + QStringLiteral("/hemmelig.jpg")),
                 QString());
        QCOMPARE(KontaktBildeSti(mappe.path(), ute.fileName()), QString());
    }
};

QTEST_MAIN(TestKontaktregister)
#include "tst_kontaktregister.moc"
