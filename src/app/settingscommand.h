/*
 * Declares the handler of the tiltak-admin settings command.
 */
#pragma once

#include <QStringList>
#include <QTextStream>

int runSettingsCommand(const QStringList &args, QTextStream &out, QTextStream &err);
