/*
 * Turns text pairs and query rows into combo-box items. bygg() concatenates the results of par()
 * and rader() in the fixed order head, open query, statement, tail.
 */
#include "valglistebygger.h"

#include "sqlfeil.h"

#include <QSqlError>
#include <QSqlQuery>

Valgposter Valglistebygger::par(const QString &tekst)
{
    Valgposter poster;
    if (tekst.isEmpty())
        return poster;
    const QStringList deler = tekst.split(QLatin1Char(';'));
    // Steps two parts at a time, so "-1;Alle;7" gives (-1, "Alle") and (7, ""). Only the key is
    // trimmed; the text keeps its spaces.
    for (qsizetype i = 0; i < deler.size(); i += 2)
        poster.append({deler.at(i).trimmed().toInt(), i + 1 < deler.size() ? deler.at(i + 1) : QString()});
    return poster;
}

Valgposter Valglistebygger::rader(QSqlQuery &sporring)
{
    Valgposter poster;
    if (!sporring.isActive() || !sporring.isSelect())
        return poster;
    // A query that has not been stepped into stands before its first row.
    if (!sporring.isValid() && !sporring.next())
        return poster;
    // A do-while, so the row that is current on entry is taken before stepping on.
    do
        poster.append({sporring.value(0).toInt(), sporring.value(1).toString()});
    while (sporring.next());
    return poster;
}

std::optional<Valgposter> Valglistebygger::bygg(const QSqlDatabase &db, const QString &sql, QSqlQuery *sporring,
                                                const QString &hode, const QString &hale,
                                                const SqlParametre &parametre)
{
    Valgposter poster = par(hode);
    if (sporring)
        poster += rader(*sporring);
    if (!sql.trimmed().isEmpty()) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        // On failure the head pairs and the open query's rows already gathered are dropped, and
        // the caller gets nullopt.
        if (!parametre.kjor(q, sql)) {
            loggSqlFeil(sql, q.lastError());
            return std::nullopt;
        }
        poster += rader(q);
    }
    poster += par(hale);
    return poster;
}
