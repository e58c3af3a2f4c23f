#pragma once

#include <QSqlDatabase>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

// A throw-away SQLite database file holding only the tables and columns a
// test needs. Each instance has its own connection. (The full schema on
// each engine is TestDatabase of support/testdatabase.h.)
class SkisseDatabase
{
public:
    SkisseDatabase();
    ~SkisseDatabase();
    SkisseDatabase(const SkisseDatabase &) = delete;
    SkisseDatabase &operator=(const SkisseDatabase &) = delete;

    QSqlDatabase db() const { return QSqlDatabase::database(m_navn); }
    // Runs the statements in order; on the first failure returns false and
    // puts the statement and the driver's message in *feil.
    bool kjor(const QStringList &setninger, QString *feil = nullptr);
    // The single integer a statement returns, or -1.
    int tall(const QString &setning);
    // The first column of the first row, or an invalid value.
    QVariant verdi(const QString &setning);
    // Registers the program's SQL functions (vt_inneholder and the rest) on
    // this connection, as every real connection has them.
    bool registrerFunksjoner();

private:
    QTemporaryDir m_mappe;
    QString m_navn;
};
