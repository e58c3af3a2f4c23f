/*
 * Saves a session's pending edit when there is one; on failure it logs the error with the
 * occasion, shows it with the consequence, and returns false so the caller can keep the edit.
 */
#include "lagreventende.h"

#include "redigeringsokt.h"

#include "foundation/logfile.h"
#include "foundation/meldingstjeneste.h"

bool lagreVentende(Redigeringsokt &okt, MeldingsTjeneste &meldinger, const QString &anledning, const QString &folge)
{
    if (!okt.harVentendeEndring())
        return true;
    QString feil;
    if (okt.lagre(&feil))
        return true;
    // Example: anledning "ved avslutning" logs "Får ikke lagret endringene ved avslutning: "
    // followed by the error.
    SkrivLogg(QStringLiteral("!FEIL! - Får ikke lagret endringene")
                  + (anledning.isEmpty() ? QString() : QLatin1Char(' ') + anledning) + QStringLiteral(": ") + feil,
              1);
    meldinger.visFeil(QStringLiteral("Endringene kunne ikke lagres")
                      + (folge.isEmpty() ? QString() : QStringLiteral(", ") + folge) + QStringLiteral(".\n") + feil);
    return false;
}
