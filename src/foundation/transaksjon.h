#pragma once

#include <QSqlDatabase>
#include <QString>

#include <functional>

// One transaction around a write of several statements: begun on
// construction, committed by fullfor(), rolled back when the object goes out
// of scope without a commit (early return, failed step). On SQLite it begins
// with BEGIN IMMEDIATE so the write lock is taken up front and a busy
// database fails at the start instead of in the middle.
class Transaksjon
{
public:
    explicit Transaksjon(const QSqlDatabase &db);
    ~Transaksjon();

    Transaksjon(const Transaksjon &) = delete;
    Transaksjon &operator=(const Transaksjon &) = delete;

    // False when the transaction could not begin; feil() tells why.
    bool aktiv() const { return m_aktiv; }
    bool fullfor();
    void rullTilbake();
    QString feil() const { return m_feil; }

    // A Transaksjon is open on this connection: a write that needs one of
    // its own runs inside it instead of beginning a second.
    static bool erApen(const QSqlDatabase &db);
    // A transaction begun and ended on the connection without a Transaksjon
    // (DbConnection::beginWrite) counts as open too while it lasts.
    static void settApen(const QSqlDatabase &db, bool apen);

private:
    // Runs the statement on SQLite, else Qt's own call; sets m_feil on failure.
    bool kjor(const QString &sqliteSetning, const std::function<bool()> &qtKall);
    void settApen(bool apen);

    QSqlDatabase m_db;
    bool m_sqlite = false;
    bool m_aktiv = false;
    QString m_feil;
};
