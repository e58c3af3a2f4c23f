#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QString>

// Hands out the keys of the demo rows: the generator writes them itself, so
// rows can point at each other without reading each key back, and many rows
// go in one statement. The first key of a table follows its highest key at
// the start (the seed rows and the administrator keep theirs).
class DemoIds
{
public:
    explicit DemoIds(const QSqlDatabase &db) : m_db(db) {}

    // 0 with error() set when the table cannot be read.
    int next(const QString &table);
    QString error() const { return m_error; }

private:
    QSqlDatabase m_db;
    QHash<QString, int> m_next;
    QString m_error;
};
