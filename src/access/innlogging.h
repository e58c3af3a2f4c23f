#pragma once

#include "innloggingsforsok.h"
#include "tbrukerinfo.h"

#include "foundation/startupproblem.h"

#include <QSqlDatabase>
#include <QString>

#include <chrono>

struct InstallationSettings;
struct TProg;

// The "Ok" of the login window: checks a typed user name and password on the
// login connection and, when they are right, fills the user record and the
// company defaults of the program record. Every wrong answer reads the same,
// whether the name is unknown, the password wrong or the user blocked or
// deleted; after a run of failures each try must wait a few seconds.
class Innlogging
{
public:
    enum class Utfall {
        TomtBrukernavn,   // nothing typed in the user-name field
        TomtPassord,      // nothing typed in the password field
        MaaVente,         // too many failures in a row: try again after ventetid
        Feil,             // "Feil brukernavn eller passord"
        BrukertabellFeil, // the user table could not be read: problem holds the entry
        Godkjent,
        PassordIkkeByttet, // right, but the password had to be changed and was not: no session
    };

    struct Svar
    {
        Utfall utfall = Utfall::Feil;
        // MaaVente, and Feil when the next try must wait.
        std::chrono::milliseconds ventetid{0};
        StartupProblem problem;
        // Godkjent: the user logged in with the installation's default
        // administrator password (the warning has been shown).
        bool standardAdminPassord = false;
        // Godkjent: the password must be changed before the program starts
        // (the default administrator password, or one that breaks Passordregel).
        bool maaByttePassord = false;
    };

    Innlogging(const QSqlDatabase &db, const InstallationSettings &installasjon, InnloggingsForsok::Klokke klokke = {});

    // Godkjent fills `bruker` and the company values of `prog`, sets the
    // log's user id, replaces an old plain password by its hash and warns
    // about the default administrator password.
    Svar loggInn(const QString &brukernavn, const QString &passord, TBrukerInfo &bruker, TProg &prog);

    static QString feilTekst() { return QStringLiteral("Feil brukernavn eller passord"); }

private:
    bool erStandardAdmin(const QString &brukernavn, const QString &passord) const;

    QSqlDatabase m_db;
    const InstallationSettings &m_installasjon;
    InnloggingsForsok m_forsok;
};
