#include "deltakersletting.h"

#include "deltakernavn.h"

#include "shell/flytttilsoppel.h"

#include "foundation/datasett.h"

namespace Deltakersletting {

bool slett(const QString &forbindelse, int deltakerId, const QString &slettetAv, const QDate &dato)
{
    QList<DatasettFelt> felter {DatasettFelt::beskriv(QStringLiteral("KontaktId"), QStringLiteral("Kontakt"), FeltType::Heltall)};
    felter << Soppel::soppelFelter();
    Datasett deltaker(forbindelse, QStringLiteral("d_Deltaker"), QStringLiteral("Id"), felter);
    if (!deltaker.hent(deltakerId))
        return false;
    return FlyttTilSoppel(deltaker, Deltakernavn::hent(QSqlDatabase::database(forbindelse, false), deltakerId),
                          QStringLiteral("Personal"), slettetAv, dato);
}

}
