#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

// Why a save of a row that was read by key found no row as it was read: the
// text shown to the user, from what the row holds now.
//   gone outright     "Raden i <tabell> finnes ikke lenger. ..."
//   recycle bin       "Posten er slettet av <DeletedBy> <tid> etter at du åpnet den."
//   changed           "Posten er endret av <navn> <tid> etter at du åpnet den."
// The name and time of a change come from Lagringsspor (when `sporet`: the
// table d_SisteLagring is there to read), as dd.MM.yyyy HH:mm; without them
// the text says "en annen bruker". A deletion's time is its day, with the
// hour when the recorded last save was that deletion.
namespace Lagrekonflikt {

struct Rad
{
    QString tabell;
    QString nokkelkolonne;
    QVariant nokkel;
    bool soppel = false;    // the table has the recycle-bin columns
    bool varSlettet = false; // the row was in the recycle bin when read
};

QString melding(const QSqlDatabase &db, const Rad &rad, bool sporet);

}
