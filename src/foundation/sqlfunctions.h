#pragma once

#include <QString>
#include <QStringList>

class QSqlDatabase;

// Functions the program's SQL needs and neither engine has in the same form.
// They exist under the same names on both engines, so one statement text runs
// on both:
//
//   vt_idag()              today's date on this workstation (date)
//   vt_naa()               the current local date and time, whole seconds (timestamp)
//   vt_ar(d)               year of a date or timestamp (integer; NULL for NULL)
//   vt_maned(d)            month of a date or timestamp, 1 to 12 (integer; NULL for NULL)
//   vt_upper(s)            Unicode upper case ("ø" gives "Ø"; SQL's upper() folds ASCII only on SQLite)
//   vt_inneholder(t, s)    true when s occurs anywhere in t, ignoring letter case over all of
//                          Unicode; '%', '_' and '*' in s are plain characters. NULL when either
//                          argument is NULL, so the row is left out of a WHERE.
//
// Names sort in Norwegian order (… Z, Æ, Ø, Å) with the collation
// "nb-NO-x-icu" in ORDER BY: ORDER BY Etternavn COLLATE "nb-NO-x-icu". It is
// PostgreSQL's own ICU collation there and registered under that name on
// SQLite (sqlitefunctions.h). Only ORDER BY uses it, never a column or an
// index, so a plain sqlite3 shell can still read, write and check the file;
// the extension tiltak_sqlite.so gives the shell the functions and the
// collation too. On PostgreSQL, ORDER BY takes an output column's name only
// when it stands alone: with COLLATE, write the expression itself (or sort
// a derived table's column).
//
// Use vt_idag()/vt_naa() rather than CURRENT_DATE/CURRENT_TIMESTAMP: SQLite
// gives those in UTC, PostgreSQL in the server's time zone.
//
// SQLite: registered on every connection through the driver handle (done by
// DbConnection::open). PostgreSQL: created once in the database with CREATE OR
// REPLACE FUNCTION when the database is created (installOnPostgres).
namespace SqlFunctions {

inline constexpr const char *Idag = "vt_idag";
inline constexpr const char *Naa = "vt_naa";
inline constexpr const char *Ar = "vt_ar";
inline constexpr const char *Maned = "vt_maned";
inline constexpr const char *Upper = "vt_upper";
inline constexpr const char *Inneholder = "vt_inneholder";

// Registers the set on an open SQLite connection.
bool registerOnSqlite(const QSqlDatabase &db, QString *error);

// The CREATE OR REPLACE FUNCTION statements. With icu the case functions use
// the ICU root collation, so they do not depend on the database's locale.
QStringList postgresDefinitions(bool icu);

// Creates (or replaces) the set in the connected PostgreSQL database; uses
// ICU when the server has it.
bool installOnPostgres(const QSqlDatabase &db, QString *error);

}
