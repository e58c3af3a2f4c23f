#pragma once

// The SQLite C interface for the program's own functions and collation.
// Inside the program they call libsqlite3 directly; compiled into the
// loadable extension (TILTAK_SQLITE_UTVIDELSE) they go through the routine
// table the loading connection hands over, as SQLite requires of an extension.
#ifdef TILTAK_SQLITE_UTVIDELSE
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT3
#else
#include <sqlite3.h>
#endif
