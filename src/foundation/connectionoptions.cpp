#include "connectionoptions.h"

#include "installationsettings.h"
#include "secretmask.h"
#include "tprog.h"

ConnectionOptions ConnectionOptions::fromSettings(const TProg &p, const InstallationSettings &installation)
{
    ConnectionOptions o;
    if (p.brukerServer()) {
        o.engine = DbEngine::PostgreSQL;
        o.host = installation.databaseVert;
        o.port = installation.databasePort;
        o.database = installation.databaseNavn;
        o.user = installation.databaseBruker;
        o.password = installation.databasePassord;
    } else {
        o.engine = DbEngine::SQLite;
        o.sqliteFile = p.databaseFil();
    }
    return o;
}

QString ConnectionOptions::description() const
{
    QString text;
    if (engine == DbEngine::SQLite) {
        text = QStringLiteral("SQLite-fil %1").arg(sqliteFile);
    } else {
        const QString vert = host.isEmpty() ? QStringLiteral("lokal socket") : host;
        text = QStringLiteral("PostgreSQL-database %1 på %2:%3, bruker %4").arg(database, vert).arg(port).arg(user);
    }
    // The fields hold no password, but a host or name could carry an option string.
    return maskerHemmeligheter(text);
}
