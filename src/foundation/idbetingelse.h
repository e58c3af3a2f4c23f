#pragma once

#include <QList>
#include <QString>

// Turns a list of record ids into a WHERE condition on one column. The text
// is built from integers only, so it is safe to paste into a statement and
// has no limit on the number of bound values; an empty list gives a
// condition that holds for no row.
namespace IdBetingelse {

// "d.Id IN (3,7,12)", or "1=0" for no ids. The column must be a plain
// (optionally table-qualified) name written in code; anything else gives
// "1=0" and a log line.
QString iListe(const QString &kolonne, const QList<int> &ids);

}
