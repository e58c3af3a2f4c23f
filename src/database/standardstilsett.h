#pragma once

#include <QSqlDatabase>
#include <QString>

// The shipped style set "Standard" (data/seed/d_Systemstiler.tsv) in an
// upgraded database. A new database gets it with its seed rows; an older one
// that has no style set at all gets it at the end of its upgrade, and the
// company, which then points at no set, gets it as its set. A database with
// any set of its own is left as it is.
namespace Standardstilsett {

struct Resultat
{
    bool ok = false;
    bool lagtTil = false;
    QString feil;
};

// In one transaction.
Resultat leggTilVedBehov(const QSqlDatabase &db);

}
