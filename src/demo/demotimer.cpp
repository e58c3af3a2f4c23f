/*
 * Builds hour records for last month and this month. It writes holidays, reads the agreements and
 * plan assignments in force, gives plans to those without one, changes plan for some, writes
 * absence notices, runs the hour calculation, and then turns some worked days into manual edits.
 * write() runs these steps in a fixed order, because each one reads rows written by the earlier
 * ones. The participant list read once by lesDeltakere is shared by all later steps. Every random
 * choice comes from m_trekk, seeded from the given seed.
 */
#include "demotimer.h"

#include "democontext.h"
#include "demostaff.h"

#include "foundation/decimal4.h"
#include "foundation/sqlvalue.h"
#include "participants/beregntimer.h"
#include "participants/fridag.h"
#include "participants/helligdager.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace {

// IN lists are sent in blocks of this many values.
constexpr int Blokk = 500;

// Hours are made for this many participants at most, so the demo takes about
// the same time whatever its size.
constexpr int MaksDeltakere = 250;

// Monday on or after d: a Friday (5) moves (8 - 5) % 7 = 3 days; a Monday stays.
QDate mandagFra(const QDate &d)
{
    return d.addDays((8 - d.dayOfWeek()) % 7);
}

// Placeholders for an IN list: n = 3 gives "?, ?, ?"; n = 0 gives an empty string.
QString merker(qsizetype n)
{
    QStringList m;
    for (qsizetype i = 0; i < n; ++i)
        m << QStringLiteral("?");
    return m.join(QStringLiteral(", "));
}

// Binds values by position. The query is forward-only, since each result is read once. On a
// prepare or exec failure it fills error with the driver's text and returns false.
bool les(QSqlQuery &q, const QString &sql, const QVariantList &verdier, QString *error)
{
    q.setForwardOnly(true);
    bool ok = q.prepare(sql);
    for (int i = 0; ok && i < verdier.size(); ++i)
        q.bindValue(i, verdier.at(i));
    if (ok && q.exec())
        return true;
    *error = QStringLiteral("Kan ikke lese timegrunnlaget til demodataene: ") + q.lastError().text();
    return false;
}

// Hours go into money-typed columns through Decimal4.
QVariant penger(double timer)
{
    return SqlValue::money(Decimal4::fromDouble(timer));
}

} // namespace

// Period runs from the first day of last month to the last day of this month. Only weekday
// holidays at least two days inside both ends are kept, so a notice from two days before to two
// days after stays inside the period.
DemoTimer::DemoTimer(DemoContext &context, quint64 seed)
    : c(context), m_trekk(seed ^ 0x71e3ULL), m_forste(forsteDag(context.idag)), m_siste(sisteDag(context.idag))
{
    for (int ar = m_forste.year(); ar <= m_siste.year(); ++ar) {
        for (const Helligdag &h : Helligdager::forAr(ar)) {
            if (h.dato > m_forste.addDays(1) && h.dato < m_siste.addDays(-1) && h.dato.dayOfWeek() <= 5)
                m_helligdager << h.dato;
        }
    }
}

// 15 March gives 1 February; a January date gives 1 December of the year before, through
// addMonths.
QDate DemoTimer::forsteDag(const QDate &idag)
{
    const QDate forrige = idag.addMonths(-1);
    return QDate(forrige.year(), forrige.month(), 1);
}

// Any March date gives 31 March.
QDate DemoTimer::sisteDag(const QDate &idag)
{
    return QDate(idag.year(), idag.month(), idag.daysInMonth());
}

// Notices and the calculation need the plans written by skrivTildelinger, and the manual edits
// need the calculated rows.
bool DemoTimer::write(QString *error)
{
    c.melding(QStringLiteral("Timer: fridager, turnuser og fravær"));
    if (!skrivFridager(error) || !lesDeltakere(error) || !skrivTildelinger(error) || !skrivMeldinger(error))
        return false;
    c.melding(QStringLiteral("Timer: beregner %1 deltakere").arg(m_deltakere.size()));
    return beregn(error) && skrivManuelle(error);
}

// For each year from forsteAr to sisteAr: public holidays, the Friday after Ascension, Christmas
// and New Year's Eves, and the common holiday week.
bool DemoTimer::skrivFridager(QString *error)
{
    auto w = c.writer(QStringLiteral("d_FraverOffFridager"), {"ID", "DatoFra", "DatoTil", "TypeID", "Beskrivelse"});
    const auto dag = [&](const QDate &fra, const QDate &til, int type, const QString &tekst) {
        w->add({c.ids.next(QStringLiteral("d_FraverOffFridager")), SqlValue::date(fra), SqlValue::date(til), type, tekst});
    };
    for (int ar = forsteAr(c.idag); ar <= sisteAr(c.idag); ++ar) {
        QDate himmelfart;
        for (const Helligdag &h : Helligdager::forAr(ar)) {
            dag(h.dato, h.dato, Fridag::OffentligHelligdag, h.navn);
            // Found by name; if no holiday has this name, no bridge day is written.
            if (h.navn == QLatin1String("Kristi himmelfartsdag"))
                himmelfart = h.dato;
        }
        // The Friday after Ascension Day, and the two eves at the year's end.
        if (himmelfart.isValid())
            dag(himmelfart.addDays(1), himmelfart.addDays(1), Fridag::Bedriftsfridag, QStringLiteral("Inneklemt dag"));
        dag(QDate(ar, 12, 24), QDate(ar, 12, 24), Fridag::Bedriftsfridag, QStringLiteral("Julaften"));
        dag(QDate(ar, 12, 31), QDate(ar, 12, 31), Fridag::Bedriftsfridag, QStringLiteral("Nyttårsaften"));
        // The common holiday: week 29 (4 January is always in week 1).
        const QDate fjerdeJanuar(ar, 1, 4);
        // Week 1 holds 4 January, so its Monday is 4 January minus (weekday - 1) days; 28 more
        // weeks reach week 29's Monday. If 4 January is a Thursday (4), that Monday is 3 days
        // earlier, plus 196 days.
        const QDate mandag = fjerdeJanuar.addDays(1 - fjerdeJanuar.dayOfWeek() + 28 * 7);
        dag(mandag, mandag.addDays(6), Fridag::Fellesferie, QStringLiteral("Fellesferie"));
    }
    return c.finish(*w, error);
}

// Reads agreements overlapping the period (start on or before its last day, end missing or on or
// after its first), one per participant. It then reads their plan assignments overlapping the same
// period.
bool DemoTimer::lesDeltakere(QString *error)
{
    const QVariant f = SqlValue::date(m_forste);
    const QVariant l = SqlValue::date(m_siste);
    QSqlQuery q(c.db);
    if (!les(q,
             QStringLiteral("SELECT a.DeltakerId, d.KontaktId, a.OrdningId, a.DatoFra, a.DatoTil, a.Id, a.AvdelingId FROM d_Avtale a "
                            "JOIN d_Deltaker d ON d.Id = a.DeltakerId WHERE COALESCE(a.Deleted, FALSE) = FALSE "
                            "AND a.DatoFra IS NOT NULL AND a.DatoFra <= ? AND (a.DatoTil IS NULL OR a.DatoTil >= ?) "
                            "ORDER BY a.DeltakerId, a.DatoFra, a.Id"),
             {l, f}, error))
        return false;
    QHash<int, qsizetype> plass;
    while (q.next()) {
        Deltaker d;
        d.deltakerId = q.value(0).toInt();
        d.kontaktId = q.value(1).toInt();
        d.ordningId = q.value(2).toInt();
        d.fra = SqlValue::toDate(q.value(3));
        d.til = SqlValue::toDate(q.value(4));
        d.avtaleId = q.value(5).toInt();
        d.avdelingId = q.value(6).toInt();
        // The last agreement in force wins.
        if (const auto it = plass.constFind(d.deltakerId); it != plass.cend()) {
            m_deltakere[*it] = d;
            continue;
        }
        plass.insert(d.deltakerId, m_deltakere.size());
        m_deltakere << d;
    }

    // The counsellor's department first (the demo user sees them), as many
    // as the limit takes.
    int avdeling = 0;
    for (const DemoAnsatt &a : std::as_const(c.ansatte)) {
        if (a.brukernavn == DemoStaff::Veileder)
            avdeling = c.avdelinger.at(a.avdeling).id;
    }
    // The counsellor's department is moved to the front while the original order is kept, so those
    // are the ones kept by the limit. If no "veileder" login exists, avdeling stays 0.
    std::stable_partition(m_deltakere.begin(), m_deltakere.end(),
                          [avdeling](const Deltaker &d) { return d.avdelingId == avdeling; });
    if (m_deltakere.size() > MaksDeltakere)
        m_deltakere.resize(MaksDeltakere);
    // Positions changed, so the list is sorted by id and the map is rebuilt.
    std::sort(m_deltakere.begin(), m_deltakere.end(),
              [](const Deltaker &a, const Deltaker &b) { return a.deltakerId < b.deltakerId; });
    plass.clear();
    for (qsizetype i = 0; i < m_deltakere.size(); ++i)
        plass.insert(m_deltakere.at(i).deltakerId, i);

    if (!les(q,
             QStringLiteral("SELECT Id, DeltakerId, TurnusId, StartDato, SluttDato, AvtaleId FROM d_AvtaleTurnus "
                            "WHERE COALESCE(Deleted, FALSE) = FALSE AND StartDato IS NOT NULL AND StartDato <= ? "
                            "AND (SluttDato IS NULL OR SluttDato >= ?) ORDER BY DeltakerId, Id"),
             {l, f}, error))
        return false;
    // Assignments of participants cut by the limit are skipped. The fields keep the highest-id
    // assignment.
    while (q.next()) {
        const auto it = plass.constFind(q.value(1).toInt());
        if (it == plass.cend())
            continue;
        Deltaker &d = m_deltakere[*it];
        const QDate start = SqlValue::toDate(q.value(3));
        const QDate slutt = SqlValue::toDate(q.value(4));
        ++d.tildelinger;
        // True only for a single assignment covering the whole period; a second assignment makes
        // tildelinger 2 and resets it.
        d.heleperioden = d.tildelinger == 1 && start <= m_forste && (!slutt.isValid() || slutt >= m_siste);
        d.tildelingId = q.value(0).toInt();
        d.turnusId = q.value(2).toInt();
        d.tildelingAvtaleId = q.value(5).toInt();
        d.tildelingSlutt = slutt;
    }
    return true;
}

// Returns one of the other two participant plans at random; a plan outside the three, such as a
// staff plan, maps to the 35-hour day.
int DemoTimer::annenPlan(int turnusId)
{
    // The participants' plans; staff plans move to the 35-hour day.
    const QList<int> planer = {c.turnuser.at(DemoTurnus::Dagtid35).id, c.turnuser.at(DemoTurnus::HalvDag).id,
                               c.turnuser.at(DemoTurnus::TreDager).id};
    if (!planer.contains(turnusId))
        return planer.first();
    QList<int> andre = planer;
    andre.removeOne(turnusId);
    return m_trekk.pick(andre);
}

bool DemoTimer::skrivTildelinger(QString *error)
{
    auto w = c.writer(QStringLiteral("d_AvtaleTurnus"),
                      {"Id", "DeltakerId", "AvtaleId", "TurnusId", "TurnusNavn", "StartDato", "SluttDato", "AntallUker",
                       "TimerPerUke", "Aktive", "BedriftTurnus", "Deleted"});
    QHash<int, const DemoTurnus *> turnus;
    for (const DemoTurnus &t : std::as_const(c.turnuser))
        turnus.insert(t.id, &t);
    // An agreement id of 0 or less is written as NULL.
    const auto tildel = [&](int deltakerId, int avtaleId, int turnusId, const QDate &start, const QDate &slutt) {
        const DemoTurnus &t = *turnus.value(turnusId);
        w->add({c.ids.next(QStringLiteral("d_AvtaleTurnus")), deltakerId, avtaleId > 0 ? QVariant(avtaleId) : QVariant(), t.id, t.navn, SqlValue::date(start),
                SqlValue::date(slutt), t.uker, t.timerPrUke, SqlValue::logical(true), SqlValue::logical(true),
                SqlValue::logical(false)});
    };

    // Those in work without a plan get one from the first Monday of their agreement.
    static const DemoTurnus::Plan planer[] = {DemoTurnus::Dagtid35, DemoTurnus::HalvDag, DemoTurnus::TreDager};
    // Plans are drawn with weights 40, 35 and 25. An agreement that ends before its first Monday,
    // or whose first Monday is after the period, gets no plan.
    for (Deltaker &d : m_deltakere) {
        if (d.tildelinger > 0)
            continue;
        const QDate start = mandagFra(d.fra);
        if (start > m_siste || (d.til.isValid() && d.til < start))
            continue;
        tildel(d.deltakerId, d.avtaleId, c.turnuser.at(planer[m_trekk.weighted({40, 35, 25})]).id, start, d.til);
        d.tildelinger = 1;
    }

    // A change of plan on a Monday in the middle of the first month, so
    // both cycles begin on the weekday their first day is meant for.
    const QDate bytte = mandagFra(m_forste.addDays(12));
    QList<int> avsluttet;
    int hele = 0;
    for (const Deltaker &d : std::as_const(m_deltakere)) {
        // Every sixth of those on one plan the whole period.
        if (!d.heleperioden || hele++ % 6 != 0)
            continue;
        avsluttet << d.tildelingId;
        // The new assignment keeps the old end date; the old one is ended the day before the
        // change.
        tildel(d.deltakerId, d.tildelingAvtaleId, annenPlan(d.turnusId), bytte, d.tildelingSlutt);
    }
    // Updates run in blocks of Blokk ids, with the end date as the first bound value.
    for (qsizetype i = 0; i < avsluttet.size(); i += Blokk) {
        const QList<int> blokk = avsluttet.mid(i, Blokk);
        QVariantList v {SqlValue::date(bytte.addDays(-1))};
        for (int id : blokk)
            v << id;
        if (!c.kjor(QStringLiteral("UPDATE d_AvtaleTurnus SET SluttDato = ? WHERE Id IN (%1)").arg(merker(blokk.size())), v,
                    error))
            return false;
    }
    return c.finish(*w, error);
}

bool DemoTimer::skrivMeldinger(QString *error)
{
    auto w = c.writer(QStringLiteral("d_FraverMelding"),
                      {"Id", "DeltakerId", "KontaktId", "OrdningId", "MeldingTypeId", "MeldingDatoFra",
                       "MeldingDatoTil", "MeldingDager", "MeldingTimer", "MeldingBeskrivelse", "Deleted"});
    const auto melding = [&](const Deltaker &d, int type, const QDate &fra, const QDate &til, double timer,
                             const QString &tekst) {
        // MeldingDager counts both end days: Thursday to Tuesday is 6.
        w->add({c.ids.next(QStringLiteral("d_FraverMelding")), d.deltakerId, d.kontaktId, d.ordningId, type,
                SqlValue::date(fra), SqlValue::date(til), int(fra.daysTo(til)) + 1, timer, tekst,
                SqlValue::logical(false)});
    };
    // A Thursday from which a notice to the Tuesday after stays in the period.
    const auto torsdag = [&] {
        const QDate dag = m_trekk.day(m_forste, m_siste.addDays(-12));
        return dag.addDays((11 - dag.dayOfWeek()) % 7);
    };
    // The kinds take turns, so even a small demo has each.
    int tur = 0;
    for (const Deltaker &d : std::as_const(m_deltakere)) {
        if (d.tildelinger == 0)
            continue;
        // Counts only participants with a plan. Turns 0, 3 and 6 of each ten get a notice and the
        // rest none; the holiday turn is skipped when there are no holidays.
        const int valg = tur++ % 10;
        if (valg == 0) {
            // Sick from a Thursday over the weekend to the Tuesday after.
            const QDate fra = torsdag();
            melding(d, 2, fra, fra.addDays(5), 0, QStringLiteral("Sykemeldt fra fastlege"));
        } else if (valg == 3 && !m_helligdager.isEmpty()) {
            // A holiday around a public holiday.
            const QDate dag = m_trekk.pick(m_helligdager);
            melding(d, 11, dag.addDays(-2), dag.addDays(2), 0, QStringLiteral("Avtalt ferie"));
        } else if (valg == 6) {
            // A child's illness, and a leave of two hours a day registered
            // over it afterwards: the first notice decides the days they share.
            const QDate fra = torsdag();
            melding(d, 3, fra, fra.addDays(1), 0, QStringLiteral("Barn syk"));
            // Starts on the Friday, the child's second day, so the two notices share that day.
            melding(d, 7, fra.addDays(1), fra.addDays(5), 2, QStringLiteral("Tannlege"));
        }
    }
    return c.finish(*w, error);
}

// Only participants with a plan are calculated; the stored row count is added to the context's
// totals.
bool DemoTimer::beregn(QString *error)
{
    QList<int> ider;
    for (const Deltaker &d : std::as_const(m_deltakere)) {
        if (d.tildelinger > 0)
            ider << d.deltakerId;
    }
    const BeregnTimerResultat r = BeregnTimer(c.db, ider, Beregningsmodus::Automatisk, m_forste, m_siste);
    if (!r.ok) {
        *error = r.feil;
        return false;
    }
    c.rader[QStringLiteral("d_DeltakerTimer")] += r.lagret;
    return true;
}

// Edits the 6th, 18th, 30th ... participant with a plan, on calculated worked days from the
// period's start to yesterday.
bool DemoTimer::skrivManuelle(QString *error)
{
    QList<int> ider;
    int tur = 0;
    for (const Deltaker &d : std::as_const(m_deltakere)) {
        if (d.tildelinger > 0 && tur++ % 12 == 5)
            ider << d.deltakerId;
    }
    // Worked days before today, per participant by date.
    struct Dag
    {
        int id;
        Decimal4 arbeid;
    };
    QList<QList<Dag>> dager;
    QSqlQuery q(c.db);
    for (qsizetype i = 0; i < ider.size(); i += Blokk) {
        const QList<int> blokk = ider.mid(i, Blokk);
        QVariantList v;
        for (int id : blokk)
            v << id;
        v << SqlValue::date(m_forste) << SqlValue::date(c.idag.addDays(-1));
        if (!les(q,
                 QStringLiteral("SELECT AnsattId, Id, TimerArbeid FROM d_DeltakerTimer WHERE AnsattId IN (%1) "
                                "AND Dato >= ? AND Dato <= ? AND Status = 1 AND TimerArbeid > 0 ORDER BY AnsattId, Dato")
                     .arg(merker(blokk.size())),
                 v, error))
            return false;
        // A new list starts whenever AnsattId changes. Participants without worked days get no
        // list.
        int forrige = 0;
        while (q.next()) {
            if (q.value(0).toInt() != forrige) {
                forrige = q.value(0).toInt();
                dager.emplaceBack();
            }
            dager.last().append(Dag {q.value(1).toInt(), Decimal4::fromVariant(q.value(2))});
        }
    }

    QSqlQuery oppdater(c.db);
    if (!oppdater.prepare(QStringLiteral("UPDATE d_DeltakerTimer SET Status = 2, TimerArbeid = ?, TimeOrd = ?, Timer50 = ?, "
                                         "Timer100 = ?, TimerFleksiInn = ?, TimerFleksiUt = ? WHERE Id = ?"))) {
        *error = oppdater.lastError().text();
        return false;
    }
    // The kinds take turns, so even a small demo has each.
    int slag = 0;
    for (const QList<Dag> &deltaker : std::as_const(dager)) {
        // One to three edits per participant; if the same day is drawn twice, the later update
        // overwrites the earlier one.
        for (int n = m_trekk.between(1, 3); n > 0; --n) {
            const Dag &dag = m_trekk.pick(deltaker);
            const double arbeid = dag.arbeid.toDouble();
            double ord = arbeid, femti = 0, hundre = 0, inn = 0, ut = 0;
            // slag runs across all edits, so the three kinds cycle over the participants too.
            switch (slag++ % 3) {
            case 0: // overtime, now and then on a late evening too
                femti = 0.5 * m_trekk.between(2, 4);
                hundre = m_trekk.percent(25) ? 1 : 0;
                break;
            case 1: // stayed longer, into the flexitime account
                inn = 0.5 * m_trekk.between(1, 3);
                break;
            default: // left early, taken from the flexitime account
                // Capped at the day's hours, so ordinary time never goes below zero: 7.5 worked
                // and 1.5 out gives 6.
                ut = qMin(arbeid, 0.5 * m_trekk.between(1, 3));
                ord = arbeid - ut;
                break;
            }
            // The total is ordinary plus overtime plus flexitime in. For example, 7.5 worked with
            // 1.0 at 50 and 1 at 100 gives 9.5.
            oppdater.bindValue(0, penger(ord + femti + hundre + inn));
            oppdater.bindValue(1, penger(ord));
            oppdater.bindValue(2, penger(femti));
            oppdater.bindValue(3, penger(hundre));
            oppdater.bindValue(4, penger(inn));
            oppdater.bindValue(5, penger(ut));
            oppdater.bindValue(6, dag.id);
            if (!oppdater.exec()) {
                *error = QStringLiteral("Kan ikke skrive manuelle timer i demodataene: ") + oppdater.lastError().text();
                return false;
            }
        }
    }
    return true;
}
