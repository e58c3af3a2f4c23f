#include "sqlparametre.h"

#include <QSqlQuery>

void SqlParametre::bind(QSqlQuery &query) const
{
    for (auto it = m_navngitte.cbegin(); it != m_navngitte.cend(); ++it) {
        const QString navn = it.key().startsWith(QLatin1Char(':')) ? it.key() : QLatin1Char(':') + it.key();
        query.bindValue(navn, it.value());
    }
    for (const QVariant &verdi : m_posisjonelle)
        query.addBindValue(verdi);
}
