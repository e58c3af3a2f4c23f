/*
 * Runs the program's lookups as modal dialogs. Each call builds a fresh dialog on the stack over
 * the active window and blocks in exec() until it closes. The data, the rules and the message
 * service are held by reference and passed to every dialog, so they must outlive this object.
 */
#include "dialogoppslag.h"

#include "tskjoppslag.h"
#include "tskjtiltakoppslag.h"

#include <QApplication>

DialogOppslag::DialogOppslag(TdmData &data, const TilgangsRegler &regler, MeldingsTjeneste &meldinger)
    : m_data(data), m_regler(regler), m_meldinger(meldinger)
{
}

OppslagResultat DialogOppslag::vis(OppslagModus modus, const QString &sokeTekst, const QString &ekstraBetingelse,
                                   bool flervalg, int deltakerId)
{
    // The parent is the window active at the moment of the call, so the dialog centres and stays
    // on top of it.
    TskjOppslag dialog(m_data, m_regler, m_meldinger, QApplication::activeWindow());
    dialog.forbered(modus, sokeTekst, ekstraBetingelse, flervalg, deltakerId);
    // A cancelled or closed dialog gives a default-constructed result.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.resultat();
}

OppslagResultat DialogOppslag::VisOppslag(const QString &sokeTekst, OppslagModus modus, const QString &ekstraBetingelse,
                                          bool flervalg)
{
    return vis(modus, sokeTekst, ekstraBetingelse, flervalg, 0);
}

OppslagResultat DialogOppslag::VisOppslagId(int deltakerId, OppslagModus modus)
{
    // An id lookup has no search text, no extra condition and no multiple choice.
    return vis(modus, QString(), QString(), false, deltakerId);
}

int DialogOppslag::VelgTiltaksordning(int deltakerId)
{
    TskjTiltakOppslag dialog(m_data, deltakerId, QApplication::activeWindow());
    // The exec() result is not checked, so whatever valgtAvtale() holds is returned however the
    // dialog was closed.
    dialog.exec();
    return dialog.valgtAvtale();
}
