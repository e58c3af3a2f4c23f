#pragma once

#include <QSqlDatabase>
#include <QString>

// The database's version record, d_Verifiser.ProgramVersjon.
class StoredVersion
{
public:
    enum class Status {
        Ok,
        Unreadable,   // the table cannot be read (start-up code 1004)
        Empty,        // no row or an empty text (1003)
        Invalid,      // not "v" + digits, or rows that disagree (1003)
    };

    // The trimmed version. forUpdate locks the row on PostgreSQL until the
    // transaction ends, so two workstations cannot run the same step; on
    // SQLite the write transaction already holds the whole database.
    static Status read(const QSqlDatabase &db, QString *version, QString *error, bool forUpdate = false);
    static bool write(const QSqlDatabase &db, const QString &version, QString *error);
};
