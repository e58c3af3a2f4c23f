#pragma once

#include <QString>

// The program's fixed date and time formats, whatever the workstation's locale.
namespace Datoformat {
inline const QString Kort = QStringLiteral("dd.MM.yyyy");
inline const QString Lang = QStringLiteral("dd.MM.yyyy");
inline const QString DatoTid = QStringLiteral("dd.MM.yyyy hh:mm");

// Makes Norwegian Bokmål the default locale (month and day names) for the
// whole run; dates are always formatted with the formats above.
void fastsett();
}
