/*
 * Keeps a user's Innlogget and SisteLivstegn in d_Bruker and decides from them whether the program
 * still runs. Writes go through kjorUtenFeilmelding, which prepares, binds and executes and drops
 * any error. The database form of erInnlogget reads both columns and hands them to the value form,
 * which parses the time with tidspunkt whatever type the driver returns.
 */
#include "innloggetstatus.h"

#include "foundation/postverdi.h"
#include "foundation/sqlfeil.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// Two statements, so a database without SisteLivstegn still keeps Innlogget.
const QString InnloggetSql = QStringLiteral("UPDATE d_Bruker SET Innlogget = TRUE WHERE Id = :id");
// Bound with the caller's clock, the heartbeat's own time, not the server's.
const QString LivstegnSql = QStringLiteral("UPDATE d_Bruker SET SisteLivstegn = :naa WHERE Id = :id");
const QString UtloggetSql = QStringLiteral("UPDATE d_Bruker SET Innlogget = FALSE WHERE Id = :id");
const QString LesSql = QStringLiteral("SELECT Innlogget, SisteLivstegn FROM d_Bruker WHERE Id = :id");

// A failed prepare or exec is silent: nothing is logged or shown.
void kjorUtenFeilmelding(const QSqlDatabase &db, const QString &sql, const QVariantMap &verdier)
{
    QSqlQuery q(db);
    if (!q.prepare(sql))
        return;
    for (auto it = verdier.cbegin(); it != verdier.cend(); ++it)
        q.bindValue(it.key(), it.value());
    q.exec();
}

// A timestamp as the drivers hand it back: a QDateTime (PostgreSQL) or ISO
// text with "T" or a blank between date and time (SQLite).
QDateTime tidspunkt(const QVariant &verdi)
{
    // A missing or null time gives an invalid QDateTime, which erInnlogget takes as not logged in.
    if (!verdi.isValid() || verdi.isNull())
        return {};
    if (verdi.metaType().id() == QMetaType::QDateTime)
        return verdi.toDateTime();
    QString tekst = verdi.toString().trimmed();
    // A blank as the eleventh character, as SQLite writes timestamps, becomes "T" so ISO parsing
    // accepts the text.
    if (tekst.size() > 10 && tekst.at(10) == QLatin1Char(' '))
        tekst[10] = QLatin1Char('T');
    // Tried with milliseconds first, then as plain ISO.
    QDateTime t = QDateTime::fromString(tekst, Qt::ISODateWithMs);
    if (!t.isValid())
        t = QDateTime::fromString(tekst, Qt::ISODate);
    return t;
}

}

namespace InnloggetStatus {

void markerInnlogget(const QSqlDatabase &db, int brukerId, const QDateTime &naa)
{
    kjorUtenFeilmelding(db, InnloggetSql, {{QStringLiteral(":id"), brukerId}});
    kjorUtenFeilmelding(db, LivstegnSql, {{QStringLiteral(":id"), brukerId}, {QStringLiteral(":naa"), naa}});
}

void markerUtlogget(const QSqlDatabase &db, int brukerId)
{
    kjorUtenFeilmelding(db, UtloggetSql, {{QStringLiteral(":id"), brukerId}});
}

bool erInnlogget(const QVariant &innlogget, const QVariant &sisteLivstegn, const QDateTime &naa, int grenseMinutter)
{
    if (!PostVerdi::logisk(innlogget))
        return false;
    const QDateTime siste = tidspunkt(sisteLivstegn);
    // Example: with now 12:00:00 and 3 minutes the cutoff is 11:57:00; a heartbeat at 11:57:00
    // counts, one at 11:56:59 does not.
    return siste.isValid() && siste >= naa.addSecs(-qint64(grenseMinutter) * 60);
}

std::optional<bool> erInnlogget(const QSqlDatabase &db, int brukerId, const QDateTime &naa, int grenseMinutter)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(LesSql)) {
        loggSqlFeil(LesSql, q.lastError());
        return std::nullopt;
    }
    q.bindValue(QStringLiteral(":id"), brukerId);
    if (!q.exec()) {
        loggSqlFeil(LesSql, q.lastError());
        return std::nullopt;
    }
    // No row for the user reads as not logged in rather than as an error.
    if (!q.next())
        return false;
    return erInnlogget(q.value(0), q.value(1), naa, grenseMinutter);
}

}
