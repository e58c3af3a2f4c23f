#pragma once

#include <QString>

#include <optional>

// The company's mail password at rest: sealed with a secret box (libsodium,
// XSalsa20-Poly1305) under the installation's key ([Epost] Nokkel of the
// installation file), so the database alone never gives it away. A value an
// older version stored in plain is still read as it is.
namespace Epostpassord {

// The mark a sealed value starts with; anything else is an old plain value.
inline const QString Merke = QStringLiteral("sb1:");

// A new random key in the text form the installation file holds.
QString nyNokkel();
// The key text holds a key of the right length.
bool gyldigNokkel(const QString &nokkel);

// The sealed form of `klar` (a fresh nonce each time); nothing when the key
// is missing or not valid.
std::optional<QString> forsegl(const QString &klar, const QString &nokkel);

// The clear password of a stored value: a sealed value opened with the key,
// an old plain value as it is, an empty value empty. Nothing when a sealed
// value cannot be opened (no key, another key, or a damaged value).
std::optional<QString> apne(const QString &lagret, const QString &nokkel);

bool erForseglet(const QString &lagret);

}
