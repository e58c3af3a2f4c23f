#include "bistandsbedrifter.h"

#include "foundation/logfile.h"
#include "foundation/sqlvalue.h"

#include <QSqlError>
#include <QSqlQuery>

namespace Bistandsbedrifter {

namespace {

bool kjor(QSqlQuery &q, QString *feil)
{
    if (q.exec())
        return true;
    SkrivLogg(QStringLiteral("*** Feil ved kjøring av sql: ") + q.lastQuery() + QStringLiteral("\n") + q.lastError().text(), 0);
    if (feil)
        *feil = q.lastError().text();
    return false;
}

}

QString listeSql()
{
    return QStringLiteral(
        "SELECT b.Id, b.BedriftId, COALESCE(TRIM(k.Etternavn), '') AS Bedrift, b.KontaktId, b.AnsvarligId, b.Aktiv "
        "FROM d_DeltakerBistand b LEFT JOIN d_Kontakt k ON k.Id = b.BedriftId "
        "WHERE b.TiltakId = :avtale ORDER BY Bedrift, b.Id");
}

QVariantMap listeParametre(int avtaleId)
{
    return {{QStringLiteral(":avtale"), avtaleId}};
}

int leggTil(const QSqlDatabase &db, int deltakerId, int avtaleId, int bedriftId, QString *feil)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO d_DeltakerBistand (DeltakerId, TiltakId, BedriftId, Aktiv) "
                             "VALUES (:deltaker, :avtale, :bedrift, :aktiv) RETURNING Id"));
    q.bindValue(QStringLiteral(":deltaker"), deltakerId);
    q.bindValue(QStringLiteral(":avtale"), avtaleId);
    q.bindValue(QStringLiteral(":bedrift"), bedriftId);
    q.bindValue(QStringLiteral(":aktiv"), SqlValue::logical(true));
    if (!kjor(q, feil) || !q.next())
        return -1;
    return q.value(0).toInt();
}

bool slett(const QSqlDatabase &db, int id, QString *feil)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("DELETE FROM d_DeltakerBistand WHERE Id = :id"));
    q.bindValue(QStringLiteral(":id"), id);
    return kjor(q, feil);
}

bool sett(const QSqlDatabase &db, int id, const QString &kolonne, const QVariant &verdi, QString *feil)
{
    QString sql;
    QVariant bundet = verdi;
    if (kolonne == QLatin1String("KontaktId")) {
        sql = QStringLiteral("UPDATE d_DeltakerBistand SET KontaktId = :v WHERE Id = :id");
    } else if (kolonne == QLatin1String("AnsvarligId")) {
        sql = QStringLiteral("UPDATE d_DeltakerBistand SET AnsvarligId = :v WHERE Id = :id");
    } else if (kolonne == QLatin1String("Aktiv")) {
        sql = QStringLiteral("UPDATE d_DeltakerBistand SET Aktiv = :v WHERE Id = :id");
        bundet = SqlValue::logical(SqlValue::toLogical(verdi));
    } else {
        if (feil)
            *feil = QStringLiteral("Ukjent kolonne: ") + kolonne;
        return false;
    }
    QSqlQuery q(db);
    q.prepare(sql);
    q.bindValue(QStringLiteral(":v"), bundet);
    q.bindValue(QStringLiteral(":id"), id);
    return kjor(q, feil);
}

}
