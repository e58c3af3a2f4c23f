#include "flettekjoring.h"

#include "fletteverdi.h"

#include "foundation/sporring.h"
#include "foundation/sqlrutiner.h"

#include <QSqlField>

Flettekjoring::Resultat Flettekjoring::kjor(const QSqlDatabase &db, const Flettesetning &setning)
{
    Resultat r;
    Sporring sqlFlett(QStringLiteral("sqlFlett"), db.connectionName());
    if (!ApneSql(sqlFlett, setning.sql, setning.parametre)) {
        r.feil = sqlFlett.feil();
        return r;
    }
    r.ok = true;
    if (sqlFlett.antall() == 0)
        return r;
    const QSqlRecord rad = sqlFlett.rad(0);
    QStringList navn;
    QStringList verdier;
    for (int i = 0; i < rad.count(); ++i) {
        navn << rad.fieldName(i);
        verdier << Fletteverdi::tekst(rad.value(i), setning.felt.value(rad.fieldName(i).toLower()));
    }
    r.rad = Fletterad(navn, verdier);
    return r;
}
