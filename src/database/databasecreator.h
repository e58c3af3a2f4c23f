#pragma once

#include "foundation/connectionoptions.h"

#include <QDate>
#include <QString>

#include <functional>

class DbConnection;

// Creates a new database of the current schema version with its seed rows.
class DatabaseCreator
{
public:
    struct Options
    {
        // Argon2id hash of the main administrator's password. When empty,
        // createNew makes a random password and hands it back once.
        QString adminPasswordHash;
        QDate today = QDate::currentDate();
        // Further rows (demo data): run inside the creating transaction
        // after the seed rows and the administrator, before the key
        // counters are set, so its rows are part of the new database or,
        // when it fails, nothing is.
        std::function<bool(DbConnection &connection, QString *error)> fill;
        // An older version: the database exactly as it looked then, with its
        // version record and nothing else (no seed rows, no administrator);
        // the schema upgrade brings it up to date. Empty: the current version.
        QString version;
    };

    struct Result
    {
        bool ok = false;
        QString error;
        // The administrator's password when createNew made one; shown once
        // to the person who created the database, never stored or logged.
        QString generatedAdminPassword;
    };

    // On an open, empty database: the function set (PostgreSQL), every table,
    // index and view, the seed rows, the administrator and the version
    // record, all in one transaction; nothing is left when it fails.
    static bool createSchema(DbConnection &connection, const Options &options, QString *error);

    // On an open, empty database: the tables, indexes and views of `version`
    // and the version record, in one transaction.
    static bool createSchemaAt(DbConnection &connection, const QString &version, QString *error);

    // A new database where `target` points. Refuses a SQLite file that
    // exists and a PostgreSQL database that already holds tables or views.
    // SQLite is built in a temporary file in the same folder and renamed
    // into place at the end, so a failure leaves nothing behind.
    static Result createNew(const ConnectionOptions &target, const Options &options);

private:
    static Result createSqlite(const ConnectionOptions &target, const Options &options);
    static Result createPostgres(const ConnectionOptions &target, const Options &options);
};
