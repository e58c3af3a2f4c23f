/*
 * Writes one hand-edited overview line into the participant's hour row for its day with a single
 * prepared upsert. Any failure is logged and can be reported to the caller.
 */
#include "timeforinglagring.h"

#include "foundation/sqlfeil.h"
#include "foundation/sqlvalue.h"

#include <QSqlError>
#include <QSqlQuery>

namespace Timeforinglagring {

namespace {

// Status is the literal 2 in both the insert and the update branch, so the stored row is always
// marked as edited by hand whatever status the line had before. The conflict target is the
// participant and the day.
const QString Setning = QStringLiteral(
    "INSERT INTO d_DeltakerTimer (AnsattId, Dato, Status, StatusMerknad, TimerPlanlagt, TimerArbeid, TimerGyldig, "
    "TimerUgyldig, TimerFleksiUt, DagerFerie, TimerFleksiInn, TimeOrd, Timer50, Timer100) "
    "VALUES (?, ?, 2, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
    "ON CONFLICT (AnsattId, Dato) DO UPDATE SET Status = 2, StatusMerknad = excluded.StatusMerknad, "
    "TimerPlanlagt = excluded.TimerPlanlagt, TimerArbeid = excluded.TimerArbeid, TimerGyldig = excluded.TimerGyldig, "
    "TimerUgyldig = excluded.TimerUgyldig, TimerFleksiUt = excluded.TimerFleksiUt, DagerFerie = excluded.DagerFerie, "
    "TimerFleksiInn = excluded.TimerFleksiInn, TimeOrd = excluded.TimeOrd, Timer50 = excluded.Timer50, "
    "Timer100 = excluded.Timer100");

}

bool lagre(const QSqlDatabase &db, const Timeforingrad &rad, QString *feil)
{
    QSqlQuery q(db);
    // The order must match the placeholders: participant, day and remark, then the hour and
    // holiday columns in the statement's column order. Hour values go through SqlValue::money.
    const QVariantList verdier {rad.ansattId,
                                SqlValue::date(rad.dato),
                                rad.merknad,
                                SqlValue::money(rad.planlagt),
                                SqlValue::money(rad.arbeid),
                                SqlValue::money(rad.gyldig),
                                SqlValue::money(rad.ugyldig),
                                SqlValue::money(rad.fleksiUt),
                                rad.ferie,
                                SqlValue::money(rad.fleksiInn),
                                SqlValue::money(rad.ord),
                                SqlValue::money(rad.tim50),
                                SqlValue::money(rad.tim100)};
    bool ok = q.prepare(Setning);
    // Values are bound by position, and nothing is bound once prepare has failed.
    for (int i = 0; ok && i < verdier.size(); ++i)
        q.bindValue(i, verdier.at(i));
    ok = ok && q.exec();
    // Prepare and exec failures share this path. The error is logged with the statement text and
    // copied to feil only when a pointer was given.
    if (!ok) {
        loggSqlFeil(Setning, q.lastError());
        if (feil)
            *feil = q.lastError().text();
    }
    return ok;
}

}
