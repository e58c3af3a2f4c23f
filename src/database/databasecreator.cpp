/*
 * Creates a new SQLite or PostgreSQL database. createNew checks any requested version, makes an
 * administrator password when none is given, and hands over to createSqlite or createPostgres.
 * Both refuse to touch an existing database, then call createSchema inside one write transaction.
 * For the current version that writes the tables, the built-in seed data, the administrator, an
 * optional caller fill, the version row and key-counter resets; for an older version, only its
 * tables and version row. On SQLite the database is built in a hidden temporary file that takes
 * the real name only when complete.
 */
#include "databasecreator.h"

#include "adminaccount.h"
#include "ddlgenerator.h"
#include "enginecatalog.h"
#include "schemaversion.h"
#include "seedloader.h"

#include "foundation/dbconnection.h"
#include "foundation/logfile.h"
#include "foundation/passwordhash.h"
#include "foundation/sqlfunctions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Runs the statements in order and stops at the first failure, adding the failing statement below
// the driver's message.
bool runAll(QSqlQuery &q, const QStringList &statements, QString *error)
{
    for (const QString &s : statements) {
        if (!q.exec(s)) {
            *error = QStringLiteral("Kan ikke opprette databasen: %1\n%2").arg(q.lastError().text(), s);
            return false;
        }
    }
    return true;
}

// Moves the finished file into place, never over a file that appeared meanwhile.
bool renameNoReplace(const QString &from, const QString &to, QString *error)
{
    const QByteArray f = QFile::encodeName(from);
    const QByteArray t = QFile::encodeName(to);
    // RENAME_NOREPLACE makes the kernel refuse the move when the target exists, so the check and
    // the move are one step.
    if (::renameat2(AT_FDCWD, f.constData(), AT_FDCWD, t.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno == EEXIST) {
        *error = QStringLiteral("Databasefilen %1 ble opprettet av noen andre mens denne ble laget.").arg(to);
        return false;
    }
    // EINVAL or ENOSYS means the filesystem or kernel lacks the flag.
    if (errno == EINVAL || errno == ENOSYS) {
        // Filesystems without RENAME_NOREPLACE: a hard link fails on an existing name as well.
        if (::link(f.constData(), t.constData()) == 0) {
            // The link has already given the file its new name, so removing the temporary name
            // leaves one name.
            QFile::remove(from);
            return true;
        }
        if (errno == EEXIST) {
            *error = QStringLiteral("Databasefilen %1 ble opprettet av noen andre mens denne ble laget.").arg(to);
            return false;
        }
        // The last resort when links fail too: a plain rename after an existence check.
        if (!QFileInfo::exists(to) && QFile::rename(from, to))
            return true;
    }
    *error = QStringLiteral("Kan ikke gi databasefilen navnet %1: %2").arg(to, QString::fromLocal8Bit(std::strerror(errno)));
    return false;
}

void removeSqliteFiles(const QString &path)
{
    QFile::remove(path);
    // Also removes the rollback journal SQLite may leave beside the file.
    QFile::remove(path + QStringLiteral("-journal"));
}

} // namespace

// Older versions get only their DDL and version row: no seed data, administrator or fill.
bool DatabaseCreator::createSchemaAt(DbConnection &connection, const QString &version, QString *error)
{
    if (!connection.beginWrite(error))
        return false;
    QSqlQuery q(connection.database());
    // On PostgreSQL the SQL functions are installed before the DDL; for SQLite the short-circuit
    // skips them.
    bool ok = connection.engine() != DbEngine::PostgreSQL || SqlFunctions::installOnPostgres(connection.database(), error);
    ok = ok && runAll(q, DdlGenerator(connection.engine()).createSchema(version), error);
    if (ok) {
        q.prepare(QStringLiteral("INSERT INTO d_Verifiser (ProgramVersjon) VALUES (?)"));
        q.addBindValue(version);
        ok = q.exec();
        if (!ok)
            *error = QStringLiteral("Kan ikke skrive versjonsnummeret: %1").arg(q.lastError().text());
    }
    // Ends the statement so no open result is left on the connection when the transaction ends.
    q.finish();
    // A failed commit also rolls back, so a half-built schema is not kept.
    if (!ok || !connection.commit(error)) {
        connection.rollback();
        return false;
    }
    return true;
}

bool DatabaseCreator::createSchema(DbConnection &connection, const Options &options, QString *error)
{
    // An empty version or the current one takes the full path below.
    if (!options.version.isEmpty() && options.version != SchemaVersion::Current)
        return createSchemaAt(connection, options.version, error);
    const QSqlDatabase db = connection.database();
    const SchemaDescription schema = SchemaDescription::full().at(SchemaVersion::Current);
    const DdlGenerator ddl(connection.engine());

    if (!connection.beginWrite(error))
        return false;
    // Every failure below rolls back the whole transaction; *error is already set by the step that
    // failed.
    auto fail = [&connection]() {
        connection.rollback();
        return false;
    };
    QSqlQuery q(db);
    if (connection.engine() == DbEngine::PostgreSQL && !SqlFunctions::installOnPostgres(db, error))
        return fail();
    if (!runAll(q, ddl.createSchema(SchemaVersion::Current), error))
        return fail();
    SeedLoader seed(db, schema);
    if (!seed.loadBuiltIn(error))
        return fail();
    if (!AdminAccount::create(db, options.adminPasswordHash, options.today, error))
        return fail();
    // The caller's optional fill runs in the same transaction after the administrator exists, so
    // its failure undoes everything.
    if (options.fill && !options.fill(connection, error))
        return fail();
    q.prepare(QStringLiteral("INSERT INTO d_Verifiser (ProgramVersjon) VALUES (?)"));
    q.addBindValue(SchemaVersion::Current);
    if (!q.exec()) {
        *error = QStringLiteral("Kan ikke skrive versjonsnummeret: %1").arg(q.lastError().text());
        return fail();
    }
    // The key-counter resets run only after every row, including the seed and administrator rows,
    // is in.
    for (const TableDef &t : schema.tables)
        if (!runAll(q, ddl.resetKeyCounter(t), error))
            return fail();
    q.finish();
    if (!connection.commit(error))
        return fail();
    return true;
}

DatabaseCreator::Result DatabaseCreator::createNew(const ConnectionOptions &target, const Options &options)
{
    Options o = options;
    Result r;
    // "older" means a version other than the current one was asked for explicitly.
    const bool older = !o.version.isEmpty() && o.version != SchemaVersion::Current;
    // The version must be valid, lower than Current and not lower than Oldest; Oldest itself
    // passes.
    if (older && (!SchemaVersion::isValid(o.version) || !SchemaVersion::lower(o.version, SchemaVersion::Current)
                  || SchemaVersion::lower(o.version, SchemaVersion::Oldest))) {
        r.error = QStringLiteral("Versjonen %1 er ikke en kjent eldre databaseversjon (fra %2 til under %3, som v46 eller v5).")
                      .arg(o.version, SchemaVersion::Oldest, SchemaVersion::Current);
        return r;
    }
    // An older schema gets no administrator, so no password is made for it. For the current schema
    // a missing hash leads to a random password that is hashed here and given back to the caller
    // in the result.
    if (o.adminPasswordHash.isEmpty() && !older) {
        r.generatedAdminPassword = PasswordHash::tilfeldig();
        o.adminPasswordHash = PasswordHash::lag(r.generatedAdminPassword);
        if (o.adminPasswordHash.isEmpty()) {
            r.error = QStringLiteral("Kunne ikke lage passord for administratoren.");
            r.generatedAdminPassword.clear();
            return r;
        }
    }
    // The generated password is copied into the returned result only on success; a failed result
    // carries none.
    Result created = target.engine == DbEngine::SQLite ? createSqlite(target, o) : createPostgres(target, o);
    if (created.ok) {
        created.generatedAdminPassword = r.generatedAdminPassword;
        SkrivLogg(QStringLiteral("!MELDING! - Ny database opprettet (%1): ").arg(older ? o.version : SchemaVersion::Current)
                      + target.description(), 1);
    }
    return created;
}

DatabaseCreator::Result DatabaseCreator::createSqlite(const ConnectionOptions &target, const Options &options)
{
    Result r;
    const QFileInfo file(target.sqliteFile);
    // A path that ends in a separator gives an empty file name and is refused.
    if (target.sqliteFile.isEmpty() || file.fileName().isEmpty()) {
        r.error = QStringLiteral("Ingen databasefil er angitt.");
        return r;
    }
    // isSymLink also catches a dangling link, which exists() reports as absent.
    if (file.exists() || file.isSymLink()) {
        r.error = QStringLiteral("Databasefilen %1 finnes allerede. En eksisterende database blir ikke rørt.").arg(file.filePath());
        return r;
    }
    const QDir folder = file.absoluteDir();
    if (!folder.exists()) {
        r.error = QStringLiteral("Datamappen %1 finnes ikke. Opprett den først.").arg(folder.path());
        return r;
    }
    // A hidden file in the same folder, named after the target with eight random hex digits, e.g.
    // ".kontakt.db.ny-0000abcd"; keeping it in one folder lets the final rename stay on one
    // filesystem.
    const QString temp = folder.filePath(QStringLiteral(".%1.ny-%2").arg(file.fileName())
                                             .arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0')));
    if (QFileInfo::exists(temp)) {
        r.error = QStringLiteral("Den midlertidige filen %1 finnes allerede.").arg(temp);
        return r;
    }
    ConnectionOptions tempOptions = target;
    tempOptions.sqliteFile = temp;
    // createFile lets the connection create the temporary file.
    tempOptions.createFile = true;
    {
        // The connection lives only in this block, so it is closed before the file is renamed.
        auto connection = DbConnection::open(tempOptions, &r.error);
        if (!connection) {
            removeSqliteFiles(temp);
            return r;
        }
        if (!createSchema(*connection, options, &r.error)) {
            // Closes the connection before its files are deleted.
            connection.reset();
            removeSqliteFiles(temp);
            return r;
        }
    }
    // Only a complete schema gets the real name; if the rename fails, the temporary file is
    // removed.
    if (!renameNoReplace(temp, file.absoluteFilePath(), &r.error)) {
        removeSqliteFiles(temp);
        return r;
    }
    r.ok = true;
    return r;
}

DatabaseCreator::Result DatabaseCreator::createPostgres(const ConnectionOptions &target, const Options &options)
{
    Result r;
    auto connection = DbConnection::open(target, &r.error);
    if (!connection)
        return r;
    const QSqlDatabase db = connection->database();
    {
        QSqlQuery q(db);
        // The server encoding must be UTF8; any other encoding is refused before anything is
        // written.
        if (!q.exec(QStringLiteral("SHOW server_encoding")) || !q.next()) {
            r.error = QStringLiteral("Kan ikke lese databasens tegnsett: %1").arg(q.lastError().text());
            return r;
        }
        if (q.value(0).toString().compare(QLatin1String("UTF8"), Qt::CaseInsensitive) != 0) {
            r.error = QStringLiteral("Databasen %1 bruker tegnsettet %2; den må opprettes med UTF8.")
                          .arg(target.database, q.value(0).toString());
            return r;
        }
    }
    EngineCatalog catalog;
    if (!EngineCatalog::read(db, &catalog, &r.error))
        return r;
    // A single existing table is enough to stop creation.
    if (!catalog.isEmpty()) {
        r.error = QStringLiteral("Databasen %1 inneholder allerede tabeller. En eksisterende database blir ikke rørt.")
                      .arg(target.database);
        return r;
    }
    // On PostgreSQL there is no file to move or remove; createSchema's rollback is the only
    // cleanup.
    if (!createSchema(*connection, options, &r.error))
        return r;
    r.ok = true;
    return r;
}
