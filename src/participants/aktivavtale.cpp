/*
 * Implements the active-agreement rule twice: as C++ tests on dates and as SQL text with
 * placeholders. Lists filtered in the database and values checked in memory therefore apply the
 * same conditions.
 */
#include "aktivavtale.h"

#include "foundation/sqlbetingelse.h"

#include "foundation/sqlvalue.h"

namespace AktivAvtale {

bool periodeDekker(const QDate &fra, const QDate &til, const QDate &dag)
{
    // A missing start date never covers a day, and a missing end date is open. Example: fra 1
    // March, til 31 March, dag 31 March gives true.
    return fra.isValid() && fra <= dag && (!til.isValid() || til >= dag);
}

bool erAktiv(const QDate &fra, const QDate &til, const QVariant &deltakerAktiv, const QDate &dag)
{
    return periodeDekker(fra, til, dag) && SqlValue::toLogical(deltakerAktiv, true);
}

QString periodeSql(const QString &a, const QString &dagFra, const QString &dagTil)
{
    // DatoFra is not tested for NULL here, but in SQL a comparison with NULL is not true. Rows
    // without a start date therefore drop out, as in periodeDekker.
    return QStringLiteral("(%1.DatoFra <= %2 AND (%1.DatoTil IS NULL OR %1.DatoTil >= %3))").arg(a, dagFra, dagTil);
}

QString sql(const QString &a, const QString &d, const QString &dagFra, const QString &dagTil)
{
    return QLatin1Char('(') + periodeSql(a, dagFra, dagTil) + QStringLiteral(" AND ") + deltakerSql(d) + QLatin1Char(')');
}

QString deltakerSql(const QString &d)
{
    return QStringLiteral("(%1.Aktiv IS NULL OR %1.Aktiv = TRUE)").arg(d);
}

void leggTil(SqlBetingelse &betingelse, const QString &a, const QString &d, const QDate &dag)
{
    const QString fra = betingelse.nyParameter(SqlValue::date(dag));
    const QString til = betingelse.nyParameter(SqlValue::date(dag));
    betingelse.leggTil(sql(a, d, fra, til));
}

}
