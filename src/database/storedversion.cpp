/*
 * Reads and writes the version text in d_Verifiser. read() collects the distinct trimmed values of
 * all rows and returns Ok only when exactly one valid value remains. write() sets the value on
 * every row and fails when there is no row.
 */
#include "storedversion.h"

#include "schemaversion.h"

#include "foundation/dbengine.h"

#include <QSqlError>
#include <QSqlQuery>

StoredVersion::Status StoredVersion::read(const QSqlDatabase &db, QString *version, QString *error, bool forUpdate)
{
    version->clear();
    QSqlQuery q(db);
    const bool lock = forUpdate && dbEngineOf(db) == DbEngine::PostgreSQL;
    if (!q.exec(lock ? QStringLiteral("SELECT ProgramVersjon FROM d_Verifiser FOR UPDATE")
                     : QStringLiteral("SELECT ProgramVersjon FROM d_Verifiser"))) {
        *error = QStringLiteral("Får ikke lest sjekktabellen d_Verifiser: ") + q.lastError().text();
        return Status::Unreadable;
    }
    QStringList found;
    // Duplicates are dropped, so several rows holding the same version count as one, and "v2" and
    // " v2 " agree after trimming.
    while (q.next()) {
        const QString v = q.value(0).toString().trimmed();
        if (!found.contains(v))
            found << v;
    }
    // A single empty value means Empty, but an empty value next to a real one gives two values and
    // so Invalid.
    if (found.isEmpty() || (found.size() == 1 && found.first().isEmpty())) {
        *error = QStringLiteral("Sjekktabellen d_Verifiser har ikke noe versjonsnummer.");
        return Status::Empty;
    }
    if (found.size() > 1) {
        *error = QStringLiteral("Sjekktabellen d_Verifiser har flere ulike versjonsnumre: %1.").arg(found.join(QStringLiteral(", ")));
        return Status::Invalid;
    }
    if (!SchemaVersion::isValid(found.first())) {
        *error = QStringLiteral("Versjonsnummeret «%1» i sjekktabellen d_Verifiser er ikke gyldig.").arg(found.first());
        return Status::Invalid;
    }
    *version = found.first();
    return Status::Ok;
}

bool StoredVersion::write(const QSqlDatabase &db, const QString &version, QString *error)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("UPDATE d_Verifiser SET ProgramVersjon = ?"));
    q.addBindValue(version);
    if (!q.exec()) {
        *error = QStringLiteral("Får ikke skrevet versjonsnummeret til sjekktabellen: ") + q.lastError().text();
        return false;
    }
    // An UPDATE that matches no rows still succeeds, so only the affected count shows that the
    // table is empty.
    if (q.numRowsAffected() < 1) {
        *error = QStringLiteral("Sjekktabellen d_Verifiser har ingen rad å skrive versjonsnummeret i.");
        return false;
    }
    return true;
}
