#pragma once

#include "schemadescription.h"

#include <QString>

class DbConnection;

// The saved selections after an upgrade. The steps replace s_Utvalg by the
// shipped rows, while the provider's d_Gruppe_Utvalg_Rad keeps its rows: a
// row may then name a selection that is gone, and a group that had rows
// never got the shipped ones. Run once at the end of an upgrade, in one
// transaction:
//   - shipped s_Utvalg and d_Gruppe_Utvalg rows missing by Id are added;
//   - a d_Gruppe_Utvalg_Rad row naming a selection that no longer exists
//     is removed (it can open nothing);
//   - each shipped d_Gruppe_Utvalg_Rad row whose group lacks that selection
//     is added under a new key, so it never meets a provider's row.
class Utvalgsopprydding
{
public:
    struct Resultat
    {
        bool ok = false;
        QString feil;
        int fjernet = 0;  // rows that named a selection that is gone
        int lagtTil = 0;  // shipped rows added (all three tables)
    };

    static Resultat kjor(DbConnection &forbindelse, const SchemaDescription &skjema);
};
