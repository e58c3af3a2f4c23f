// Times the contact list's name search on a register of 100,000 contacts:
// from a search text to the filled list through the program's own path (the
// list's condition, the saved selection's query, Sporring reading every
// row), against the same statement run by the sqlite3 command-line shell in
// the same run (its process start measured and subtracted). Both sort in
// Norwegian order, the shell with the collation from the program's
// extension; the search there is SQLite's own LIKE, which folds ASCII only:
// the fastest built-in equivalent of vt_inneholder.
//
//   bench_kontaktsok [kontakter] [runder]
#include "benchstotte.h"

#include "contacts/kontaktvelgerfilter.h"

#include "foundation/filtertekst.h"
#include "shell/lagredeutvalg.h"
#include "foundation/sqlbetingelse.h"

#include "access/tilgangsregler.h"
#include "database/bulkinsert.h"
#include "database/databasecreator.h"
#include "demo/demodatagenerator.h"
#include "demo/demonames.h"
#include "foundation/dbconnection.h"
#include "foundation/passwordhash.h"
#include "foundation/minneoppsett.h"
#include "foundation/sporring.h"
#include "foundation/sqlvalue.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

namespace {

double ms(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// Tops the register up to `antall` contacts with realistic names: persons
// (some passive, some without first name) and firms named after people and
// trades.
bool fyllOpp(DbConnection &c, int antall, QString *feil)
{
    QSqlQuery q(c.database());
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM d_Kontakt")) || !q.next()) {
        *feil = q.lastError().text();
        return false;
    }
    const int finnes = q.value(0).toInt();
    QRandomGenerator tilfeldig(4711);
    const auto velg = [&](const QStringList &l) {
        // The front of each list is the most common; lean towards it.
        const double x = tilfeldig.generateDouble();
        return l[qMin(l.size() - 1, int(x * x * l.size()))];
    };
    if (!c.beginWrite(feil))
        return false;
    BulkInsert inn(c.database(), QStringLiteral("d_Kontakt"),
                   {QStringLiteral("Person"), QStringLiteral("Fornavn"), QStringLiteral("Etternavn"),
                    QStringLiteral("Status"), QStringLiteral("EierId"), QStringLiteral("Fodselsdato"),
                    QStringLiteral("Land"), QStringLiteral("Deleted")},
                   200);
    for (int i = finnes; i < antall; ++i) {
        const bool firma = tilfeldig.bounded(10) == 0;
        const QString fornavn = firma ? QString() : velg(tilfeldig.bounded(2) ? DemoNames::kvinner() : DemoNames::menn());
        QString etternavn = velg(DemoNames::etternavn());
        if (firma)
            etternavn += QLatin1Char(' ') + velg(DemoNames::bransjer()) + QStringLiteral(" AS");
        else if (tilfeldig.bounded(8) == 0)
            etternavn = velg(DemoNames::etternavn()) + QLatin1Char('-') + etternavn;
        const QString status = tilfeldig.bounded(12) == 0 ? QStringLiteral("Passiv") : QStringLiteral("Aktiv");
        const QDate fodt = QDate(1940, 1, 1).addDays(tilfeldig.bounded(25000));
        if (!inn.add({SqlValue::logical(!firma), fornavn, etternavn, status, int(tilfeldig.bounded(40)) + 1,
                      SqlValue::date(fodt), 1, SqlValue::logical(tilfeldig.bounded(50) == 0)})) {
            *feil = inn.error();
            return false;
        }
    }
    if (!inn.finish()) {
        *feil = inn.error();
        return false;
    }
    return c.commit(feil) && q.exec(QStringLiteral("ANALYZE"));
}

// The statement as the shell runs it: the bound search as a LIKE literal.
QString somSkallSql(QString sql, const SqlBetingelse &b)
{
    for (auto it = b.verdier().cbegin(); it != b.verdier().cend(); ++it) {
        QString tekst = it.value().toString();
        tekst.replace(QLatin1Char('\''), QStringLiteral("''"));
        const QString kall = QStringLiteral("vt_inneholder(COALESCE(Etternavn, '') || ', ' || COALESCE(Fornavn, ''), ")
                             + it.key() + QLatin1Char(')');
        sql.replace(kall, QStringLiteral("(COALESCE(Etternavn, '') || ', ' || COALESCE(Fornavn, '')) LIKE '%")
                              + tekst + QStringLiteral("%'"));
    }
    return sql;
}

}

int main(int argc, char *argv[])
{
    // The demo data writes documents, which take fonts: a GUI application
    // on the offscreen platform.
    // Memory set up as the program does at start.
    Minneoppsett::beholdFrigittMinne();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int kontakter = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    const int runder = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 9;

    QTemporaryDir mappe;
    ConnectionOptions mal;
    mal.engine = DbEngine::SQLite;
    mal.sqliteFile = mappe.filePath(QStringLiteral("kontakter.add"));
    QString feil;
    if (!lagDemodatabase(mal.sqliteFile, 2000, QStringLiteral("bench"), &feil)) {
        out() << feil << '\n';
        return 1;
    }
    auto c = DbConnection::open(mal, &feil);
    if (!c || !fyllOpp(*c, kontakter, &feil)) {
        out() << "Kunne ikke lage databasen: " << feil << '\n';
        return 1;
    }
    const auto utvalg = LagredeUtvalg::les(c->database(), 1, QStringLiteral("KontaktVelger"));
    if (!utvalg || utvalg->isEmpty()) {
        out() << "Fant ikke kontaktlistens lagrede utvalg.\n";
        return 1;
    }
    const QString grunnSql = utvalg->first().SQL;
    TTilgang alt;
    alt.Modul = QStringLiteral("-1");
    alt.Vis = true;
    const TilgangsRegler regler({alt}, -1, 1);

    const double oppstart = skallOppstartMs(mal.sqliteFile, runder);

    out() << "Kontaktsøk, " << kontakter << " kontakter på SQLite, median av " << runder << " runder (ms)\n";
    out() << QStringLiteral("%1 %2 %3 %4 %5\n")
                 .arg(QStringLiteral("søk"), -12).arg(QStringLiteral("rader"), 7).arg(QStringLiteral("program"), 9)
                 .arg(QStringLiteral("sqlite3"), 9).arg(QStringLiteral("forhold"), 8);
    for (const QString &sok : {QStringLiteral("hansen"), QStringLiteral("sen, k"), QStringLiteral("berg"),
                               QStringLiteral("olsen-"), QStringLiteral("as"), QString()}) {
        QList<double> program;
        int rader = 0;
        QString sql;
        SqlBetingelse brukt;
        for (int i = 0; i < runder; ++i) {
            QElapsedTimer t;
            t.start();
            KontaktvelgerFilter f;
            f.sokeTekst = sok;
            SqlBetingelse b;
            f.leggTil(b, regler);
            sql = Filtertekst::ErstattHvor(grunnSql, b.hvor());
            Sporring s(QStringLiteral("sql"), c->connectionName());
            s.settSql(sql, SqlParametre(b.verdier()));
            if (!s.apne()) {
                out() << "Feil: " << s.feil() << '\n';
                return 1;
            }
            rader = s.antall();
            program << ms(t);
            brukt = b;
        }
        const QString skallSql = somSkallSql(sql, brukt);
        QList<double> skall;
        int skallRader = 0;
        for (int i = 0; i < runder; ++i)
            skall << qMax(0.01, skallMs(mal.sqliteFile, skallSql + QStringLiteral(";\n"), &skallRader) - oppstart);
        const double p = median(program);
        const double s = median(skall);
        out() << QStringLiteral("%1 %2 %3 %4 %5%6\n")
                     .arg(sok.isEmpty() ? QStringLiteral("(tomt)") : QLatin1Char('"') + sok + QLatin1Char('"'), -12)
                     .arg(rader, 7).arg(p, 9, 'f', 1).arg(s, 9, 'f', 1).arg(p / s, 8, 'f', 2)
                     .arg(skallRader == rader ? QString() : QStringLiteral("  (sqlite3: %1 rader)").arg(skallRader));
        out().flush();
    }
    out() << "sqlite3: skallets tid minus oppstarten (" << QString::number(oppstart, 'f', 1)
          << " ms for SELECT 1); søket der som LIKE, program med vt_inneholder.\n";
    return 0;
}
