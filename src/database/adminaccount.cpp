/*
 * Creates the first administrator with four inserts in a fixed order through one reused query:
 * contact 1, then participant 1 linked to that contact, then agreement 1 for that participant, and
 * last user 1 linked to contact 1. The && chain stops at the first insert that fails, and *error
 * then holds that insert's message. The function starts no transaction and rolls nothing back, so
 * the caller must undo earlier rows.
 */
#include "adminaccount.h"

#include "foundation/sqlvalue.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// Binds by position, so value i goes to the i-th placeholder; a failed prepare or exec writes the
// driver's text into *error, which must not be null.
bool run(QSqlQuery &q, const QString &sql, const QVariantList &values, QString *error)
{
    if (!q.prepare(sql)) {
        *error = QStringLiteral("Kan ikke opprette administratoren: %1").arg(q.lastError().text());
        return false;
    }
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    if (!q.exec()) {
        *error = QStringLiteral("Kan ikke opprette administratoren: %1").arg(q.lastError().text());
        return false;
    }
    return true;
}

} // namespace

bool AdminAccount::create(const QSqlDatabase &db, const QString &passwordHash, const QDate &today, QString *error)
{
    // An empty hash is refused before any row is written.
    if (passwordHash.isEmpty()) {
        *error = QStringLiteral("Administratoren mangler passord.");
        return false;
    }
    constexpr int StaffScheme = 10;
    const QVariant yes = SqlValue::logical(true);
    const QVariant no = SqlValue::logical(false);
    QSqlQuery q(db);
    return run(q, QStringLiteral("INSERT INTO d_Kontakt (Id, Person, Fornavn, Etternavn, Deleted) VALUES (1, ?, ?, ?, ?)"),
               {yes, QString(), QStringLiteral("Administrator"), no}, error)
        && run(q, QStringLiteral("INSERT INTO d_Deltaker (Id, KontaktId, Aktiv, Dato, Deleted) VALUES (1, 1, ?, ?, ?)"),
               {yes, SqlValue::date(today), no}, error)
        && run(q, QStringLiteral("INSERT INTO d_Avtale (Id, DeltakerId, OrdningId, DatoFra, Deleted) VALUES (1, 1, ?, ?, ?)"),
               {StaffScheme, SqlValue::date(today), no}, error)
        && run(q, QStringLiteral("INSERT INTO d_Bruker (Id, Brukernavn, KortNavn, Passord, KontaktId, AvdelingId, "
                                 "Sperret, Innlogget, Tilgang, GruppeUtvalg, FletteKlammer, FletteFarge, Deleted) "
                                 "VALUES (1, ?, ?, ?, 1, -1, ?, ?, 1, 1, ?, ?, ?)"),
               {UserName, QStringLiteral("Administrator"), passwordHash, no, no, yes, yes, no}, error);
}
