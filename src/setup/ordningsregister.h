#pragma once

#include "database/datasettbeskrivelse.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class SqlBetingelse;

// The schemes (d_Ordning) as the list "VOT", the form "SOT" and their
// commands need them. A scheme shipped with the system (SysOrdning) keeps
// its code, name and description and is never deleted.
namespace Ordningsregister {

inline const QString SystemtiltakTekst = QStringLiteral("Kan ikke slette et systemtiltak!");
inline const QString NyttNavn = QStringLiteral("< ny >");

// The list's query ("<hvor>" takes the condition): "aktiv"/"ikke aktiv",
// Kode and Navn, by code and name.
QString grunnSql();
// Only schemes outside the recycle bin.
void leggTil(SqlBetingelse &betingelse);

// The form's fields.
Datasettbeskrivelse datasettbeskrivelse();
// The fields the form keeps read-only on a system scheme, whatever the right.
QStringList systemfelter();

// The shared lookups that list schemes.
QStringList oppslag();

// The scheme is one of the system's; false also when it is not found.
bool erSystemtiltak(const QSqlDatabase &db, int id);

}
