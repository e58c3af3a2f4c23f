/*
 * Helpers the benchmarks share: one stdout stream, the median of timings, a demo SQLite database
 * made by DatabaseCreator with DemoDataGenerator as its fill step, and timing of the sqlite3 shell
 * with the program's extension loaded.
 */
#include "benchstotte.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>

#include "database/databasecreator.h"
#include "demo/demodatagenerator.h"
#include "foundation/connectionoptions.h"
#include "foundation/passwordhash.h"

#include <algorithm>

QTextStream &out()
{
    // A single static stream for every caller, so the output of all benchmarks keeps its order.
    static QTextStream s(stdout);
    return s;
}

double median(QList<double> verdier)
{
    std::sort(verdier.begin(), verdier.end());
    const qsizetype n = verdier.size();
    // The list is sorted as a copy: {3, 1, 2} gives 2, and {4, 1, 3, 2} sorts to 1, 2, 3, 4 and
    // gives (2 + 3) / 2 = 2.5.
    return n == 0 ? 0 : n % 2 ? verdier.at(n / 2) : (verdier.at(n / 2 - 1) + verdier.at(n / 2)) / 2;
}

bool lagDemodatabase(const QString &fil, int deltakere, const QString &passord, QString *feil, qint64 *rader)
{
    ConnectionOptions mal;
    mal.engine = DbEngine::SQLite;
    mal.sqliteFile = fil;
    DatabaseCreator::Options o;
    o.adminPasswordHash = PasswordHash::lag(passord);
    DemoDataGenerator::Options demo;
    demo.deltakere = deltakere;
    demo.passord = passord;
    DemoDataGenerator::Result resultat;
    // The generator runs as the creator's fill step on the new connection; its counts land in
    // resultat by reference and are read once createNew returns.
    o.fill = [&](DbConnection &c, QString *e) { return DemoDataGenerator::generate(c, demo, &resultat, e); };
    const DatabaseCreator::Result laget = DatabaseCreator::createNew(mal, o);
    if (!laget.ok) {
        *feil = laget.error;
        return false;
    }
    if (rader)
        *rader = resultat.raderTotalt();
    return true;
}

QStringList skallMedUtvidelse()
{
    return {QStringLiteral("-cmd"), QStringLiteral(".load ") + QStringLiteral(TILTAK_SQLITE_UTVIDELSE_FIL)};
}

double skallMs(const QString &fil, const QString &skript, int *rader)
{
    QProcess p;
    QElapsedTimer t;
    t.start();
    p.start(QStringLiteral("sqlite3"),
            skallMedUtvidelse() + QStringList {QStringLiteral("-batch"), QStringLiteral("-readonly"), fil});
    p.waitForStarted();
    p.write(skript.toUtf8());
    p.closeWriteChannel();
    // The wait has no timeout, so the time covers start, script and exit.
    p.waitForFinished(-1);
    const double tid = double(t.nsecsElapsed()) / 1e6;
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        out() << "sqlite3 feilet: " << QString::fromLocal8Bit(p.readAllStandardError()).trimmed() << '\n';
        return -1;
    }
    if (rader)
        *rader = int(p.readAllStandardOutput().count('\n'));
    return tid;
}

double skallOppstartMs(const QString &fil, int runder)
{
    QList<double> start;
    for (int i = 0; i < runder; ++i)
        start << skallMs(fil, QStringLiteral("SELECT 1;\n"));
    return median(start);
}

std::unique_ptr<DbConnection> apneDemodatabase(const QString &fil, int deltakere)
{
    QElapsedTimer t;
    t.start();
    QString feil;
    qint64 rader = 0;
    if (!lagDemodatabase(fil, deltakere, QStringLiteral("bench"), &feil, &rader)) {
        out() << feil << '\n';
        return nullptr;
    }
    out() << "Demodatabase med " << deltakere << " deltakere (" << rader << " rader) laget på "
          << QString::number(double(t.elapsed()) / 1000.0, 'f', 1) << " s\n";
    ConnectionOptions mal;
    mal.engine = DbEngine::SQLite;
    mal.sqliteFile = fil;
    auto forbindelse = DbConnection::open(mal, &feil);
    if (!forbindelse)
        out() << feil << '\n';
    return forbindelse;
}
