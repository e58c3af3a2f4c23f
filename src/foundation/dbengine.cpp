/*
 * Maps an engine to its display name, and an open connection's driver name back to an engine.
 */
#include "dbengine.h"

#include <QSqlDatabase>

QString dbEngineName(DbEngine engine)
{
    return engine == DbEngine::PostgreSQL ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLite");
}

DbEngine dbEngineOf(const QSqlDatabase &db)
{
    // Any driver other than QPSQL counts as SQLite.
    return db.driverName() == QLatin1String("QPSQL") ? DbEngine::PostgreSQL : DbEngine::SQLite;
}
