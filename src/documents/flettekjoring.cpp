/*
 * Runs the statement through Sporring and turns its first row into a Fletterad, converting each
 * value with the expression the statement recorded for its column; the caller decides by `ok`
 * whether to merge.
 */
#include "flettekjoring.h"

#include "fletteverdi.h"

#include "foundation/sporring.h"
#include "foundation/sqlfeil.h"
#include "foundation/sqlrutiner.h"

#include <QSqlField>

Flettekjoring::Resultat Flettekjoring::kjor(const QSqlDatabase &db, const Flettesetning &setning)
{
    Resultat r;
    Sporring sqlFlett(QStringLiteral("sqlFlett"), db.connectionName());
    // The error is passed on and `ok` stays false.
    if (!ApneSql(sqlFlett, setning.sql, setning.parametre)) {
        r.feil = sqlFlett.feil();
        return r;
    }
    // A statement without fields ("Select  ") is no merge statement, also
    // where the engine runs it (PostgreSQL gives a row without columns).
    if (sqlFlett.kolonner().isEmpty()) {
        r.feil = QStringLiteral("Flettespørringen har ingen flettefelt");
        loggSqlFeil(setning.sql, QSqlError(r.feil));
        return r;
    }
    r.ok = true;
    // Finding nothing is still ok, with an empty Fletterad.
    if (sqlFlett.antall() == 0)
        return r;
    const QSqlRecord rad = sqlFlett.rad(0);
    QStringList navn;
    QStringList verdier;
    for (int i = 0; i < rad.count(); ++i) {
        navn << rad.fieldName(i);
        // `felt` is keyed in lower case, so the column name is lowered to find its expression; a
        // column with none gets an empty expression.
        verdier << Fletteverdi::tekst(rad.value(i), setning.felt.value(rad.fieldName(i).toLower()));
    }
    r.rad = Fletterad(navn, verdier);
    return r;
}
