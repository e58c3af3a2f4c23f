#pragma once

#include "database/datasettkolonne.h"

#include <QDate>
#include <QList>
#include <QString>

class Datasett;

// The recycle-bin marking of a row: Deleted set, who deleted it (the user's
// full name), its name as the recycle bin lists it, the day, and the place
// it was deleted from. The dataset must carry the five columns
// (soppelKolonner); the values are bound like any edit and written with the
// change record. On failure the user is told "Får ikke slettet <navn>." and
// the row is left as it was (any edit pending before is kept).
namespace Soppel {

// The five soft-delete columns, to add to a dataset that can be deleted.
QList<Datasettkolonne> soppelKolonner();

}

bool FlyttTilSoppel(Datasett &datasett, const QString &navn, const QString &sted, const QString &slettetAv,
                    const QDate &dato = QDate::currentDate());
