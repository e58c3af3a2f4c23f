/*
 * Builds one WHERE term for a single column, with exactly one placeholder in every branch. It
 * appends the field's old value, converted by tilSql, as the one bound value for that placeholder.
 */
#include "uendretbetingelse.h"

QString uendretBetingelse(const DatasettFelt &felt, DbEngine engine, QVariantList *verdier)
{
    const bool pg = engine == DbEngine::PostgreSQL;
    const QString &k = felt.navn;
    // COALESCE makes a NULL column compare as FALSE, so a stored NULL matches an old value that
    // was read as false.
    if (felt.type == FeltType::Logisk) {
        *verdier << felt.tilSql(felt.gammel);
        return QStringLiteral("COALESCE(%1, FALSE) = ?").arg(k);
    }
    *verdier << felt.tilSql(felt.gammel);
    const QString lik = pg ? QStringLiteral(" IS NOT DISTINCT FROM ") : QStringLiteral(" IS ");
    switch (felt.type) {
    case FeltType::Tidspunkt:
        // On SQLite, datetime() gives both sides the same text form without fractions. On
        // PostgreSQL, only the column is truncated to the second.
        return pg ? QStringLiteral("date_trunc('second', %1) IS NOT DISTINCT FROM date_trunc('second', CAST(? AS TIMESTAMP))").arg(k)
                  : QStringLiteral("datetime(%1) IS datetime(?)").arg(k);
    case FeltType::Dato:
        return pg ? k + lik + QStringLiteral("CAST(? AS DATE)") : QStringLiteral("date(%1) IS date(?)").arg(k);
    case FeltType::Tid:
        return pg ? k + lik + QStringLiteral("CAST(? AS TIME)") : QStringLiteral("time(%1) IS time(?)").arg(k);
    default:
        return k + lik + QLatin1Char('?');
    }
}
