/*
 * Inserts the rows the agreement tests need, using named placeholders. Each insert ends in
 * RETURNING Id, so kjor hands back the new row's id. kontakt, deltaker, ordning and avtale all go
 * through kjor, and deltaker creates its own contact first.
 */
#include "avtaledata.h"

#include "foundation/sqlvalue.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace Avtaledata {

// Returns the first column of the first result row as an int, which for a RETURNING insert is the
// new id. It gives 0 when the statement returns no row, and -1 with a warning when it fails.
int kjor(const QSqlDatabase &db, const QString &sql, const QVariantMap &verdier)
{
    QSqlQuery q(db);
    q.prepare(sql);
    for (auto it = verdier.cbegin(); it != verdier.cend(); ++it)
        q.bindValue(it.key(), it.value());
    if (!q.exec()) {
        qWarning() << sql << q.lastError().text();
        return -1;
    }
    return q.next() ? q.value(0).toInt() : 0;
}

// Binds the same way as kjor but gives no warning: a failed query and an empty result both return
// a null QVariant.
QVariant verdi(const QSqlDatabase &db, const QString &sql, const QVariantMap &verdier)
{
    QSqlQuery q(db);
    q.prepare(sql);
    for (auto it = verdier.cbegin(); it != verdier.cend(); ++it)
        q.bindValue(it.key(), it.value());
    if (!q.exec() || !q.next())
        return {};
    return q.value(0);
}

int kontakt(const QSqlDatabase &db, const QString &fornavn, const QString &etternavn, bool person)
{
    return kjor(db,
                QStringLiteral("INSERT INTO d_Kontakt (Fornavn, Etternavn, Person, Status) VALUES (:f, :e, :p, 'Aktiv') RETURNING Id"),
                {{":f", fornavn}, {":e", etternavn}, {":p", SqlValue::logical(person)}});
}

int deltaker(const QSqlDatabase &db, const QString &fornavn, const QString &etternavn, const QVariant &aktiv,
             const QString &ansattNr)
{
    const int k = kontakt(db, fornavn, etternavn);
    // A null aktiv is stored as SQL NULL rather than as false.
    return kjor(db, QStringLiteral("INSERT INTO d_Deltaker (KontaktId, Aktiv, AnsattNr) VALUES (:k, :a, :n) RETURNING Id"),
                {{":k", k}, {":a", aktiv.isNull() ? QVariant() : SqlValue::logical(aktiv.toBool())}, {":n", ansattNr}});
}

int ordning(const QSqlDatabase &db, const QString &kode, const QString &navn)
{
    return kjor(db, QStringLiteral("INSERT INTO d_Ordning (Kode, Navn, Aktiv) VALUES (:k, :n, :a) RETURNING Id"),
                {{":k", kode}, {":n", navn}, {":a", SqlValue::logical(true)}});
}

int avtale(const QSqlDatabase &db, int deltakerId, const QDate &fra, const QDate &til, const QVariantMap &ekstra)
{
    QStringList kolonner {QStringLiteral("DeltakerId"), QStringLiteral("DatoFra"), QStringLiteral("DatoTil")};
    QStringList plasser {QStringLiteral(":d"), QStringLiteral(":fra"), QStringLiteral(":til")};
    QVariantMap verdier {{":d", deltakerId}, {":fra", SqlValue::date(fra)}, {":til", SqlValue::date(til)}};
    // Each extra key becomes a column bound to the placeholder :x plus the key. For example,
    // {"Kontakt1Id", 3} adds column Kontakt1Id bound to :xKontakt1Id, and the prefix keeps extras
    // apart from :d, :fra and :til. Keys go into the statement text, so they must be column names
    // of d_Avtale.
    for (auto it = ekstra.cbegin(); it != ekstra.cend(); ++it) {
        kolonner << it.key();
        plasser << QStringLiteral(":x") + it.key();
        verdier.insert(QStringLiteral(":x") + it.key(), it.value());
    }
    return kjor(db, QStringLiteral("INSERT INTO d_Avtale (") + kolonner.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                        + plasser.join(QStringLiteral(", ")) + QStringLiteral(") RETURNING Id"),
                verdier);
}

}
