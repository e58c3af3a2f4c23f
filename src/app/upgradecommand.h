#pragma once

#include <QStringList>
#include <QTextStream>

// "tiltak-admin upgrade [INNSTILLINGSFIL]": brings the database the settings
// name up to the program's version without a window, a line per step.
// Exit code 0 when the database is current afterwards, 1 otherwise.
// With --clear-stale-stop-file it only removes a stop file left by an
// upgrade that no longer runs, and refuses (1) to remove a live one.
int runUpgradeCommand(const QStringList &args, QTextStream &out, QTextStream &err);
