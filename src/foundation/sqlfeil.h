#pragma once

#include <QSqlError>
#include <QString>

// Logs a failed statement the way every failed statement is logged. Only
// statement text goes in: values are bound, so no personal data reaches the log.
void loggSqlFeil(const QString &sql, const QSqlError &feil);
