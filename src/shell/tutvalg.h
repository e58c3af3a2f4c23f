#pragma once

#include <QString>

// A saved selection of a list (s_Utvalg): a menu entry that picks a search
// page and the list's query.
struct TUtvalg
{
    int Id = 0;
    QString Tekst;     // menu caption
    QString Utvalg;    // name of the search page it uses
    QString SQL;       // the list's query, with "<hvor>" where the condition goes
    QString Merknad;   // hint
    QString FokusFelt; // control to focus

    bool operator==(const TUtvalg &) const = default;
};
