#pragma once

#include "support/testdatabase.h"

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>

// Users and installations for the login and start-up tests, on a database
// made by TestDatabase (full schema with its administrator, user 1).
namespace InnloggingsFixtur {

struct Bruker
{
    QString navn;
    QString lagretPassord; // a hash, or an old plain password
    bool sperret = false;
    bool slettet = false;
    int tilgang = 1;
    int kontaktId = 1; // the administrator's staff row
};

// The new user's id, or -1 with the reason in *feil.
int leggTilBruker(const QSqlDatabase &db, const Bruker &bruker, QString *feil);

// A program folder with "Tiltak.ini" (and, for PostgreSQL, the protected
// "Tiltak.hemmelig" beside it) that points at the test database. The data
// folder is the SQLite file's folder, or a folder of its own for PostgreSQL.
class Installasjon
{
public:
    // adminPassordHash goes into the installation file when given.
    Installasjon(const TestDatabase &database, const QString &adminPassordHash = {});

    bool gyldig() const { return m_feil.isEmpty(); }
    QString feil() const { return m_feil; }
    // A path inside the program folder standing for the executable.
    QString programFil() const;
    QString dataMappe() const { return m_dataMappe; }
    QString innstillingsfil() const;

    // Rewrites the settings file with another data folder.
    bool settDataMappe(const QString &mappe);
    // Rewrites the settings file with these lines added at its end.
    bool settTillegg(const QString &linjer);

private:
    bool skriv();

    QTemporaryDir m_programMappe;
    QTemporaryDir m_egenDataMappe;
    DbEngine m_engine;
    ConnectionOptions m_valg;
    QString m_dataMappe;
    QString m_ordbok;
    QString m_adminHash;
    QString m_tillegg;
    QString m_feil;
};

}
