/*
 * Splices a new condition into a list's query text. finnNokkelord locates the clauses, SettFilter
 * cuts the head and tail around the old condition and joins them to the new one, and ErstattHvor
 * fills a placeholder instead.
 */
#include "filtertekst.h"

namespace {

// A keyword at the very start does not count (the text cannot be a query
// with a condition there).
qsizetype finnNokkelord(const QString &sql, const QString &ord)
{
    const qsizetype i = sql.indexOf(ord, 0, Qt::CaseInsensitive);
    // Turning position 0 into -1 also guarantees that a found keyword sits at position 1 or later,
    // which SettFilter needs when it steps back one character for the tail.
    return i >= 1 ? i : -1;
}

QString utenBlankeTilSlutt(const QString &tekst)
{
    qsizetype n = tekst.size();
    while (n > 0 && tekst.at(n - 1).isSpace())
        --n;
    return tekst.left(n);
}

}

QString Filtertekst::SettFilter(const QString &sql, const QString &betingelse)
{
    const qsizetype hvor = finnNokkelord(sql, QStringLiteral("WHERE "));
    const qsizetype grupper = finnNokkelord(sql, QStringLiteral("GROUP BY "));
    const qsizetype sorter = finnNokkelord(sql, QStringLiteral("ORDER BY "));

    QString hode;
    QString hale;
    // GROUP BY wins over ORDER BY as the tail's start. Example: "SELECT * FROM t WHERE a=1 ORDER
    // BY b" with "WHERE x=?" finds WHERE at 16 and ORDER BY at 26, and gives "SELECT * FROM t
    // WHERE x=? ORDER BY b".
    const qsizetype halestart = grupper >= 0 ? grupper : sorter;
    if (halestart >= 0) {
        // The whole tail is kept, however long.
        hale = sql.mid(halestart - 1);
        hode = sql.left(hvor >= 0 && hvor < halestart ? hvor : halestart);
    } else if (hvor >= 0) {
        hode = sql.left(hvor);
    } else {
        const qsizetype semikolon = sql.indexOf(QLatin1Char(';'));
        hode = semikolon >= 0 ? sql.left(semikolon) : sql;
    }
    return utenBlankeTilSlutt(hode) + QLatin1Char(' ') + betingelse + hale;
}

QString Filtertekst::ErstattHvor(const QString &sql, const QString &betingelse)
{
    QString ny = sql;
    // The replacement works on a copy because sql is const.
    return ny.replace(QStringLiteral("<hvor>"), betingelse, Qt::CaseInsensitive);
}
