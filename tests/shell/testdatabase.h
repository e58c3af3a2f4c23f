#pragma once

#include <QSqlDatabase>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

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
    // The first column of the first row, or an invalid value.
    QVariant verdi(const QString &setning);

    // Registers vt_inneholder(tekst, sok) on this connection with the
    // contract the database engine layer gives it: true when sok occurs in
    // tekst ignoring letter case over all of Unicode, every character
    // literal, NULL when either is NULL.
    bool registrerInneholder();

private:
    QTemporaryDir m_mappe;
    QString m_navn;
};
