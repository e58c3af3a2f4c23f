/*
 * Pure helpers: a value that toInt cannot read gives 0, and an id of 0 that is not in the list
 * lands on row 0.
 */
#include "radposisjon.h"

namespace Radposisjon {

int idFra(const QVariant &verdi)
{
    if (!verdi.isValid() || verdi.isNull())
        return 0;
    bool ok = false;
    const int id = verdi.toInt(&ok);
    return ok ? id : 0;
}

int radFor(const QList<int> &ider, int id)
{
    if (ider.isEmpty())
        return -1;
    const qsizetype rad = ider.indexOf(id);
    return rad < 0 ? 0 : int(rad);
}

}
