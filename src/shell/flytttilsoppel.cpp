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

// A text cut to what its column holds: a long diagnosis or journal text named
// in the recycle bin must not make the marking fail on an engine that
// refuses a longer value.
QString tilBredde(const Datasett &datasett, const QString &felt, const QString &tekst)
{
    const int indeks = datasett.feltIndeks(felt);
    const int bredde = indeks >= 0 ? datasett.felter().at(indeks).bredde : 0;
    return bredde > 0 && tekst.size() > bredde ? tekst.left(bredde) : tekst;
}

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
    // The log names the table and the row, never the name: it may be a
    // participant's diagnosis or journal text.
    const auto feilet = [&](const QString &grunn) {
        SkrivLogg(QStringLiteral("!FEIL! - Får ikke slettet rad ") + datasett.nokkel().toString()
                      + QStringLiteral(" i ") + datasett.tabell() + QStringLiteral(": ") + grunn,
                  1);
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

    const bool satt = datasett.settVerdi(Deleted, true)
        && datasett.settVerdi(DeletedBy, tilBredde(datasett, DeletedBy, slettetAv))
        && datasett.settVerdi(DeletedDate, dato)
        && datasett.settVerdi(DeletedName, tilBredde(datasett, DeletedName, navn))
        && datasett.settVerdi(DeletedFrom, tilBredde(datasett, DeletedFrom, sted));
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
