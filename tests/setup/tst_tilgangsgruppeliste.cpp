/*
 * Checks the access-group list query on each engine. The test inserts three groups whose deleted
 * mark is false, true and unset, and has Tilgangsgruppeliste::leggTil fill a SqlBetingelse. It
 * then runs grunnSql with that WHERE clause and the clause's bound values. The result must skip
 * the deleted group and keep the insert order.
 */
#include "support/testdatabase.h"

#include "setup/tilgangsgruppeliste.h"

#include "foundation/filtertekst.h"
#include "foundation/sqlbetingelse.h"
#include "foundation/sqlvalue.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {

// A null slettet binds a typed null bool, so the column is stored as SQL NULL; any other value
// goes through SqlValue::logical. Returns the new Id, or 0 after logging a failure.
int gruppe(const QSqlDatabase &db, const QString &navn, const QVariant &slettet)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO d_Gruppe_Tilgang_Grupper (GruppeNavn, Deleted) VALUES (?, ?) RETURNING Id"));
    q.addBindValue(navn);
    q.addBindValue(slettet.isNull() ? QVariant(QMetaType::fromType<bool>()) : SqlValue::logical(slettet.toBool()));
    if (!q.exec() || !q.next()) {
        qWarning() << q.lastError().text();
        return 0;
    }
    return q.value(0).toInt();
}

}

class TestTilgangsgruppeliste : public QObject
{
    Q_OBJECT

private slots:
    // The access-group list: groups out of the recycle bin (the mark unset
    // counts as not deleted), in the order they were made.
    void liste_data() { TestDatabase::addEngineRows(); }
    void liste()
    {
        TILTAK_TEST_DATABASE(t);
        const QSqlDatabase db = t.db();
        const int b = gruppe(db, QStringLiteral("B-gruppe"), false);
        const int borte = gruppe(db, QStringLiteral("Borte"), true);
        const int a = gruppe(db, QStringLiteral("A-gruppe"), QVariant());
        QVERIFY(b > 0 && borte > 0 && a > 0);

        SqlBetingelse betingelse;
        Tilgangsgruppeliste::leggTil(betingelse);
        QSqlQuery q(db);
        QVERIFY2(q.prepare(Filtertekst::ErstattHvor(Tilgangsgruppeliste::grunnSql(), betingelse.hvor())),
                 qPrintable(q.lastError().text()));
        // The condition's values can only be bound after prepare has parsed the text that holds
        // their placeholders.
        betingelse.bind(q);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        QList<int> ider;
        while (q.next()) {
            ider << q.value(QStringLiteral("Id")).toInt();
            QVERIFY(!q.value(QStringLiteral("GruppeNavn")).toString().isEmpty());
        }
        QVERIFY(!ider.contains(borte));
        // Rows before b are not checked. From b on, the list must be b and then a, with the
        // deleted group left out between them.
        QCOMPARE(ider.mid(ider.indexOf(b)), QList<int>({b, a}));
    }
};

QTEST_MAIN(TestTilgangsgruppeliste)
#include "tst_tilgangsgruppeliste.moc"
