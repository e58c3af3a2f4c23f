#pragma once

#include <QString>

// Argon2id password hashes in libsodium's self-describing text form
// ("$argon2id$v=19$m=...,t=...,p=...$salt$hash").
namespace PasswordHash {

// Hash of a password with a fresh random salt; empty on failure (out of memory).
QString lag(const QString &password);
// Constant-time check of a password against a stored hash.
bool stemmer(const QString &password, const QString &hash);
// True when the stored value is a hash of ours (as opposed to an old plain password).
bool erHash(const QString &stored);
// The password an old plain stored value holds: the value without the
// trailing blanks its fixed-width column added. Empty for a hash of ours
// and for an empty value, which is no password.
QString gammeltPassord(const QString &stored);
// Spends the same time as a real check, for user names that do not exist.
void brukTidSomSjekk(const QString &password);
// A new random password from the system's random source, of letters and
// digits that cannot be mistaken for one another when read aloud or copied.
QString tilfeldig(int lengde = 16);

}
