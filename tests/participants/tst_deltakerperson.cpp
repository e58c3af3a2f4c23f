/*
 * Checks that a participant's name comes out the same from every place that shows it, and that a
 * contact's personalia are read back trimmed. In navn, each case builds a contact and its
 * participant through lag. The test then compares the expected strings with Deltakerperson,
 * KontaktNavn, Deltakernavn, the participant list's SQL and both Avtalenavn lookups. The list is
 * read through liste, which puts the condition's WHERE text into the list's base query and binds
 * its values. Both tests take their rows from TestDatabase::addEngineRows.
 */
#include "deltakerdata.h"

#include "support/testdatabase.h"

#include "participants/avtalenavn.h"
#include "participants/deltakerfilter.h"
#include "participants/deltakerliste.h"
#include "participants/deltakernavn.h"
#include "participants/deltakerperson.h"
#include "participants/deltakerutvalg.h"

#include "contacts/kontaktnavn.h"

#include "foundation/filtertekst.h"
#include "foundation/sqlbetingelse.h"
#include "foundation/sqlvalue.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

using namespace Deltakerdata;

namespace {

// Fixed date handed to Deltakerfilter::bygg, so the search result does not depend on the real
// clock.
const QDate Idag(2024, 5, 15);

// A contact and its participant with one running agreement.
struct Deltaker
{
    int kontakt = 0;
    int deltaker = 0;
};

// The contact is created with a placeholder first name, which the UPDATE then replaces with the
// case's value. The agreement from 2024-01-01 gives Avtalenavn a row to name the person by.
Deltaker lag(const QSqlDatabase &db, const QVariant &person, const QVariant &fornavn, const QString &etternavn)
{
    Deltaker d;
    d.kontakt = kontakt(db, QStringLiteral("x"), etternavn);
    // A NULL argument is written as a typed NULL (bool or QString), so the column holds a real
    // NULL. A given person flag goes through SqlValue::logical.
    kjor(db, QStringLiteral("UPDATE d_Kontakt SET Person = ?, Fornavn = ? WHERE Id = ?"),
         {person.isNull() ? QVariant(QMetaType::fromType<bool>()) : SqlValue::logical(person.toBool()),
          fornavn.isNull() ? QVariant(QMetaType::fromType<QString>()) : fornavn, d.kontakt});
    d.deltaker = deltaker(db, d.kontakt);
    avtale(db, d.deltaker, QDate(2024, 1, 1));
    return d;
}

// The participant list's rows (Id -> Navn) for a condition.
QHash<int, QString> liste(const QSqlDatabase &db, const SqlBetingelse &b)
{
    QHash<int, QString> navn;
    QSqlQuery q(db);
    // The bound values belong to the WHERE text that ErstattHvor splices in, so bind must follow a
    // successful prepare. A failure fails the test and returns an empty hash.
    if (!q.prepare(Filtertekst::ErstattHvor(Deltakerliste::grunnSql(), b.hvor()))) {
        QTest::qFail(qPrintable(q.lastError().text()), __FILE__, __LINE__);
        return navn;
    }
    b.bind(q);
    if (!q.exec()) {
        QTest::qFail(qPrintable(q.lastError().text()), __FILE__, __LINE__);
        return navn;
    }
    // Column 0 is taken as the participant Id and column 1 as the shown name; a repeated Id would
    // overwrite the earlier entry.
    while (q.next())
        navn.insert(q.value(0).toInt(), q.value(1).toString());
    return navn;
}

}

class TestDeltakerperson : public QObject
{
    Q_OBJECT

private slots:
    // A participant is named alike wherever it is shown: the list, the
    // record's header, the recycle bin's entry and the search all give
    // KontaktNavn ("Etternavn, Fornavn"; an organisation or a person
    // without a first name by the last name alone). Beside an agreement the
    // person is "Fornavn Etternavn".
    void navn_data() { TestDatabase::addEngineRows(); }
    void navn()
    {
        TILTAK_TEST_DATABASE(t);
        const QSqlDatabase db = t.db();
        struct Tilfelle
        {
            const char *hva;
            QVariant person;
            QVariant fornavn;
            QString etternavn;
            QString navn;
            QString fulltNavn;
        };
        // Fields: description, person flag, first name, last name, shown name, name beside an
        // agreement. An empty, blank or NULL first name leaves the last name alone in both forms.
        // A NULL person flag still gives the person form, e.g. "Fjell, Ola" and "Ola Fjell".
        const QList<Tilfelle> tilfeller {
            {"person", true, QStringLiteral("Kari"), QStringLiteral("Aas"), QStringLiteral("Aas, Kari"), QStringLiteral("Kari Aas")},
            {"blanks trimmed", true, QStringLiteral(" Kari "), QStringLiteral(" Aasen "), QStringLiteral("Aasen, Kari"),
             QStringLiteral("Kari Aasen")},
            {"no first name", true, QString(""), QStringLiteral("Berg"), QStringLiteral("Berg"), QStringLiteral("Berg")},
            {"blank first name", true, QStringLiteral("  "), QStringLiteral("Dahl"), QStringLiteral("Dahl"), QStringLiteral("Dahl")},
            {"first name NULL", true, QVariant(), QStringLiteral("Eng"), QStringLiteral("Eng"), QStringLiteral("Eng")},
            {"person mark NULL", QVariant(), QStringLiteral("Ola"), QStringLiteral("Fjell"), QStringLiteral("Fjell, Ola"),
             QStringLiteral("Ola Fjell")},
            {"organisation", false, QString(""), QStringLiteral("Vekra AS"), QStringLiteral("Vekra AS"), QStringLiteral("Vekra AS")},
        };
        QList<Deltaker> rader;
        QList<int> alle;
        // Every participant is created before any check, so each search below has to single out
        // one row among all seven.
        for (const Tilfelle &c : tilfeller) {
            rader << lag(db, c.person, c.fornavn, c.etternavn);
            alle << rader.last().deltaker;
        }
        SqlBetingelse ingen;
        // Only the not-deleted condition, so the list holds every participant created above.
        ingen.leggTil(QStringLiteral("(a.Deleted IS NULL OR a.Deleted = FALSE)"));
        const QHash<int, QString> listenavn = liste(db, ingen);

        for (qsizetype i = 0; i < tilfeller.size(); ++i) {
            const Tilfelle &c = tilfeller.at(i);
            const Deltaker &d = rader.at(i);
            const std::optional<Deltakerperson> p = Deltakerperson::les(db, d.kontakt);
            QVERIFY2(p, c.hva);
            QCOMPARE(p->navn(), c.navn);
            QCOMPARE(KontaktNavn(p->person, p->fornavn, p->etternavn), c.navn);
            QCOMPARE(Deltakernavn::hent(db, d.deltaker), c.navn);
            QCOMPARE(listenavn.value(d.deltaker), c.navn);
            QCOMPARE(Avtalenavn::personal(db, d.deltaker), c.fulltNavn);
            QCOMPARE(Avtalenavn::kontakt(db, d.kontakt), c.fulltNavn);

            // The list's search finds the name as shown, and only that one.
            Deltakerutvalg u;
            // The search text is the exact shown name. kunAktive is off so that only the text
            // decides, and the result must be this participant's Id alone.
            u.sokeTekst = c.navn;
            u.kunAktive = false;
            SqlBetingelse b;
            Deltakerfilter::bygg(b, u, alle, 0, Idag);
            QCOMPARE(liste(db, b).keys(), QList<int>({d.deltaker}));
        }
        // No participant, or one without a person: no name.
        QCOMPARE(Deltakernavn::hent(db, 0), QString());
        // A participant is created and its KontaktId then cleared, so Deltakernavn has no contact
        // to name.
        const int utenPerson = deltaker(db, 0);
        kjor(db, QStringLiteral("UPDATE d_Deltaker SET KontaktId = NULL WHERE Id = ?"), {utenPerson});
        QCOMPARE(Deltakernavn::hent(db, utenPerson), QString());
    }

    // The record's personalia: every field trimmed, the birth date as a
    // date; no row without a contact.
    void personalia_data() { TestDatabase::addEngineRows(); }
    void personalia()
    {
        TILTAK_TEST_DATABASE(t);
        const QSqlDatabase db = t.db();
        // The names and birth date are padded through kontakt. The UPDATE pads the other fields,
        // the address with a trailing newline, and every one must come back trimmed.
        const int k = kontakt(db, QStringLiteral(" Kari "), QStringLiteral(" Aas "), QDate(1990, 2, 28));
        QVERIFY(kjor(db, QStringLiteral("UPDATE d_Kontakt SET PersonNr = ?, Tlfpriv = ?, Tlfarb = ?, Mobil = ?, Epost = ?, "
                                        "Adresse = ?, PostNr = ? WHERE Id = ?"),
                     {QStringLiteral(" 28029012345 "), QStringLiteral(" 11 "), QStringLiteral(" 22 "), QStringLiteral(" 33 "),
                      QStringLiteral(" kari@x.no "), QStringLiteral(" Gata 1 \n"), QStringLiteral("150 "), k}));
        const std::optional<Deltakerperson> p = Deltakerperson::les(db, k);
        QVERIFY(p);
        QVERIFY(p->person);
        QCOMPARE(p->fornavn, QStringLiteral("Kari"));
        QCOMPARE(p->etternavn, QStringLiteral("Aas"));
        QCOMPARE(p->fodt, QDate(1990, 2, 28));
        QCOMPARE(p->personNr, QStringLiteral("28029012345"));
        QCOMPARE(p->tlfPriv, QStringLiteral("11"));
        QCOMPARE(p->tlfArb, QStringLiteral("22"));
        QCOMPARE(p->mobil, QStringLiteral("33"));
        QCOMPARE(p->epost, QStringLiteral("kari@x.no"));
        QCOMPARE(p->adresse, QStringLiteral("Gata 1"));
        QCOMPARE(p->postNr, QStringLiteral("150"));

        // A contact with both names NULL still gives a record, with an empty name and an invalid
        // birth date.
        const int tom = kontakt(db, QString(), QString());
        QVERIFY(kjor(db, QStringLiteral("UPDATE d_Kontakt SET Fornavn = NULL, Etternavn = NULL WHERE Id = ?"), {tom}));
        const std::optional<Deltakerperson> ingenting = Deltakerperson::les(db, tom);
        QVERIFY(ingenting);
        QCOMPARE(ingenting->navn(), QString());
        QVERIFY(!ingenting->fodt.isValid());

        // Id 0, and an Id 1000 above the contact just created, give no record at all.
        QVERIFY(!Deltakerperson::les(db, 0));
        QVERIFY(!Deltakerperson::les(db, k + 1000));
    }
};

QTEST_MAIN(TestDeltakerperson)
#include "tst_deltakerperson.moc"
