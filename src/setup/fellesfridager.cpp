/*
 * Builds the year filter for the common days-off register, marks stored hours stale when such days
 * change, and inserts a year's public holidays. The year condition and its values share the named
 * placeholders :arStart and :arSlutt, and arFra() reads the year back from the same map.
 * leggInnHelligdager() checks each holiday against existing rows of the public-holiday type,
 * inserts the missing ones and calls merkForeldet() for each. All of this runs in one transaction,
 * which it opens only when none is already open.
 */
#include "fellesfridager.h"

#include "participants/fridag.h"
#include "participants/helligdager.h"
#include "participants/timerstatus.h"

#include "foundation/sqlvalue.h"
#include "foundation/transaksjon.h"

#include <QSqlError>
#include <QSqlQuery>

#include <optional>

namespace Fellesfridager {

namespace {

const QString ArStart = QStringLiteral(":arStart");
const QString ArSlutt = QStringLiteral(":arSlutt");

// Runs a prepared query and copies the driver's error text into *feil on failure. A null feil just
// drops the text.
bool kjor(QSqlQuery &q, QString *feil)
{
    if (q.exec())
        return true;
    if (feil)
        *feil = q.lastError().text();
    return false;
}

}

QList<int> ar(const QDate &idag)
{
    QList<int> liste;
    // The upper bound is inclusive, so for year Y the list runs from 2000 through Y+5.
    for (int a = ForsteAr; a <= idag.year() + 5; ++a)
        liste << a;
    return liste;
}

QString arsbetingelse()
{
    // This is an overlap test. A row from 30 December to 2 January passes it for both years, and a
    // row with no DatoTil counts as the single day DatoFra.
    return QStringLiteral("DatoFra <= :arSlutt AND COALESCE(DatoTil, DatoFra) >= :arStart");
}

QVariantMap arsverdier(int ar)
{
    return {{ArStart, SqlValue::date(QDate(ar, 1, 1))}, {ArSlutt, SqlValue::date(QDate(ar, 12, 31))}};
}

int arFra(const QVariantMap &verdier)
{
    const QDate d = SqlValue::toDate(verdier.value(ArStart));
    // A map without a valid :arStart date yields 0 rather than a year.
    return d.isValid() ? d.year() : 0;
}

bool merkForeldet(const QSqlDatabase &db, const QDate &fra, const QDate &til, QString *feil)
{
    // An empty til means the single day fra. An invalid fra, or a til before fra, covers no days
    // and returns true with nothing marked.
    const QDate slutt = til.isValid() ? til : fra;
    if (!fra.isValid() || slutt < fra)
        return true;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT DISTINCT AnsattId FROM d_DeltakerTimer WHERE Dato >= ? AND Dato <= ?"));
    q.addBindValue(SqlValue::date(fra));
    q.addBindValue(SqlValue::date(slutt));
    if (!kjor(q, feil))
        return false;
    // The participant ids are read to the end before any status is set, so the SELECT is finished
    // before SettTimerStatus runs on the same connection.
    QList<int> deltakere;
    while (q.next())
        deltakere << q.value(0).toInt();
    for (int d : std::as_const(deltakere)) {
        // The first failure stops the loop and returns false.
        if (!Timerstatus::SettTimerStatus(db, d, 0, fra, slutt, feil))
            return false;
    }
    return true;
}

int leggInnHelligdager(const QSqlDatabase &db, int ar, QString *feil)
{
    // A transaction is opened only when the connection has none. Inside a caller's open
    // transaction the inserts become part of it, and the commit stays with that caller.
    std::optional<Transaksjon> transaksjon;
    if (!Transaksjon::erApen(db)) {
        transaksjon.emplace(db);
        if (!transaksjon->aktiv()) {
            if (feil)
                *feil = transaksjon->feil();
            return -1;
        }
    }
    QSqlQuery finnes(db);
    finnes.prepare(QStringLiteral("SELECT COUNT(*) FROM d_FraverOffFridager WHERE TypeID = ? AND DatoFra <= ? "
                                  "AND COALESCE(DatoTil, DatoFra) >= ?"));
    QSqlQuery ny(db);
    ny.prepare(QStringLiteral("INSERT INTO d_FraverOffFridager (DatoFra, DatoTil, TypeID, Beskrivelse) VALUES (?, ?, ?, ?)"));
    int lagt = 0;
    for (const Helligdag &h : Helligdager::forAr(ar)) {
        finnes.bindValue(0, int(Fridag::OffentligHelligdag));
        finnes.bindValue(1, SqlValue::date(h.dato));
        finnes.bindValue(2, SqlValue::date(h.dato));
        if (!kjor(finnes, feil) || !finnes.next())
            return -1;
        // A day already covered by a row of the public-holiday type, including a row spanning
        // several days, is skipped and not counted.
        if (finnes.value(0).toInt() > 0)
            continue;
        // finish() releases the COUNT result before the insert runs. The same prepared query is
        // bound and executed again for the next holiday.
        finnes.finish();
        ny.bindValue(0, SqlValue::date(h.dato));
        ny.bindValue(1, SqlValue::date(h.dato));
        ny.bindValue(2, int(Fridag::OffentligHelligdag));
        ny.bindValue(3, h.navn);
        // Each inserted day is marked stale at once, within the same transaction as its insert.
        if (!kjor(ny, feil) || !merkForeldet(db, h.dato, h.dato, feil))
            return -1;
        ++lagt;
    }
    if (transaksjon && !transaksjon->fullfor()) {
        if (feil)
            *feil = transaksjon->feil();
        return -1;
    }
    // Only added rows are counted, so the result is 0 when every holiday already had a row.
    return lagt;
}

}
