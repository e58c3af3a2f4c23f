#pragma once

#include "sporring.h"
#include "sqlparametre.h"

#include <QSqlDatabase>
#include <QString>

// The shared routines every screen uses to read and write. Failures are
// written to the log and reported by the return value; nothing throws.

// Opens a query with its log lines, or re-reads it when it is open.
// True when the query is open afterwards.
bool AktiverSQL(Sporring &sporring);

// Sets statement, values and row filter of a query and opens it when it is
// not open. A query already open with the same statement and values is not
// re-read. An empty filter name switches filtering off.
bool ApneSql(Sporring &sporring, const QString &sql, const SqlParametre &parametre = {},
             const QString &filterNavn = {}, Sporring::Radfilter filter = nullptr);

// Runs a statement that returns no rows. Every call runs it, also when the
// same statement ran just before. False when it failed (the error text goes
// to *feil when given).
bool KjorSql(const QSqlDatabase &db, const QString &sql, const SqlParametre &parametre = {},
             QString *feil = nullptr, const QString &navn = QStringLiteral("sqlExec"));

// One value as text: "SELECT uttrykk FROM domene WHERE kriterium". Empty when
// no row or more than one row matches, on any error, and when uttrykk or
// domene is not a plain identifier. The criteria text comes from code; every
// value in it must be a bound parameter.
QString DLookup(const QSqlDatabase &db, const QString &uttrykk, const QString &domene,
                const QString &kriterium, const SqlParametre &parametre = {});
// The same value as the engine returns it (NULL when DLookup is empty), for
// flags and numbers: booleans come back as 1/0 from SQLite, true/false from
// PostgreSQL, and QVariant::toBool() reads both.
QVariant DLookupVerdi(const QSqlDatabase &db, const QString &uttrykk, const QString &domene,
                      const QString &kriterium, const SqlParametre &parametre = {});

// The values of one column joined with "," in row order:
// "SELECT kolonne FROM tabell" followed by the condition when one is given
// (a WHERE or ORDER BY text from code, its values bound). Used to build id
// lists such as "4,7,9". Empty when no row matches and on any error (logged),
// and when kolonne or tabell is not a plain identifier.
QString VerdiListe(const QSqlDatabase &db, const QString &kolonne, const QString &tabell,
                   const QString &betingelse = {}, const SqlParametre &parametre = {});
