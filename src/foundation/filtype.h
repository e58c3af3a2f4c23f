#pragma once

#include <QString>

// The icon number of a file by the last four characters of its name:
// 6 text documents, 10 spreadsheets, 4 bitmaps, 5 photos, 8 PDF, 7 web pages,
// 2 databases and RAR archives, 3 ZIP archives, 11 anything else.
int FilType(const QString &filnavn);
