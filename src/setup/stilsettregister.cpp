/*
 * Serves the style-set screens with d_Systemstiler: the list query, adding a set, deleting one and
 * reading which set the company uses. Database errors are logged with loggSqlFeil. Where a feil
 * pointer is taken, the reason is also returned there in Norwegian.
 */
#include "stilsettregister.h"

#include "foundation/sqlfeil.h"
#include "foundation/transaksjon.h"

#include <QSqlQuery>

namespace Stilsettregister {

QString grunnSql()
{
    return QStringLiteral("SELECT Id, Stilnavn, Stilverdi, Systemstil FROM d_Systemstiler <hvor> ORDER BY Id");
}

int nytt(const QSqlDatabase &db, QString *feil)
{
    const QString sql = QStringLiteral(
        "INSERT INTO d_Systemstiler (Stilnavn, Stilverdi, Systemstil) VALUES (?, ?, 0) RETURNING Id");
    QSqlQuery q(db);
    q.prepare(sql);
    // Stilverdi is bound as an empty, non-null string.
    q.addBindValue(NyttNavn);
    q.addBindValue(QString(QLatin1String("")));
    if (!q.exec() || !q.next()) {
        loggSqlFeil(sql, q.lastError());
        *feil = QStringLiteral("Får ikke lagt til nytt stilsett: ") + q.lastError().text();
        return 0;
    }
    // The Id comes from RETURNING, so no separate query is needed after the insert.
    const int id = q.value(0).toInt();
    q.finish();
    return id;
}

Sletting slett(const QSqlDatabase &db, int id, QString *feil)
{
    Transaksjon t(db);
    if (!t.aktiv()) {
        *feil = t.feil();
        return Sletting::Feil;
    }
    // The in-use count and the delete run inside the same Transaksjon opened above.
    const QString iBruk = QStringLiteral("SELECT COUNT(*) FROM d_Bedrift WHERE AktivtStilsett = ?");
    QSqlQuery q(db);
    q.prepare(iBruk);
    q.addBindValue(id);
    if (!q.exec() || !q.next()) {
        loggSqlFeil(iBruk, q.lastError());
        *feil = QStringLiteral("Får ikke sjekket om stilsettet er i bruk: ") + q.lastError().text();
        return Sletting::Feil;
    }
    const bool brukes = q.value(0).toInt() > 0;
    q.finish();
    if (brukes)
        return Sletting::IBruk;
    const QString sql = QStringLiteral("DELETE FROM d_Systemstiler WHERE Id = ?");
    QSqlQuery d(db);
    d.prepare(sql);
    d.addBindValue(id);
    if (!d.exec()) {
        loggSqlFeil(sql, d.lastError());
        *feil = QStringLiteral("Får ikke slettet stilsettet: ") + d.lastError().text();
        return Sletting::Feil;
    }
    // When no row is deleted, the Id no longer exists; the result is Mangler and fullfor is not
    // called.
    if (d.numRowsAffected() == 0)
        return Sletting::Mangler;
    if (!t.fullfor()) {
        *feil = t.feil();
        return Sletting::Feil;
    }
    return Sletting::Slettet;
}

int bedriftensStilsett(const QSqlDatabase &db)
{
    // Only the d_Bedrift row with the lowest Id is consulted. An empty table gives 0.
    const QString sql = QStringLiteral("SELECT AktivtStilsett FROM d_Bedrift ORDER BY Id LIMIT 1");
    QSqlQuery q(db);
    if (!q.exec(sql)) {
        loggSqlFeil(sql, q.lastError());
        return 0;
    }
    return q.next() ? q.value(0).toInt() : 0;
}

}
