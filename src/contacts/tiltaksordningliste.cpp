/*
 * Reads a participant's agreements that are not deleted and turns them into picker rows. The
 * active agreement is found while the rows are read, and the list is then sorted with the active
 * one first and the rest by nyereEnn. Each row's text is built only after sorting, so the "*" mark
 * and the aktiv flag come from the same aktivId. A failed query is logged and gives nullopt, which
 * is not the same as an empty list.
 */
#include "tiltaksordningliste.h"

#include "foundation/postverdi.h"
#include "foundation/sqlfeil.h"
#include "foundation/sqlvalue.h"

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace {

struct Avtale
{
    int id = 0;
    QString navn;
    QDate fra;
    QDate til;
};

// A missing date is shown as "<ikke satt>", so a row reads "AAP (fra 01.01.2024 til <ikke satt>)"
// for an open-ended agreement.
QString dato(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("<ikke satt>");
}

// Newest first by start, then by end; an open end is the latest, a missing start the earliest.
bool nyereEnn(const Avtale &x, const Avtale &y)
{
    // Example: x starts 01.03.2024 and y starts 01.01.2024, so x comes first. When x has no start
    // but y has one, the result is false and x sorts after y.
    if (x.fra != y.fra)
        return !y.fra.isValid() || (x.fra.isValid() && x.fra > y.fra);
    // With equal starts, an end of 31.12.2024 sorts before 30.06.2024, and a missing end sorts
    // before both. Equal dates fall back to the higher id first, so the order is total and stable
    // between reads.
    if (x.til != y.til)
        return !x.til.isValid() || (y.til.isValid() && x.til > y.til);
    return x.id > y.id;
}

}

namespace TiltaksordningListe {

std::optional<QList<Rad>> les(const QSqlDatabase &db, int deltakerId, const QDate &idag)
{
    // A left join: an agreement whose scheme is gone is still the participant's.
    const QString sql = QStringLiteral(
        "SELECT a.Id, o.Navn, a.DatoFra, a.DatoTil FROM d_Avtale a LEFT JOIN d_Ordning o ON o.Id = a.OrdningId "
        "WHERE a.DeltakerId = :deltaker AND (a.Deleted IS NULL OR a.Deleted = FALSE)");
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(sql);
    q.bindValue(QStringLiteral(":deltaker"), deltakerId);
    if (!q.exec()) {
        loggSqlFeil(sql, q.lastError());
        return std::nullopt;
    }
    QList<Avtale> avtaler;
    // Stays 0 when no agreement is active today.
    int aktivId = 0;
    while (q.next()) {
        const Avtale a {PostVerdi::heltall(q.value(0)), PostVerdi::tekst(q.value(1)), SqlValue::toDate(q.value(2)),
                        SqlValue::toDate(q.value(3))};
        // Active means started on or before idag and either open-ended or ending on or after idag.
        // Example: ids 7 and 9 are both active, so aktivId becomes 9.
        if (a.fra.isValid() && a.fra <= idag && (!a.til.isValid() || a.til >= idag))
            aktivId = std::max(aktivId, a.id);
        avtaler.append(a);
    }
    // The active agreement is pulled ahead of every other one whatever its dates. All other pairs
    // use nyereEnn.
    std::sort(avtaler.begin(), avtaler.end(), [aktivId](const Avtale &x, const Avtale &y) {
        if ((x.id == aktivId) != (y.id == aktivId))
            return x.id == aktivId;
        return nyereEnn(x, y);
    });

    QList<Rad> rader;
    for (const Avtale &a : std::as_const(avtaler)) {
        // The aktivId != 0 check keeps the mark off every row when nothing is active.
        const bool erAktiv = aktivId != 0 && a.id == aktivId;
        rader.append({a.id,
                      a.navn + QStringLiteral(" (fra ") + dato(a.fra) + QStringLiteral(" til ") + dato(a.til)
                          + QLatin1Char(')') + (erAktiv ? QStringLiteral("*") : QString()),
                      erAktiv});
    }
    return rader;
}

}
