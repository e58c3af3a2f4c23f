#pragma once

#include <QString>
#include <QStringList>

class QAbstractItemModel;

// The file an export goes to when no name is given:
// "Eksport til regneark.xlsx" in the program folder.
QString standardRegnearkfil();

// Writes the model's rows to an .xlsx workbook: one header row with the
// captions (the model's own horizontal headers when none are given), then
// every row. Numbers and fixed-point values are written as numbers, dates and
// times as spreadsheet dates (dd.mm.yyyy), texts as texts, so codes such as
// "0150" keep their leading zero. The file is replaced only when the whole
// workbook was written; it is readable by its owner only, as it holds
// personal data. Returns "" on success, else a Norwegian message.
// Columns a view hides are the caller's to leave out (through a proxy model).
QString EksporterRegneark(const QAbstractItemModel &modell, const QString &filnavn,
                          const QStringList &overskrifter = QStringList());
