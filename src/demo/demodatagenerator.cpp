#include "demodatagenerator.h"

#include "database/ddlgenerator.h"
#include "democontacts.h"
#include "democontext.h"
#include "demoparticipants.h"
#include "demoregisters.h"
#include "demostaff.h"
#include "demooppgaver.h"
#include "demoordningssatser.h"
#include "demotimer.h"

#include "foundation/dbconnection.h"
#include "foundation/passwordhash.h"

#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>

#include <optional>

namespace {

constexpr int SqliteCacheKiB = 512 * 1024;

// Rows per statement, as measured with bench_demo: PostgreSQL saves a round
// trip per statement and runs two to three times faster with multi-row
// statements; SQLite has no round trip, and Qt's binding of many values to
// one statement costs more than it saves (one row is the fastest).
int rowsPerStatement(DbEngine engine)
{
    return engine == DbEngine::PostgreSQL ? 200 : 1;
}

bool lesPoststeder(const QSqlDatabase &db, QList<DemoPoststed> *out, QString *error)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT PostNr, Poststed FROM s_Poststed ORDER BY PostNr"))) {
        *error = QStringLiteral("Kan ikke lese postregisteret: %1").arg(q.lastError().text());
        return false;
    }
    while (q.next())
        out->append({q.value(0).toString().trimmed(), q.value(1).toString().trimmed()});
    if (out->isEmpty()) {
        *error = QStringLiteral("Postregisteret er tomt; demodata trenger ekte postnumre.");
        return false;
    }
    return true;
}

} // namespace

qint64 DemoDataGenerator::Result::raderTotalt() const
{
    qint64 sum = 0;
    for (qint64 n : rader)
        sum += n;
    return sum;
}

int DemoDataGenerator::avdelinger(int deltakere)
{
    return qBound(3, deltakere / 250, 12);
}

int DemoDataGenerator::ansatte(int deltakere)
{
    return qBound(3 * avdelinger(deltakere), deltakere / 25, 2000);
}

bool DemoDataGenerator::generate(DbConnection &connection, const Options &options, Result *result, QString *error)
{
    if (options.deltakere < 1) {
        *error = QStringLiteral("Antall deltakere må være minst 1.");
        return false;
    }
    if (options.passord.isEmpty()) {
        *error = QStringLiteral("Demobrukerne mangler passord.");
        return false;
    }
    const QString hash = PasswordHash::lag(options.passord);
    if (hash.isEmpty()) {
        *error = QStringLiteral("Kunne ikke lage passord for demobrukerne.");
        return false;
    }
    const QSqlDatabase db = connection.database();
    QList<DemoPoststed> poststeder;
    if (!lesPoststeder(db, &poststeder, error))
        return false;
    // The provider's home, drawn with a generator of its own so that the
    // rest of the sequence does not depend on the register's size.
    DemoRandom hjemTrekk(options.seed ^ 0x5eedULL);
    const DemoPoststed hjem = hjemTrekk.pick(poststeder);

    // SQLite's small default page cache spills index pages to the file
    // again and again once the tables outgrow it; a large one for this
    // connection keeps the work in memory until the commit.
    std::optional<QVariant> sqliteCache;
    if (connection.engine() == DbEngine::SQLite) {
        QSqlQuery pragma(db);
        if (pragma.exec(QStringLiteral("PRAGMA cache_size")) && pragma.next())
            sqliteCache = pragma.value(0);
        pragma.exec(QStringLiteral("PRAGMA cache_size = -%1").arg(SqliteCacheKiB));
    }
    const auto restoreCache = qScopeGuard([&] {
        if (sqliteCache) {
            QSqlQuery pragma(db);
            pragma.exec(QStringLiteral("PRAGMA cache_size = %1").arg(sqliteCache->toLongLong()));
        }
    });

    DemoContext c(db, rowsPerStatement(connection.engine()), options.seed, options.idag, poststeder, hjem);
    c.fremdrift = options.fremdrift;
    c.datamappe = options.datamappe;
    const int deltakere = options.deltakere;
    auto idFeil = [&] {
        if (c.ids.error().isEmpty())
            return false;
        *error = c.ids.error();
        return true;
    };
    if (!DemoRegisters::write(c, avdelinger(deltakere), error) || idFeil())
        return false;
    if (!DemoStaff::write(c, ansatte(deltakere), hash, error) || !DemoRegisters::setLedere(c, error) || idFeil())
        return false;
    if (!DemoContacts::write(c, qBound(2, deltakere / 400, 40), qBound(2, deltakere / 500, 40),
                             qBound(5, deltakere / 40, 1500), error)
        || idFeil())
        return false;
    DemoParticipants participants(c);
    if (!participants.write(deltakere, error) || idFeil())
        return false;
    DemoTimer timer(c, options.seed);
    if (!timer.write(error) || idFeil())
        return false;
    DemoOppgaver oppgaver(c, options.seed);
    if (!oppgaver.write(error) || idFeil())
        return false;
    DemoOrdningssatser satser(c, options.seed);
    if (!satser.write(error) || idFeil())
        return false;

    // PostgreSQL's key counters do not follow keys written explicitly.
    const DdlGenerator ddl(connection.engine());
    QSqlQuery q(db);
    for (auto it = c.rader.cbegin(); it != c.rader.cend(); ++it) {
        for (const QString &sql : ddl.resetKeyCounter(*SchemaDescription::current().table(it.key()))) {
            if (!q.exec(sql)) {
                *error = QStringLiteral("Kan ikke sette nøkkeltelleren for %1: %2").arg(it.key(), q.lastError().text());
                return false;
            }
        }
    }

    result->bedrift = c.bedriftNavn;
    result->brukere.clear();
    for (const QString &navn : {DemoStaff::Leder, DemoStaff::Veileder, DemoStaff::Leser}) {
        for (const DemoAnsatt &a : c.ansatte) {
            if (a.brukernavn != navn)
                continue;
            const QString gruppe = a.gruppe == c.gruppeLeder ? QStringLiteral("Avdelingsleder")
                : a.gruppe == c.gruppeLeser                   ? QStringLiteral("Leser")
                                                              : QStringLiteral("Veileder");
            result->brukere << Bruker {a.brukernavn, a.navn, gruppe, c.avdelinger.at(a.avdeling).navn};
        }
    }
    int aktive = 0;
    for (const DemoAnsatt &a : c.ansatte)
        aktive += a.tidligere ? 0 : 1;
    result->andreBrukere = aktive - int(result->brukere.size());
    result->rader = c.rader;
    return true;
}
