#include "dokumentfletting.h"

#include "flettefelt.h"

#include <QTextDocument>

namespace Dokumentfletting {

Resultat flett(QTextDocument &dokument, const Flettegrunnlag &grunnlag)
{
    Resultat resultat;
    const QList<Feltforekomst> felter = Flettefelter::finn(dokument);
    // From the end, so the positions of the fields before stay valid.
    for (auto it = felter.crbegin(); it != felter.crend(); ++it) {
        const Flettefelt &felt = it->felt;
        if (felt.erFlettet()) {
            Flettefelter::settVerdi(dokument, *it, QStringLiteral("Feil: %1 flettet fra før").arg(felt.navn),
                                    felt.merke);
            ++resultat.flettetFraFor;
        } else if (felt.navn == QLatin1String("FRITEKST")) {
            Flettefelter::settVerdi(dokument, *it, QString(), Flettefelt::Flettet);
            ++resultat.flettet;
        } else if (felt.navn == QLatin1String("BRUKER")) {
            Flettefelter::settVerdi(dokument, *it, grunnlag.brukerNavn, Flettefelt::Flettet);
            ++resultat.flettet;
        } else if (const auto verdi = grunnlag.rad.verdi(felt.navn)) {
            Flettefelter::settVerdi(dokument, *it, *verdi, Flettefelt::Flettet);
            ++resultat.flettet;
        } else {
            Flettefelter::settVerdi(dokument, *it, QString(), felt.merke);
            ++resultat.tomme;
        }
    }
    return resultat;
}

}
