#pragma once

#include <QString>

// Replaces the values of password-like settings, connection options and SQL
// assignments in a text by "****" before the text may be logged or shown.
// Catches "Passord=...", "password: ...", "PWD=...", "Passord = 'x'" and
// the like, in any letter case.
QString maskerHemmeligheter(const QString &text);
