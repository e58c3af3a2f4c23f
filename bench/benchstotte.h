#pragma once

#include "foundation/dbconnection.h"

#include <QList>
#include <QString>
#include <QTextStream>

#include <memory>

// What the benchmarks share: their output, the median of their runs, and
// the demo database they measure on.

QTextStream &out();

// The arguments that make the sqlite3 shell load the program's SQL functions
// and collation (the extension tiltak_sqlite.so), to put before the others.
QStringList skallMedUtvidelse();

// The sqlite3 shell with the program's extension running `skript` (read
// from its input) on `fil`, opened read-only: its wall time in ms, the lines
// it printed in *rader when asked for. A failing shell is reported on out()
// and gives -1.
double skallMs(const QString &fil, const QString &skript, int *rader = nullptr);

// The shell's own start on `fil` (the median of `runder` runs of SELECT 1),
// to subtract from the times of skallMs.
double skallOppstartMs(const QString &fil, int runder);

// The middle value (the mean of the two middle ones for an even count); 0 when empty.
double median(QList<double> verdier);

// A new SQLite demo database at `fil` with `deltakere` participants, its users
// sharing `passord`. The rows written go to *rader when asked for.
bool lagDemodatabase(const QString &fil, int deltakere, const QString &passord, QString *feil,
                     qint64 *rader = nullptr);

// A new demo database of `deltakere` participants at `fil`, its making timed
// on out(), and a connection to it; nullptr (the error on out()) on failure.
std::unique_ptr<DbConnection> apneDemodatabase(const QString &fil, int deltakere);
