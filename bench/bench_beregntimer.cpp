// Times the hours computation core (Timeberegning) on data in memory: N
// participants over a year, each on a shared company plan, some moved to a
// second plan in the middle of the year, with absence notices and a register
// of public holidays and Fellesferie; no stored rows, so every covered day is
// a row to write. The reference in the same run: a plain loop that only sums
// the planned hours of the same participant-days.
//
//   bench_beregntimer [N]
#include "benchstotte.h"

#include "participants/helligdager.h"
#include "participants/timeberegning.h"
#include "participants/timeradskjema.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QElapsedTimer>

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

}

int main(int argc, char **argv)
{
    // The demo data writes documents, which take fonts: a GUI application
    // on the offscreen platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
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
    QList<double> lokke;
    qsizetype rader = 0;
    qint64 sum = 0;
    for (int i = 0; i < Runder; ++i) {
        QElapsedTimer t;
        t.start();
        for (int g = 0; g < Gjentak; ++g)
            rader = Timeberegning::beregn(deltakere, fridager, valg).size();
        kjerne << double(t.nsecsElapsed()) / 1e9 / Gjentak;
        t.restart();
        for (int g = 0; g < Gjentak; ++g)
            sum += summerPlanlagt(deltakere, valg.fra, valg.til);
        lokke << double(t.nsecsElapsed()) / 1e9 / Gjentak;
    }
    const double k = median(kjerne);
    const double s = median(lokke);
    out() << "Timeberegning, " << antall << " deltakere x " << Ar << " (" << qint64(dager) << " deltakerdager, "
          << rader << " rader), median av " << Runder << " runder a " << Gjentak << '\n';
    out() << QStringLiteral("%1 %2 %3\n").arg(QStringLiteral(""), -22).arg(QStringLiteral("ms"), 9)
                 .arg(QStringLiteral("mill. dager/s"), 14);
    out() << QStringLiteral("%1 %2 %3\n").arg(QStringLiteral("kjernen"), -22).arg(k * 1e3, 9, 'f', 2)
                 .arg(dager / k / 1e6, 14, 'f', 1);
    out() << QStringLiteral("%1 %2 %3\n").arg(QStringLiteral("sum av planlagte timer"), -22).arg(s * 1e3, 9, 'f', 2)
                 .arg(dager / s / 1e6, 14, 'f', 1);
    // The planned hours of one pass, so the loop cannot be left out.
    out() << "forhold " << QString::number(s > 0 ? k / s : 0.0, 'f', 2) << " (planlagte timer per runde "
          << Decimal4::fromRaw(sum / (Runder * Gjentak)).toString() << ")\n";
    return 0;
}
