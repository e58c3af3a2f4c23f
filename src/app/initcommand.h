#pragma once

#include <QStringList>
#include <QTextStream>

// "tiltak-admin init [INNSTILLINGSFIL] [--at-version vNN]": creates a new
// database of the current version with its seed rows on the engine the
// settings name; with --at-version an empty database exactly as it looked at
// that older version (to try the schema upgrade on).
int runInitCommand(const QStringList &args, QTextStream &out, QTextStream &err);
