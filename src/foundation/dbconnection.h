#pragma once

#include "connectionoptions.h"

#include <QSqlDatabase>
#include <QString>

#include <memory>

// One open database connection with the program's set-up, under a Qt
// connection name of its own (so several can be open at once: the login's,
// the data module's, a test's). Closed and removed from Qt's registry when
// destroyed; queries on it must be gone by then.
//
// Set-up per connection:
//   SQLite      busy timeout, rollback journal (journal_mode=DELETE, not WAL,
//               so a data folder on a shared disk stays safe), no foreign
//               keys, the function set of SqlFunctions registered.
//   PostgreSQL  the session time zone set to the workstation's (so dates and
//               vt_idag() agree with the user's clock), NUMERIC read as exact
//               text (HighPrecision) so money keeps its four decimals.
//
// Identifiers: tables and columns are created unquoted-equivalent, so
// PostgreSQL stores them in lower case and SQLite ignores letter case. Write
// names unquoted in SQL ("SELECT Id, Fornavn FROM d_Kontakt") and the same
// text runs on both; never quote an identifier. PostgreSQL hands result
// columns back in lower case; QSqlRecord looks names up without regard to
// case, so read by name as written.
class DbConnection
{
public:
    // Opens the database; on failure returns null and a Norwegian message
    // (never carrying the password).
    static std::unique_ptr<DbConnection> open(const ConnectionOptions &options, QString *error);

    ~DbConnection();
    DbConnection(const DbConnection &) = delete;
    DbConnection &operator=(const DbConnection &) = delete;

    QSqlDatabase database() const;
    DbEngine engine() const { return m_options.engine; }
    const ConnectionOptions &options() const { return m_options; }
    QString connectionName() const { return m_name; }

    // A write of several statements: BEGIN IMMEDIATE on SQLite (takes the
    // write lock at once, so two writers cannot deadlock half-way), BEGIN on
    // PostgreSQL.
    bool beginWrite(QString *error);
    bool commit(QString *error);
    void rollback();

private:
    DbConnection(const ConnectionOptions &options, const QString &name);
    bool setUpSqlite(QString *error);
    void setUpPostgres();

    ConnectionOptions m_options;
    QString m_name;
};
