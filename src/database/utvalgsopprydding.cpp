/*
 * Tidies the saved selections and their group rows in a single write transaction on the given
 * connection. Kjor runs four steps in a fixed order: it adds the shipped s_Utvalg rows that are
 * missing by Id, then the missing d_Gruppe_Utvalg rows, then deletes group rows that name a
 * selection that no longer exists, then adds the shipped group rows that groups lack. Arbeid
 * carries the shared state through these steps: the error text of the failing call and the count
 * of inserted rows. Each Arbeid method returns false on failure, and the first false stops the
 * chain and rolls back everything.
 */
#include "utvalgsopprydding.h"

#include "ddlgenerator.h"
#include "seedloader.h"
#include "tablereplacer.h"

#include "foundation/dbconnection.h"
#include "foundation/sqlparametre.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// Every method returns false on failure and leaves the reason in feil, so the caller can chain the
// steps with && and read one message at the end.
class Arbeid
{
public:
    Arbeid(const QSqlDatabase &db, const SchemaDescription &skjema) : m_db(db), m_skjema(skjema) {}

    // Set by utfor and levert on failure; stays empty while everything succeeds.
    QString feil;
    // Counts inserted rows across all tables this object touched.
    int lagtTil = 0;

    // The affected-row count is written through rader only when the statement succeeded.
    bool kjor(const QString &sql, const QVariantList &verdier = {}, int *rader = nullptr)
    {
        QSqlQuery q(m_db);
        if (!utfor(q, sql, verdier))
            return false;
        if (rader)
            *rader = q.numRowsAffected();
        return true;
    }

    // Sets svar to true when the query yields at least one row. Only the first row is read, so a
    // forward-only query is enough.
    bool finnes(const QString &sql, const QVariantList &verdier, bool *svar)
    {
        QSqlQuery q(m_db);
        q.setForwardOnly(true);
        if (!utfor(q, sql, verdier))
            return false;
        *svar = q.next();
        return true;
    }

    // The shipped rows of `tabell`, each value converted for its column.
    bool levert(const QString &tabell, const TableDef **def, QStringList *kolonner, QList<QVariantList> *rader)
    {
        *def = m_skjema.table(tabell);
        if (!*def) {
            feil = QStringLiteral("Tabellen %1 finnes ikke i beskrivelsen").arg(tabell);
            return false;
        }
        // When seedFor returns no seed and no error, the table has no shipped rows. Levert then
        // succeeds with empty lists, and callers loop over nothing.
        const std::optional<SeedFile> seed = TableReplacer::seedFor(**def, &feil);
        if (!seed)
            return feil.isEmpty();
        *kolonner = seed->columns;
        for (const QStringList &rad : seed->rows) {
            QVariantList verdier;
            for (int i = 0; i < seed->columns.size(); ++i) {
                bool ok = false;
                // SeedLoader::value converts the seed text to the column's type. One value that
                // fails to convert aborts the whole table, so no half-converted row is ever
                // inserted.
                verdier << SeedLoader::value(*(*def)->column(seed->columns.at(i)), rad.at(i), &ok);
                if (!ok) {
                    feil = QStringLiteral("Ugyldig verdi i levert rad for %1.%2").arg(tabell, seed->columns.at(i));
                    return false;
                }
            }
            *rader << verdier;
        }
        return true;
    }

    bool settInn(const QString &tabell, const QStringList &kolonner, const QVariantList &verdier)
    {
        QStringList plasser;
        for (qsizetype i = 0; i < kolonner.size(); ++i)
            plasser << QStringLiteral("?");
        // One placeholder per column, so the column list and the values must have the same length
        // and the same order.
        if (!kjor(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabell, kolonner.join(QStringLiteral(", ")),
                                                                           plasser.join(QStringLiteral(", "))),
                  verdier))
            return false;
        ++lagtTil;
        return true;
    }

    // Shipped rows missing by Id; the key counter is moved past them.
    bool manglendeEtterId(const QString &tabell, DbEngine motor)
    {
        const TableDef *def = nullptr;
        QStringList kolonner;
        QList<QVariantList> rader;
        if (!levert(tabell, &def, &kolonner, &rader))
            return false;
        const qsizetype id = kolonner.indexOf(QStringLiteral("Id"));
        // A table without an Id column cannot be matched by Id, so nothing is added and this
        // counts as success.
        if (id < 0)
            return true;
        bool lagt = false;
        for (const QVariantList &rad : rader) {
            bool har = false;
            if (!finnes(QStringLiteral("SELECT 1 FROM %1 WHERE Id = ?").arg(tabell), {rad.at(id)}, &har))
                return false;
            if (har)
                continue;
            if (!settInn(tabell, kolonner, rad))
                return false;
            lagt = true;
        }
        // The counter is reset only when a row was inserted. Otherwise the next generated key
        // could equal an Id that was just inserted from the seed.
        if (lagt)
            for (const QString &sql : DdlGenerator(motor).resetKeyCounter(*def))
                if (!kjor(sql))
                    return false;
        return true;
    }

    // Shipped group rows whose group lacks the selection, under new keys.
    bool manglendeUtvalgIGrupper()
    {
        const TableDef *def = nullptr;
        QStringList kolonner;
        QList<QVariantList> rader;
        if (!levert(QStringLiteral("d_Gruppe_Utvalg_Rad"), &def, &kolonner, &rader))
            return false;
        const qsizetype id = kolonner.indexOf(QStringLiteral("Id"));
        const qsizetype gruppe = kolonner.indexOf(QStringLiteral("GruppeId"));
        const qsizetype utvalg = kolonner.indexOf(QStringLiteral("UtvalgId"));
        // Without both GruppeId and UtvalgId there is no pair to look up, so nothing is added.
        if (gruppe < 0 || utvalg < 0)
            return true;
        QStringList utenId = kolonner;
        if (id >= 0)
            utenId.removeAt(id);
        // The row is taken by value because its Id entry is removed before the insert.
        for (QVariantList rad : rader) {
            // A shipped row without a selection names nothing to open, so it is skipped.
            if (rad.at(utvalg).isNull())
                continue;
            bool har = false;
            if (!finnes(QStringLiteral("SELECT 1 FROM d_Gruppe_Utvalg_Rad WHERE GruppeId = ? AND UtvalgId = ?"),
                        {rad.at(gruppe), rad.at(utvalg)}, &har))
                return false;
            if (har)
                continue;
            // The same index is removed from the row as from utenId, which keeps values aligned
            // with columns. The database then assigns the key.
            if (id >= 0)
                rad.removeAt(id);
            if (!settInn(QStringLiteral("d_Gruppe_Utvalg_Rad"), utenId, rad))
                return false;
        }
        return true;
    }

private:
    // SqlParametre binds the values and runs the statement. On failure feil holds the driver's
    // text followed by the SQL, so the message shows which statement failed.
    bool utfor(QSqlQuery &q, const QString &sql, const QVariantList &verdier)
    {
        if (SqlParametre(verdier).kjor(q, sql))
            return true;
        feil = q.lastError().text() + QStringLiteral("\n") + sql;
        return false;
    }

    QSqlDatabase m_db;
    const SchemaDescription &m_skjema;
};

} // namespace

// If the schema description lacks either table, there is nothing to tidy, and the result is ok
// with zero counts.
Utvalgsopprydding::Resultat Utvalgsopprydding::kjor(DbConnection &forbindelse, const SchemaDescription &skjema)
{
    Resultat r;
    if (!skjema.table(QStringLiteral("s_Utvalg")) || !skjema.table(QStringLiteral("d_Gruppe_Utvalg_Rad"))) {
        r.ok = true;
        return r;
    }
    if (!forbindelse.beginWrite(&r.feil))
        return r;
    Arbeid a(forbindelse.database(), skjema);
    // The shipped selections are restored before the delete, so a group row naming a restored Id
    // survives. The condition UtvalgId > 0 leaves rows with zero, a negative value or NULL
    // untouched.
    const bool ok = a.manglendeEtterId(QStringLiteral("s_Utvalg"), forbindelse.engine())
                    && a.manglendeEtterId(QStringLiteral("d_Gruppe_Utvalg"), forbindelse.engine())
                    && a.kjor(QStringLiteral("DELETE FROM d_Gruppe_Utvalg_Rad WHERE UtvalgId > 0 "
                                             "AND NOT EXISTS (SELECT 1 FROM s_Utvalg u WHERE u.Id = d_Gruppe_Utvalg_Rad.UtvalgId)"),
                              {}, &r.fjernet)
                    && a.manglendeUtvalgIGrupper();
    // A rollback also undoes the delete, so fjernet is set back to 0 to match the database.
    if (!ok) {
        forbindelse.rollback();
        r.feil = a.feil;
        r.fjernet = 0;
        return r;
    }
    if (!forbindelse.commit(&r.feil))
        return r;
    // The inserted count is reported only after the commit has succeeded.
    r.lagtTil = a.lagtTil;
    r.ok = true;
    return r;
}
