/*
 * Fills each merge field of a template. Flettefelter::besok hands every field occurrence to the
 * callback, whose Feltsvar gives the new text and marker, while Resultat counts the outcomes. The
 * Dokument overload runs over body, header and footer and sums the three counts.
 */
#include "dokumentfletting.h"

#include "dokument.h"
#include "flettefelt.h"

#include <QTextDocument>

namespace Dokumentfletting {

Resultat flett(QTextDocument &dokument, const Flettegrunnlag &grunnlag)
{
    Resultat resultat;
    Flettefelter::besok(dokument, [&](const Feltforekomst &forekomst) {
        const Flettefelt &felt = forekomst.felt;
        // Checked first, so a field already merged gets an error text and keeps its marker instead
        // of taking a new value.
        if (felt.erFlettet()) {
            ++resultat.flettetFraFor;
            return Feltsvar::medVerdi(QStringLiteral("Feil: %1 flettet fra før").arg(felt.navn), felt.merke);
        }
        // The special names compare exactly: "Fritekst" or "bruker" are
        // ordinary columns.
        if (felt.navn == QLatin1String("FRITEKST")) {
            ++resultat.flettet;
            return Feltsvar::medVerdi(QString(), Flettefelt::Flettet);
        }
        if (felt.navn == QLatin1String("BRUKER")) {
            ++resultat.flettet;
            return Feltsvar::medVerdi(grunnlag.brukerNavn, Flettefelt::Flettet);
        }
        if (const auto verdi = grunnlag.rad.verdi(felt.navn)) {
            ++resultat.flettet;
            return Feltsvar::medVerdi(*verdi, Flettefelt::Flettet);
        }
        // No column by that name: the field is emptied but its marker is kept, so a later merge
        // can still fill it.
        ++resultat.tomme;
        return Feltsvar::medVerdi(QString(), felt.merke);
    });
    return resultat;
}

Resultat flett(Dokument &dokument, const Flettegrunnlag &grunnlag)
{
    Resultat sum;
    for (QTextDocument *del : {&dokument.tekst(), &dokument.topptekst(), &dokument.bunntekst()}) {
        const Resultat r = flett(*del, grunnlag);
        sum.flettet += r.flettet;
        sum.tomme += r.tomme;
        sum.flettetFraFor += r.flettetFraFor;
    }
    return sum;
}

}
