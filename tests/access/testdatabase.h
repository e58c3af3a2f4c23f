#pragma once

#include <QSqlDatabase>
#include <QStringList>
#include <QTemporaryDir>

// A throw-away SQLite database file holding only the tables and columns a
// test needs. Each instance has its own connection.
class TestDatabase
{
public:
    TestDatabase();
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    QSqlDatabase db() const { return QSqlDatabase::database(m_navn); }
    // Runs the statements in order; on the first failure returns false and
    // puts the statement and the driver's message in *feil.
    bool kjor(const QStringList &setninger, QString *feil = nullptr);
    // The single integer a statement returns, or -1.
    int tall(const QString &setning);

private:
    QTemporaryDir m_mappe;
    QString m_navn;
};
