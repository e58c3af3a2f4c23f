/*
 * Builds the database connection options from the program record and the installation settings,
 * then renders them as PostgreSQL driver options or as a one-line description. fromSettings picks
 * the engine from TProg::brukerServer and copies either the server fields or the SQLite file path.
 * postgresConnectOptions and description read only those fields back.
 */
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
        // An empty mode keeps the default verify-full. A mode that is set is trimmed and
        // lowercased, so " Require " becomes "require".
        if (!installation.databaseSslModus.isEmpty())
            o.sslMode = installation.databaseSslModus.trimmed().toLower();
        o.sslRootCert = installation.databaseSslRotsertifikat;
    } else {
        o.engine = DbEngine::SQLite;
        o.sqliteFile = p.databaseFil();
    }
    return o;
}

const QStringList &ConnectionOptions::sslModes()
{
    static const QStringList modes {QStringLiteral("disable"), QStringLiteral("allow"), QStringLiteral("prefer"),
                                    QStringLiteral("require"), QStringLiteral("verify-ca"), QStringLiteral("verify-full")};
    return modes;
}

QString ConnectionOptions::postgresConnectOptions() const
{
    // The driver turns ';' into the blank between libpq's key=value pairs; a
    // value with blanks, quotes or backslashes is quoted as libpq reads it.
    auto libpqVerdi = [](QString v) {
        // Backslashes are doubled before quotes are escaped, so the backslash added in front of a
        // quote is not doubled again. A path a'b becomes 'a\'b'.
        v.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\''), QStringLiteral("\\'"));
        return QLatin1Char('\'') + v + QLatin1Char('\'');
    };
    // The timeout, application name and sslmode go in unquoted. The root certificate path is the
    // only value passed through libpqVerdi.
    QString text = QStringLiteral("connect_timeout=15;application_name=tiltak;sslmode=") + sslMode;
    if (!sslRootCert.isEmpty())
        text += QStringLiteral(";sslrootcert=") + libpqVerdi(sslRootCert);
    return text;
}

QString ConnectionOptions::description() const
{
    QString text;
    if (engine == DbEngine::SQLite) {
        text = QStringLiteral("SQLite-fil %1").arg(sqliteFile);
    } else {
        // An empty host means libpq's default connection, so the description names the local
        // socket instead of a blank host.
        const QString vert = host.isEmpty() ? QStringLiteral("lokal socket") : host;
        text = QStringLiteral("PostgreSQL-database %1 på %2:%3, bruker %4").arg(database, vert).arg(port).arg(user);
    }
    // The fields hold no password, but a host or name could carry an option string.
    return maskerHemmeligheter(text);
}
