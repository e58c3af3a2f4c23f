#pragma once

#include <QString>

// The secrets of an installation, kept out of the plain settings file in a
// file beside it readable by its owner only ("Tiltak.hemmelig", INI form):
//
//   [Database]      Vert, Port, Navn, Bruker, Passord,  (server connection)
//                   SslModus, SslRotsertifikat           (TLS: libpq's sslmode, root.crt)
//   [Tabell]        Passord                              (table password)
//   [Administrator] StandardPassordHash                  (Argon2id hash)
//   [Konvertering]  Fil, Bruker, Passord                 (conversion target)
//   [Epost]         Nokkel                               (key of the company's mail password)
//
// None of these values is ever logged or shown.
struct InstallationSettings
{
    QString databaseVert;
    int databasePort = 5432;
    QString databaseNavn;
    QString databaseBruker;
    QString databasePassord;
    QString databaseSslModus;         // empty: verify-full
    QString databaseSslRotsertifikat; // empty: libpq's default
    QString tabellPassord;
    QString standardAdminPassordHash;
    QString konverteringFil;
    QString konverteringBruker = QStringLiteral("SYSDBA");
    QString konverteringPassord;
    QString epostNokkel;

    // What is wrong with the TLS settings of [Database] (an unknown
    // SslModus, a root certificate path the driver cannot pass on), in
    // Norwegian; empty when nothing is.
    QString tlsFeil() const;

    static QString filFor(const QString &innstillingsfil);

    struct Lesing
    {
        bool finnes = false;
        bool forApen = false; // readable or writable by group or others
        QString feil;
    };
    static Lesing les(const QString &path, InstallationSettings *out);

    // Gives the file at `path` a mail password key when it has none
    // (creating the file, mode 0600, when it is missing); the other values
    // stay as they were. False with a Norwegian reason in *error.
    static bool sikreEpostNokkel(const QString &path, QString *error);

    // Writes the file with mode 0600 (created so, never widened on the way).
    bool skriv(const QString &path, QString *error) const;
};
