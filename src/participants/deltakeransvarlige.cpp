/*
 * Lists, adds and removes the staff linked to a participant in d_Deltaker_Ansvarlig. listeSql
 * joins each link to the staff member's participant row and contact, keeping only members that
 * pass the deleted and user checks. leggTil reads the existing links and inserts the rest in one
 * transaction.
 */
#include "deltakeransvarlige.h"

#include "contacts/kontaktnavn.h"

#include "foundation/sqlrutiner.h"
#include "foundation/transaksjon.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace DeltakerAnsvarlige {

QString listeSql()
{
    const QString navn = KontaktFulltNavnSql(QStringLiteral("k"));
    // The name expression is used both as Ansattnavn and in ORDER BY, with a.Id breaking ties
    // between equal names.
    return QStringLiteral("SELECT a.Id AS Id, a.AnsvarligId AS AnsvarligId, ") + navn
           + QStringLiteral(
               " AS Ansattnavn "
               "FROM d_Deltaker_Ansvarlig a "
               "JOIN d_Deltaker s ON s.Id = a.AnsvarligId "
               "LEFT JOIN d_Kontakt k ON k.Id = s.KontaktId "
               "WHERE a.DeltakerId = :deltaker AND (s.Deleted IS NULL OR s.Deleted = FALSE) "
               "AND EXISTS (SELECT 1 FROM d_Bruker b WHERE b.KontaktId = s.Id "
               "AND (b.Sperret IS NULL OR b.Sperret = FALSE) AND (b.Deleted IS NULL OR b.Deleted = FALSE)) "
               "ORDER BY (")
           + navn + QStringLiteral(") COLLATE \"nb-NO-x-icu\", a.Id");
}

SqlParametre listeParametre(int deltakerId)
{
    return SqlParametre(QVariantMap {{QStringLiteral(":deltaker"), deltakerId}});
}

int leggTil(const QSqlDatabase &db, int deltakerId, const QList<int> &ansvarligIder, QString *feil)
{
    QString f;
    // melding refers to the caller's string or a local one, so every failure path can write a
    // message even when feil is null.
    QString &melding = feil ? *feil : f;
    Transaksjon transaksjon(db);
    if (!transaksjon.aktiv()) {
        melding = transaksjon.feil();
        return -1;
    }
    // finnes is filled inside the transaction and grows with each insert, so a repeated id is
    // added once: with stored {3} and input {3, 5, 5, 0}, only 5 is inserted and 1 is returned.
    QSet<int> finnes;
    {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT AnsvarligId FROM d_Deltaker_Ansvarlig WHERE DeltakerId = ?"));
        q.addBindValue(deltakerId);
        // Each failure returns before fullfor, so nothing from this call is committed.
        if (!q.exec()) {
            melding = q.lastError().text().trimmed();
            return -1;
        }
        while (q.next())
            finnes.insert(q.value(0).toInt());
    }
    int lagtTil = 0;
    for (int id : ansvarligIder) {
        if (id <= 0 || finnes.contains(id))
            continue;
        if (!KjorSql(db, QStringLiteral("INSERT INTO d_Deltaker_Ansvarlig (DeltakerId, AnsvarligId) VALUES (?, ?)"),
                     SqlParametre(QVariantList {deltakerId, id}), &melding))
            return -1;
        finnes.insert(id);
        ++lagtTil;
    }
    if (!transaksjon.fullfor()) {
        melding = transaksjon.feil();
        return -1;
    }
    return lagtTil;
}

bool fjern(const QSqlDatabase &db, int radId, QString *feil)
{
    return KjorSql(db, QStringLiteral("DELETE FROM d_Deltaker_Ansvarlig WHERE Id = ?"), SqlParametre(QVariantList {radId}),
                   feil);
}

}
