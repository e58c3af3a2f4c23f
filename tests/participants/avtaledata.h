#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// Small rows for the participant tests; every insert returns the new id (-1 on failure).
namespace Avtaledata {

int kjor(const QSqlDatabase &db, const QString &sql, const QVariantMap &verdier);
QVariant verdi(const QSqlDatabase &db, const QString &sql, const QVariantMap &verdier = {});

int kontakt(const QSqlDatabase &db, const QString &fornavn, const QString &etternavn, bool person = true);
// A participant for a new person; `aktiv` may be NULL.
int deltaker(const QSqlDatabase &db, const QString &fornavn, const QString &etternavn, const QVariant &aktiv = true,
             const QString &ansattNr = {});
int ordning(const QSqlDatabase &db, const QString &kode, const QString &navn);
// An agreement; the extra columns (such as {"Kontakt1Id", 3}) are set too.
int avtale(const QSqlDatabase &db, int deltakerId, const QDate &fra, const QDate &til, const QVariantMap &ekstra = {});

}
