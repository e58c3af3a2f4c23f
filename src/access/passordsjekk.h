#pragma once

#include <QString>

// Checking a typed password against the value stored for a user, and
// comparing typed user names with stored ones.
namespace PassordSjekk {

enum class Utfall {
    Feil,       // wrong password (or nothing to compare)
    Riktig,     // right, stored as a hash
    RiktigMenGammel // right, but stored in the old plain form: replace it with a hash now
};

// A stored hash is verified in constant time; an old plain value is compared
// exactly (letter case counts; trailing blanks, which its fixed-width column
// added, do not). Both paths cost about one hash computation,
// so the form of the stored value does not show in the time a check takes.
Utfall sjekk(const QString &skrevet, const QString &lagret);

// Spends the time of a check, for a user name that matched no user.
void brukTid(const QString &skrevet);

// User names are compared ignoring letter case in every script ("Åse" and
// "åse" are one name), and ignoring blanks around them.
bool sammeBrukernavn(const QString &skrevet, const QString &lagret);

}
