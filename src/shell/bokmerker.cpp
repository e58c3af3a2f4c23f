/*
 * Reads, adds and removes a user's rows in d_Bokmerker and shortens titles for buttons. Every
 * statement goes through kjor, which prepares, binds each named value of the map and executes,
 * logging a failure; leggTil uses one query object for both its existence check and its insert.
 */
#include "bokmerker.h"

#include "foundation/postverdi.h"
#include "foundation/sqlfeil.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

const QString LesSql = QStringLiteral("SELECT Id, Kode, Navn FROM d_Bokmerker WHERE BrukerId = :bruker ORDER BY Id");
const QString FinnesSql = QStringLiteral("SELECT COUNT(*) FROM d_Bokmerker WHERE BrukerId = :bruker AND Kode = :kode");
const QString LeggTilSql = QStringLiteral("INSERT INTO d_Bokmerker (BrukerId, Kode, Navn) VALUES (:bruker, :kode, :navn)");
const QString FjernSql = QStringLiteral("DELETE FROM d_Bokmerker WHERE BrukerId = :bruker AND Kode = :kode");

// The width of d_Bokmerker.Navn: a longer title is cut rather than refused.
constexpr int NavnBredde = 100;

// On success q is left before its first result row, so a caller reads rows with next().
bool kjor(QSqlQuery &q, const QString &sql, const QVariantMap &verdier)
{
    if (!q.prepare(sql)) {
        loggSqlFeil(sql, q.lastError());
        return false;
    }
    for (auto it = verdier.cbegin(); it != verdier.cend(); ++it)
        q.bindValue(it.key(), it.value());
    if (!q.exec()) {
        loggSqlFeil(sql, q.lastError());
        return false;
    }
    return true;
}

}

namespace Bokmerker {

std::optional<QList<Bokmerke>> les(const QSqlDatabase &db, int brukerId)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Forward-only is set before kjor because Qt needs it before exec.
    if (!kjor(q, LesSql, {{QStringLiteral(":bruker"), brukerId}}))
        return std::nullopt;
    QList<Bokmerke> liste;
    while (q.next())
        liste.append(Bokmerke {PostVerdi::heltall(q.value(0)), PostVerdi::tekst(q.value(1)), PostVerdi::tekst(q.value(2))});
    // next() returns false both at the end and on a read error; lastError tells the two apart.
    if (q.lastError().isValid()) {
        loggSqlFeil(LesSql, q.lastError());
        return std::nullopt;
    }
    return liste;
}

bool leggTil(const QSqlDatabase &db, int brukerId, const Bokmerke &bokmerke)
{
    QSqlQuery q(db);
    if (!kjor(q, FinnesSql, {{QStringLiteral(":bruker"), brukerId}, {QStringLiteral(":kode"), bokmerke.Kode}}))
        return false;
    // A count above zero means this code is already bookmarked for the user, so the call succeeds
    // without adding a second row.
    if (q.next() && q.value(0).toInt() > 0)
        return true;
    // Releases the count result before the same query object is prepared again for the insert.
    q.finish();
    return kjor(q, LeggTilSql,
                {{QStringLiteral(":bruker"), brukerId},
                 {QStringLiteral(":kode"), bokmerke.Kode},
                 {QStringLiteral(":navn"), bokmerke.Navn.left(NavnBredde)}});
}

bool fjern(const QSqlDatabase &db, int brukerId, const QString &kode)
{
    QSqlQuery q(db);
    // Deletes every row of this user with the code; finding none is still a success.
    return kjor(q, FjernSql, {{QStringLiteral(":bruker"), brukerId}, {QStringLiteral(":kode"), kode}});
}

QString knappetekst(const QString &tittel)
{
    // Example: a 31-character title becomes its first 20 characters plus "...", 23 in all; one of
    // exactly 30 stays whole.
    if (tittel.size() > 30)
        return tittel.left(20) + QStringLiteral("...");
    return tittel;
}

}
