/*
 * Turns a stored report statement into SQL with bound dates and runs it so that it can only read.
 * medDatoer replaces the date placeholders with "?" and collects the matching values in the same
 * order. kjor checks the text with erEnSporring, opens a transaction and makes it read-only, then
 * prepares, binds, reads the rows and rolls back. On failure the error is logged, the caller gets
 * nullopt, and the user-facing text goes into the optional feil string.
 */
#include "sporringsrapport.h"

#include "foundation/logfile.h"
#include "foundation/sqlfeil.h"
#include "foundation/sqlvalue.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace Sporringsrapport {

namespace {

// feil may be null when the caller does not want the message.
void settFeil(QString *feil, const QString &tekst)
{
    if (feil)
        *feil = tekst;
}

// The statement without a trailing ";" and blanks.
QString utenAvslutning(QString sql)
{
    // Example: "SELECT 1 ; ;" gives "SELECT 1". The loop trims again after each chop, so blanks
    // between semicolons go too.
    sql = sql.trimmed();
    while (sql.endsWith(QLatin1Char(';')))
        sql = sql.chopped(1).trimmed();
    return sql;
}

bool erPostgres(const QSqlDatabase &db) { return db.driverName() == QLatin1String("QPSQL"); }

}

std::optional<Setning> medDatoer(const QString &sql, const QDate &fra, const QDate &til, QString *feil)
{
    if (!fra.isValid() || !til.isValid()) {
        settFeil(feil, ManglerDatoer);
        return std::nullopt;
    }
    // The quotes are optional and are swallowed with the placeholder, so '<FraDato>' and <FraDato>
    // both become a bare "?" and the date is bound rather than pasted in as text.
    static const QRegularExpression plass(QStringLiteral("'?<(FraDato|TilDato)>'?"),
                                          QRegularExpression::CaseInsensitiveOption);
    Setning s;
    qsizetype fraPos = 0;
    QRegularExpressionMatchIterator it = plass.globalMatch(sql);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // Copies the text since the previous match, then the marker. Example: "d >= '<FraDato>'
        // AND d <= <tildato>" becomes "d >= ? AND d <= ?" with verdier [fra, til].
        s.sql += sql.mid(fraPos, m.capturedStart() - fraPos) + QLatin1Char('?');
        s.verdier.append(SqlValue::date(m.captured(1).compare(QLatin1String("FraDato"), Qt::CaseInsensitive) == 0 ? fra : til));
        fraPos = m.capturedEnd();
    }
    // The text after the last match. With no match the whole statement is kept and verdier stays
    // empty.
    s.sql += sql.mid(fraPos);
    return s;
}

bool erEnSporring(const QString &sql)
{
    const QString s = utenAvslutning(sql);
    // Leading parentheses are allowed, so "(SELECT ...)" passes. The \b keeps a word such as
    // "SELECTED" from passing.
    static const QRegularExpression start(QStringLiteral("^\\(*\\s*(SELECT|WITH)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    if (!start.match(s).hasMatch())
        return false;
    // No second statement: a ";" outside quotes and comments ends the first.
    QChar sitat;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        // Inside a quote every character is skipped up to the same quote character. A doubled ''
        // closes and reopens the quote, so the scan stays inside the string.
        if (!sitat.isNull()) {
            if (c == sitat)
                sitat = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
            sitat = c;
        else if (c == QLatin1Char(';'))
            return false;
        else if (c == QLatin1Char('-') && i + 1 < s.size() && s.at(i + 1) == QLatin1Char('-'))
            return false;
        else if (c == QLatin1Char('/') && i + 1 < s.size() && s.at(i + 1) == QLatin1Char('*'))
            return false;
    }
    // An unclosed quote also rejects the statement.
    return sitat.isNull();
}

std::optional<Rapportrader> kjor(const QSqlDatabase &db, const Setning &setning, QString *feil)
{
    if (!erEnSporring(setning.sql)) {
        SkrivLogg(QStringLiteral("*** Feil ved kjøring av sql: ") + setning.sql
                      + QStringLiteral("\nFeilmelding: rapportspørringen er ikke én SELECT"),
                  0);
        settFeil(feil, SporringFeilet);
        return std::nullopt;
    }
    // Run where nothing can be written: a read-only transaction on
    // PostgreSQL, query_only on SQLite; both rolled back afterwards.
    QSqlDatabase d = db;
    QSqlQuery oppsett(d);
    const bool pg = erPostgres(d);
    // The transaction must exist first: on PostgreSQL the read-only setting covers only the
    // current transaction.
    if (!d.transaction()) {
        loggSqlFeil(setning.sql, d.lastError());
        settFeil(feil, SporringFeilet);
        return std::nullopt;
    }
    const QString lesSql = pg ? QStringLiteral("SET TRANSACTION READ ONLY") : QStringLiteral("PRAGMA query_only = ON");
    std::optional<Rapportrader> rader;
    // If the read-only setting fails, the statement is not run and rader stays empty.
    if (!oppsett.exec(lesSql)) {
        loggSqlFeil(lesSql, oppsett.lastError());
    } else {
        QSqlQuery q(d);
        q.setForwardOnly(true);
        // The prepared text is stripped of its trailing ";". Values are bound by position, in the
        // order medDatoer found the placeholders.
        bool ok = q.prepare(utenAvslutning(setning.sql));
        for (int i = 0; ok && i < setning.verdier.size(); ++i)
            q.bindValue(i, setning.verdier.at(i));
        // A statement that runs but gives no result set counts as a failure.
        if (ok && q.exec() && q.isSelect()) {
            rader = Rapportrader::fra(q);
            // An error while the rows are read discards the partial result.
            if (q.lastError().isValid()) {
                loggSqlFeil(setning.sql, q.lastError());
                rader.reset();
            }
        } else {
            loggSqlFeil(setning.sql, q.lastError());
        }
    }
    // Rolled back on every path once the transaction has started, success included.
    d.rollback();
    if (!pg) {
        QSqlQuery av(d);
        av.exec(QStringLiteral("PRAGMA query_only = OFF"));
    }
    if (!rader)
        settFeil(feil, SporringFeilet);
    return rader;
}

}
