/*
 * Works with the company's shift plans. It computes a day's hours from its times and rebuilds a
 * plan's day rows for a new week count. After a change it marks the stored hours of everyone
 * assigned to the plan as stale. Every write runs on db without starting its own transaction. The
 * first failure stops the work and leaves its text in feil when feil is given.
 */
#include "bedriftsturnus.h"

#include "participants/timerstatus.h"

#include "foundation/sqlvalue.h"

#include <QSqlError>
#include <QSqlQuery>

#include <cmath>

namespace Bedriftsturnus {

Decimal4 dagtimer(const QTime &start, const QTime &slutt)
{
    // Either time missing gives a default Decimal4 rather than 0.
    if (!start.isValid() || !slutt.isValid())
        return {};
    // Integer division drops the seconds.
    int minutter = start.secsTo(slutt) / 60;
    // A negative span is taken to end on the next day. For 22:00 to 06:00, -960 minutes plus 1440
    // gives 480.
    if (minutter < 0)
        minutter += 24 * 60;
    // Converts minutes to Decimal4's raw units, rounded to the nearest one. For example, 480
    // minutes becomes 8 × Scale.
    return Decimal4::fromRaw(std::llround(minutter * double(Decimal4::Scale) / 60.0));
}

QStringList dagnavn(int uker)
{
    static const QStringList Uke {QStringLiteral("mandag"), QStringLiteral("tirsdag"), QStringLiteral("onsdag"),
                                  QStringLiteral("torsdag"), QStringLiteral("fredag"), QStringLiteral("lørdag"),
                                  QStringLiteral("søndag")};
    QStringList navn;
    // A week count of 0 or below gives an empty list.
    for (int i = 0; i < uker * 7; ++i)
        navn << Uke[i % 7];
    return navn;
}

int antallDager(const QSqlDatabase &db, int turnusId)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM d_TurnusRad WHERE TurnusId = ?"));
    q.addBindValue(turnusId);
    // -1 tells a failed query apart from a plan with no days.
    return q.exec() && q.next() ? q.value(0).toInt() : -1;
}

namespace {

// Runs q and copies its error text into feil; feil may be null.
bool kjor(QSqlQuery &q, QString *feil)
{
    if (q.exec())
        return true;
    if (feil)
        *feil = q.lastError().text();
    return false;
}

}

// Deletes every day row first, then inserts DagNr 1 to uker×7. A failure midway leaves the plan
// partly rebuilt unless the caller's transaction is rolled back.
bool byttUker(const QSqlDatabase &db, int turnusId, int uker, const QDate &fra, QString *feil)
{
    QSqlQuery slett(db);
    slett.prepare(QStringLiteral("DELETE FROM d_TurnusRad WHERE TurnusId = ?"));
    slett.addBindValue(turnusId);
    if (!kjor(slett, feil))
        return false;
    QSqlQuery ny(db);
    // One prepared insert is reused with fresh bindings for each day.
    ny.prepare(QStringLiteral("INSERT INTO d_TurnusRad (TurnusId, DagNr, DagNavn) VALUES (?, ?, ?)"));
    const QStringList navn = dagnavn(uker);
    for (int i = 0; i < navn.size(); ++i) {
        ny.bindValue(0, turnusId);
        ny.bindValue(1, i + 1);
        ny.bindValue(2, navn[i]);
        if (!kjor(ny, feil))
            return false;
    }
    // The hours are marked stale only after every day row is in.
    return merkForeldet(db, turnusId, fra, feil);
}

bool merkForeldet(const QSqlDatabase &db, int turnusId, const QDate &fra, QString *feil)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT DeltakerId, StartDato, SluttDato FROM d_AvtaleTurnus WHERE TurnusId = ? "
                             "AND (Deleted IS NULL OR Deleted = FALSE) AND StartDato IS NOT NULL"));
    q.addBindValue(turnusId);
    if (!kjor(q, feil))
        return false;
    struct Tildeling { int deltaker; QDate fra; QDate til; };
    QList<Tildeling> tildelinger;
    while (q.next()) {
        const QDate start = SqlValue::toDate(q.value(1));
        const QDate slutt = SqlValue::toDate(q.value(2));
        // An open end is treated as 9999-12-31.
        const QDate til = slutt.isValid() ? slutt : QDate(9999, 12, 31);
        // For example, an assignment running 2024-01-01 to 2024-06-30 with fra 2024-03-01 covers
        // 2024-03-01 to 2024-06-30. An assignment that ended before fra gets a start after its end
        // and is skipped.
        const QDate fraDag = std::max(start, fra);
        if (fraDag <= til)
            tildelinger.append({q.value(0).toInt(), fraDag, til});
    }
    // All rows are read out before the first SettTimerStatus call. The first failure stops the
    // loop, so later assignments stay unmarked.
    for (const Tildeling &t : std::as_const(tildelinger)) {
        if (!Timerstatus::SettTimerStatus(db, t.deltaker, 0, t.fra, t.til, feil))
            return false;
    }
    return true;
}

}
