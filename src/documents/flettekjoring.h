#pragma once

#include "fletterad.h"
#include "flettesetning.h"

#include <QSqlDatabase>
#include <QString>

// Runs a merge statement and gives its first row as texts (Fletteverdi).
// A failing statement is logged by the shared data access ("*** Feil ved
// kjøring av sql: ") and gives its error; no merge is to take place then.
// A statement without fields counts as failing on every engine.
class Flettekjoring
{
public:
    struct Resultat
    {
        bool ok = false;
        Fletterad rad;    // without row when the statement found nothing
        QString feil;
    };

    static Resultat kjor(const QSqlDatabase &db, const Flettesetning &setning);
};
