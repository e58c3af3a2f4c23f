/*
 * Writes participant test rows with positional values. The inserts share settInn, which appends
 * RETURNING Id to the statement. kjor, verdi and antall run free statements and queries against
 * the same database, and their failures show up as false, a null value or a warning rather than an
 * exception.
 */
#include "deltakerdata.h"

#include "foundation/sqlvalue.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace Deltakerdata {

namespace {

// Returns the new id, or 0 with a warning when the insert fails or gives back no row.
int settInn(const QSqlDatabase &db, const QString &sql, const QVariantList &verdier)
{
    QSqlQuery q(db);
    q.prepare(sql + QStringLiteral(" RETURNING Id"));
    for (const QVariant &v : verdier)
        q.addBindValue(v);
    if (!q.exec() || !q.next()) {
        qWarning() << sql << q.lastError().text();
        return 0;
    }
    return q.value(0).toInt();
}

}

int kontakt(const QSqlDatabase &db, const QString &fornavn, const QString &etternavn, const QDate &fodt)
{
    return settInn(db, QStringLiteral("INSERT INTO d_Kontakt (Person, Fornavn, Etternavn, Status, Fodselsdato) "
                                      "VALUES (?, ?, ?, 'Aktiv', ?)"),
                   {SqlValue::logical(true), fornavn, etternavn, SqlValue::date(fodt)});
}

int deltaker(const QSqlDatabase &db, int kontaktId, bool slettet)
{
    return settInn(db, QStringLiteral("INSERT INTO d_Deltaker (KontaktId, Aktiv, Deleted) VALUES (?, ?, ?)"),
                   {kontaktId, SqlValue::logical(true), SqlValue::logical(slettet)});
}

int ansatt(const QSqlDatabase &db, const QString &fornavn, const QString &etternavn, bool sperret)
{
    // Returns the participant id, not the user id. The user's KontaktId holds that participant id,
    // and its name is the lower-cased first name plus the id, so first name X with participant 5
    // gives x5.
    const int d = deltaker(db, kontakt(db, fornavn, etternavn));
    settInn(db, QStringLiteral("INSERT INTO d_Bruker (Brukernavn, KontaktId, Sperret) VALUES (?, ?, ?)"),
            {fornavn.toLower() + QString::number(d), d, SqlValue::logical(sperret)});
    return d;
}

int avtale(const QSqlDatabase &db, int deltakerId, const QDate &fra, const QDate &til, int ordningId, bool slettet)
{
    // An ordningId of 0 or less is stored as NULL, leaving the agreement without a scheme.
    return settInn(db, QStringLiteral("INSERT INTO d_Avtale (DeltakerId, DatoFra, DatoTil, OrdningId, Deleted) "
                                      "VALUES (?, ?, ?, ?, ?)"),
                   {deltakerId, SqlValue::date(fra), SqlValue::date(til), ordningId > 0 ? QVariant(ordningId) : QVariant(),
                    SqlValue::logical(slettet)});
}

bool kjor(const QSqlDatabase &db, const QString &sql, const QVariantList &verdier)
{
    QSqlQuery q(db);
    // PostgreSQL cannot prepare schema statements: without values the text runs as it is.
    bool ok = verdier.isEmpty() ? q.exec(sql) : q.prepare(sql);
    // With values, a failed prepare leaves ok false, so exec is skipped and the prepare error is
    // reported.
    if (!verdier.isEmpty()) {
        for (const QVariant &v : verdier)
            q.addBindValue(v);
        ok = ok && q.exec();
    }
    if (ok)
        return true;
    qWarning() << sql << q.lastError().text();
    return false;
}

QVariant verdi(const QSqlDatabase &db, const QString &sql, const QVariantList &verdier)
{
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant &v : verdier)
        q.addBindValue(v);
    if (!q.exec() || !q.next())
        return {};
    return q.value(0);
}

// The table name is joined into the statement text, so it must be a real table name.
int antall(const QSqlDatabase &db, const QString &tabell)
{
    return verdi(db, QStringLiteral("SELECT COUNT(*) FROM ") + tabell).toInt();
}

}
