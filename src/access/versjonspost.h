#pragma once

#include <QSqlDatabase>
#include <QString>

#include <optional>

// The schema version stored in the database: d_Verifiser.ProgramVersjon, one row.
namespace Versjonspost {

// The stored version without padding; empty when the row or value is
// missing. nullopt (logged) when the table cannot be read.
std::optional<QString> les(const QSqlDatabase &db);

// Writes the version into the existing row. False (logged, reason in *feil)
// when nothing was written, also when there is no row to write into.
bool skriv(const QSqlDatabase &db, const QString &versjon, QString *feil = nullptr);

}
