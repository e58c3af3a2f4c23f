/*
 * Writes one log line at level 0 with the statement, adding the driver's message when the error is
 * valid.
 */
#include "sqlfeil.h"

#include "foundation/logfile.h"

void loggSqlFeil(const QString &sql, const QSqlError &feil)
{
    QString linje = QStringLiteral("*** Feil ved kjøring av sql: ") + sql;
    if (feil.isValid())
        linje += QStringLiteral(" (") + feil.text() + QLatin1Char(')');
    SkrivLogg(linje, 0);
}
