#pragma once

#include <QList>
#include <QVariant>

// Where a list stands after it has re-read its rows: on the record it stood
// on, or on the first row when that record is gone.
namespace Radposisjon {

// The current record's Id as remembered before the re-read; 0 when there
// is none or it cannot be read.
int idFra(const QVariant &verdi);

// The row of `id` among the re-read ids; the first row (0) when it is gone;
// -1 when the list is empty.
int radFor(const QList<int> &ider, int id);

}
