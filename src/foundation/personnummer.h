#pragma once

#include <QString>

// The Norwegian national identity number check: the first 11 characters must
// be digits and both check digits (modulus 11) must agree, under today's rule
// or the one the register uses from 2032 (see Identitetsnummer). Characters
// after the eleventh are not looked at; the date in the number is not.
bool SjekkPersonNr(const QString &tekst);
