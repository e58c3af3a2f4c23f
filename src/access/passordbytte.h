#pragma once

#include <QSqlDatabase>
#include <QString>

// A user changing their own password (the dialog "Endre passord for: ..."):
// its checks, in the order the user meets them, and the storing of the new
// password's hash. Used where a login must change its password before the
// program starts, and from the main window's user menu.
class Passordbytte
{
public:
    Passordbytte(const QSqlDatabase &db, int brukerId, const QString &brukernavn);

    QString brukernavn() const { return m_brukernavn; }

    // The dialog's "Ok". Empty when the new password is stored; otherwise
    // the message to show, and nothing is stored:
    //   1. the old password is not the stored one (checked as the login checks it)
    //   2. the new one is not repeated identically
    //   3. the new one equals the old one
    //   4. the new one breaks the password rule (Passordregel)
    QString bytt(const QString &gammelt, const QString &nytt, const QString &gjentatt);

    // A new password has been stored.
    bool byttet() const { return m_byttet; }

    static QString feilGammelt() { return QStringLiteral("Gammelt passord er ikke korrekt!"); }
    static QString ikkeGjentatt() { return QStringLiteral("Nytt passord er ikke gjentatt identisk i begge boksene!"); }
    static QString likGammelt() { return QStringLiteral("Nytt passord er identisk med gammelt passord!"); }

private:
    QSqlDatabase m_db;
    int m_brukerId;
    QString m_brukernavn;
    bool m_byttet = false;
};
