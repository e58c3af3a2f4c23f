#include "arbeidsstasjonsjekk.h"

#include "foundation/sqlfeil.h"
#include "foundation/sqlvalue.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

const QString BrukereSql = QStringLiteral(
    "SELECT Brukernavn, SisteLivstegn FROM d_Bruker WHERE Innlogget = TRUE ORDER BY Brukernavn");

// Tables of this database locked by any other session (PostgreSQL keeps no
// lock for an idle connection, so these are writes or reads under way).
const QString LaserSql = QStringLiteral(
    "SELECT DISTINCT c.relname FROM pg_locks l JOIN pg_class c ON c.oid = l.relation "
    "WHERE l.pid <> pg_backend_pid() AND c.relkind = 'r' "
    "AND l.database = (SELECT oid FROM pg_database WHERE datname = current_database()) ORDER BY c.relname");

// Read from an empty result rather than the driver's catalogue, which on
// PostgreSQL finds the table only under its lower-case name.
bool harKolonner(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT * FROM d_Bruker WHERE 1 = 0")))
        return false;
    const QSqlRecord bruker = q.record();
    return bruker.contains(QStringLiteral("Innlogget")) && bruker.contains(QStringLiteral("SisteLivstegn"));
}

} // namespace

namespace Arbeidsstasjonsjekk {

std::optional<QStringList> iBruk(const QSqlDatabase &db, const QDateTime &naa, int grenseMinutter)
{
    QStringList linjer;
    if (harKolonner(db)) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(BrukereSql)) {
            loggSqlFeil(BrukereSql, q.lastError());
            return std::nullopt;
        }
        const QDateTime grense = naa.addSecs(-qint64(grenseMinutter) * 60);
        while (q.next()) {
            const QDateTime siste = SqlValue::toTimestamp(q.value(1));
            if (!siste.isValid() || siste < grense)
                continue;
            linjer << QStringLiteral("Brukeren %1 er logget inn på en annen arbeidsstasjon (siste livstegn %2)")
                          .arg(q.value(0).toString().trimmed(), siste.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")));
        }
    }
    if (db.driverName() == QLatin1String("QPSQL")) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(LaserSql)) {
            loggSqlFeil(LaserSql, q.lastError());
            return std::nullopt;
        }
        while (q.next())
            linjer << QStringLiteral("Tabellen %1 er låst av en bruker").arg(q.value(0).toString());
    }
    return linjer;
}

}
