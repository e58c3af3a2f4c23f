// Times opening the participant list on a demo database of 20,000
// participants the way the list does it (the ids the user may see, the
// condition of the shown page, the statement run and every row read into
// the list's model) for: everybody, "vis kun aktive", and the page "Per
// tiltaksordning". The reference in the same run: the same two statements
// (the access list and the list itself, with the same values) through the
// sqlite3 command-line shell, less the shell's own start.
//
//   bench_deltakerliste [N]
#include "benchstotte.h"

#include "participants/deltakerfilter.h"
#include "participants/deltakerliste.h"

#include "foundation/filtertekst.h"
#include "foundation/sqlbetingelse.h"

#include "access/tilgangdeltakere.h"
#include "access/tilgangsregler.h"
#include "database/databasecreator.h"
#include "demo/demodatagenerator.h"
#include "foundation/dbconnection.h"
#include "foundation/passwordhash.h"
#include "foundation/minneoppsett.h"
#include "foundation/sporring.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

namespace {

constexpr int Runder = 7;

struct Tilfelle
{
    QString navn;
    Deltakerutvalg utvalg;
};

// The program's path; the statement and values it ran go to *sql / *verdier.
double programmet(DbConnection &c, const TilgangsRegler &regler, const Deltakerutvalg &u, const QDate &idag, int *rader,
                  QString *sql, QVariantMap *verdier)
{
    QElapsedTimer t;
    t.start();
    const QList<int> synlige = TilgangDeltakere::finn(c.database(), regler).value_or(QList<int> {});
    SqlBetingelse b;
    Deltakerfilter::bygg(b, u, synlige, 0, idag);
    *sql = Filtertekst::ErstattHvor(Deltakerliste::grunnSql(), b.hvor());
    *verdier = b.verdier();
    Sporring s(QStringLiteral("sql"), c.database().connectionName());
    s.settSql(*sql, SqlParametre(b.verdier()));
    if (!s.apne())
        out() << "feil: " << s.feil() << '\n';
    *rader = s.antall();
    // Every row as the grid shows it.
    for (int r = 0; r < s.antall(); ++r)
        s.data(s.index(r, 1));
    return double(t.nsecsElapsed()) / 1e6;
}

}

int main(int argc, char **argv)
{
    // The demo data writes documents, which take fonts: a GUI application
    // on the offscreen platform.
    // Memory set up as the program does at start.
    Minneoppsett::beholdFrigittMinne();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int antall = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20000;
    QTemporaryDir mappe;
    ConnectionOptions mal;
    mal.engine = DbEngine::SQLite;
    mal.sqliteFile = mappe.filePath(QStringLiteral("demo.add"));
    QString feil;
    if (!lagDemodatabase(mal.sqliteFile, antall, QStringLiteral("bench"), &feil)) {
        out() << feil << '\n';
        return 1;
    }
    auto c = DbConnection::open(mal, &feil);
    if (!c) {
        out() << feil << '\n';
        return 1;
    }
    TTilgang alt;
    alt.Modul = QStringLiteral("VDT");
    alt.Vis = true;
    const TilgangsRegler regler({alt}, -1, 0);
    const QDate idag = QDate::currentDate();
    int ordning = 0;
    {
        QSqlQuery q(c->database());
        q.exec(QStringLiteral("SELECT OrdningId FROM d_Avtale WHERE OrdningId > 0 GROUP BY OrdningId ORDER BY COUNT(*) DESC LIMIT 1"));
        if (q.next())
            ordning = q.value(0).toInt();
    }

    QList<Tilfelle> tilfeller;
    Deltakerutvalg alle;
    alle.kunAktive = false;
    tilfeller.append({QStringLiteral("alle"), alle});
    tilfeller.append({QStringLiteral("kun aktive"), Deltakerutvalg {}});
    Deltakerutvalg side;
    side.side = Deltakerutvalg::Ordning;
    side.ordning = ordning;
    tilfeller.append({QStringLiteral("per tiltaksordning"), side});

    const double grunnlinje = skallOppstartMs(mal.sqliteFile, Runder);

    out() << "Deltakerlisten, SQLite, " << antall << " deltakere, median av " << Runder << " runder (ms)\n";
    out() << QStringLiteral("%1 %2 %3 %4 %5\n").arg(QStringLiteral("utvalg"), -20).arg(QStringLiteral("rader"), 6)
                 .arg(QStringLiteral("programmet"), 11).arg(QStringLiteral("sqlite3"), 9).arg(QStringLiteral("forhold"), 8);
    for (const Tilfelle &t : tilfeller) {
        QList<double> tider;
        int rader = 0;
        QString sql;
        QVariantMap verdier;
        for (int i = 0; i < Runder; ++i)
            tider << programmet(*c, regler, t.utvalg, idag, &rader, &sql, &verdier);

        QString skript;
        for (auto it = verdier.cbegin(); it != verdier.cend(); ++it) {
            const QVariant v = it.value();
            // Numbers as numbers, dates (bound as ISO text) as text.
            const bool tall = v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong;
            skript += QStringLiteral(".parameter set %1 %2\n")
                          .arg(it.key(), tall ? v.toString() : QStringLiteral("\"'") + v.toString() + QStringLiteral("'\""));
        }
        skript += TilgangDeltakere::sql(TilgangDeltakere::Utvalg::Alle) + QStringLiteral(";\n") + sql + QStringLiteral(";\n");
        QList<double> referanse;
        for (int i = 0; i < Runder; ++i)
            referanse << skallMs(mal.sqliteFile, skript) - grunnlinje;
        const double p = median(tider);
        const double r = median(referanse);
        out() << QStringLiteral("%1 %2 %3 %4 %5\n").arg(t.navn, -20).arg(rader, 6).arg(p, 11, 'f', 1).arg(r, 9, 'f', 1)
                     .arg(r > 0 ? p / r : 0.0, 8, 'f', 2);
        out().flush();
    }
    out() << "(sqlite3-skallets egen oppstart, " << QString::number(grunnlinje, 'f', 1) << " ms, er trukket fra)\n";
    return 0;
}
