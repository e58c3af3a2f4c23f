#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// An SQLite database of its own for one test: in memory, or in a temporary
// file when a second connection must see it. Closed and removed on destruction.
class TestDatabase
{
public:
    explicit TestDatabase(bool iFil = false);
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    QString navn() const { return m_navn; }
    QSqlDatabase db() const { return QSqlDatabase::database(m_navn, false); }
    // A further connection to the same file (iFil only); removed with this object.
    QSqlDatabase nyForbindelse(const QString &opsjoner = {});
    // Runs statements separated by ";" at line ends; false with a warning on the first failure.
    bool kjor(const QString &skript) const;
    QVariant verdi(const QString &sql) const;

private:
    QTemporaryDir m_dir;
    QString m_navn;
    QString m_fil;
    QStringList m_ekstra;
};

// Points the program's log at a temporary file with the given level and
// restores the previous settings on destruction.
class TestLogg
{
public:
    explicit TestLogg(int niva);
    ~TestLogg();
    // Each written entry's text without the user/time prefix; continuation
    // lines are joined back with "\n".
    QStringList tekster() const;
    bool finnes() const;

private:
    QTemporaryDir m_dir;
    QString m_mappe;
    QString m_loggfil;
    int m_niva;
};
