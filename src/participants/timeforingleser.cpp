/*
 * Reads the overview lines for one day. The ids are de-duplicated and queried in blocks of at most
 * DeltakerePerSetning placeholders, each result row becomes a Timeforingrad, and the whole list is
 * then sorted by name. Full-size blocks reuse one prepared query, while a smaller last block is
 * prepared in its own query.
 */
#include "timeforingleser.h"

#include "foundation/norskrekkefolge.h"
#include "foundation/sqlfeil.h"
#include "foundation/sqlvalue.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace Timeforingleser {

// Builds the IN list for the ids; for example, 3 gives "?, ?, ?". The day's placeholder comes
// before it in the join, so the caller binds the day at 0 and the ids from 1.
QString sql(int antall)
{
    QString merker;
    merker.reserve(antall * 3);
    for (int i = 0; i < antall; ++i)
        merker += i ? QStringLiteral(", ?") : QStringLiteral("?");
    return QStringLiteral(
               "SELECT d.Id, k.Etternavn, k.Fornavn, t.Id, t.Status, t.StatusMerknad, t.TimerPlanlagt, t.TimerArbeid, "
               "t.TimerGyldig, t.TimerUgyldig, t.TimerFleksiUt, t.DagerFerie, t.TimerFleksiInn, t.TimeOrd, t.Timer50, "
               "t.Timer100 "
               "FROM d_Deltaker d JOIN d_Kontakt k ON k.Id = d.KontaktId "
               "LEFT JOIN d_DeltakerTimer t ON t.AnsattId = d.Id AND t.Dato = ? "
               "WHERE d.Id IN (%1) AND COALESCE(d.Deleted, FALSE) = FALSE AND COALESCE(d.Aktiv, TRUE) = TRUE")
        .arg(merker);
}

namespace {

Timeforingrad rad(const QSqlQuery &q, const QDate &dag)
{
    Timeforingrad r;
    r.ansattId = q.value(0).toInt();
    r.navn = SqlValue::toText(q.value(1)).trimmed() + QStringLiteral(", ") + SqlValue::toText(q.value(2)).trimmed();
    r.dato = dag;
    r.lagret = !q.value(3).isNull();
    if (!r.lagret)
        return r;
    // An older row without a status counts as computed.
    r.status = q.value(4).isNull() ? 1 : q.value(4).toInt();
    r.merknad = SqlValue::toText(q.value(5));
    r.planlagt = SqlValue::toMoney(q.value(6));
    r.arbeid = SqlValue::toMoney(q.value(7));
    r.gyldig = SqlValue::toMoney(q.value(8));
    r.ugyldig = SqlValue::toMoney(q.value(9));
    r.fleksiUt = SqlValue::toMoney(q.value(10));
    r.ferie = q.value(11).toInt();
    r.fleksiInn = SqlValue::toMoney(q.value(12));
    r.ord = SqlValue::toMoney(q.value(13));
    r.tim50 = SqlValue::toMoney(q.value(14));
    r.tim100 = SqlValue::toMoney(q.value(15));
    return r;
}

}

std::optional<QList<Timeforingrad>> les(const QSqlDatabase &db, const QList<int> &deltakerIder, const QDate &dag,
                                        QString *feil)
{
    // Keeps the first occurrence of each id in the given order, so an id listed twice yields one
    // line.
    QList<int> ider;
    QSet<int> sett;
    for (int id : deltakerIder) {
        if (!sett.contains(id)) {
            sett.insert(id);
            ider << id;
        }
    }

    QList<Timeforingrad> rader;
    rader.reserve(ider.size());
    QSqlQuery full(db);
    full.setForwardOnly(true);
    bool forberedt = false;
    // Example: 1200 ids give blocks of 500, 500 and 200. The two full blocks run in `full`,
    // prepared once, and the 200 run in `rest`, prepared for that block.
    for (qsizetype start = 0; start < ider.size(); start += DeltakerePerSetning) {
        const int antall = int(std::min<qsizetype>(DeltakerePerSetning, ider.size() - start));
        QSqlQuery rest(db);
        rest.setForwardOnly(true);
        QSqlQuery &q = antall == DeltakerePerSetning ? full : rest;
        const QString tekst = sql(antall);
        // Prepare is skipped only for a full block after the first, because its statement text is
        // identical.
        if ((antall != DeltakerePerSetning || !forberedt) && !q.prepare(tekst)) {
            loggSqlFeil(tekst, q.lastError());
            if (feil)
                *feil = QStringLiteral("Får ikke lest timeføringene.\n") + q.lastError().text();
            return std::nullopt;
        }
        forberedt = forberedt || antall == DeltakerePerSetning;
        // Binding again replaces the previous block's values in the reused query.
        q.bindValue(0, SqlValue::date(dag));
        for (int i = 0; i < antall; ++i)
            q.bindValue(i + 1, ider.at(start + i));
        if (!q.exec()) {
            loggSqlFeil(tekst, q.lastError());
            if (feil)
                *feil = QStringLiteral("Får ikke lest timeføringene.\n") + q.lastError().text();
            return std::nullopt;
        }
        while (q.next())
            rader << rad(q, dag);
    }

    // Uses Norwegian collation when NorskRekkefolge is usable and plain QString::compare
    // otherwise. Lines with equal names are ordered by participant id.
    NorskRekkefolge rekkefolge;
    std::stable_sort(rader.begin(), rader.end(), [&rekkefolge](const Timeforingrad &a, const Timeforingrad &b) {
        const int s = rekkefolge.gyldig() ? rekkefolge.sammenlign(a.navn, b.navn) : QString::compare(a.navn, b.navn);
        return s != 0 ? s < 0 : a.ansattId < b.ansattId;
    });
    return rader;
}

}
