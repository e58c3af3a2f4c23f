/*
 * Reads and writes the single version value in d_Verifiser.ProgramVersjon over the given
 * connection, logging each SQL failure with its statement through loggSqlFeil.
 */
#include "versjonspost.h"

#include "foundation/postverdi.h"
#include "foundation/sqlfeil.h"

#include <QSqlError>
#include <QSqlQuery>

namespace Versjonspost {

std::optional<QString> les(const QSqlDatabase &db)
{
    const QString tekst = QStringLiteral("SELECT ProgramVersjon FROM d_Verifiser");
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(tekst)) {
        loggSqlFeil(tekst, q.lastError());
        return std::nullopt;
    }
    // A missing row is a failure only when the query reports an error. An empty table gives an
    // empty string, the same as an empty value.
    if (!q.next()) {
        if (q.lastError().isValid()) {
            loggSqlFeil(tekst, q.lastError());
            return std::nullopt;
        }
        return QString();
    }
    return PostVerdi::tekst(q.value(0)).trimmed();
}

bool skriv(const QSqlDatabase &db, const QString &versjon, QString *feil)
{
    const QString tekst = QStringLiteral("UPDATE d_Verifiser SET ProgramVersjon = :versjon");
    QSqlQuery q(db);
    if (!q.prepare(tekst)) {
        loggSqlFeil(tekst, q.lastError());
        if (feil)
            *feil = q.lastError().text();
        return false;
    }
    q.bindValue(QStringLiteral(":versjon"), versjon);
    if (!q.exec()) {
        loggSqlFeil(tekst, q.lastError());
        if (feil)
            *feil = q.lastError().text();
        return false;
    }
    // The UPDATE has no WHERE clause, so it sets every row. Zero affected rows means the table is
    // empty, and that is reported as a failure.
    if (q.numRowsAffected() < 1) {
        if (feil)
            *feil = QStringLiteral("Sjekktabellen d_Verifiser har ingen rad.");
        return false;
    }
    return true;
}

}
