/*
 * Builds the start-up report. The program settings are read first, and only when a settings file
 * was found is the installation file beside it read and checked. Problems in the installation file
 * are logged as system errors and appended to the settings' own problem list, which problemer()
 * and beskrivelse() both show. beskrivelse() turns the gathered values into display lines and
 * reports secrets only as set or not set.
 */
#include "startupreport.h"

#include "logfile.h"

StartupReport StartupReport::les(TProg &p, const QString &programFil, const QStringList &parametre, QSettings *registry,
                                 ProgramSettings::Logg logg)
{
    StartupReport r;
    r.innstillinger = ProgramSettings::les(p, programFil, parametre, registry, logg);
    // Without a settings file there is no path for the installation file, so the report carries
    // only the settings result and its problems.
    if (!r.innstillinger.funnet)
        return r;
    const QString path = InstallationSettings::filFor(r.innstillinger.filsti);
    r.installasjonLest = InstallationSettings::les(path, &r.installasjon);
    if (r.installasjonLest.finnes && r.installasjonLest.forApen) {
        const QString tekst = QStringLiteral("Installasjonsfilen %1 kan leses av andre enn eieren. Sett tilgangen til 0600 (chmod 600).").arg(path);
        SkrivLogg(QStringLiteral("!SYSTEMFEIL! - ") + tekst, 1);
        // Grade Ingen keeps this a warning: harStoppendeProblem stays false for it, so the start
        // goes on.
        r.innstillinger.problemer.append({tekst, 4, StartupProblem::Grad::Ingen});
    }
    if (r.installasjonLest.finnes && !r.installasjonLest.feil.isEmpty()) {
        const QString tekst = QStringLiteral("Kan ikke lese installasjonsfilen %1: %2").arg(path, r.installasjonLest.feil);
        SkrivLogg(QStringLiteral("!SYSTEMFEIL! - ") + tekst, 1);
        r.innstillinger.problemer.append({tekst, 4, StartupProblem::Grad::Ingen});
    }
    // TLS settings are checked only when the file exists. A problem here gets grade Stopper, which
    // does stop the start, and the file path is appended to its text.
    if (r.installasjonLest.finnes) {
        if (const QString feil = r.installasjon.tlsFeil(); !feil.isEmpty()) {
            SkrivLogg(QStringLiteral("!SYSTEMFEIL! - ") + feil, 1);
            r.innstillinger.problemer.append({feil + QStringLiteral(" (") + path + QLatin1Char(')'), KodeTls,
                                              StartupProblem::Grad::Stopper});
        }
    }
    return r;
}

QStringList StartupReport::beskrivelse(const TProg &p) const
{
    auto ja = [](bool b) { return b ? QStringLiteral("ja") : QStringLiteral("nei"); };
    QStringList out;
    out << QStringLiteral("Tittel: ") + p.Tittel
        << QStringLiteral("Versjon: ") + p.Versjon
        << QStringLiteral("Datert: ") + p.Datert
        << QStringLiteral("Mappe: ") + p.Mappe
        << QStringLiteral("ExeFil: ") + p.ExeFil
        << QStringLiteral("Innstillingsfil: ") + innstillinger.filsti
        << QStringLiteral("DataMappe: ") + p.DataMappe
        << QStringLiteral("DataDictionary: ") + p.DataDictionary
        << QStringLiteral("ServerType: ") + p.ServerType
        << QStringLiteral("Databasemotor: ") + (p.brukerServer() ? QStringLiteral("PostgreSQL (REMOTE)") : QStringLiteral("SQLite (LOCAL)"))
        << QStringLiteral("Loggfil: ") + p.Loggfil
        << QStringLiteral("LoggNiva: ") + QString::number(p.LoggNiva)
        << QStringLiteral("KreverDataVersjon: ") + p.KreverDataVersjon
        << QStringLiteral("KreverSystemVersjon: ") + p.KreverSystemVersjon
        << QStringLiteral("Krasjrapport avslått: ") + ja(p.KrasjRapportAv)
        << QStringLiteral("Installasjonsfil funnet: ") + ja(installasjonLest.finnes);
    // Database details are listed only when the installation file was found. An empty host shows
    // as a local socket and an empty SslModus as verify-full. The password and the admin hash
    // appear only as ja or nei.
    if (installasjonLest.finnes) {
        out << QStringLiteral("Databasetjener: ") + (installasjon.databaseVert.isEmpty() ? QStringLiteral("(lokal socket)") : installasjon.databaseVert)
                   + QLatin1Char(':') + QString::number(installasjon.databasePort)
            << QStringLiteral("Database: ") + installasjon.databaseNavn
            << QStringLiteral("Databasebruker: ") + installasjon.databaseBruker
            << QStringLiteral("SslModus: ")
                   + (installasjon.databaseSslModus.isEmpty() ? QStringLiteral("verify-full (standard)")
                                                              : installasjon.databaseSslModus)
            << QStringLiteral("Databasepassord satt: ") + ja(!installasjon.databasePassord.isEmpty())
            << QStringLiteral("Standard administratorpassord satt: ") + ja(!installasjon.standardAdminPassordHash.isEmpty());
    }
    // Problems come last, one line each; for example, code 4 with text T gives "PROBLEM 4: T".
    for (const auto &problem : innstillinger.problemer)
        out << QStringLiteral("PROBLEM %1: %2").arg(problem.kode).arg(problem.tekst);
    return out;
}
