#pragma once

#include "flettesetning.h"

#include <QSqlDatabase>

// The merge statement of a data source for one record: "Select " + every
// field of the data source's themes as "Felt as FletteNavn", joined by ","
// in catalogue order, + " " + the data source's SqlTekst. The first "<id>"
// in SqlTekst becomes a bound parameter holding the record key; a further
// "<id>" stays as it is. A data source without fields gives "Select  ",
// which fails when it is run. A failing catalogue query is logged and gives
// the same.
Flettesetning FletteSql(const QSqlDatabase &db, int dataId, qint64 noekkel);

// The statement that lists the catalogue rows of a data source's fields,
// ordered by FletteNavn; the data source's Id is bound.
Flettesetning FletteFeltSql(int dataId);
