#pragma once

#include "shell/oppslagtjeneste.h"

class MeldingsTjeneste;
class TdmData;
class TilgangsRegler;

// The desktop program's lookups: the dialogs, shown modally over the window
// that is active when they are asked for. The program makes it before the
// session it serves and keeps it as long as the session.
class DialogOppslag : public OppslagTjeneste
{
public:
    // `regler` is the session's rules object: the lists follow it when it is read again.
    DialogOppslag(TdmData &data, const TilgangsRegler &regler, MeldingsTjeneste &meldinger);

    OppslagResultat VisOppslag(const QString &sokeTekst, OppslagModus modus, const QString &ekstraBetingelse = {},
                               bool flervalg = false) override;
    OppslagResultat VisOppslagId(int deltakerId, OppslagModus modus) override;
    int VelgTiltaksordning(int deltakerId) override;

private:
    OppslagResultat vis(OppslagModus modus, const QString &sokeTekst, const QString &ekstraBetingelse, bool flervalg,
                        int deltakerId);

    TdmData &m_data;
    const TilgangsRegler &m_regler;
    MeldingsTjeneste &m_meldinger;
};
