/*
 * Keeps one row per table and row id in d_SisteLagring with the last saving user and the
 * database's time, and reads that row back. skriv updates the row and inserts only when the update
 * touched nothing. siste reads the newest entry and turns the user id into a name.
 */
#include "lagringsspor.h"

#include "sqlfeil.h"
#include "sqlparametre.h"
#include "sqlvalue.h"

#include <QSqlError>
#include <QSqlQuery>

namespace Lagringsspor {

bool skriv(const QSqlDatabase &db, const QString &tabell, qlonglong radId, int brukerId, QString *feil)
{
    // A brukerId of 0 or below is bound as a typed null int, so BrukerId is stored as NULL.
    const QVariant bruker = brukerId > 0 ? QVariant(brukerId) : QVariant(QMetaType::fromType<int>());
    QSqlQuery q(db);
    // A row is recorded once and then kept up to date. Two saves of one row
    // cannot both find it missing: the second waits for the first's lock on
    // the row it saves.
    const QString oppdater = QStringLiteral("UPDATE d_SisteLagring SET BrukerId = ?, Tidspunkt = vt_naa() "
                                            "WHERE Tabell = ? AND RadId = ?");
    if (!SqlParametre(QVariantList{bruker, tabell, radId}).kjor(q, oppdater)) {
        loggSqlFeil(oppdater, q.lastError());
        *feil = q.lastError().text();
        return false;
    }
    // Any affected row means the row already existed. Zero means it is the first save of this row,
    // so it is inserted.
    if (q.numRowsAffected() > 0)
        return true;
    const QString ny = QStringLiteral("INSERT INTO d_SisteLagring (Tabell, RadId, BrukerId, Tidspunkt) "
                                      "VALUES (?, ?, ?, vt_naa())");
    // The parameter order differs from the update's because it follows the INSERT column list.
    if (!SqlParametre(QVariantList{tabell, radId, bruker}).kjor(q, ny)) {
        loggSqlFeil(ny, q.lastError());
        *feil = q.lastError().text();
        return false;
    }
    return true;
}

std::optional<Lagring> siste(const QSqlDatabase &db, const QString &tabell, qlonglong radId)
{
    // If more than one row exists, the ORDER BY puts the newest first, and Id breaks a tie in
    // Tidspunkt.
    const QString sql = QStringLiteral(
        "SELECT s.Tidspunkt, TRIM(COALESCE(k.Fornavn, '') || ' ' || COALESCE(k.Etternavn, '')), b.Brukernavn "
        "FROM d_SisteLagring s LEFT JOIN d_Bruker b ON b.Id = s.BrukerId LEFT JOIN d_Kontakt k ON k.Id = b.KontaktId "
        "WHERE s.Tabell = ? AND s.RadId = ? ORDER BY s.Tidspunkt DESC, s.Id DESC");
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!SqlParametre(QVariantList{tabell, radId}).kjor(q, sql)) {
        loggSqlFeil(sql, q.lastError());
        return std::nullopt;
    }
    if (!q.next())
        return std::nullopt;
    Lagring lagring;
    lagring.tidspunkt = SqlValue::toTimestamp(q.value(0));
    lagring.navn = q.value(1).toString().trimmed();
    // With no contact names, the TRIM gives an empty string and the user name is used instead. An
    // unknown user leaves both empty, so navn is empty.
    if (lagring.navn.isEmpty())
        lagring.navn = q.value(2).toString().trimmed();
    return lagring;
}

}
