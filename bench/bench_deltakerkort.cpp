// Times opening one participant record (the participant screen created
// offscreen, filtered to the participant and refreshed, as the form registry
// does it) on a demo database of 20,000 participants, against the same
// statements run by the sqlite3 command-line shell in the same run, with the
// shell's own start-up subtracted. Medians over several participants.
//
//   bench_deltakerkort [deltakere] [antall kjøringer]
#include "benchskall.h"
#include "benchstotte.h"

#include "participants/deltakeransvarlige.h"
#include "participants/personaloversikt.h"
#include "participants/ui/tskjdeltaker.h"


#include "database/databasecreator.h"
#include "demo/demodatagenerator.h"
#include "foundation/dbconnection.h"
#include "foundation/passwordhash.h"
#include "foundation/sqlvalue.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

namespace {

// What the refresh of the "Informasjon" page runs, with the values as the
// shell's parameters (.parameter set), so the shell plans the same statements.
QString skript(int deltakerId, const QDate &idag)
{
    // Builds the script as text the sqlite3 shell reads from standard input: the parameter lines
    // first, then one statement per line, each ending in a semicolon so the shell runs them one
    // after another.
    QString s;
    s += QStringLiteral(".parameter set :deltaker %1\n").arg(deltakerId);
    // The date goes in as "'…'", so the shell receives a quoted ISO text literal rather than an
    // expression, which is how a date is compared as text.
    s += QStringLiteral(".parameter set :idag \"'%1'\"\n").arg(idag.toString(Qt::ISODate));
    // A fixed 365 days back, not a calendar year; the value is there for any of the statements
    // below that name :arsiden.
    s += QStringLiteral(".parameter set :arsiden \"'%1'\"\n").arg(idag.addDays(-365).toString(Qt::ISODate));
    s += QStringLiteral("SELECT Id, KontaktId, Aktiv, EierId, Dato, AnsattNr, Deleted, DeletedBy, DeletedDate, "
                        "DeletedName, DeletedFrom FROM d_Deltaker WHERE Id = :deltaker;\n");
    s += QStringLiteral("SELECT Etternavn, Fornavn, Fodselsdato, PersonNr, Tlfpriv, Tlfarb, Mobil, Epost, Adresse, PostNr "
                        "FROM d_Kontakt WHERE Id = (SELECT KontaktId FROM d_Deltaker WHERE Id = :deltaker);\n");
    // The list and overview statements are taken from the program's own SQL text, so the shell
    // plans exactly what the screen runs.
    s += DeltakerAnsvarlige::listeSql() + QStringLiteral(";\n");
    s += Personaloversikt::sql() + QStringLiteral(";\n");
    return s;
}

}

int main(int argc, char *argv[])
{
    // Set without checking the environment, so any platform chosen outside is overridden.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    // Arguments that are not numbers give 0 through toInt; with zero runs no participants are
    // picked.
    const int antallDeltakere = args.value(0, QStringLiteral("20000")).toInt();
    const int kjoringer = args.value(1, QStringLiteral("9")).toInt();

    QTemporaryDir dir;
    const QString fil = dir.filePath(QStringLiteral("demo.add"));
    const auto forbindelse = apneDemodatabase(fil, antallDeltakere);
    if (!forbindelse)
        return 1;
    QElapsedTimer t;
    const QSqlDatabase db = forbindelse->database();
    // Participants spread over the register, staff left out.
    QList<int> ider;
    {
        QSqlQuery q(db);
        // Sorted by Id so that the positions picked below are spread evenly over the register.
        q.exec(QStringLiteral("SELECT d.Id FROM d_Deltaker d WHERE NOT EXISTS (SELECT 1 FROM d_Avtale a "
                              "WHERE a.DeltakerId = d.Id AND a.OrdningId = 10) ORDER BY d.Id"));
        QList<int> alle;
        while (q.next())
            alle << q.value(0).toInt();
        for (int i = 0; i < kjoringer && !alle.isEmpty(); ++i)
            ider << alle[(qsizetype(i) * alle.size()) / kjoringer + alle.size() / (2 * kjoringer)];
    }

    Benchskall skall(db);
    if (!skall.gyldig()) {
        out() << "Skjemaregisteret kan ikke leses\n";
        return 1;
    }
    SkjermKontekst &kontekst = skall.kontekst();
    AktivTilgang tilgang;
    tilgang.Vis = tilgang.Ny = tilgang.Slett = tilgang.Rediger = true;
    tilgang.Logg = tilgang.Tiltak = tilgang.Bakgrunn = tilgang.Diagnose = tilgang.Fraver = true;

    const QDate idag = QDate::currentDate();
    // One full pass over the chosen participants. It returns 1 when a screen shows the wrong
    // participant and 0 otherwise.
    const auto maal = [&](const QString &tittel) {
        QList<double> nySkjerm;
        QList<double> sammeSkjerm;
        QList<double> referanse;
        QList<double> oppstart;
        // Created and loaded once before the loop, so the reused-screen times below hold only a
        // change of filter and a refresh.
        TskjDeltaker gjenbrukt(kontekst);
        gjenbrukt.settTilgang(tilgang);
        gjenbrukt.Oppdater(Oppdatering::LastPaNytt);
        for (int id : std::as_const(ider)) {
            t.restart();
            {
                TskjDeltaker skjerm(kontekst);
                skjerm.settTilgang(tilgang);
                skjerm.settPostFilter(Postfilter(QStringLiteral("Id"), id));
                skjerm.Oppdater(Oppdatering::LastPaNytt);
                // Read inside the block, so the time covers creating, filtering and refreshing,
                // but not destroying the screen.
                nySkjerm << double(t.nsecsElapsed()) / 1e6;
                // Guards against timing a screen that came up empty or on another record.
                if (skjerm.deltakerId() != id) {
                    out() << "Deltaker " << id << " ble ikke vist\n";
                    return 1;
                }
            }
            t.restart();
            gjenbrukt.settPostFilter(Postfilter(QStringLiteral("Id"), id));
            gjenbrukt.Oppdater(Oppdatering::LastPaNytt);
            sammeSkjerm << double(t.nsecsElapsed()) / 1e6;

            // The shell's start-up is measured beside each reference run, so drift in process
            // start is taken into account.
            oppstart << skallMs(fil, QStringLiteral("SELECT 1;\n"));
            referanse << skallMs(fil, skript(id, idag));
        }
        const double start = median(oppstart);
        // The floor of 0.01 ms keeps the reference positive, so the ratios below never divide by
        // zero or turn negative.
        const double ref = qMax(0.01, median(referanse) - start);
        out() << "Åpne ett deltakerkort, " << tittel << " (median av " << ider.size() << " deltakere, millisekunder)\n";
        out() << QStringLiteral("  ny skjerm (laget, filtrert, oppdatert): %1 ms\n").arg(median(nySkjerm), 0, 'f', 1);
        out() << QStringLiteral("  samme skjerm, annen deltaker:           %1 ms\n").arg(median(sammeSkjerm), 0, 'f', 1);
        out() << QStringLiteral("  sqlite3-skallet, de samme setningene:   %1 ms (%2 ms med oppstart %3 ms trukket fra)\n")
                     .arg(ref, 0, 'f', 1).arg(median(referanse), 0, 'f', 1).arg(start, 0, 'f', 1);
        out() << QStringLiteral("  forhold ny skjerm / sqlite3:            %1\n").arg(median(nySkjerm) / ref, 0, 'f', 1);
        out() << QStringLiteral("  forhold samme skjerm / sqlite3:         %1\n").arg(median(sammeSkjerm) / ref, 0, 'f', 1);
        // Where the engine scans a whole table instead of using an index.
        if (qEnvironmentVariableIsSet("BENCH_PLAN") && !ider.isEmpty()) {
            QProcess p;
            p.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), fil});
            p.waitForStarted();
            // With .timer on the shell prints one "Run Time" line per statement, and only those
            // lines are echoed.
            p.write((QStringLiteral(".timer on\n") + skript(ider.first(), idag)).toUtf8());
            p.closeWriteChannel();
            p.waitForFinished(-1);
            for (const QString &linje : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
                if (linje.startsWith(QLatin1String("Run Time")))
                    out() << "  " << linje << '\n';
            }
        }
        if (!ider.isEmpty()) {
            QProcess p;
            p.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), fil});
            p.waitForStarted();
            QString plan = skript(ider.first(), idag);
            // Every statement that starts on a new line is prefixed. The parameter lines stay, so
            // the plans use the same bound values.
            plan.replace(QStringLiteral("\nSELECT"), QStringLiteral("\nEXPLAIN QUERY PLAN SELECT"));
            p.write(plan.toUtf8());
            p.closeWriteChannel();
            p.waitForFinished(-1);
            for (const QString &linje : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
                // Only plan lines showing a full table scan are printed, unless BENCH_PLAN asks
                // for the whole plan.
                if (linje.contains(QLatin1String("SCAN")) || qEnvironmentVariableIsSet("BENCH_PLAN"))
                    out() << "  plan: " << linje.trimmed() << '\n';
            }
        }
        // The target is checked against the median for a new screen, since that is the cost of
        // opening a record.
        out() << QStringLiteral("  mål: under 150 ms: %1\n").arg(median(nySkjerm) < 150 ? QStringLiteral("ja") : QStringLiteral("nei"));
    return 0;
    };
    // The first pass meets cold caches (file pages, prepared statements);
    // the second is what a user who has worked a while sees.
    maal(QStringLiteral("første runde"));
    maal(QStringLiteral("andre runde"));
    return 0;
}
