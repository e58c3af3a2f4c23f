/*
 * Builds a bound SQL fragment that finds a personal number in either stored form. A run of five or
 * more digits that is not exactly eleven matches as a substring only; eleven digits also match the
 * five digits stored beside a birth date.
 */
#include "personnrsok.h"

#include "personnrkontroll.h"

#include "foundation/identitetsnummer.h"
#include "foundation/sqlbetingelse.h"
#include "foundation/sqlvalue.h"

#include <QDate>
#include <QRegularExpression>

namespace PersonNrSok {

QString del(SqlBetingelse &betingelse, const QString &alias, const QString &sokeTekst)
{
    static const QRegularExpression sifre(QStringLiteral("^[0-9]{5,}$"));
    QString nr = sokeTekst;
    // Only spaces are dropped; any other separator fails the pattern and gives an empty result.
    nr.remove(QLatin1Char(' '));
    if (!sifre.match(nr).hasMatch())
        return {};
    QString sql = QStringLiteral("vt_inneholder(%1PersonNr, ").arg(alias) + betingelse.nyParameter(nr) + QLatin1Char(')');
    if (!PersonNrKontroll::erHeltNummer(nr))
        return QLatin1Char('(') + sql + QLatin1Char(')');

    // Kept as five digits with the birth date: the date the number writes,
    // the real day of a D-number, in each century where that day exists.
    const Identitetsnummer tolket = Identitetsnummer::tolk(nr);
    // A number that does not check out still gives a date from its first six digits, so a mistyped
    // whole number can still find the split form.
    const QString ddmmaa = tolket.gyldig() ? tolket.ddmmaa : nr.left(6);
    QStringList datoer;
    // Every century in which the day exists adds a date. For example, "290200" gives only
    // 29.02.2000, since 1800 and 1900 were not leap years.
    for (int hundre : {1800, 1900, 2000}) {
        const QDate d(hundre + ddmmaa.mid(4, 2).toInt(), ddmmaa.mid(2, 2).toInt(), ddmmaa.left(2).toInt());
        if (d.isValid())
            datoer << betingelse.nyParameter(SqlValue::date(d));
    }
    // If the day exists in no century, only the substring match remains.
    if (!datoer.isEmpty())
        sql += QStringLiteral(" OR (%1PersonNr = ").arg(alias) + betingelse.nyParameter(nr.mid(6))
               + QStringLiteral(" AND %1Fodselsdato IN (").arg(alias) + datoer.join(QStringLiteral(", "))
               + QStringLiteral("))");
    return QLatin1Char('(') + sql + QLatin1Char(')');
}

}
