/*
 * Checks the journal page on the contact form against a seeded database on each engine. Two local
 * helpers insert an organisation, a person tied to it, and a participant's person, plus one
 * private journal entry by another user. The test then opens each contact through the main
 * window's navigator and inspects the same form and page each time. The form is looked up once and
 * reused, so the later steps show that a change of record also decides again whether the page is
 * shown and what it lists.
 */
#include "support/skjermmiljo.h"

#include "catalog/ui/hovedvindufabrikk.h"
#include "contacts/ui/tskjkontakt.h"
#include "participants/loggregler.h"
#include "participants/ui/loggside.h"

#include "shell/skjemanavigator.h"
#include "shell/ui/tskjhoved.h"

#include "foundation/sqlvalue.h"

#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QtTest>

namespace {

// Appends RETURNING Id so the insert yields its new key, and binds the values by position in list
// order. It returns 0 when the statement fails or gives no row, which is why callers test the
// result with > 0.
int settInn(const QSqlDatabase &db, const QString &sql, const QVariantList &verdier)
{
    QSqlQuery q(db);
    q.prepare(sql + QStringLiteral(" RETURNING Id"));
    for (const QVariant &v : verdier)
        q.addBindValue(v);
    if (!q.exec() || !q.next())
        return 0;
    return q.value(0).toInt();
}

// A firmaId of 0 or less becomes a typed null int, so FirmaId is stored as NULL rather than 0. For
// example, kontakt(db, false, "Firma AS") leaves FirmaId NULL, while passing 12 stores 12.
int kontakt(const QSqlDatabase &db, bool person, const QString &etternavn, int firmaId = 0)
{
    return settInn(db, QStringLiteral("INSERT INTO d_Kontakt (Person, Etternavn, Status, FirmaId) VALUES (?, ?, 'Aktiv', ?)"),
                   {SqlValue::logical(person), etternavn, firmaId > 0 ? QVariant(firmaId) : QVariant(QMetaType::fromType<int>())});
}

}

// The contact form of the catalogue carries the journal page: for persons
// and organisations that are not participants, with their own entries;
// never for a participant. A locked entry of another user shows its row
// but not its text.
class TestKontaktlogg : public QObject
{
    Q_OBJECT

private slots:
    void kontaktside_data() { TestDatabase::addEngineRows(); }
    void kontaktside()
    {
        TILTAK_TEST_DATABASE(t);
        Skjermmiljo m(t);
        QVERIFY(m.gyldig());
        const int firma = kontakt(t.db(), false, QStringLiteral("Firma AS"));
        const int person = kontakt(t.db(), true, QStringLiteral("Berg"), firma);
        const int deltakerPerson = kontakt(t.db(), true, QStringLiteral("Aas"));
        QVERIFY(settInn(t.db(), QStringLiteral("INSERT INTO d_Deltaker (KontaktId) VALUES (?)"), {deltakerPerson}) > 0);
        // Adding 7 to the session user's Id gives an owner other than the signed-in user, which is
        // what makes the private entry belong to someone else.
        const int annenBruker = m.bruker().Id + 7;
        // The entry carries both the person's and the organisation's Id and is marked private, so
        // it should appear on both forms but stay locked for this user.
        const int last = settInn(t.db(), QStringLiteral("INSERT INTO d_Logg (KontaktId, FirmaId, BrukerId, Privat, Tittel, DatoReg) "
                                                        "VALUES (?, ?, ?, ?, 'Låst', ?)"),
                                 {person, firma, annenBruker, SqlValue::logical(true), QDateTime(QDate(2024, 5, 1), QTime(9, 0))});
        QVERIFY(last > 0);

        auto vindu = lagHovedvindu(m.okt());
        const auto vis = [&](int id) { return vindu->navigator().VisSkjema(QStringLiteral("SKO:Id=%1").arg(id)); };
        QCOMPARE(vis(person), Skjemanavigator::Resultat::Vist);
        // finnes returns the screen the factory already created under that name. The same instance
        // is reused below for the organisation and the participant.
        auto *skjerm = dynamic_cast<TskjKontakt *>(vindu->fabrikk().finnes(TskjKontakt::navn()));
        QVERIFY(skjerm);
        auto *side = skjerm->findChild<Loggside *>();
        QVERIFY(side);
        QVERIFY(skjerm->sideVises(side));
        skjerm->sider()->setCurrentWidget(side);
        QCOMPARE(side->liste().antall(), 1);
        // Selecting the locked entry keeps its row in the list, but the note stays hidden and the
        // footer shows the locked message instead.
        QVERIFY(side->velgLogg(last));
        QVERIFY(!side->notatVises());
        QCOMPARE(side->bunntekst()->text(), Loggregler::SperretMelding);
        QVERIFY(!side->knapp(QStringLiteral("btnNyttSkjema"))->isVisible());

        // The organisation lists its persons' entries too.
        QCOMPARE(vis(firma), Skjemanavigator::Resultat::Vist);
        QVERIFY(skjerm->sideVises(side));
        skjerm->sider()->setCurrentWidget(side);
        // This count of 1 is the same entry again, reached through its FirmaId rather than its
        // KontaktId.
        QCOMPARE(side->liste().antall(), 1);

        // A participant's person has no contact journal.
        QCOMPARE(vis(deltakerPerson), Skjemanavigator::Resultat::Vist);
        QVERIFY(!skjerm->sideVises(side));
        // Messages gather across all three records, so one empty check covers every step.
        QVERIFY2(m.meldinger().feil().isEmpty(), qPrintable(m.meldinger().feil().join('\n')));
    }
};

QTEST_MAIN(TestKontaktlogg)
#include "tst_kontaktlogg.moc"
