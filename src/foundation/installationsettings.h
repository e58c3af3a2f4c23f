#pragma once

#include <QString>

// The secrets of an installation, kept out of the plain settings file in a
// file beside it readable by its owner only ("Tiltak.hemmelig", INI form):
//
//   [Database]      Vert, Port, Navn, Bruker, Passord   (server connection)
//   [Tabell]        Passord                              (table password)
//   [Administrator] StandardPassordHash                  (Argon2id hash)
//   [Konvertering]  Fil, Bruker, Passord                 (conversion target)
//
// None of these values is ever logged or shown.
struct InstallationSettings
{
    QString databaseVert;
    int databasePort = 5432;
    QString databaseNavn;
    QString databaseBruker;
    QString databasePassord;
    QString tabellPassord;
    QString standardAdminPassordHash;
    QString konverteringFil;
    QString konverteringBruker = QStringLiteral("SYSDBA");
    QString konverteringPassord;

    static QString filFor(const QString &innstillingsfil);

    struct Lesing
    {
        bool finnes = false;
        bool forApen = false; // readable or writable by group or others
        QString feil;
    };
    static Lesing les(const QString &path, InstallationSettings *out);

    // Writes the file with mode 0600 (created so, never widened on the way).
    bool skriv(const QString &path, QString *error) const;
};
