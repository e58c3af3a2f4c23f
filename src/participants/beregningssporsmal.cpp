/*
 * Asks, through VisMelding, which hour rows a computation may overwrite, and warns when the start
 * date is missing.
 */
#include "beregningssporsmal.h"

#include "foundation/knappesett.h"
#include "foundation/meldingstjeneste.h"

namespace Beregningssporsmal {

namespace {

// The button sets VisMelding is given for the two questions.
constexpr int KunAutomatiskeEllerAlle = 6;
constexpr int JaNei = 4;

}

std::optional<Beregningsmodus> still()
{
    const int svar = VisMelding(
        QStringLiteral("Ønsker du kun å beregne automatiske timer på nytt, eller ønsker du å beregne alle timer "
                       "inkludert de som er manuelt endret av noen på nytt?\nAdvarsel! Denne handlingen er ikke "
                       "reverserbar!"),
        QStringLiteral("Beregne timer fra turnus"), KunAutomatiskeEllerAlle, QStringLiteral("IDNo"));
    // Any answer but yes to the first question keeps the default, Automatisk; only yes leads to
    // the second question.
    if (svar != SvarJa)
        return Beregningsmodus::Automatisk;
    const int bekreftet = VisMelding(QStringLiteral("ADVARSEL! Dette vil skrive over alle manuelt førte timerføring på "
                                                    "denne personen!"),
                                     QStringLiteral("Overskrive alle timeføringer"), JaNei, QStringLiteral("IDNo"));
    // Declining the confirmation returns no mode rather than falling back to Automatisk.
    if (bekreftet != SvarJa)
        return std::nullopt;
    return Beregningsmodus::Alle;
}

void startdatoMangler()
{
    VisMelding(QStringLiteral("Advarsel, startdato på turnus er ikke satt. Vennligst sett startdato før du beregner "
                              "timer!"),
               QStringLiteral("Beregne timer fra turnus"));
}

}
