#pragma once

#include <QString>

// The Norwegian national identity number check: the first 11 characters must
// be digits and both check digits (modulus 11) must agree. Characters after
// the eleventh are not looked at.
bool SjekkPersonNr(const QString &tekst);
