/*
 * Sends message-window requests to the MeldingsTjeneste installed at the moment. The one shared
 * state is the pointer held by installert. settMeldingstjeneste sets it,
 * MidlertidigMeldingstjeneste swaps it for its own lifetime and then restores the previous one,
 * and meldingstjeneste uses the windowless service when it is null.
 */
#include "meldingstjeneste.h"

#include "logfile.h"
#include "utenvindumeldinger.h"

namespace {

MeldingsTjeneste *&installert()
{
    static MeldingsTjeneste *tjeneste = nullptr;
    return tjeneste;
}

} // namespace

MeldingsTjeneste &meldingstjeneste()
{
    static UtenVinduMeldinger utenVindu;
    MeldingsTjeneste *tjeneste = installert();
    // A null pointer falls back to UtenVinduMeldinger, so callers always get a service.
    return tjeneste ? *tjeneste : utenVindu;
}

void settMeldingstjeneste(MeldingsTjeneste *tjeneste)
{
    installert() = tjeneste;
}

MidlertidigMeldingstjeneste::MidlertidigMeldingstjeneste(MeldingsTjeneste &tjeneste)
    : m_forrige(installert())
{
    // Each instance restores the pointer it replaced, so nested instances must be destroyed in
    // reverse order of creation.
    installert() = &tjeneste;
}

MidlertidigMeldingstjeneste::~MidlertidigMeldingstjeneste()
{
    installert() = m_forrige;
}

int VisMelding(const QString &tekst, const QString &tittel, int knapper, const QString &standardKnapp, int sekunder)
{
    return meldingstjeneste().visMelding(Melding {tekst, tittel, knapper, standardKnapp, sekunder});
}

void VisFeilkode(int type, int kode, const QString &tekst)
{
    // Type 1 neither shows nor logs anything.
    if (type == 1)
        return;
    const QString melding = QStringLiteral("Feilkode ") + QString::number(kode) + QStringLiteral(": ") + tekst;
    meldingstjeneste().visFeil(melding);
    // Type 2 shows the notice but does not log it.
    if (type != 2)
        SkrivLogg(QStringLiteral("!!! ") + melding + QStringLiteral("!!!"), 3);
}
