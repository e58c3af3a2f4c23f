#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>

// Rows for the participant tests, written straight into a test database.
namespace Deltakerdata {

// A person; the new d_Kontakt.Id.
int kontakt(const QSqlDatabase &db, const QString &fornavn, const QString &etternavn, const QDate &fodt = {});
// A participant for the person; the new d_Deltaker.Id.
int deltaker(const QSqlDatabase &db, int kontaktId, bool slettet = false);
// A staff member: a person, a participant and a user account.
int ansatt(const QSqlDatabase &db, const QString &fornavn, const QString &etternavn, bool sperret = false);
// An agreement; the new d_Avtale.Id.
int avtale(const QSqlDatabase &db, int deltakerId, const QDate &fra, const QDate &til = {}, int ordningId = 0,
           bool slettet = false);
// Runs a statement with positional values; false on failure.
bool kjor(const QSqlDatabase &db, const QString &sql, const QVariantList &verdier = {});
// The first value of a query (NULL when no row).
QVariant verdi(const QSqlDatabase &db, const QString &sql, const QVariantList &verdier = {});
int antall(const QSqlDatabase &db, const QString &tabell);

}
