/*
 * Scans SQL text one character at a time to find where a statement ends. Comments, quoted literals
 * and dollar quotes are skipped whole. Once a ";" has been seen, only blanks, comments and further
 * ";" may follow.
 */
#include "sqlsetning.h"

namespace {

bool erNavnetegn(QChar c, bool forste)
{
    const char16_t u = c.unicode();
    const bool bokstav = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || u == u'_';
    return bokstav || (!forste && u >= u'0' && u <= u'9');
}

// The dollar quote starting at i ("$$" or "$tag$"), or empty.
QString dollarmerke(const QString &sql, qsizetype i)
{
    qsizetype j = i + 1;
    // Tag characters follow identifier rules: "$$" and "$tag$" are quotes, but "$1" is not,
    // because a digit cannot start a tag.
    while (j < sql.size() && erNavnetegn(sql.at(j), j == i + 1))
        ++j;
    if (j < sql.size() && sql.at(j) == QLatin1Char('$'))
        return sql.mid(i, j - i + 1);
    return {};
}

}

namespace SqlSetning {

bool enSetning(const QString &sql)
{
    bool etterSemikolon = false;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        const QChar neste = i + 1 < n ? sql.at(i + 1) : QChar();
        if (c == QLatin1Char('-') && neste == QLatin1Char('-')) {
            // Stops at the newline, and the loop's ++i then steps past it.
            while (i < n && sql.at(i) != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('/') && neste == QLatin1Char('*')) {
            const qsizetype slutt = sql.indexOf(QStringLiteral("*/"), i + 2);
            // An unclosed block comment ends the scan; the result then depends only on whether a
            // ";" came before it.
            if (slutt < 0)
                return !etterSemikolon;
            // Leaves i on the closing "/" so the loop's increment moves past it.
            i = slutt + 1;
            continue;
        }
        if (c.isSpace())
            continue;
        // For example, "SELECT 1; -- end" passes, while "SELECT 1; DELETE FROM t" fails at the
        // "D".
        if (etterSemikolon && c != QLatin1Char(';'))
            return false;
        if (c == QLatin1Char(';')) {
            etterSemikolon = true;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A doubled quote inside is part of the text; the scan simply
            // leaves and re-enters the literal.
            const qsizetype slutt = sql.indexOf(c, i + 1);
            // An unclosed literal runs to the end of the text, so nothing after it can start
            // another statement.
            if (slutt < 0)
                return true;
            i = slutt;
            continue;
        }
        if (c == QLatin1Char('$')) {
            const QString merke = dollarmerke(sql, i);
            if (!merke.isEmpty()) {
                const qsizetype slutt = sql.indexOf(merke, i + merke.size());
                if (slutt < 0)
                    return true;
                // Leaves i on the closing tag's last "$", so the loop's ++i continues after it.
                i = slutt + merke.size() - 1;
            }
        }
    }
    return true;
}

QString flereSetningerFeil()
{
    return QStringLiteral("Spørringen inneholder mer enn én SQL-setning og kjøres ikke.");
}

}
