#pragma once

#include <QStringList>
#include <QTextStream>

// One sub-command of tiltak-admin.
struct AdminCommand
{
    const char *name;
    const char *usage;
    int (*run)(const QStringList &args, QTextStream &out, QTextStream &err);
};

// Settings file argument of a command, resolved against the working directory.
QString adminSettingsFile(const QStringList &args);
