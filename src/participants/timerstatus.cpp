/*
 * Marks a participant's stored hour rows for recomputation after an assignment or notice changed,
 * setting every row that is not hand-edited to Status 0 over the days the old and new versions
 * cover. For an assignment, computed rows on days no longer covered are deleted first. Each change
 * runs in the caller's open Transaksjon or in one of its own, and stops with a Norwegian message
 * at the first failing statement.
 */
#include "timerstatus.h"

#include "foundation/sqlvalue.h"
#include "foundation/transaksjon.h"

#include <QSqlError>
#include <QSqlQuery>

#include <memory>

namespace Timerstatus {

namespace {

struct Periode
{
    QDate fra;
    QDate til;
};

bool kjor(const QSqlDatabase &db, const QString &sql, const QVariantList &verdier, QString *feil,
          QVariant *forsteVerdi = nullptr)
{
    QSqlQuery q(db);
    bool ok = q.prepare(sql);
    for (int i = 0; ok && i < verdier.size(); ++i)
        q.bindValue(i, verdier.at(i));
    ok = ok && q.exec();
    if (!ok) {
        if (feil)
            *feil = QStringLiteral("Kan ikke merke timene for ny beregning: ") + q.lastError().text();
        return false;
    }
    if (forsteVerdi)
        *forsteVerdi = q.next() ? q.value(0) : QVariant();
    return true;
}

// An assignment's days: from its start to its end, or to the participant's
// last stored row when it is open-ended. Empty without a start.
std::optional<Periode> periode(const QSqlDatabase &db, int deltakerId, const std::optional<Turnusperiode> &t,
                               bool *ok, QString *feil)
{
    if (!t || !t->start.isValid())
        return std::nullopt;
    if (t->slutt.isValid())
        return t->slutt < t->start ? std::nullopt : std::optional<Periode>(Periode {t->start, t->slutt});
    QVariant siste;
    if (!kjor(db, QStringLiteral("SELECT MAX(Dato) FROM d_DeltakerTimer WHERE AnsattId = ?"), {deltakerId}, feil, &siste)) {
        *ok = false;
        return std::nullopt;
    }
    const QDate til = SqlValue::toDate(siste);
    // With no stored rows, or a last row before the start, there is no period.
    if (!til.isValid() || til < t->start)
        return std::nullopt;
    return Periode {t->start, til};
}

std::optional<Periode> periode(const std::optional<Fravermelding> &m)
{
    if (!m || !m->fra.isValid() || !m->til.isValid() || m->til < m->fra)
        return std::nullopt;
    return Periode {m->fra, m->til};
}

bool sammeForTimene(const Fravermelding &a, const Fravermelding &b)
{
    // Only the fields that affect the hours are compared, so a different id alone is no change.
    return a.fra == b.fra && a.til == b.til && a.type == b.type && a.timer == b.timer && a.beskrivelse == b.beskrivelse;
}

// Computed rows of the period on days that no assignment of the participant
// covers any longer.
bool slettUdekkede(const QSqlDatabase &db, int deltakerId, const Periode &p, QString *feil)
{
    // The subquery sees the assignments as stored when it runs. Rows with Status 2 stay.
    return kjor(db,
                QStringLiteral("DELETE FROM d_DeltakerTimer WHERE AnsattId = ? AND Dato >= ? AND Dato <= ? "
                               "AND COALESCE(Status, 1) < 2 AND NOT EXISTS (SELECT 1 FROM d_AvtaleTurnus a "
                               "JOIN d_Turnus t ON t.Id = a.TurnusId WHERE a.DeltakerId = ? "
                               "AND COALESCE(a.Deleted, FALSE) = FALSE AND COALESCE(t.Deleted, FALSE) = FALSE "
                               "AND a.StartDato <= d_DeltakerTimer.Dato "
                               "AND (a.SluttDato IS NULL OR a.SluttDato >= d_DeltakerTimer.Dato))"),
                {deltakerId, SqlValue::date(p.fra), SqlValue::date(p.til), deltakerId}, feil);
}

// Runs `arbeid` inside the open transaction, else in one of its own.
template<typename F>
bool iTransaksjon(const QSqlDatabase &db, QString *feil, F arbeid)
{
    // Inside an open transaction the outer owner commits. Below, a failing arbeid returns before
    // fullfor and keeps the message it set.
    if (Transaksjon::erApen(db))
        return arbeid();
    Transaksjon t(db);
    if (!t.aktiv()) {
        if (feil)
            *feil = QStringLiteral("Kan ikke merke timene for ny beregning: ") + t.feil();
        return false;
    }
    if (!arbeid())
        return false;
    if (!t.fullfor()) {
        if (feil)
            *feil = QStringLiteral("Kan ikke merke timene for ny beregning: ") + t.feil();
        return false;
    }
    return true;
}

}

bool SettTimerStatus(const QSqlDatabase &db, int deltakerId, int status, const QDate &fra, const QDate &til,
                     QString *feil)
{
    // NULL Status counts as 1 and is rewritten, while Status 2 is kept. With status 0 the rows
    // become ones the fill mode overwrites.
    return kjor(db,
                QStringLiteral("UPDATE d_DeltakerTimer SET Status = ? WHERE AnsattId = ? AND Dato >= ? AND Dato <= ? "
                               "AND COALESCE(Status, 1) <> 2"),
                {status, deltakerId, SqlValue::date(fra), SqlValue::date(til)}, feil);
}

bool tildelingEndret(const QSqlDatabase &db, int deltakerId, const std::optional<Turnusperiode> &foer,
                     const std::optional<Turnusperiode> &etter, QString *feil)
{
    if (foer == etter)
        return true;
    return iTransaksjon(db, feil, [&] {
        bool ok = true;
        // Both periods are computed before anything is deleted, since an open-ended one reads the
        // last stored day.
        const std::optional<Periode> gammel = periode(db, deltakerId, foer, &ok, feil);
        const std::optional<Periode> ny = periode(db, deltakerId, etter, &ok, feil);
        if (!ok)
            return false;
        // If an end moves from day 30 to day 15, the old period deletes computed rows on days 16
        // to 30 that no other assignment covers. Both periods then mark their remaining rows
        // stale.
        for (const std::optional<Periode> &p : {gammel, ny}) {
            if (!p)
                continue;
            if (!slettUdekkede(db, deltakerId, *p, feil) || !SettTimerStatus(db, deltakerId, 0, p->fra, p->til, feil))
                return false;
        }
        return true;
    });
}

bool meldingEndret(const QSqlDatabase &db, int deltakerId, const std::optional<Fravermelding> &foer,
                   const std::optional<Fravermelding> &etter, QString *feil)
{
    if (foer.has_value() == etter.has_value() && (!foer || sammeForTimene(*foer, *etter)))
        return true;
    return iTransaksjon(db, feil, [&] {
        // Notices only mark rows, never delete them. A notice moved from days 3–5 to 4–7 gets days
        // 3 to 7 recomputed.
        for (const std::optional<Periode> &p : {periode(foer), periode(etter)})
            if (p && !SettTimerStatus(db, deltakerId, 0, p->fra, p->til, feil))
                return false;
        return true;
    });
}

}
