// Times a user's login on a demo database of 20,000 participants, the way
// the program walks it, without its windows: the start-up checks (settings
// file, data folder, connection, stored version), the user name and password
// (Argon2id costs on purpose, so it is shown apart), the start of the session
// (new connection, InitSQL, access rules, login record) and the session
// objects the main window builds before it shows (form registry, module
// menu, the logged-in mark, bookmarks). Every phase runs several times; the
// median is printed. A first round, not counted, records the SQL and loads
// the database driver.
//
// As a reference, in the same run: the SQL statements the checks and InitSQL
// executed, recorded with their bound values as SQLite ran them, through the
// sqlite3 command-line shell on the same file, with the program's SQL
// functions and collation loaded from its extension, less the start of an
// empty shell process that loads the same.
//
//   bench_login [deltakere] [--ganger N] [--skript FIL]
//
// --skript keeps a copy of the recorded statements, to look at them one by
// one (sqlite3 with ".timer on").
#include "benchstotte.h"

#include "access/innloggetokt.h"
#include "access/innloggingsforlop.h"
#include "database/databasecreator.h"
#include "demo/demodatagenerator.h"
#include "demo/demostaff.h"
#include "foundation/dbconnection.h"
#include "foundation/passwordhash.h"
#include "foundation/tprog.h"
#include "shell/bokmerker.h"
#include "shell/innloggetstatus.h"
#include "shell/modulmeny.h"
#include "shell/skjemaregister.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <sqlite3.h>
#include <sys/resource.h>

#include <algorithm>
#include <ctime>

namespace {

constexpr auto Passord = "bench-login";

// Wall clock and this process's processor time, in milliseconds.
struct Tidspunkt
{
    double vegg = 0;
    double cpu = 0;
};

class Klokke
{
public:
    Klokke() { m_vegg.start(); }
    Tidspunkt na() const
    {
        timespec ts {};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
        return {double(m_vegg.nsecsElapsed()) / 1e6, double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6};
    }

private:
    QElapsedTimer m_vegg;
};

Tidspunkt mellom(const Tidspunkt &fra, const Tidspunkt &til)
{
    return {til.vegg - fra.vegg, til.cpu - fra.cpu};
}

Tidspunkt operator+(const Tidspunkt &a, const Tidspunkt &b)
{
    return {a.vegg + b.vegg, a.cpu + b.cpu};
}

// The SQL statements SQLite runs in this process, with their bound values
// written in, while recording is on. SQLite's trace callback has no room for
// an owner on connections the Qt driver opens, so the recorder is one
// object of this file that every new connection reports to.
struct SqlOpptak
{
    bool pa = false;
    QStringList setninger;
};

SqlOpptak &opptak()
{
    static SqlOpptak o;
    return o;
}

int sporSetning(unsigned type, void *, void *setning, void *tekst)
{
    if (type != SQLITE_TRACE_STMT || !opptak().pa)
        return 0;
    // Statements run by triggers come as "-- ..." comments; their outer
    // statement is recorded already.
    if (QByteArray(static_cast<const char *>(tekst)).startsWith("--"))
        return 0;
    auto *stmt = static_cast<sqlite3_stmt *>(setning);
    char *utvidet = sqlite3_expanded_sql(stmt);
    opptak().setninger << QString::fromUtf8(utvidet ? utvidet : sqlite3_sql(stmt));
    sqlite3_free(utvidet);
    return 0;
}

int sporNyForbindelse(sqlite3 *db, const char **, const sqlite3_api_routines *)
{
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, sporSetning, nullptr);
    return SQLITE_OK;
}

// One login from settings file to the main window's session objects.
struct Innloggingstider
{
    Tidspunkt sjekker;      // start-up checks
    Tidspunkt passord;      // user name and password
    Tidspunkt initSql;      // new connection and InitSQL
    Tidspunkt tilgang;      // access rules and login record
    Tidspunkt hovedvindu;   // the main window's session objects
    Tidspunkt totalt;
    QStringList sammenlignetSql; // statements of the checks and of InitSQL
    QString feil;
};

Innloggingstider loggInn(const QString &programFil, const QString &brukernavn, bool taOpp)
{
    Innloggingstider r;
    TProg &p = prog();
    p = TProg::medFasteVerdier();
    TBrukerInfo bruker;
    Innloggingsforlop::Oppsett oppsett;
    oppsett.programFil = programFil;
    Klokke klokke;
    Innloggingsforlop forlop(p, bruker, oppsett);
    Tidspunkt startOpp, lasterInn;
    QStringList sjekkSql;
    forlop.settStegMelder([&](OppstartsSteg steg) {
        if (steg == OppstartsSteg::KontrollererDatabase) {
            startOpp = klokke.na();
            opptak().setninger.clear();
            opptak().pa = taOpp;
        } else if (steg == OppstartsSteg::LasterInn) {
            lasterInn = klokke.na();
            opptak().pa = false;
        }
    });

    opptak().setninger.clear();
    opptak().pa = taOpp;
    const Tidspunkt t0 = klokke.na();
    const bool startet = forlop.start();
    const Tidspunkt t1 = klokke.na();
    opptak().pa = false;
    sjekkSql = opptak().setninger;
    if (!startet) {
        r.feil = QStringLiteral("oppstartskontrollene stoppet: ") + forlop.problemer().value(0).tekst;
        return r;
    }
    const Innlogging::Svar svar = forlop.loggInn(brukernavn, QString::fromLatin1(Passord));
    const Tidspunkt t4 = klokke.na();
    opptak().pa = false;
    if (svar.utfall != Innlogging::Utfall::Godkjent || !forlop.harOkt()) {
        r.feil = QStringLiteral("innloggingen feilet: ") + forlop.problemer().value(0).tekst;
        return r;
    }
    const std::unique_ptr<InnloggetOkt> okt = forlop.taOkt();

    const std::optional<SkjemaRegister> skjemaer = SkjemaRegister::RegistrerSkjema(okt->data().db());
    const Modulmeny meny = Modulmeny::beregn(okt->tilgang());
    InnloggetStatus::markerInnlogget(okt->data().db(), bruker.Id, QDateTime::currentDateTime());
    const auto bokmerker = Bokmerker::les(okt->data().db(), bruker.Id);
    const Tidspunkt t5 = klokke.na();
    if (!skjemaer || skjemaer->antall() == 0 || meny.knapper().isEmpty() || !bokmerker) {
        r.feil = QStringLiteral("hovedvinduets objekter kunne ikke lages");
        return r;
    }
    // As at close, so the next round logs in the same way.
    InnloggetStatus::markerUtlogget(okt->data().db(), bruker.Id);

    r.sjekker = mellom(t0, t1);
    r.passord = mellom(t1, startOpp);
    r.initSql = mellom(startOpp, lasterInn);
    r.tilgang = mellom(lasterInn, t4);
    r.hovedvindu = mellom(t4, t5);
    r.totalt = mellom(t0, t5);
    r.sammenlignetSql = sjekkSql + opptak().setninger;
    opptak().setninger.clear();
    return r;
}

// Processor time of the finished child processes so far, in milliseconds.
double barnCpu()
{
    rusage ru {};
    getrusage(RUSAGE_CHILDREN, &ru);
    auto ms = [](const timeval &t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return ms(ru.ru_utime) + ms(ru.ru_stime);
}

// One run of the sqlite3 shell; stdout is thrown away, stderr kept.
Tidspunkt kjorSkall(const QString &skall, const QStringList &argumenter, const QString &inndata, QString *feil)
{
    QProcess prosess;
    if (!inndata.isEmpty())
        prosess.setStandardInputFile(inndata);
    prosess.setStandardOutputFile(QProcess::nullDevice());
    const double cpu = barnCpu();
    QElapsedTimer t;
    t.start();
    prosess.start(skall, argumenter);
    prosess.waitForFinished(-1);
    const double vegg = double(t.nsecsElapsed()) / 1e6;
    const QString stderrTekst = QString::fromUtf8(prosess.readAllStandardError()).trimmed();
    if (feil && (prosess.exitStatus() != QProcess::NormalExit || !stderrTekst.isEmpty()))
        *feil = stderrTekst.isEmpty() ? QStringLiteral("sqlite3 avsluttet med kode %1").arg(prosess.exitCode())
                                      : stderrTekst;
    return {vegg, barnCpu() - cpu};
}

// The program's settings file, pointing at the demo database in `mappe`.
bool skrivInnstillinger(const QString &mappe, const QString &ordbok, QString *feil)
{
    QFile ini(mappe + QStringLiteral("/Tiltak.ini"));
    if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        *feil = ini.errorString();
        return false;
    }
    ini.write(QStringLiteral("[Data]\nMappe=%1\n[DataDictionary]\nFil=%2\n").arg(mappe, ordbok).toUtf8());
    return true;
}

void linje(const QString &navn, const QList<double> &vegg, const QList<double> &cpu)
{
    out() << QStringLiteral("  %1 %2 %3 %4\n")
                 .arg(navn, -44)
                 .arg(median(vegg), 9, 'f', 1)
                 .arg(median(cpu), 9, 'f', 1)
                 .arg(QStringLiteral("%1–%2").arg(*std::min_element(vegg.begin(), vegg.end()), 0, 'f', 1)
                          .arg(*std::max_element(vegg.begin(), vegg.end()), 0, 'f', 1), 16);
}

} // namespace

int main(int argc, char *argv[])
{
    // The demo data writes documents, which take fonts: a GUI application
    // on the offscreen platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int ganger = 5;
    const qsizetype gangerPos = args.indexOf(QStringLiteral("--ganger"));
    if (gangerPos >= 0 && gangerPos + 1 < args.size()) {
        ganger = qMax(1, args.at(gangerPos + 1).toInt());
        args.remove(gangerPos, 2);
    }
    QString skriptKopi;
    const qsizetype skriptPos = args.indexOf(QStringLiteral("--skript"));
    if (skriptPos >= 0 && skriptPos + 1 < args.size()) {
        skriptKopi = args.at(skriptPos + 1);
        args.remove(skriptPos, 2);
    }
    const int deltakere = args.isEmpty() ? 20000 : args.first().toInt();
    const QString skall = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (skall.isEmpty()) {
        out() << "Fant ikke sqlite3 (kommandolinjeskallet); se scripts/setup-debian.sh.\n";
        return 1;
    }

    // Every connection the Qt driver opens from now on records its statements.
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(&sporNyForbindelse));

    QTemporaryDir mappe;
    const QString ordbok = QStringLiteral("vtdemo");
    const QString dbFil = mappe.filePath(ordbok + QStringLiteral(".add"));
    QString feil;
    out() << "Lager demodatabase med " << deltakere << " deltakere ...\n";
    out().flush();
    QElapsedTimer lagTid;
    lagTid.start();
    if (!lagDemodatabase(dbFil, deltakere, QString::fromLatin1(Passord), &feil) || !skrivInnstillinger(mappe.path(), ordbok, &feil)) {
        out() << feil << '\n';
        return 1;
    }
    out() << QStringLiteral("  laget på %1 s (%2 MB)\n")
                 .arg(double(lagTid.elapsed()) / 1000, 0, 'f', 1)
                 .arg(double(QFileInfo(dbFil).size()) / 1e6, 0, 'f', 1);

    const QString programFil = mappe.filePath(QStringLiteral("tiltak"));
    const QString brukernavn = DemoStaff::Veileder;
    QList<Innloggingstider> runder;
    QStringList sammenlignet;
    // Round 0 records the statements and loads the driver; it is not counted.
    for (int i = 0; i <= ganger; ++i) {
        Innloggingstider r = loggInn(programFil, brukernavn, i == 0);
        if (!r.feil.isEmpty()) {
            out() << "Runde " << i << ": " << r.feil << '\n';
            return 1;
        }
        if (i == 0)
            sammenlignet = r.sammenlignetSql;
        else
            runder << r;
    }

    // The Argon2id check alone, with the stored hash's cost.
    const QString hash = PasswordHash::lag(QString::fromLatin1(Passord));
    QList<double> argonVegg, argonCpu;
    for (int i = 0; i < ganger; ++i) {
        Klokke k;
        const Tidspunkt a = k.na();
        if (!PasswordHash::stemmer(QString::fromLatin1(Passord), hash))
            return 1;
        const Tidspunkt b = mellom(a, k.na());
        argonVegg << b.vegg;
        argonCpu << b.cpu;
    }

    // The shell: the same statements, and an empty shell for its start.
    const QString skript = mappe.filePath(QStringLiteral("sjekker-og-initsql.sql"));
    {
        QFile f(skript);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            out() << f.errorString() << '\n';
            return 1;
        }
        QByteArray tekst;
        for (const QString &s : std::as_const(sammenlignet))
            tekst += s.toUtf8() + ";\n";
        f.write(tekst);
    }
    if (!skriptKopi.isEmpty()) {
        QFile::remove(skriptKopi);
        QFile::copy(skript, skriptKopi);
    }
    QList<double> skallVegg, skallCpu, tomVegg, tomCpu;
    QString skallFeil;
    for (int i = 0; i < ganger; ++i) {
        const Tidspunkt tom = kjorSkall(skall, skallMedUtvidelse() + QStringList{QStringLiteral(":memory:"), QStringLiteral("select 1")},
                                        {}, nullptr);
        const Tidspunkt full = kjorSkall(skall, skallMedUtvidelse() + QStringList{QStringLiteral("-batch"), dbFil}, skript,
                                         &skallFeil);
        tomVegg << tom.vegg;
        tomCpu << tom.cpu;
        skallVegg << full.vegg;
        skallCpu << full.cpu;
    }

    auto felt = [&](Tidspunkt Innloggingstider::*f, bool cpu) {
        QList<double> v;
        for (const Innloggingstider &r : std::as_const(runder))
            v << (cpu ? (r.*f).cpu : (r.*f).vegg);
        return v;
    };
    QList<double> delVegg, delCpu;
    for (const Innloggingstider &r : std::as_const(runder)) {
        const Tidspunkt del = r.sjekker + r.initSql;
        delVegg << del.vegg;
        delCpu << del.cpu;
    }

    out() << QStringLiteral("\nInnlogging som \"%1\" på SQLite, %2 deltakere, median av %3 runder (ms)\n")
                 .arg(brukernavn)
                 .arg(deltakere)
                 .arg(ganger);
    out() << QStringLiteral("  %1 %2 %3 %4\n")
                 .arg(QString(), -44)
                 .arg(QStringLiteral("vegg"), 9)
                 .arg(QStringLiteral("cpu"), 9)
                 .arg(QStringLiteral("vegg min–maks"), 16);
    linje(QStringLiteral("1 oppstartskontroller"), felt(&Innloggingstider::sjekker, false),
          felt(&Innloggingstider::sjekker, true));
    linje(QStringLiteral("2 brukernavn og passord"), felt(&Innloggingstider::passord, false),
          felt(&Innloggingstider::passord, true));
    linje(QStringLiteral("    herav Argon2id-sjekken alene"), argonVegg, argonCpu);
    linje(QStringLiteral("3 ny forbindelse + InitSQL"), felt(&Innloggingstider::initSql, false),
          felt(&Innloggingstider::initSql, true));
    linje(QStringLiteral("  tilgangsregler + innloggingslogg"), felt(&Innloggingstider::tilgang, false),
          felt(&Innloggingstider::tilgang, true));
    linje(QStringLiteral("  hovedvinduets objekter"), felt(&Innloggingstider::hovedvindu, false),
          felt(&Innloggingstider::hovedvindu, true));
    linje(QStringLiteral("4 totalt"), felt(&Innloggingstider::totalt, false), felt(&Innloggingstider::totalt, true));
    linje(QStringLiteral("  kontroller + InitSQL (1 + 3)"), delVegg, delCpu);

    out() << QStringLiteral("\nsqlite3-skallet, de samme %1 SQL-setningene (kontroller + InitSQL), median (ms)\n")
                 .arg(sammenlignet.size());
    linje(QStringLiteral("  skallet med setningene"), skallVegg, skallCpu);
    linje(QStringLiteral("  tomt skall (sqlite3 :memory: \"select 1\")"), tomVegg, tomCpu);
    const double nettoVegg = median(skallVegg) - median(tomVegg);
    const double nettoCpu = median(skallCpu) - median(tomCpu);
    out() << QStringLiteral("  %1 %2 %3\n").arg(QStringLiteral("skallet uten oppstart"), -44).arg(nettoVegg, 9, 'f', 1).arg(nettoCpu, 9, 'f', 1);
    out() << QStringLiteral("  %1 %2 %3\n")
                 .arg(QStringLiteral("forhold program/skall (kontroller + InitSQL)"), -44)
                 .arg(median(delVegg) / nettoVegg, 9, 'f', 1)
                 .arg(median(delCpu) / nettoCpu, 9, 'f', 1);
    if (!skallFeil.isEmpty())
        out() << "  ADVARSEL: skallet meldte feil: " << skallFeil.left(400) << '\n';
    out() << "vegg = klokketid; cpu = prosessortid (programmet: denne prosessen; skallet: barneprosessen).\n"
             "Skallet tar med å åpne databasen; programmet også å lese innstillingsfilen og å koble til to ganger.\n";
    return 0;
}
