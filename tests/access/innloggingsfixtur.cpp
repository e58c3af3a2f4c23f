/*
 * Creates test users and writes the settings that a started program reads to find the test
 * database. Installasjon picks the data folder and the dictionary name from the engine in its
 * constructor, then writes. settDataMappe and settTillegg each change one part and rewrite
 * everything, so the latest call decides the whole file. A failed write leaves its reason in
 * m_feil.
 */
#include "innloggingsfixtur.h"

#include "foundation/installationsettings.h"
#include "foundation/sqlvalue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace InnloggingsFixtur {

int leggTilBruker(const QSqlDatabase &db, const Bruker &b, QString *feil)
{
    QSqlQuery q(db);
    // The department is always -1. The new id comes back through RETURNING, so a row must be read
    // after exec; a successful exec with no row also yields -1.
    q.prepare(QStringLiteral("INSERT INTO d_Bruker (Brukernavn, Passord, KontaktId, AvdelingId, Sperret, Tilgang, Deleted) "
                             "VALUES (?, ?, ?, -1, ?, ?, ?) RETURNING Id"));
    q.addBindValue(b.navn);
    q.addBindValue(b.lagretPassord);
    q.addBindValue(b.kontaktId);
    q.addBindValue(SqlValue::logical(b.sperret));
    q.addBindValue(b.tilgang);
    q.addBindValue(SqlValue::logical(b.slettet));
    if (!q.exec() || !q.next()) {
        *feil = q.lastError().text();
        return -1;
    }
    return q.value(0).toInt();
}

Installasjon::Installasjon(const TestDatabase &database, const QString &adminPassordHash)
    : m_engine(database.engine()), m_valg(database.options()), m_adminHash(adminPassordHash)
{
    // For a SQLite file at /tmp/a/tiltak.db the data folder is /tmp/a and the dictionary name is
    // tiltak; completeBaseName drops only the last suffix.
    if (m_engine == DbEngine::SQLite) {
        const QFileInfo fil(m_valg.sqliteFile);
        m_dataMappe = fil.absolutePath();
        m_ordbok = fil.completeBaseName();
    } else {
        m_dataMappe = m_egenDataMappe.path();
        m_ordbok = QStringLiteral("s_vtDB");
    }
    // The constructor ignores the result; callers check gyldig() instead.
    skriv();
}

QString Installasjon::programFil() const
{
    return m_programMappe.filePath(QStringLiteral("tiltak"));
}

QString Installasjon::innstillingsfil() const
{
    return m_programMappe.filePath(QStringLiteral("Tiltak.ini"));
}

bool Installasjon::settDataMappe(const QString &mappe)
{
    m_dataMappe = mappe;
    return skriv();
}

bool Installasjon::settTillegg(const QString &linjer)
{
    m_tillegg = linjer;
    return skriv();
}

bool Installasjon::skriv()
{
    QFile ini(innstillingsfil());
    if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        m_feil = ini.errorString();
        return false;
    }
    QString tekst = QStringLiteral("[Data]\nMappe=%1\n[DataDictionary]\nFil=%2\n").arg(m_dataMappe, m_ordbok);
    if (m_engine == DbEngine::PostgreSQL)
        tekst += QStringLiteral("[Server]\nType=REMOTE\n");
    // The extra lines are appended as they are after the last section, so they need their own line
    // breaks and, for another section, its header.
    tekst += m_tillegg;
    ini.write(tekst.toUtf8());
    ini.close();

    // SQLite with no admin hash needs no installation file beside the ini, so the write ends here.
    if (m_engine == DbEngine::SQLite && m_adminHash.isEmpty())
        return true;
    InstallationSettings installasjon;
    installasjon.standardAdminPassordHash = m_adminHash;
    if (m_engine == DbEngine::PostgreSQL) {
        installasjon.databaseVert = m_valg.host;
        installasjon.databasePort = m_valg.port;
        installasjon.databaseNavn = m_valg.database;
        installasjon.databaseBruker = m_valg.user;
        installasjon.databasePassord = m_valg.password;
    }
    if (!installasjon.skriv(InstallationSettings::filFor(innstillingsfil()), &m_feil))
        return false;
    return true;
}

}
