// The loadable SQLite extension with the program's SQL functions and its
// Norwegian collation, for the sqlite3 shell of support staff and of the
// benchmarks' references:
//
//   sqlite3 Tiltak.add
//   sqlite> .load /path/to/tiltak_sqlite
//   sqlite> SELECT Etternavn FROM d_Kontakt ORDER BY Etternavn COLLATE "nb-NO-x-icu";
#include "foundation/sqliteapi.h"
#include "foundation/sqlitefunctions.h"

SQLITE_EXTENSION_INIT1

extern "C" __attribute__((visibility("default"))) int sqlite3_extension_init(sqlite3 *db, char **feilmelding,
                                                                             const sqlite3_api_routines *api)
{
    SQLITE_EXTENSION_INIT2(api);
    QString feil;
    const int rc = SqliteFunctions::registrer(db, &feil);
    if (rc != SQLITE_OK && feilmelding)
        *feilmelding = sqlite3_mprintf("%s", feil.toUtf8().constData());
    return rc;
}
