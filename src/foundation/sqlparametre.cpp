/*
 * Binds named values, then positional ones, to a query. A statement must pass the one-statement
 * check before anything is prepared or run.
 */
#include "sqlparametre.h"

#include "sqlsetning.h"

#include <QSqlQuery>

void SqlParametre::bind(QSqlQuery &query) const
{
    for (auto it = m_navngitte.cbegin(); it != m_navngitte.cend(); ++it) {
        // "Id" and ":Id" both bind to ":Id".
        const QString navn = it.key().startsWith(QLatin1Char(':')) ? it.key() : QLatin1Char(':') + it.key();
        query.bindValue(navn, it.value());
    }
    for (const QVariant &verdi : m_posisjonelle)
        query.addBindValue(verdi);
}

bool SqlParametre::kjor(QSqlQuery &query, const QString &sql) const
{
    if (!SqlSetning::enSetning(sql))
        return false;
    if (tom())
        return query.exec(sql);
    // If prepare fails, false is returned and the reason stays in the query's lastError.
    if (!query.prepare(sql))
        return false;
    bind(query);
    return query.exec();
}
