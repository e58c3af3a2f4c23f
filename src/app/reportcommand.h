#pragma once

#include <QStringList>
#include <QTextStream>

// "tiltak-admin report [INNSTILLINGSFIL] KODE|--egen ID [--param "k=v, ..."]
// [--user NAVN] --to FIL.pdf|.xlsx": runs a report as the report window
// does, with the named user's access (default "admin"), and writes the
// file. The period of a sheet comes from Dato1 and Dato2 ("dd.mm.yyyy") when
// given, else from the sheet's own default.
int runReportCommand(const QStringList &args, QTextStream &out, QTextStream &err);
