/*
 * Runs a computation of hours: checks the period, reads the source data, computes the rows and
 * writes them, logging each stage.
 */
#include "beregntimer.h"

#include "timeberegning.h"
#include "timegrunnlagleser.h"
#include "timeradskjema.h"
#include "timeradskriver.h"

#include "foundation/logfile.h"

BeregnTimerResultat BeregnTimer(const QSqlDatabase &db, const QList<int> &deltakerIder, Beregningsmodus modus,
                                const QDate &fra, const QDate &til)
{
    BeregnTimerResultat r;
    SkrivLogg(QStringLiteral("KT-----start-----"), 3);
    // An invalid date, or an end before the start, stops the run with ok false and nothing read.
    if (!fra.isValid() || !til.isValid() || til < fra) {
        r.feil = QStringLiteral("Perioden for timeberegningen er ikke gyldig.");
        SkrivLogg(QStringLiteral("KT ----- end -----"), 3);
        return r;
    }
    const std::optional<Timegrunnlag> grunnlag = Timegrunnlagleser::les(db, deltakerIder, fra, til, &r.feil);
    // The reader fills r.feil itself when it fails.
    if (!grunnlag) {
        SkrivLogg(QStringLiteral("KT ----- end -----"), 3);
        return r;
    }
    SkrivLogg(QStringLiteral("KT fraværsmeldinger"), 3);
    SkrivLogg(QStringLiteral("KT aktiv turnus"), 3);
    SkrivLogg(QStringLiteral("KT loop datoer"), 3);
    const Beregnedetimer rader =
        Timeberegning::beregn(grunnlag->deltakere, grunnlag->fridager,
                              Timeberegningsvalg {fra, til, modus, Timeradskjema::merknadsbredde()});
    // beregnet is set before writing, so a failed write still reports how many rows were computed.
    r.beregnet = rader.size();
    SkrivLogg(QStringLiteral("KT case Alle"), 3);
    // The mode goes to the writer too, as well as into the computation's options.
    const std::optional<qint64> lagret = Timeradskriver::skriv(db, rader, modus, &r.feil);
    SkrivLogg(QStringLiteral("KT ----- end -----"), 3);
    if (!lagret)
        return r;
    r.lagret = *lagret;
    r.ok = true;
    return r;
}

BeregnTimerResultat BeregnTimer(const QSqlDatabase &db, int deltakerId, Beregningsmodus modus, const QDate &fra,
                                const QDate &til)
{
    // The single-participant form wraps the id in a one-element list.
    return BeregnTimer(db, QList<int> {deltakerId}, modus, fra, til);
}
