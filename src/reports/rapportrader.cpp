/*
 * Builds report rows from an executed query and finds columns by name.
 */
#include "rapportrader.h"

#include <QSqlRecord>

int Rapportrader::kolonne(const QString &navn) const
{
    // Names are compared case-insensitively; with duplicate names the first one wins, and -1 means
    // not found.
    for (int i = 0; i < kolonner.size(); ++i)
        if (kolonner.at(i).compare(navn, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

Rapportrader Rapportrader::fra(QSqlQuery &q)
{
    Rapportrader r;
    const QSqlRecord rec = q.record();
    // Names are taken from the record before any row is read, so an empty result still has its
    // columns.
    for (int i = 0; i < rec.count(); ++i)
        r.kolonner.append(rec.fieldName(i));
    while (q.next()) {
        QVariantList rad;
        rad.reserve(rec.count());
        for (int i = 0; i < rec.count(); ++i)
            rad.append(q.value(i));
        r.rader.append(rad);
    }
    return r;
}
