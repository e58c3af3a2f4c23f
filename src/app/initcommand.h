#pragma once

#include <QStringList>
#include <QTextStream>

// "tiltak-admin init [INNSTILLINGSFIL]": creates a new database of the
// current version with its seed rows on the engine the settings name.
int runInitCommand(const QStringList &args, QTextStream &out, QTextStream &err);
