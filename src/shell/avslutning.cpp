/*
 * Holds the database, user id and optional editing session used on the way out: SikkerAvslutting
 * ends this user's shutdown requests, vedLukking saves before marking logout.
 */
#include "avslutning.h"

#include "avslutningsforesporsler.h"
#include "innloggetstatus.h"
#include "lagreventende.h"
#include "redigeringsokt.h"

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
    // A null session has nothing to save; with tvungen a failed save still marks the user logged
    // out.
    if (m_okt && !lagreVentende(*m_okt, meldingstjeneste(), QStringLiteral("ved avslutning")) && !tvungen)
        return false;
    InnloggetStatus::markerUtlogget(m_db, m_brukerId);
    return true;
}
