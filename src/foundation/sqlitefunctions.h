#pragma once

#include <QString>

struct sqlite3;

// The program's SQL functions (see sqlfunctions.h) and the Norwegian
// collation, registered on one SQLite connection through its C handle. The
// program calls this for every connection it opens; the loadable extension
// (sqliteutvidelse/) calls it for the connection that loads it, so a plain
// sqlite3 shell runs the program's statements the same way.
namespace SqliteFunctions {

// Name of the collation; PostgreSQL's ICU collation has the same name, so
// one statement (ORDER BY Navn COLLATE "nb-NO-x-icu") runs on both engines.
inline constexpr const char *NorskSortering = "nb-NO-x-icu";

// SQLITE_OK, or an SQLite error code with *feil saying what failed.
int registrer(sqlite3 *handle, QString *feil);

}
