#pragma once

#include <QString>

// Schema versions are texts: "v" and the digits of the program version
// ("v43", "v431", "v5", "v553"). They are ordered as plain text, character by
// character, a prefix before the longer text: so "v431" lies between "v43"
// and "v44", "v5" is above "v46", and "v53" is below "v531".
namespace SchemaVersion {

inline const QString Current = QStringLiteral("v561");
// A database older than every upgrade step: the oldest form the schema
// description knows.
inline const QString Oldest = QStringLiteral("v3");

bool lower(const QString &a, const QString &b);

// "v" followed by one or more digits, nothing else.
bool isValid(const QString &version);

// True when something that appeared at `since` (empty: always there) and
// went away at `until` (empty: still there) exists at `version`.
bool within(const QString &version, const QString &since, const QString &until);

}
