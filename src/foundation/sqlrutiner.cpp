/*
 * Shared read and write helpers built on Sporring, QSqlQuery and SqlParametre. Queries are opened
 * through AktiverSQL or ApneSql, one-off statements run through KjorSql, single values come from
 * DLookupVerdi or DLookup, and column lists from VerdiListe. Failures are logged and reported as
 * false or an empty value. Failed runs and lookups pass through maskerHemmeligheter before they
 * are logged; VerdiListe logs through loggSqlFeil instead.
 */
#include "sqlrutiner.h"

#include "logfile.h"
#include "secretmask.h"
#include "sqlfeil.h"
#include "sqlidentifikator.h"
#include "sqlsetning.h"

#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Trimmed so a driver message that ends in blanks or a newline reads cleanly in *feil.
QString feiltekst(const QSqlError &error)
{
    return error.text().trimmed();
}

void loggKjoringsfeil(const QString &navn, const QString &sql)
{
    // The name and the statement go on separate lines, and the whole text is masked before it
    // reaches the log.
    SkrivLogg(maskerHemmeligheter(QStringLiteral("*** Feil ved kjøring av sql: ") + navn + QLatin1Char('\n') + sql.trimmed()), 0);
}

} // namespace

bool AktiverSQL(Sporring &sporring)
{
    // Start and finish lines are written only when a closed query is opened, so re-reading an open
    // query adds nothing to the detailed log.
    const bool varApen = sporring.erApen();
    if (!varApen) {
        SkrivLogg(QStringLiteral("SQL startet: ") + sporring.navn(), 2);
        SkrivLogg(QStringLiteral("Spørring: ") + sporring.sql().trimmed(), 3);
    }
    if (!sporring.apne()) {
        SkrivLogg(maskerHemmeligheter(QStringLiteral("*** Feil ved aktivering av sql: ") + sporring.navn()
                                      + QStringLiteral("\nSpørring: ") + sporring.sql().trimmed()
                                      + QStringLiteral("\nFeilmelding: ") + sporring.feil()),
                  0);
        return false;
    }
    if (!varApen)
        SkrivLogg(QStringLiteral("SQL ferdig: ") + sporring.navn(), 2);
    return true;
}

bool ApneSql(Sporring &sporring, const QString &sql, const SqlParametre &parametre,
             const QString &filterNavn, Sporring::Radfilter filter)
{
    sporring.settSql(sql, parametre);
    // The filter is replaced only when its name changes, so an unchanged name keeps the current
    // filter function.
    if (filterNavn != sporring.filterNavn())
        sporring.settFilter(filterNavn, std::move(filter));
    // A query that is already open returns true without being read again; only a closed query is
    // opened.
    if (sporring.erApen())
        return true;
    if (sporring.apne())
        return true;
    loggKjoringsfeil(sporring.navn(), sporring.sql());
    return false;
}

bool KjorSql(const QSqlDatabase &db, const QString &sql, const SqlParametre &parametre, QString *feil,
             const QString &navn)
{
    QSqlQuery query(db);
    const bool ok = parametre.kjor(query, sql);
    if (!ok) {
        // A refused multi-statement text never ran, so the fixed message is used instead of
        // lastError, which would not describe the refusal.
        if (feil)
            *feil = SqlSetning::enSetning(sql) ? feiltekst(query.lastError()) : SqlSetning::flereSetningerFeil();
        loggKjoringsfeil(navn, sql);
    }
    query.finish();
    return ok;
}

QVariant DLookupVerdi(const QSqlDatabase &db, const QString &uttrykk, const QString &domene,
                      const QString &kriterium, const SqlParametre &parametre)
{
    // Built before the name check, so a refused lookup logs the full text it would have run.
    QString sql = QStringLiteral("SELECT ") + uttrykk + QStringLiteral(" FROM ") + domene;
    if (!kriterium.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE ") + kriterium;
    if (!SqlIdentifikator::gyldig(uttrykk) || !SqlIdentifikator::gyldig(domene)) {
        loggKjoringsfeil(QStringLiteral("TLookup"), sql);
        return {};
    }
    QSqlQuery query(db);
    // Forward-only, because at most two rows are read.
    query.setForwardOnly(true);
    if (!parametre.kjor(query, sql)) {
        loggKjoringsfeil(QStringLiteral("TLookup"), sql);
        return {};
    }
    if (!query.next())
        return {};
    const QVariant verdi = query.value(0);
    // A second row makes the answer ambiguous, so it is treated as no match.
    if (query.next())
        return {};
    return verdi;
}

QString DLookup(const QSqlDatabase &db, const QString &uttrykk, const QString &domene,
                const QString &kriterium, const SqlParametre &parametre)
{
    const QVariant verdi = DLookupVerdi(db, uttrykk, domene, kriterium, parametre);
    if (verdi.isNull())
        return {};
    // Numbers as written, never in exponent form ("0.0001", not "1e-04").
    if (verdi.typeId() == QMetaType::Double || verdi.typeId() == QMetaType::Float)
        return QLocale::c().toString(verdi.toDouble(), 'f', QLocale::FloatingPointShortest);
    return verdi.toString();
}

QString VerdiListe(const QSqlDatabase &db, const QString &kolonne, const QString &tabell,
                   const QString &betingelse, const SqlParametre &parametre)
{
    if (!SqlIdentifikator::gyldig(kolonne) || !SqlIdentifikator::gyldig(tabell)) {
        SkrivLogg(QStringLiteral("!SYSTEMFEIL! - VerdiListe avviser navnet %1 i %2").arg(kolonne, tabell), 1);
        return {};
    }
    QString sql = QStringLiteral("SELECT ") + kolonne + QStringLiteral(" FROM ") + tabell;
    // Appended after a single space, so the text must carry its own keyword, e.g. "WHERE Aktiv =
    // :a ORDER BY Id".
    if (!betingelse.trimmed().isEmpty())
        sql += QLatin1Char(' ') + betingelse.trimmed();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!parametre.kjor(q, sql)) {
        loggSqlFeil(sql, q.lastError());
        return {};
    }
    QStringList verdier;
    while (q.next()) {
        const QVariant v = q.value(0);
        // Doubles are written as DLookup writes them; rows with Id 4, 7 and 9 give "4,7,9".
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
            verdier << QLocale::c().toString(v.toDouble(), 'f', QLocale::FloatingPointShortest);
        else
            verdier << v.toString();
    }
    return verdier.join(QLatin1Char(','));
}
