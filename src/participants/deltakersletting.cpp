#include "deltakersletting.h"

#include "shell/flytttilsoppel.h"

#include "foundation/datasett.h"

#include <QSqlQuery>

namespace Deltakersletting {

QString navn(const QSqlDatabase &db, int deltakerId)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT k.Etternavn, k.Fornavn FROM d_Deltaker d JOIN d_Kontakt k ON k.Id = d.KontaktId "
                             "WHERE d.Id = ?"));
    q.addBindValue(deltakerId);
    if (!q.exec() || !q.next())
        return {};
    return q.value(0).toString().trimmed() + QStringLiteral(", ") + q.value(1).toString().trimmed();
}

bool slett(const QString &forbindelse, int deltakerId, const QString &slettetAv, const QDate &dato)
{
    const Datasettbeskrivelse beskrivelse = slettedatasett();
    Datasett deltaker(forbindelse, beskrivelse.tabell(), QStringLiteral("Id"), beskrivelse.felter());
    if (!deltaker.hent(deltakerId))
        return false;
    return FlyttTilSoppel(deltaker, navn(QSqlDatabase::database(forbindelse, false), deltakerId),
                          QStringLiteral("Personal"), slettetAv, dato);
}

Datasettbeskrivelse slettedatasett()
{
    QList<Datasettkolonne> kolonner {{QStringLiteral("KontaktId"), QStringLiteral("Kontakt")}};
    kolonner << Soppel::soppelKolonner();
    return Datasettbeskrivelse(QStringLiteral("d_Deltaker"), kolonner);
}

}
