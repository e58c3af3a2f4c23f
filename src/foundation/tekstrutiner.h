#pragma once

#include <QDateTime>
#include <QString>

// Small text routines shared by the screens.

// Appends a stamped line to a history text:
// "dd.mm.yyyy hh:mm - <name>:<blanks to 13> <new text>", on a new line when
// the old text is not empty. `naa` is the stamp (the clock, for tests).
QString HistorikkLinje(const QString &gammel, const QString &ny, const QString &navn,
                       const QDateTime &naa = QDateTime::currentDateTime());

// Non-overlapping occurrences of `del` in `tekst`; an empty `del` occurs 0 times.
int AntallForekomster(const QString &del, const QString &tekst);

// One of the 28 country codes the program knows, ignoring letter case.
bool ErLandKode(const QString &tekst);
