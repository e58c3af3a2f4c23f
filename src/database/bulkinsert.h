#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <initializer_list>

struct ColumnDef;

// Writes many rows into one table: rows are gathered and sent as one
// prepared multi-row INSERT per `rowsPerStatement` rows, the statement
// prepared once and reused. Every value is bound. Table and column names
// must exist in the schema description; texts longer than their column are
// refused on every engine (SQLite would keep them). Run it inside a write
// transaction.
class BulkInsert
{
public:
    BulkInsert(const QSqlDatabase &db, const QString &table, const QStringList &columns, int rowsPerStatement);

    // False once anything failed; error() tells what.
    bool add(std::initializer_list<QVariant> row);
    // Sends the rows still gathered.
    bool finish();

    QString error() const { return m_error; }
    QString table() const { return m_table; }
    qint64 rowCount() const { return m_rows; }

private:
    QString statement(int rows) const;
    bool send(QSqlQuery &query, int rows);
    bool fail(const QString &message);

    QSqlDatabase m_db;
    QString m_table;
    QStringList m_columns;
    QList<const ColumnDef *> m_defs;
    int m_rowsPerStatement;
    QVariantList m_pending;
    QSqlQuery m_full;
    bool m_fullPrepared = false;
    qint64 m_rows = 0;
    QString m_error;
};
