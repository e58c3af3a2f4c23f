/*
 * Writes test rows straight into d_Bruker, d_Logg and d_Logg_Vedlegg through one generic insert
 * that returns the new Id. A task gets fixed defaults for the columns it needs, and callers may
 * override any of them. avvisVedlegg installs a trigger, in each engine's own syntax, that makes
 * every later attachment insert fail.
 */
#include "oppgavedata.h"

#include "participants/deltakerdata.h"

#include "foundation/sqlvalue.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QtTest>

namespace Oppgavedata {

namespace {

// Column names come from the map keys in the map's sorted order, and values are bound positionally
// in that same order, so each name stays paired with its value. For example, {Tittel, LoggId}
// gives "INSERT INTO t (LoggId,Tittel) VALUES (?,?) RETURNING Id". If the insert or the RETURNING
// row fails, the function logs a warning and returns 0.
int settInn(const QSqlDatabase &db, const QString &tabell, const QVariantMap &verdier)
{
    QStringList kolonner;
    QStringList plasser;
    for (auto it = verdier.cbegin(); it != verdier.cend(); ++it) {
        kolonner << it.key();
        plasser << QStringLiteral("?");
    }
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING Id")
                  .arg(tabell, kolonner.join(QLatin1Char(',')), plasser.join(QLatin1Char(','))));
    for (const QVariant &v : verdier)
        q.addBindValue(v);
    if (!q.exec() || !q.next()) {
        qWarning() << tabell << q.lastError().text();
        return 0;
    }
    return q.value(0).toInt();
}

}

int bruker(const QSqlDatabase &db, const Brukervalg &valg)
{
    // KontaktId gets whatever Deltakerdata::deltaker returns for a freshly made contact, and
    // Brukernavn is kortNavn in lower case.
    const int deltaker = Deltakerdata::deltaker(db, Deltakerdata::kontakt(db, valg.fornavn, valg.etternavn));
    return settInn(db, QStringLiteral("d_Bruker"),
                   {{QStringLiteral("Brukernavn"), valg.kortNavn.toLower()},
                    {QStringLiteral("KortNavn"), valg.kortNavn},
                    {QStringLiteral("KontaktId"), deltaker},
                    {QStringLiteral("GruppeUtvalg"), 1},
                    {QStringLiteral("Sperret"), SqlValue::logical(valg.sperret)},
                    {QStringLiteral("Deleted"), SqlValue::logical(valg.slettet)}});
}

int oppgave(const QSqlDatabase &db, int brukerId, const QString &tittel, const QVariantMap &verdier)
{
    QVariantMap alle {{QStringLiteral("BrukerId"), brukerId},
                      {QStringLiteral("FraBrukerId"), brukerId},
                      {QStringLiteral("Oppgave"), SqlValue::logical(true)},
                      {QStringLiteral("Tittel"), tittel},
                      {QStringLiteral("DatoReg"), SqlValue::timestamp(Tid)},
                      {QStringLiteral("Lest"), SqlValue::logical(true)},
                      {QStringLiteral("Utfort"), SqlValue::logical(false)},
                      {QStringLiteral("Flagg"), SqlValue::logical(false)}};
    // QMap::insert of a whole map overwrites keys already present, so the caller's columns win
    // over the defaults above.
    alle.insert(verdier);
    return settInn(db, QStringLiteral("d_Logg"), alle);
}

int vedlegg(const QSqlDatabase &db, int loggId, const QString &fil)
{
    // The path splits at its last '/'. For example, "/srv/filer/brev.pdf" gives Tittel "brev.pdf"
    // and Sti "/srv/filer", while Hint keeps the full path.
    const int skille = int(fil.lastIndexOf(QLatin1Char('/')));
    return settInn(db, QStringLiteral("d_Logg_Vedlegg"),
                   {{QStringLiteral("LoggId"), loggId},
                    {QStringLiteral("Tittel"), fil.mid(skille + 1)},
                    {QStringLiteral("Sti"), fil.left(skille)},
                    {QStringLiteral("Hint"), fil}});
}

bool avvisVedlegg(const QSqlDatabase &db)
{
    // SQLite takes the trigger body inline. PostgreSQL needs a trigger function first, and the
    // trigger is created only if that function was.
    if (db.driverName() == QStringLiteral("QSQLITE"))
        return Deltakerdata::kjor(db, QStringLiteral("CREATE TRIGGER avvis_vedlegg BEFORE INSERT ON d_Logg_Vedlegg "
                                                     "BEGIN SELECT RAISE(ABORT, 'vedlegg avvist'); END"));
    return Deltakerdata::kjor(db, QStringLiteral("CREATE FUNCTION avvis_vedlegg() RETURNS trigger LANGUAGE plpgsql AS "
                                                 "$$ BEGIN RAISE EXCEPTION 'vedlegg avvist'; END $$"))
        && Deltakerdata::kjor(db, QStringLiteral("CREATE TRIGGER avvis_vedlegg BEFORE INSERT ON d_Logg_Vedlegg "
                                                 "FOR EACH ROW EXECUTE FUNCTION avvis_vedlegg()"));
}

}
