/*
 * Builds the message shown when a save finds its row changed or gone. melding reads the row again
 * by key, selecting the recycle-bin columns when the table has them. When sporet is true, it also
 * reads the last recorded save through Lagringsspor::siste to name who made the change and when.
 */
#include "lagrekonflikt.h"

#include "lagringsspor.h"
#include "sqlfeil.h"
#include "sqlparametre.h"
#include "sqlvalue.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

const QString Tidsformat = QStringLiteral("dd.MM.yyyy HH:mm");

QString hvem(const QString &navn, const QString &tid)
{
    // Without a name the text is "en annen bruker" even when a time is known. With a name, the
    // time follows it.
    if (navn.isEmpty())
        return QStringLiteral("en annen bruker");
    return tid.isEmpty() ? navn : navn + QLatin1Char(' ') + tid;
}

}

namespace Lagrekonflikt {

QString melding(const QSqlDatabase &db, const Rad &rad, bool sporet)
{
    const QString borte = QStringLiteral("Raden i ") + rad.tabell
        + QStringLiteral(" finnes ikke lenger. Endringen er ikke lagret.");
    // Table and key names come from the dataset, which took them from the code.
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                            .arg(rad.soppel ? QStringLiteral("Deleted, DeletedBy, DeletedDate") : rad.nokkelkolonne,
                                 rad.tabell, rad.nokkelkolonne);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!SqlParametre(QVariantList{rad.nokkel}).kjor(q, sql)) {
        loggSqlFeil(sql, q.lastError());
        // A failed query is logged and then also gives the "gone" message.
        return borte;
    }
    if (!q.next())
        return borte;
    const std::optional<Lagringsspor::Lagring> siste =
        sporet ? Lagringsspor::siste(db, rad.tabell, rad.nokkel.toLongLong()) : std::nullopt;

    // The deletion text is used only when the row was not in the recycle bin when read and is
    // there now. Because soppel chose the columns, value 0 is Deleted.
    if (rad.soppel && !rad.varSlettet && SqlValue::toLogical(q.value(0))) {
        const QString av = q.value(1).toString().trimmed();
        const QDate dag = SqlValue::toDate(q.value(2));
        QString tid = dag.isValid() ? dag.toString(QStringLiteral("dd.MM.yyyy")) : QString();
        // The hour of the recorded save is used only when it falls on DeletedDate's day. With
        // DeletedDate 03.09.2014 and a last save at 03.09.2014 14:05, the text gives "03.09.2014
        // 14:05"; otherwise it gives only the day.
        if (siste && dag.isValid() && siste->tidspunkt.date() == dag)
            tid = siste->tidspunkt.toString(Tidsformat);
        return QStringLiteral("Posten er slettet av %1 etter at du åpnet den.").arg(hvem(av, tid));
    }
    const QString tid = siste && siste->tidspunkt.isValid() ? siste->tidspunkt.toString(Tidsformat) : QString();
    return QStringLiteral("Posten er endret av %1 etter at du åpnet den.")
        .arg(siste && !tid.isEmpty() ? hvem(siste->navn, tid) : hvem({}, {}));
}

}
