#pragma once

#include "beregningsmodus.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

// The outcome of a computation of hours.
struct BeregnTimerResultat
{
    bool ok = false;
    QString feil;         // Norwegian, when not ok; nothing was written then
    qint64 beregnet = 0;  // rows the computation wanted written (rows equal to the stored ones are not)
    qint64 lagret = 0;    // rows inserted or overwritten
};

// Computes and stores the hours of one participant, or of a list of them,
// for every day from `fra` to `til` (inclusive) in the given mode: reads
// each source once for the whole list (Timegrunnlagleser), runs the
// computation (Timeberegning) and writes the rows in one transaction
// (Timeradskriver). The "KT" log lines (level 3) come once per run.
BeregnTimerResultat BeregnTimer(const QSqlDatabase &db, const QList<int> &deltakerIder, Beregningsmodus modus,
                                const QDate &fra, const QDate &til);
BeregnTimerResultat BeregnTimer(const QSqlDatabase &db, int deltakerId, Beregningsmodus modus, const QDate &fra,
                                const QDate &til);
