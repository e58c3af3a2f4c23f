#pragma once

#include "dbengine.h"

#include <QString>
#include <QStringList>

struct InstallationSettings;
struct TProg;

// Where and how to open the database. Built from the program record and the
// protected installation settings, or directly by tests and tools.
struct ConnectionOptions
{
    DbEngine engine = DbEngine::SQLite;

    // SQLite: the database file. A missing file is an error unless
    // createFile is set (only the creation of a new database sets it).
    QString sqliteFile;
    bool createFile = false;

    // PostgreSQL: an empty host means libpq's default (the local socket);
    // a host beginning with '/' is a socket folder.
    QString host;
    int port = 5432;
    QString database;
    QString user;
    QString password;
    // libpq's sslmode: the server's certificate is checked against the root
    // certificate and its name against the host unless the installation file
    // says otherwise. libpq ignores it on a socket connection.
    QString sslMode = QStringLiteral("verify-full");
    // The root certificate file; empty: libpq's default (~/.postgresql/root.crt).
    QString sslRootCert;

    // [Server] Type "REMOTE" selects PostgreSQL with the server of the
    // installation settings; "LOCAL", empty or any other value the SQLite
    // file DataMappe + DataDictionary.
    static ConnectionOptions fromSettings(const TProg &p, const InstallationSettings &installation);

    // The modes libpq knows, in its order.
    static const QStringList &sslModes();

    // PostgreSQL: the driver's connection options (QSqlDatabase::setConnectOptions).
    QString postgresConnectOptions() const;

    // One line naming the database, safe for the log and for messages:
    // never the password.
    QString description() const;
};
