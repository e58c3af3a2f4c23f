/*
 * Both entry points end in skrivUt, which writes the line to the log at level 1 with secrets
 * masked and to stderr. Questions get an answer from the button set at once, without waiting for
 * anyone.
 */
#include "utenvindumeldinger.h"

#include "knappesett.h"
#include "logfile.h"
#include "secretmask.h"

#include <cstdio>

namespace {

void skrivUt(const QString &linje)
{
    SkrivLogg(QStringLiteral("!MELDING! - ") + maskerHemmeligheter(linje), 1);
    std::fprintf(stderr, "%s\n", linje.toLocal8Bit().constData());
}

} // namespace

int UtenVinduMeldinger::visMelding(const Melding &melding)
{
    const Knappesett sett = Knappesett::lag(melding.knapper, melding.standardKnapp);
    // A positive sekunder means a dialog would have counted down to the named button; otherwise
    // the set's tryggSvar is the answer.
    const int svar = melding.sekunder > 0 ? sett.navngittKnapp().svar : sett.tryggSvar;
    skrivUt(melding.tittel + QStringLiteral(": ") + melding.tekst);
    return svar;
}

void UtenVinduMeldinger::visFeil(const QString &tekst)
{
    skrivUt(tekst);
}
