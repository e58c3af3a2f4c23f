/*
 * Hashes a new password with PasswordHash and writes the hash into the user's d_Bruker row,
 * logging every failure before returning false.
 */
#include "passordlagring.h"

#include "foundation/sqlfeil.h"

#include "foundation/logfile.h"
#include "foundation/passwordhash.h"

#include <QSqlQuery>

namespace PassordLagring {

bool lagre(const QSqlDatabase &db, int brukerId, const QString &passord)
{
    const QString hash = PasswordHash::lag(passord);
    // An empty result is refused, so an empty value is never written over the stored password.
    if (hash.isEmpty()) {
        SkrivLogg(QStringLiteral("!SYSTEMFEIL! - Får ikke laget passordhash"), 0);
        return false;
    }
    const QString tekst = QStringLiteral("UPDATE d_Bruker SET Passord = :passord WHERE Id = :id");
    QSqlQuery q(db);
    if (!q.prepare(tekst)) {
        loggSqlFeil(tekst, q.lastError());
        return false;
    }
    q.bindValue(QStringLiteral(":passord"), hash);
    q.bindValue(QStringLiteral(":id"), brukerId);
    if (!q.exec()) {
        loggSqlFeil(tekst, q.lastError());
        return false;
    }
    // Zero affected rows means no user has this id, which counts as failure.
    return q.numRowsAffected() == 1;
}

}
