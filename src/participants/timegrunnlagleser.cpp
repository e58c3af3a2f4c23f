/*
 * Gathers into one Timegrunnlag, for a list of participant ids and a period, the stored hour rows,
 * the overlapping notices, and the overlapping assignments with their plans' day hours, plus the
 * common days off. Ids are read in blocks of DeltakerePerSetning, with three statements per block.
 * Each result row lands in its participant's slot, found through an id-to-index hash. Plan ids met
 * on the way are collected once each, and their day rows are fetched afterwards in blocks of the
 * same size. The first failing statement ends the read with nullopt and the message kjor set.
 */
#include "timegrunnlagleser.h"

#include "foundation/sqlvalue.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

namespace Timegrunnlagleser {

namespace {

// "?, ?, ?" for n values.
QString merker(qsizetype n)
{
    // For n = 3 this yields "?, ?, ?". For 0 it yields an empty string, which never reaches a
    // statement because the block loops only run on non-empty blocks.
    QString s;
    s.reserve(n * 3);
    for (qsizetype i = 0; i < n; ++i)
        s += i ? QStringLiteral(", ?") : QStringLiteral("?");
    return s;
}

bool kjor(QSqlQuery &q, const QString &sql, const QVariantList &verdier, QString *feil)
{
    // Forward-only because each result is walked once with next(). The same query object is
    // prepared again for each statement of a block.
    q.setForwardOnly(true);
    bool ok = q.prepare(sql);
    for (int i = 0; ok && i < verdier.size(); ++i)
        q.bindValue(i, verdier.at(i));
    ok = ok && q.exec();
    if (!ok && feil)
        *feil = QStringLiteral("Kan ikke lese grunnlaget for timeberegningen: ") + q.lastError().text();
    return ok;
}

QVariantList somVerdier(const QList<int> &ider)
{
    QVariantList v;
    // Two extra slots hold the period dates that callers append after the ids.
    v.reserve(ider.size() + 2);
    for (int id : ider)
        v << id;
    return v;
}

}

std::optional<Timegrunnlag> les(const QSqlDatabase &db, const QList<int> &deltakerIder, const QDate &fra,
                                const QDate &til, QString *feil)
{
    // plass maps each id to its index in g.deltakere. A repeated id is skipped, so ider holds each
    // id once, in first-seen order, and the result keeps that order.
    Timegrunnlag g;
    QHash<int, qsizetype> plass;
    QList<int> ider;
    for (int id : deltakerIder) {
        if (plass.contains(id))
            continue;
        plass.insert(id, g.deltakere.size());
        Deltakertimegrunnlag d;
        d.deltakerId = id;
        g.deltakere << d;
        ider << id;
    }
    const QVariant f = SqlValue::date(fra);
    const QVariant l = SqlValue::date(til);

    // The plan each assignment names (per participant, beside its
    // assignments), given its hours once all plans were read.
    QList<QList<int>> planIder(g.deltakere.size());
    // planer holds each plan id once, and planPlass maps a plan id to its index there, so a plan
    // shared by many assignments is fetched and stored once.
    QList<int> planer;
    QHash<int, qsizetype> planPlass;

    // With 1200 ids this runs blocks of 500, 500 and 200, each with only as many placeholders as
    // the block has ids.
    for (qsizetype start = 0; start < ider.size(); start += DeltakerePerSetning) {
        const QList<int> blokk = ider.mid(start, DeltakerePerSetning);
        const QString iListe = merker(blokk.size());
        QSqlQuery q(db);

        QVariantList v = somVerdier(blokk);
        v << f << l;
        if (!kjor(q,
                  QStringLiteral("SELECT AnsattId, Id, Dato, Status, TimerPlanlagt, TimerArbeid, TimerGyldig, TimerUgyldig, "
                                 "DagerFerie, StatusMerknad FROM d_DeltakerTimer WHERE AnsattId IN (%1) "
                                 "AND Dato >= ? AND Dato <= ?")
                      .arg(iListe),
                  v, feil))
            return std::nullopt;
        while (q.next()) {
            LagretTimerad r;
            r.id = q.value(1).toInt();
            r.dato = SqlValue::toDate(q.value(2));
            if (!q.value(3).isNull())
                r.status = q.value(3).toInt();
            r.planlagt = SqlValue::toMoney(q.value(4));
            r.arbeid = SqlValue::toMoney(q.value(5));
            r.gyldig = SqlValue::toMoney(q.value(6));
            r.ugyldig = SqlValue::toMoney(q.value(7));
            r.dagerFerie = q.value(8).toInt();
            r.merknad = SqlValue::toText(q.value(9));
            g.deltakere[plass.value(q.value(0).toInt())].rader << r;
        }

        v = somVerdier(blokk);
        // Last day first, because the test is overlap: a notice spanning the whole period is read
        // even though it starts and ends outside it.
        v << l << f;
        if (!kjor(q,
                  QStringLiteral("SELECT DeltakerId, Id, MeldingDatoFra, MeldingDatoTil, MeldingTypeId, MeldingTimer, "
                                 "MeldingBeskrivelse FROM d_FraverMelding WHERE DeltakerId IN (%1) "
                                 "AND COALESCE(Deleted, FALSE) = FALSE AND MeldingDatoFra <= ? AND MeldingDatoTil >= ?")
                      .arg(iListe),
                  v, feil))
            return std::nullopt;
        while (q.next()) {
            Fravermelding m;
            m.id = q.value(1).toInt();
            m.fra = SqlValue::toDate(q.value(2));
            m.til = SqlValue::toDate(q.value(3));
            m.type = q.value(4).toInt();
            m.timer = Decimal4::fromDouble(q.value(5).toDouble()); // a Double column, rounded to four decimals
            m.beskrivelse = SqlValue::toText(q.value(6));
            g.deltakere[plass.value(q.value(0).toInt())].meldinger << m;
        }

        v = somVerdier(blokk);
        v << l << f;
        if (!kjor(q,
                  QStringLiteral("SELECT a.DeltakerId, a.Id, a.StartDato, a.SluttDato, a.TurnusId FROM d_AvtaleTurnus a "
                                 "JOIN d_Turnus p ON p.Id = a.TurnusId WHERE a.DeltakerId IN (%1) "
                                 "AND COALESCE(a.Deleted, FALSE) = FALSE AND COALESCE(p.Deleted, FALSE) = FALSE "
                                 "AND a.StartDato <= ? AND (a.SluttDato IS NULL OR a.SluttDato >= ?)")
                      .arg(iListe),
                  v, feil))
            return std::nullopt;
        while (q.next()) {
            Turnustildeling t;
            t.id = q.value(1).toInt();
            t.start = SqlValue::toDate(q.value(2));
            t.slutt = SqlValue::toDate(q.value(3));
            t.harTurnus = true;
            const qsizetype p = plass.value(q.value(0).toInt());
            const int plan = q.value(4).toInt();
            if (!planPlass.contains(plan)) {
                planPlass.insert(plan, planer.size());
                planer << plan;
            }
            g.deltakere[p].tildelinger << t;
            // planIder[p] grows in step with g.deltakere[p].tildelinger, so entry i names the plan
            // of assignment i; the copy loop below relies on this pairing.
            planIder[p] << plan;
        }
    }

    // The plans' day hours, one list per plan shared by its assignments.
    QList<QList<Decimal4>> timer(planer.size());
    for (qsizetype start = 0; start < planer.size(); start += DeltakerePerSetning) {
        const QList<int> blokk = planer.mid(start, DeltakerePerSetning);
        QSqlQuery q(db);
        if (!kjor(q,
                  QStringLiteral("SELECT TurnusId, Timer FROM d_TurnusRad WHERE TurnusId IN (%1) ORDER BY TurnusId, DagNr, Id")
                      .arg(merker(blokk.size())),
                  somVerdier(blokk), feil))
            return std::nullopt;
        // The ordering by TurnusId, DagNr and Id puts each plan's hours in day order. A plan
        // without rows keeps an empty list.
        while (q.next())
            timer[planPlass.value(q.value(0).toInt())] << SqlValue::toMoney(q.value(1));
    }
    // Each assignment gets its plan's hour list through the paired plan id and planPlass.
    for (qsizetype p = 0; p < g.deltakere.size(); ++p)
        for (qsizetype i = 0; i < planIder.at(p).size(); ++i)
            g.deltakere[p].tildelinger[i].dagtimer = timer.at(planPlass.value(planIder.at(p).at(i)));

    QSqlQuery q(db);
    // A day off with no DatoTil counts as the single day DatoFra, and it is read when it overlaps
    // the period.
    if (!kjor(q,
              QStringLiteral("SELECT DatoFra, DatoTil, TypeID FROM d_FraverOffFridager WHERE DatoFra <= ? "
                             "AND COALESCE(DatoTil, DatoFra) >= ?"),
              {l, f}, feil))
        return std::nullopt;
    while (q.next())
        g.fridager << Fridag {SqlValue::toDate(q.value(0)), SqlValue::toDate(q.value(1)), q.value(2).toInt()};
    return g;
}

}
