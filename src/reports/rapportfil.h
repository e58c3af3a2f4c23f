#pragma once

#include "rapportrader.h"

#include "documents/dokument.h"

#include <QString>

// Writes a report to a file. Each file is written beside the old one and
// takes its place only when all went well: a failure keeps the old file and
// gives a Norwegian message saying so; success gives "".
namespace Rapportfil {

QString lagrePdf(const Dokument &rapport, const QString &fil, const QString &tittel);
QString lagreRegneark(const Rapportrader &rader, const QString &fil);

// `fil` with the ending added when it has none (".pdf", ".xlsx").
QString medEndelse(const QString &fil, const QString &endelse);

}
