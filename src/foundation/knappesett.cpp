/*
 * Builds the three-button layout of a message window from a set number and a default-button name.
 * Knappesett::lag fills the three slots from left to right, records which slot the name selects,
 * and picks the answer used on Escape. harSvar then asks whether a visible slot carries a given
 * answer. An empty MeldingsKnapp leaves its slot hidden, so the two-button sets fill the middle
 * and right slots and leave the left one empty.
 */
#include "knappesett.h"

namespace {

MeldingsKnapp knapp(const char *tekst, int svar)
{
    return MeldingsKnapp {QString::fromUtf8(tekst), svar};
}

} // namespace

Knappesett Knappesett::lag(int sett, const QString &standardKnapp)
{
    // The comparison is exact and case-sensitive. A name that no test in the chosen case matches
    // falls through to that set's own default slot.
    const auto navn = [&](const char *id) { return standardKnapp == QLatin1StringView(id); };
    Knappesett k;
    switch (sett) {
    case 1:
        k.knapper = {MeldingsKnapp {}, knapp("Ok", SvarOk), knapp("Avbryt", SvarAvbryt)};
        k.navngitt = navn("IDCancel") ? Hoyre : Midtre;
        k.tryggSvar = SvarAvbryt;
        break;
    case 2:
        k.knapper = {knapp("Avbryt", SvarAbort), knapp("Prøv på nytt", SvarProvIgjen), knapp("Ignorer", SvarIgnorer)};
        // For example, "IDRetry" gives Midtre and "IDIgnore" gives Hoyre. "IDOk", an empty name or
        // any other name gives Venstre, the Avbryt button.
        k.navngitt = navn("IDRetry") ? Midtre : navn("IDIgnore") ? Hoyre : Venstre;
        k.tryggSvar = SvarAbort;
        break;
    case 3:
        k.knapper = {knapp("Ja", SvarJa), knapp("Nei", SvarNei), knapp("Avbryt", SvarAvbryt)};
        k.navngitt = navn("IDNo") ? Midtre : navn("IDCancel") ? Hoyre : Venstre;
        k.tryggSvar = SvarAvbryt;
        break;
    case 4:
        k.knapper = {MeldingsKnapp {}, knapp("Ja", SvarJa), knapp("Nei", SvarNei)};
        k.navngitt = navn("IDNo") ? Hoyre : Midtre;
        k.tryggSvar = SvarNei;
        break;
    case 5:
        k.knapper = {MeldingsKnapp {}, knapp("Prøv på nytt", SvarProvIgjen), knapp("Avbryt", SvarAvbryt)};
        k.navngitt = navn("IDCancel") ? Hoyre : Midtre;
        k.tryggSvar = SvarAvbryt;
        break;
    case 6:
        // The hours computation's question: "Alle føringer" is yes.
        k.knapper = {MeldingsKnapp {}, knapp("Kun automatiske", SvarNei), knapp("Alle føringer", SvarJa)};
        k.navngitt = navn("IDYes") ? Hoyre : Midtre;
        k.tryggSvar = SvarNei;
        break;
    case 7:
        // A question asked for each of several rows: "Alle" answers yes for the rest.
        k.knapper = {knapp("Ja", SvarJa), knapp("Nei", SvarNei), knapp("Alle", SvarAlle)};
        k.navngitt = navn("IDNo") ? Midtre : Venstre;
        k.tryggSvar = SvarNei;
        break;
    default:
        // Set 0 and every unknown number get a lone Ok in the right slot.
        k.knapper = {MeldingsKnapp {}, MeldingsKnapp {}, knapp("Ok", SvarOk)};
        k.navngitt = Hoyre;
        k.tryggSvar = SvarOk;
        break;
    }
    return k;
}

bool Knappesett::harSvar(int svar) const
{
    for (const MeldingsKnapp &k : knapper) {
        // Hidden buttons have svar 0, so harSvar(0) is always false.
        if (k.synlig() && k.svar == svar)
            return true;
    }
    return false;
}
