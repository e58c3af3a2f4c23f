#pragma once

#include "database/datasettbeskrivelse.h"

#include <QString>

class SqlBetingelse;

// The departments (d_Avdeling) as the list "VAD", the form "SAD" and their
// commands need them.
namespace Avdelingsregister {

inline const QString NyttNavn = QStringLiteral("< ny >");
inline const QString Oppslag = QStringLiteral("sqlLkAvdeling");

// The list's query ("<hvor>" takes the condition), by Id.
QString grunnSql();
// Only departments outside the recycle bin.
void leggTil(SqlBetingelse &betingelse);
Datasettbeskrivelse datasettbeskrivelse();

}
