#include "flytttilsoppel.h"

#include "foundation/datasett.h"
#include "foundation/lagreoglogg.h"
#include "foundation/logfile.h"
#include "foundation/meldingstjeneste.h"

namespace {

const QString Deleted = QStringLiteral("Deleted");
const QString DeletedBy = QStringLiteral("DeletedBy");
const QString DeletedDate = QStringLiteral("DeletedDate");
const QString DeletedName = QStringLiteral("DeletedName");
const QString DeletedFrom = QStringLiteral("DeletedFrom");

}

namespace Soppel {

QList<Datasettkolonne> soppelKolonner()
{
    return {Deleted, DeletedBy, DeletedDate, DeletedName, DeletedFrom};
}

}

bool FlyttTilSoppel(Datasett &datasett, const QString &navn, const QString &sted, const QString &slettetAv,
                    const QDate &dato)
{
    const auto feilet = [&](const QString &grunn) {
        SkrivLogg(QStringLiteral("!FEIL! - Får ikke slettet ") + navn + QStringLiteral(": ") + grunn, 1);
        meldingstjeneste().visFeil(QStringLiteral("Får ikke slettet ") + navn + QLatin1Char('.'));
        return false;
    };
    if (!datasett.harRad() || datasett.tilstand() == Datasett::Tilstand::SettInn)
        return feilet(QStringLiteral("ingen lagret rad"));
    for (const QString &felt : {Deleted, DeletedBy, DeletedDate, DeletedName, DeletedFrom}) {
        if (!datasett.harFelt(felt))
            return feilet(QStringLiteral("datasettet mangler ") + felt);
    }

    // An edit the user had pending stays pending when the marking fails.
    QList<std::pair<QString, QVariant>> forMerking;
    for (const QString &felt : {Deleted, DeletedBy, DeletedDate, DeletedName, DeletedFrom})
        forMerking.append({felt, datasett.verdi(felt)});
    const bool varRedigert = datasett.redigeres();

    const bool satt = datasett.settVerdi(Deleted, true) && datasett.settVerdi(DeletedBy, slettetAv)
        && datasett.settVerdi(DeletedDate, dato) && datasett.settVerdi(DeletedName, navn)
        && datasett.settVerdi(DeletedFrom, sted);
    if (satt && LagreOgLogg(datasett, true))
        return true;

    const QString grunn = datasett.feilmelding();
    if (varRedigert) {
        for (const auto &[felt, verdi] : forMerking)
            datasett.settVerdi(felt, verdi);
    } else {
        datasett.avbryt();
    }
    return feilet(grunn);
}
