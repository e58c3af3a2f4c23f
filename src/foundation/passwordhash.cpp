/*
 * Wraps libsodium's Argon2id string API for storing and checking passwords. Every entry point that
 * calls libsodium first passes through initialised, so sodium_init runs before any hashing. Stored
 * values that are not our hashes are read as old plain passwords with their column padding
 * removed. For user names that do not exist, the same verification runs against a hash of a fixed
 * text, so those logins cost about as much time. tilfeldig draws new passwords from the system
 * random source.
 */
#include "passwordhash.h"

#include <QRandomGenerator>

#include <sodium.h>

namespace {
// Interactive limits: a login stays well under a second on a small machine.
constexpr unsigned long long OpsLimit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr size_t MemLimit = crypto_pwhash_MEMLIMIT_INTERACTIVE;

bool initialised()
{
    // A function-local static, so sodium_init runs once even with several threads. A failure is
    // remembered, and every later call returns early.
    static const bool ok = sodium_init() >= 0;
    return ok;
}

const QString &dummyHash()
{
    // Computed on the first unknown-user check, not at start-up, so that check also pays for one
    // hash.
    static const QString hash = PasswordHash::lag(QStringLiteral("ingen-slik-bruker"));
    return hash;
}
}

namespace PasswordHash {

QString lag(const QString &password)
{
    if (!initialised())
        return {};
    const QByteArray pw = password.toUtf8();
    // crypto_pwhash_STRBYTES fits the longest string crypto_pwhash_str writes, including its
    // terminating zero, where fromLatin1 stops.
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, pw.constData(), static_cast<unsigned long long>(pw.size()), OpsLimit, MemLimit) != 0)
        return {};
    return QString::fromLatin1(out);
}

bool stemmer(const QString &password, const QString &hash)
{
    if (!initialised() || !erHash(hash))
        return false;
    const QByteArray pw = password.toUtf8();
    // libsodium's string form is ASCII, so toLatin1 gives its bytes back unchanged.
    const QByteArray h = hash.toLatin1();
    return crypto_pwhash_str_verify(h.constData(), pw.constData(), static_cast<unsigned long long>(pw.size())) == 0;
}

bool erHash(const QString &stored)
{
    return stored.startsWith(QLatin1String("$argon2id$"));
}

QString gammeltPassord(const QString &stored)
{
    if (erHash(stored))
        return {};
    qsizetype n = stored.size();
    // Only blanks are stripped, and only at the end. "abc  " gives "abc", "  abc" stays as it is,
    // and an all-blank value gives empty.
    while (n > 0 && stored.at(n - 1) == QLatin1Char(' '))
        --n;
    return stored.left(n);
}

void brukTidSomSjekk(const QString &password)
{
    (void)stemmer(password, dummyHash());
}

QString tilfeldig(int lengde)
{
    // The alphabet leaves out i, l, o, I, O, 0 and 1. bounded picks each remaining character with
    // equal chance.
    static const QString alphabet = QStringLiteral("abcdefghjkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789");
    QString out;
    for (int i = 0; i < lengde; ++i)
        out += alphabet.at(int(QRandomGenerator::system()->bounded(quint32(alphabet.size()))));
    return out;
}

}
