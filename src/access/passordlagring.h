#pragma once

#include <QSqlDatabase>
#include <QString>

// Stores a user's password as its hash, never the password itself.
namespace PassordLagring {

// False (logged) when hashing or the update failed, or no such user exists.
bool lagre(const QSqlDatabase &db, int brukerId, const QString &passord);

}
