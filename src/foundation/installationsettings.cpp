/*
 * Reads and writes the installation's secrets file. les parses it through IniFile and reports
 * whether it exists, whether others can open it, and why it could not be read. skriv writes every
 * field back with owner-only permissions. sikreEpostNokkel chains the two to add a mail key, and
 * tlsFeil checks the TLS fields after a read.
 */
#include "installationsettings.h"

#include "connectionoptions.h"
#include "epostpassord.h"
#include "inifile.h"

#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>

QString InstallationSettings::filFor(const QString &innstillingsfil)
{
    // The secrets file sits in the folder of the given settings file, whatever that file is
    // called.
    return QFileInfo(innstillingsfil).absoluteDir().filePath(QStringLiteral("Tiltak.hemmelig"));
}

QString InstallationSettings::tlsFeil() const
{
    const QStringList modes = ConnectionOptions::sslModes();
    // The mode is compared in lower case; an empty mode passes the check.
    if (!databaseSslModus.isEmpty() && !modes.contains(databaseSslModus.toLower()))
        return QStringLiteral("Ukjent SslModus «%1» under [Database] i installasjonsfilen. Gyldige verdier: %2.")
            .arg(databaseSslModus, modes.join(QStringLiteral(", ")));
    // The driver splits its options at ';'.
    if (databaseSslRotsertifikat.contains(QLatin1Char(';')))
        return QStringLiteral("SslRotsertifikat under [Database] i installasjonsfilen kan ikke inneholde «;».");
    return {};
}

InstallationSettings::Lesing InstallationSettings::les(const QString &path, InstallationSettings *out)
{
    Lesing r;
    struct stat st {};
    // When stat fails, the file counts as missing: finnes stays false and *out is left untouched.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return r;
    r.finnes = true;
    // 077 covers all group and other permission bits, so mode 0640 or 0604 sets forApen while 0600
    // does not.
    r.forApen = (st.st_mode & 077) != 0;
    IniFile ini;
    // A file that exists but cannot be read leaves finnes true, puts the reason in feil and leaves
    // *out untouched.
    if (!IniFile::les(path, &ini, &r.feil))
        return r;
    InstallationSettings s;
    const QString db = QStringLiteral("Database");
    s.databaseVert = ini.verdi(db, QStringLiteral("Vert"));
    s.databasePort = ini.verdi(db, QStringLiteral("Port"), QStringLiteral("5432")).toInt();
    // A missing, non-numeric or non-positive port becomes 5432, since toInt gives 0 for text it
    // cannot read.
    if (s.databasePort <= 0)
        s.databasePort = 5432;
    s.databaseNavn = ini.verdi(db, QStringLiteral("Navn"));
    s.databaseBruker = ini.verdi(db, QStringLiteral("Bruker"));
    s.databasePassord = ini.verdi(db, QStringLiteral("Passord"));
    s.databaseSslModus = ini.verdi(db, QStringLiteral("SslModus")).trimmed();
    s.databaseSslRotsertifikat = ini.verdi(db, QStringLiteral("SslRotsertifikat")).trimmed();
    s.tabellPassord = ini.verdi(QStringLiteral("Tabell"), QStringLiteral("Passord"));
    s.standardAdminPassordHash = ini.verdi(QStringLiteral("Administrator"), QStringLiteral("StandardPassordHash"));
    s.konverteringFil = ini.verdi(QStringLiteral("Konvertering"), QStringLiteral("Fil"));
    s.konverteringBruker = ini.verdi(QStringLiteral("Konvertering"), QStringLiteral("Bruker"), QStringLiteral("SYSDBA"));
    s.konverteringPassord = ini.verdi(QStringLiteral("Konvertering"), QStringLiteral("Passord"));
    s.epostNokkel = ini.verdi(QStringLiteral("Epost"), QStringLiteral("Nokkel")).trimmed();
    *out = s;
    return r;
}

bool InstallationSettings::skriv(const QString &path, QString *error) const
{
    QString text;
    auto line = [&text](const QString &k, const QString &v) { text += k + QLatin1Char('=') + v + QLatin1Char('\n'); };
    text += QStringLiteral("[Database]\n");
    line(QStringLiteral("Vert"), databaseVert);
    line(QStringLiteral("Port"), QString::number(databasePort));
    line(QStringLiteral("Navn"), databaseNavn);
    line(QStringLiteral("Bruker"), databaseBruker);
    line(QStringLiteral("Passord"), databasePassord);
    // Empty optional values are left out, and les reads a missing key as empty, so they read back
    // the same.
    if (!databaseSslModus.isEmpty())
        line(QStringLiteral("SslModus"), databaseSslModus);
    if (!databaseSslRotsertifikat.isEmpty())
        line(QStringLiteral("SslRotsertifikat"), databaseSslRotsertifikat);
    text += QStringLiteral("\n[Tabell]\n");
    line(QStringLiteral("Passord"), tabellPassord);
    text += QStringLiteral("\n[Administrator]\n");
    line(QStringLiteral("StandardPassordHash"), standardAdminPassordHash);
    text += QStringLiteral("\n[Konvertering]\n");
    line(QStringLiteral("Fil"), konverteringFil);
    line(QStringLiteral("Bruker"), konverteringBruker);
    line(QStringLiteral("Passord"), konverteringPassord);
    if (!epostNokkel.isEmpty()) {
        text += QStringLiteral("\n[Epost]\n");
        line(QStringLiteral("Nokkel"), epostNokkel);
    }

    // The umask is narrowed only around open, so the file is created without group or other bits
    // and the process's mask is restored at once.
    const mode_t old = ::umask(077);
    QSaveFile f(path);
    const bool opened = f.open(QIODevice::WriteOnly);
    ::umask(old);
    // *error is written on failure, so callers must pass a valid pointer.
    if (!opened) {
        *error = f.errorString();
        return false;
    }
    // Owner-only read and write is also set explicitly on the file that commit puts in place.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.write(text.toUtf8());
    // commit moves the finished file into place; when writing fails, the old file stays as it was.
    if (!f.commit()) {
        *error = f.errorString();
        return false;
    }
    return true;
}

bool InstallationSettings::sikreEpostNokkel(const QString &path, QString *error)
{
    InstallationSettings s;
    const Lesing lest = les(path, &s);
    // A file that exists but cannot be read is not rewritten, since writing the defaults would
    // replace its secrets with empty values.
    if (lest.finnes && !lest.feil.isEmpty()) {
        *error = QStringLiteral("Kan ikke lese installasjonsfilen %1: %2").arg(path, lest.feil);
        return false;
    }
    // With a valid key already present, nothing is written.
    if (Epostpassord::gyldigNokkel(s.epostNokkel))
        return true;
    // A missing file reaches this point with default values, so skriv creates it with those values
    // and the new key.
    s.epostNokkel = Epostpassord::nyNokkel();
    if (s.epostNokkel.isEmpty()) {
        *error = QStringLiteral("Kan ikke lage nøkkel for e-postpassordet.");
        return false;
    }
    QString feil;
    // skriv writes only the fields of this struct, so keys of the file outside them are not
    // carried over.
    if (!s.skriv(path, &feil)) {
        *error = QStringLiteral("Kan ikke skrive installasjonsfilen %1: %2").arg(path, feil);
        return false;
    }
    return true;
}
