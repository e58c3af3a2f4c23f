/*
 * Runs one autosave of the editing session's pending change and reports whether there was nothing
 * to save, it saved, or it failed. m_visteFeil holds the last error shown, so every failure is
 * logged but a repeated one is shown only once.
 */
#include "autolagring.h"

#include "redigeringsokt.h"

#include "foundation/logfile.h"
#include "foundation/meldingstjeneste.h"

#include <exception>

AutoLagring::Utfall AutoLagring::kjor()
{
    // Nothing pending clears the remembered error, so a later failure is shown again.
    if (!m_okt.harVentendeEndring()) {
        m_visteFeil.clear();
        return Utfall::IngenEndring;
    }
    QString feil;
    bool lagret = false;
    try {
        lagret = m_okt.lagre(&feil);
    } catch (const std::exception &e) {
        feil = QString::fromLocal8Bit(e.what());
    }
    if (lagret) {
        m_visteFeil.clear();
        return Utfall::Lagret;
    }
    SkrivLogg(QStringLiteral("!FEIL! - Automatisk lagring feilet: ") + feil, 1);
    if (feil != m_visteFeil) {
        m_visteFeil = feil;
        meldingstjeneste().visFeil(QStringLiteral("Automatisk lagring feilet. Endringene er ikke lagret ennå, "
                                                  "men de er beholdt.\n")
                                   + feil);
    }
    return Utfall::Feilet;
}
