#include "avslutning.h"

#include "avslutningsforesporsler.h"
#include "innloggetstatus.h"
#include "redigeringsokt.h"

#include "foundation/logfile.h"
#include "foundation/meldingstjeneste.h"

Avslutning::Avslutning(const QSqlDatabase &db, int brukerId, Redigeringsokt *okt)
    : m_db(db), m_brukerId(brukerId), m_okt(okt)
{
}

void Avslutning::SikkerAvslutting()
{
    Avslutningsforesporsler::avsluttEgne(m_db, m_brukerId);
}

bool Avslutning::vedLukking(bool tvungen)
{
    QString feil;
    if (m_okt && m_okt->harVentendeEndring() && !m_okt->lagre(&feil)) {
        SkrivLogg(QStringLiteral("!FEIL! - Får ikke lagret endringene ved avslutning: ") + feil, 1);
        meldingstjeneste().visFeil(QStringLiteral("Endringene kunne ikke lagres.\n") + feil);
        if (!tvungen)
            return false;
    }
    InnloggetStatus::markerUtlogget(m_db, m_brukerId);
    return true;
}
