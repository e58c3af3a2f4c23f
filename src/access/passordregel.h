#pragma once

#include <QString>

// The rule a new password must pass, the one place that says it: at least
// MinsteAntallTegn characters as a person counts them ("æ", "é" written as e
// and an accent, or an emoji each count once), so never empty.
namespace Passordregel {

constexpr int MinsteAntallTegn = 8;

// The characters of the text as a person counts them (grapheme clusters).
int antallTegn(const QString &passord);
bool oppfylt(const QString &passord);
// What the user is told when the rule is broken.
QString brudd();

}
