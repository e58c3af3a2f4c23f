#pragma once

#include <QStringList>
#include <QTextStream>

// "tiltak-admin demo [INNSTILLINGSFIL] --participants N [--seed S]":
// creates a new database, as init does, filled with made-up participants,
// staff and contacts for demonstrations and tests, and prints the demo
// users with their password.
int runDemoCommand(const QStringList &args, QTextStream &out, QTextStream &err);
