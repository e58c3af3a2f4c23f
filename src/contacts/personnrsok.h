#pragma once

#include <QString>

class SqlBetingelse;

// Finding a person by the personal number, whichever form it is kept in:
// the five digits after the birth date, or the whole 11-digit number (as
// D-numbers always are).
namespace PersonNrSok {

// The part of a search condition on d_Kontakt's columns, qualified by
// `alias` ("k." or empty), with its values bound in `betingelse`: the stored
// number contains the searched digits, and for a whole number also the
// five digits stored with the birth date it writes (in any century). Blanks
// in the text are ignored. Empty when the text is not a number search:
// fewer than five digits, or anything but digits.
QString del(SqlBetingelse &betingelse, const QString &alias, const QString &sokeTekst);

}
