/*
 * Makes one database per test. For SQLite it is a file in a temporary folder, either built with
 * the full schema or opened empty. For PostgreSQL it is a uniquely named database, created through
 * an admin connection to "postgres", copied from a per-process template when the schema is wanted,
 * and dropped with FORCE by the destructor. Server settings come from TILTAK_TEST_PG as
 * space-separated key=value pairs. Without them a row is skipped, or fails when CI is "true".
 */
#include "testdatabase.h"

#include "database/databasecreator.h"
#include "foundation/sqlfunctions.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace {

bool ciRun()
{
    return qEnvironmentVariable("CI") == QLatin1String("true");
}

// The name is built from the process id, a per-process counter and eight zero-padded hex digits of
// a random word. For example, process 4120 on its third call gives "tiltak_test_4120_3_" followed
// by eight hex digits. This keeps names apart both across parallel processes and within one.
QString nextDatabaseName()
{
    static QAtomicInteger<int> counter;
    return QStringLiteral("tiltak_test_%1_%2_%3")
        .arg(QCoreApplication::applicationPid())
        .arg(++counter)
        .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
}

// PostgreSQL copies a database from a template in a fraction of the time
// the schema and its seed rows take to create, so each test process builds
// the full schema once and copies it for every test. Dropped when the
// application object goes.
QString templateName;

// Runs as a post routine. Any failure (no server settings, no admin connection) returns quietly
// and leaves the template database in place.
void dropTemplate()
{
    if (templateName.isEmpty())
        return;
    ConnectionOptions server;
    if (!TestDatabase::postgresServer(&server))
        return;
    QString error;
    auto admin = DbConnection::open(server, &error);
    if (!admin)
        return;
    QSqlQuery q(admin->database());
    q.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(templateName));
    templateName.clear();
}

} // namespace

// "host=h port=5433 user=u" sets those three fields and keeps database "postgres". Parts without
// '=' and unknown keys are ignored, a value holding '=' keeps everything after the first one, and
// a port that is not a number becomes 0.
bool TestDatabase::postgresServer(ConnectionOptions *out)
{
    const QString settings = qEnvironmentVariable("TILTAK_TEST_PG").trimmed();
    if (settings.isEmpty())
        return false;
    ConnectionOptions o;
    o.engine = DbEngine::PostgreSQL;
    o.database = QStringLiteral("postgres");
    for (const QString &part : settings.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString key = part.left(eq);
        const QString value = part.mid(eq + 1);
        if (key == QLatin1String("host"))
            o.host = value;
        else if (key == QLatin1String("port"))
            o.port = value.toInt();
        else if (key == QLatin1String("user"))
            o.user = value;
        else if (key == QLatin1String("password"))
            o.password = value;
        else if (key == QLatin1String("dbname"))
            o.database = value;
    }
    *out = o;
    return true;
}

QList<DbEngine> TestDatabase::engines()
{
    // PostgreSQL is always listed: without a server its rows skip (or fail
    // under CI), so the output shows what did not run.
    return {DbEngine::SQLite, DbEngine::PostgreSQL};
}

void TestDatabase::addEngineColumn()
{
    QTest::addColumn<DbEngine>("engine");
}

void TestDatabase::addEngineRows()
{
    addEngineColumn();
    for (DbEngine e : engines())
        QTest::newRow(qPrintable(dbEngineName(e))) << e;
}

// The eight slots rotate, so a returned pointer stays valid until eight more calls have been made.
const char *TestDatabase::rowName(const QString &caseName, DbEngine engine)
{
    // QTest::newRow copies the name at once; a rotating buffer keeps this simple to call.
    static QByteArray names[8];
    static int next = 0;
    QByteArray &slot = names[next++ % 8];
    slot = (caseName + QLatin1Char('/') + dbEngineName(engine)).toUtf8();
    return slot.constData();
}

// On any failure m_error is set and m_connection stays empty, so isValid is false. A missing
// server outside CI sets only m_skipReason and returns.
TestDatabase::TestDatabase(DbEngine engine, Content content)
    : m_engine(engine)
{
    if (engine == DbEngine::SQLite) {
        m_folder = std::make_unique<QTemporaryDir>();
        if (!m_folder->isValid()) {
            m_error = QStringLiteral("Kan ikke lage midlertidig mappe: ") + m_folder->errorString();
            return;
        }
        m_options.engine = DbEngine::SQLite;
        m_options.sqliteFile = m_folder->filePath(QStringLiteral("test.add"));
    } else {
        ConnectionOptions server;
        if (!postgresServer(&server)) {
            if (ciRun())
                m_error = QStringLiteral("CI=true, men TILTAK_TEST_PG er ikke satt: PostgreSQL-testene kan ikke kjøres.");
            else
                m_skipReason = QStringLiteral("Ingen PostgreSQL-testserver (TILTAK_TEST_PG er ikke satt).");
            return;
        }
        m_options = server;
        // The process's first Schema database is built in full and then becomes the template. Its
        // name moves into templateName, and m_pgDatabase is cleared so this object's destructor
        // does not drop it. This object then gets a fresh copy of the template below.
        if (content == Content::Schema && templateName.isEmpty()) {
            if (!createPostgresDatabase(QString(), &m_error))
                return;
            DatabaseCreator::Options o;
            o.adminPasswordHash = TestAdminPasswordHash;
            const DatabaseCreator::Result r = DatabaseCreator::createNew(m_options, o);
            if (!r.ok) {
                m_error = r.error;
                return;
            }
            templateName = m_pgDatabase;
            m_pgDatabase.clear();
            qAddPostRoutine(dropTemplate);
        }
        // Empty content always starts from template0, so it never carries the schema.
        if (!createPostgresDatabase(content == Content::Schema ? templateName : QString(), &m_error))
            return;
    }
    // SQLite has no template step, so each Schema instance runs the full creator on its own file.
    if (content == Content::Schema && engine == DbEngine::SQLite) {
        DatabaseCreator::Options o;
        o.adminPasswordHash = TestAdminPasswordHash;
        const DatabaseCreator::Result r = DatabaseCreator::createNew(m_options, o);
        if (!r.ok) {
            m_error = r.error;
            return;
        }
    }
    ConnectionOptions openOptions = m_options;
    // createFile is set only for Empty content, where no creator has made the file first.
    openOptions.createFile = content == Content::Empty;
    m_connection = DbConnection::open(openOptions, &m_error);
    // SQLite has the function set on every connection; PostgreSQL keeps it
    // in the database, where an empty one does not have it yet.
    if (m_connection && content == Content::Empty && engine == DbEngine::PostgreSQL
        && !SqlFunctions::installOnPostgres(m_connection->database(), &m_error))
        m_connection.reset();
}

TestDatabase::~TestDatabase()
{
    // The test's own connection is closed first. The drop then goes through a separate admin
    // connection.
    m_connection.reset();
    if (!m_pgDatabase.isEmpty())
        dropPostgresDatabase();
}

QSqlDatabase TestDatabase::db() const
{
    return m_connection ? m_connection->database() : QSqlDatabase();
}

// The admin connection goes to "postgres" on the same server, because the new database does not
// exist yet. On success both m_pgDatabase and m_options.database hold the new name, so later opens
// and the destructor reach it.
bool TestDatabase::createPostgresDatabase(const QString &fromTemplate, QString *error)
{
    ConnectionOptions server = m_options;
    server.database = QStringLiteral("postgres");
    auto admin = DbConnection::open(server, error);
    if (!admin)
        return false;
    const QString name = nextDatabaseName();
    QSqlQuery q(admin->database());
    // The names are made here from digits, letters and '_' only.
    const QString sql = fromTemplate.isEmpty()
        ? QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(name)
        : QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(name, fromTemplate);
    if (!q.exec(sql)) {
        *error = QStringLiteral("CREATE DATABASE feilet: ") + q.lastError().text();
        return false;
    }
    m_pgDatabase = name;
    m_options.database = name;
    return true;
}

// This runs from the destructor, so failures are only reported with qWarning.
void TestDatabase::dropPostgresDatabase()
{
    ConnectionOptions server = m_options;
    server.database = QStringLiteral("postgres");
    QString error;
    auto admin = DbConnection::open(server, &error);
    if (!admin) {
        qWarning("Kan ikke slette testdatabasen %s: %s", qPrintable(m_pgDatabase), qPrintable(error));
        return;
    }
    QSqlQuery q(admin->database());
    if (!q.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_pgDatabase)))
        qWarning("Kan ikke slette testdatabasen %s: %s", qPrintable(m_pgDatabase), qPrintable(q.lastError().text()));
}
