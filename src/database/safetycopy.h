#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

// A copy of a SQLite database taken before the schema upgrade changes it:
// "s_vtDB-før-oppdatering-2026-12-15-0230.add" beside the database. Made with
// VACUUM INTO, which writes a consistent copy of the open database without
// stopping it; the copy gets the database file's permissions, since it holds
// the same personal data.
class SafetyCopy
{
public:
    // The name for a copy taken at `when`, in the database's folder.
    static QString pathFor(const QString &databaseFile, const QDateTime &when);

    // Takes the copy; a name already taken gets "-2", "-3" ... Returns the
    // copy's path, or an empty text and *error.
    static QString take(const QSqlDatabase &db, const QString &databaseFile, const QDateTime &when, QString *error);
};
