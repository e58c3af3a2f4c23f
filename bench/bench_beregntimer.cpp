// Times the hours computation core (Timeberegning) on data in memory: N
// participants over a year, each on a shared company plan, some moved to a
// second plan in the middle of the year, with absence notices and a register
// of public holidays and Fellesferie; no stored rows, so every covered day is
// a row to write. The reference in the same run: a plain loop that only sums
// the planned hours of the same participant-days.
//
// Then the same year on a new SQLite database (sources stored as above):
// BeregnTimer for all N participants (read, compute, upsert in one
// transaction) and its re-run, which finds nothing to write; the writer
// alone (Timeradskriver) on an empty table; and as the reference a plain
// BulkInsert of the same rows in one transaction.
//
// Last, the time registration overview ("Timeføring") on a demo database of
// 20,000 participants: filling it for one day (the visible participants,
// BeregnTimer for that day, the lines read and sorted), against its grid
// query in the sqlite3 shell.
//
//   bench_beregntimer [N] [deltakere i demodatabasen]
#include "benchstotte.h"

#include "database/bulkinsert.h"
#include "database/databasecreator.h"
#include "foundation/dbconnection.h"
#include "foundation/minneoppsett.h"
#include "foundation/sqlvalue.h"
#include "foundation/transaksjon.h"
#include "participants/beregntimer.h"
#include "participants/helligdager.h"
#include "participants/timeberegning.h"
#include "participants/timegrunnlagleser.h"
#include "participants/timeradskjema.h"
#include "participants/timeradskriver.h"
#include "participants/timeforingleser.h"
#include "participants/timeforingmodell.h"
#include "access/tilgangdeltakere.h"
#include "access/tilgangsregler.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

constexpr int Runder = 7;
constexpr int Ar = 2026;

QList<Decimal4> plan(std::initializer_list<double> timer)
{
    QList<Decimal4> t;
    for (double v : timer)
        t << Decimal4::fromDouble(v);
    return t;
}

QList<Deltakertimegrunnlag> lagDeltakere(int antall)
{
    const QList<Decimal4> uke = plan({7.5, 7.5, 7.5, 7.5, 7.5, 0, 0});
    QList<Decimal4> toUker = uke + plan({8, 8, 8, 8, 4, 0, 0});
    QList<Deltakertimegrunnlag> deltakere;
    int id = 0;
    for (int p = 0; p < antall; ++p) {
        Deltakertimegrunnlag g;
        g.deltakerId = p + 1;
        Turnustildeling t;
        t.id = ++id;
        t.start = QDate(Ar - 1, 1, 5 + p % 7);
        t.harTurnus = true;
        t.dagtimer = uke;
        g.tildelinger << t;
        if (p % 3 == 0) {
            t.id = ++id;
            t.start = QDate(Ar, 6, 1 + p % 20);
            t.slutt = QDate(Ar, 10, 1 + p % 20);
            t.dagtimer = toUker;
            g.tildelinger << t;
        }
        // A dozen notices of mixed types over the year.
        for (int m = 0; m < 12; ++m) {
            Fravermelding f;
            f.id = p * 100 + m;
            f.fra = QDate(Ar, 1 + m, 3 + (p + m) % 20);
            f.til = f.fra.addDays((p + m) % 5);
            f.type = 1 + (p + m) % 12;
            f.timer = Decimal4::fromDouble((m % 3) * 2.5);
            if (m % 4 == 0)
                f.beskrivelse = QStringLiteral("Melding %1").arg(m);
            g.meldinger << f;
        }
        deltakere << g;
    }
    return deltakere;
}

// The same participant-days, only the planned hours of the first covering assignment summed.
qint64 summerPlanlagt(const QList<Deltakertimegrunnlag> &deltakere, QDate fra, QDate til)
{
    const qint64 f = fra.toJulianDay();
    const qint64 l = til.toJulianDay();
    qint64 sum = 0;
    for (const Deltakertimegrunnlag &g : deltakere) {
        for (qint64 dag = f; dag <= l; ++dag) {
            for (const Turnustildeling &t : g.tildelinger) {
                const qint64 s = t.start.toJulianDay();
                if (s <= dag && (!t.slutt.isValid() || t.slutt.toJulianDay() >= dag)) {
                    sum += t.dagtimer.at((dag - s) % t.dagtimer.size()).raw();
                    break;
                }
            }
        }
    }
    return sum;
}

// The participants' plans, assignments, notices and days off as rows; the
// plans told apart by their length (a week or two).
bool lagreGrunnlag(const QSqlDatabase &db, const QList<Deltakertimegrunnlag> &deltakere, const QList<Fridag> &fridager,
                   QString *feil)
{
    Transaksjon t(db);
    BulkInsert turnus(db, QStringLiteral("d_Turnus"), {QStringLiteral("Id"), QStringLiteral("Navn")}, 10);
    BulkInsert dager(db, QStringLiteral("d_TurnusRad"),
                     {QStringLiteral("TurnusId"), QStringLiteral("DagNr"), QStringLiteral("Timer")}, 100);
    BulkInsert tildelinger(db, QStringLiteral("d_AvtaleTurnus"),
                           {QStringLiteral("Id"), QStringLiteral("DeltakerId"), QStringLiteral("TurnusId"),
                            QStringLiteral("StartDato"), QStringLiteral("SluttDato")}, 100);
    BulkInsert meldinger(db, QStringLiteral("d_FraverMelding"),
                         {QStringLiteral("Id"), QStringLiteral("DeltakerId"), QStringLiteral("MeldingDatoFra"),
                          QStringLiteral("MeldingDatoTil"), QStringLiteral("MeldingTypeId"), QStringLiteral("MeldingTimer"),
                          QStringLiteral("MeldingBeskrivelse")}, 100);
    BulkInsert fri(db, QStringLiteral("d_FraverOffFridager"),
                   {QStringLiteral("DatoFra"), QStringLiteral("DatoTil"), QStringLiteral("TypeID")}, 10);
    bool ok = t.aktiv();
    QList<qsizetype> lagret;
    for (const Deltakertimegrunnlag &g : deltakere) {
        for (const Turnustildeling &a : g.tildelinger) {
            const qsizetype plan = a.dagtimer.size();
            if (!lagret.contains(plan)) {
                lagret << plan;
                ok = ok && turnus.add({int(plan), QStringLiteral("Turnus %1").arg(plan)});
                for (qsizetype i = 0; i < plan; ++i)
                    ok = ok && dager.add({int(plan), int(i + 1), SqlValue::money(a.dagtimer.at(i))});
            }
            ok = ok && tildelinger.add({a.id, g.deltakerId, int(plan), SqlValue::date(a.start), SqlValue::date(a.slutt)});
        }
        for (const Fravermelding &m : g.meldinger)
            ok = ok && meldinger.add({m.id + 1, g.deltakerId, SqlValue::date(m.fra), SqlValue::date(m.til), m.type,
                                      m.timer.toDouble(), m.beskrivelse});
    }
    for (const Fridag &f : fridager)
        ok = ok && fri.add({SqlValue::date(f.fra), SqlValue::date(f.til), f.type});
    for (BulkInsert *b : {&turnus, &dager, &tildelinger, &meldinger, &fri}) {
        ok = ok && b->finish();
        if (!b->error().isEmpty())
            *feil = b->error();
    }
    ok = ok && t.fullfor();
    if (!ok && feil->isEmpty())
        *feil = t.feil();
    return ok;
}

bool tom(const QSqlDatabase &db)
{
    Transaksjon t(db);
    QSqlQuery q(db);
    return t.aktiv() && q.exec(QStringLiteral("DELETE FROM d_DeltakerTimer")) && t.fullfor();
}

// The reference: the same rows with a plain multi-row INSERT in one transaction.
bool bulk(const QSqlDatabase &db, const Beregnedetimer &rader, QString *feil)
{
    Transaksjon t(db);
    BulkInsert b(db, QStringLiteral("d_DeltakerTimer"),
                 {QStringLiteral("AnsattId"), QStringLiteral("Dato"), QStringLiteral("Status"), QStringLiteral("StatusMerknad"),
                  QStringLiteral("TimerPlanlagt"), QStringLiteral("TimerArbeid"), QStringLiteral("TimerGyldig"),
                  QStringLiteral("TimerUgyldig"), QStringLiteral("DagerFerie")},
                 Timeradskriver::RaderPerSetning);
    bool ok = t.aktiv();
    for (const BeregnetTimerad &r : rader.rader)
        ok = ok && b.add({r.deltakerId, SqlValue::date(r.dato), 1, rader.merknad(r), SqlValue::money(r.planlagt),
                          SqlValue::money(r.arbeid), SqlValue::money(r.gyldig), SqlValue::money(r.ugyldig), int(r.dagerFerie)});
    ok = ok && b.finish() && t.fullfor();
    if (!ok)
        *feil = b.error().isEmpty() ? t.feil() : b.error();
    return ok;
}

// The database part; false and *feil when something could not be set up or written.
bool malPaaDatabase(const QList<Deltakertimegrunnlag> &deltakere, const QList<Fridag> &fridager,
                    const Timeberegningsvalg &valg, QString *feil)
{
    constexpr int DbRunder = 3;
    QTemporaryDir mappe;
    ConnectionOptions o;
    o.engine = DbEngine::SQLite;
    o.sqliteFile = mappe.filePath(QStringLiteral("timer.sqlite"));
    DatabaseCreator::Options lag;
    lag.adminPasswordHash = QStringLiteral("$argon2id$benchmark-not-a-password");
    const DatabaseCreator::Result laget = DatabaseCreator::createNew(o, lag);
    if (!laget.ok) {
        *feil = laget.error;
        return false;
    }
    std::unique_ptr<DbConnection> c = DbConnection::open(o, feil);
    if (!c || !lagreGrunnlag(c->database(), deltakere, fridager, feil))
        return false;
    const QSqlDatabase db = c->database();
    QList<int> ider;
    for (const Deltakertimegrunnlag &g : deltakere)
        ider << g.deltakerId;

    const std::optional<Timegrunnlag> lest = Timegrunnlagleser::les(db, ider, valg.fra, valg.til, feil);
    if (!lest)
        return false;
    const Beregnedetimer rader = Timeberegning::beregn(lest->deltakere, lest->fridager, valg);

    QList<double> bulkTid, skriverTid, helTid, igjenTid;
    qint64 lagret = 0, igjenLagret = -1;
    for (int i = 0; i < DbRunder; ++i) {
        QElapsedTimer t;
        if (!tom(db))
            return false;
        t.start();
        if (!bulk(db, rader, feil))
            return false;
        bulkTid << double(t.nsecsElapsed()) / 1e9;

        if (!tom(db))
            return false;
        t.restart();
        if (!Timeradskriver::skriv(db, rader, valg.modus, feil))
            return false;
        skriverTid << double(t.nsecsElapsed()) / 1e9;

        if (!tom(db))
            return false;
        t.restart();
        BeregnTimerResultat hel = BeregnTimer(db, ider, valg.modus, valg.fra, valg.til);
        helTid << double(t.nsecsElapsed()) / 1e9;
        t.restart();
        const BeregnTimerResultat igjen = BeregnTimer(db, ider, valg.modus, valg.fra, valg.til);
        igjenTid << double(t.nsecsElapsed()) / 1e9;
        if (!hel.ok || !igjen.ok) {
            *feil = hel.ok ? igjen.feil : hel.feil;
            return false;
        }
        lagret = hel.lagret;
        igjenLagret = igjen.lagret;
    }
    const double b = median(bulkTid);
    const double s = median(skriverTid);
    const double h = median(helTid);
    const double g = median(igjenTid);
    out() << "\nSQLite, " << ider.size() << " deltakere x " << valg.fra.year() << " (" << rader.size()
          << " rader; BeregnTimer lagret " << lagret << ", gjentatt " << igjenLagret << "), median av " << DbRunder << " runder\n";
    auto linje = [](const QString &navn, double sek, double forhold) {
        out() << QStringLiteral("%1 %2 %3\n").arg(navn, -34).arg(sek * 1e3, 9, 'f', 1)
                     .arg(forhold > 0 ? QString::number(forhold, 'f', 2) : QString(), 8);
    };
    out() << QStringLiteral("%1 %2 %3\n").arg(QString(), -34).arg(QStringLiteral("ms"), 9).arg(QStringLiteral("forhold"), 8);
    linje(QStringLiteral("BulkInsert av radene (referanse)"), b, 0);
    linje(QStringLiteral("Timeradskriver (upsert)"), s, b > 0 ? s / b : 0);
    linje(QStringLiteral("BeregnTimer (les, beregn, skriv)"), h, b > 0 ? h / b : 0);
    linje(QStringLiteral("BeregnTimer gjentatt"), g, b > 0 ? g / b : 0);
    return true;
}


// The overview's grid statements for every block of `ider` on `dag`, with
// the values written in (the shell binds none), as one query sorted by name
// in Norwegian order as the program sorts the lines.
QString timeforingSkript(const QList<int> &ider, const QDate &dag)
{
    QStringList blokker;
    for (qsizetype start = 0; start < ider.size(); start += Timeforingleser::DeltakerePerSetning) {
        const QList<int> blokk = ider.mid(start, Timeforingleser::DeltakerePerSetning);
        QString sql = Timeforingleser::sql(int(blokk.size()));
        qsizetype plass = sql.indexOf(QLatin1Char('?'));
        sql.replace(plass, 1, QLatin1Char('\'') + SqlValue::date(dag).toString() + QLatin1Char('\''));
        for (int id : blokk) {
            plass = sql.indexOf(QLatin1Char('?'), plass);
            sql.replace(plass, 1, QString::number(id));
        }
        blokker << sql;
    }
    return blokker.join(QStringLiteral(" UNION ALL "))
        + QStringLiteral(" ORDER BY 2 COLLATE \"nb-NO-x-icu\", 3 COLLATE \"nb-NO-x-icu\", 1;\n");
}

// "Timeføring" filled for a day on a demo database of `deltakere`
// participants, seen by a user who sees them all: a day not computed yet
// (each round its own day), the same day again (nothing left to compute),
// the three steps of a new day on their own, and the grid query in the
// sqlite3 shell. False on a failure.
bool malTimeforing(int deltakere)
{
    constexpr int DemoRunder = 5;
    QTemporaryDir mappe;
    ConnectionOptions o;
    o.engine = DbEngine::SQLite;
    o.sqliteFile = mappe.filePath(QStringLiteral("timeforing.add"));
    QString feil;
    QElapsedTimer laging;
    laging.start();
    if (!lagDemodatabase(o.sqliteFile, deltakere, QStringLiteral("bench"), &feil)) {
        out() << "Kunne ikke lage demodatabasen: " << feil << '\n';
        return false;
    }
    std::unique_ptr<DbConnection> c = DbConnection::open(o, &feil);
    if (!c) {
        out() << "Feil: " << feil << '\n';
        return false;
    }
    out() << "\nTimeføring på en demodatabase med " << deltakere << " deltakere (laget på "
          << QString::number(double(laging.elapsed()) / 1000, 'f', 1) << " s), median av " << DemoRunder << " runder\n";
    out().flush();
    TTilgang alt;
    alt.Modul = TilgangsRegler::alleModuler();
    alt.Vis = alt.Rediger = true;
    const TilgangsRegler regler({alt}, 0, 0);
    const QSqlDatabase db = c->database();
    const QDate idag = QDate::currentDate();
    auto ms = [](const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e6; };

    Timeforingmodell modell(c->connectionName());
    QList<double> ny, igjen, tilgang, beregning, lesing;
    qint64 lagret = 0;
    for (int i = 0; i < DemoRunder; ++i) {
        const QDate dag = idag.addDays(-1 - i);
        QElapsedTimer t;
        t.start();
        if (!modell.fyll(regler, dag)) {
            out() << "Feil: " << modell.feil() << '\n';
            return false;
        }
        ny << ms(t);
        t.restart();
        modell.fyll(regler, dag);
        igjen << ms(t);

        // The steps of a new day, each timed (another day again).
        const QDate steg = idag.addDays(-1 - DemoRunder - i);
        t.restart();
        const std::optional<QList<int>> ider = TilgangDeltakere::finn(db, regler, TilgangDeltakere::Utvalg::BareAktive);
        tilgang << ms(t);
        t.restart();
        const BeregnTimerResultat r = BeregnTimer(db, ider.value_or(QList<int> {}), Beregningsmodus::Fyll, steg, steg);
        beregning << ms(t);
        lagret = r.lagret;
        t.restart();
        const auto linjer = Timeforingleser::les(db, ider.value_or(QList<int> {}), steg, &feil);
        lesing << ms(t);
        if (!ider || !r.ok || !linjer) {
            out() << "Feil: " << (r.ok ? feil : r.feil) << '\n';
            return false;
        }
    }

    const std::optional<QList<int>> ider = TilgangDeltakere::finn(db, regler, TilgangDeltakere::Utvalg::BareAktive);
    const QString skript = timeforingSkript(ider.value_or(QList<int> {}), idag.addDays(-1));
    QList<double> skall;
    int skallRader = 0;
    const double oppstart = skallOppstartMs(o.sqliteFile, DemoRunder);
    for (int i = 0; i < DemoRunder; ++i)
        skall << qMax(0.01, skallMs(o.sqliteFile, skript, &skallRader) - oppstart);

    const double s = median(skall);
    auto linje = [s](const QString &navn, double verdi, bool forhold) {
        out() << QStringLiteral("  %1 %2 %3\n").arg(navn, -44).arg(verdi, 9, 'f', 1)
                     .arg(forhold ? QString::number(verdi / s, 'f', 2) : QString(), 8);
    };
    out() << QStringLiteral("  %1 %2 %3\n").arg(QString(), -44).arg(QStringLiteral("ms"), 9).arg(QStringLiteral("forhold"), 8);
    linje(QStringLiteral("sqlite3, rutenettets spørring (referanse)"), s, false);
    linje(QStringLiteral("fylling, ny dag"), median(ny), true);
    linje(QStringLiteral("fylling, samme dag igjen"), median(igjen), true);
    linje(QStringLiteral("  tilgang (TilgangDeltakere)"), median(tilgang), false);
    linje(QStringLiteral("  BeregnTimer, modus fyll"), median(beregning), false);
    linje(QStringLiteral("  linjene lest og sortert"), median(lesing), true);
    out() << QStringLiteral("  %1 linjer (sqlite3: %2), %3 rader beregnet per ny dag, sqlite3-oppstart %4 ms trukket fra\n")
                 .arg(modell.rowCount()).arg(skallRader).arg(lagret).arg(oppstart, 0, 'f', 1);
    return true;
}
}

int main(int argc, char **argv)
{
    // The demo data writes documents, which take fonts: a GUI application
    // on the offscreen platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // As the program: freed memory is kept for the next list instead of
    // handed back to the system and faulted in again.
    Minneoppsett::beholdFrigittMinne();
    QGuiApplication app(argc, argv);
    const int antall = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 500;
    const QList<Deltakertimegrunnlag> deltakere = lagDeltakere(antall);
    QList<Fridag> fridager;
    for (const Helligdag &h : Helligdager::forAr(Ar))
        fridager << Fridag {h.dato, h.dato, Fridag::OffentligHelligdag};
    fridager << Fridag {QDate(Ar, 7, 6), QDate(Ar, 7, 26), Fridag::Fellesferie};
    const Timeberegningsvalg valg {QDate(Ar, 1, 1), QDate(Ar, 12, 31), Beregningsmodus::Automatisk,
                                   Timeradskjema::merknadsbredde()};
    const double dager = double(antall) * double(valg.fra.daysTo(valg.til) + 1);
    // Each timed round repeats the work until it has taken long enough to measure.
    constexpr int Gjentak = 20;

    QList<double> kjerne;
    QList<double> gjenbruk;
    QList<double> lokke;
    qsizetype rader = 0;
    qint64 sum = 0;
    Beregnedetimer ut;
    for (int i = 0; i < Runder; ++i) {
        QElapsedTimer t;
        t.start();
        for (int g = 0; g < Gjentak; ++g)
            rader = Timeberegning::beregn(deltakere, fridager, valg).size();
        kjerne << double(t.nsecsElapsed()) / 1e9 / Gjentak;
        t.restart();
        for (int g = 0; g < Gjentak; ++g)
            Timeberegning::beregn(deltakere, fridager, valg, ut);
        gjenbruk << double(t.nsecsElapsed()) / 1e9 / Gjentak;
        t.restart();
        for (int g = 0; g < Gjentak; ++g)
            sum += summerPlanlagt(deltakere, valg.fra, valg.til);
        lokke << double(t.nsecsElapsed()) / 1e9 / Gjentak;
    }
    const double k = median(kjerne);
    const double kg = median(gjenbruk);
    const double s = median(lokke);
    out() << "Timeberegning, " << antall << " deltakere x " << Ar << " (" << qint64(dager) << " deltakerdager, "
          << rader << " rader), median av " << Runder << " runder a " << Gjentak << '\n';
    out() << QStringLiteral("%1 %2 %3\n").arg(QStringLiteral(""), -22).arg(QStringLiteral("ms"), 9)
                 .arg(QStringLiteral("mill. dager/s"), 14);
    out() << QStringLiteral("%1 %2 %3\n").arg(QStringLiteral("kjernen"), -22).arg(k * 1e3, 9, 'f', 2)
                 .arg(dager / k / 1e6, 14, 'f', 1);
    out() << QStringLiteral("%1 %2 %3\n").arg(QStringLiteral("kjernen, samme liste"), -22).arg(kg * 1e3, 9, 'f', 2)
                 .arg(dager / kg / 1e6, 14, 'f', 1);
    out() << QStringLiteral("%1 %2 %3\n").arg(QStringLiteral("sum av planlagte timer"), -22).arg(s * 1e3, 9, 'f', 2)
                 .arg(dager / s / 1e6, 14, 'f', 1);
    // The planned hours of one pass, so the loop cannot be left out.
    out() << "forhold " << QString::number(s > 0 ? k / s : 0.0, 'f', 2) << ", samme liste "
          << QString::number(s > 0 ? kg / s : 0.0, 'f', 2) << " (planlagte timer per runde "
          << Decimal4::fromRaw(sum / (Runder * Gjentak)).toString() << ")\n";

    QString feil;
    if (!malPaaDatabase(deltakere, fridager, valg, &feil)) {
        out() << "Feil: " << feil << '\n';
        return 1;
    }
    return malTimeforing(argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 20000) ? 0 : 1;
}
