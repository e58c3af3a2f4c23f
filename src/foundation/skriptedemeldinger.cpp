/*
 * Records each message, then answers with the next queued code only if the message's button set
 * offers it; otherwise the set's tryggSvar is returned and counted.
 */
#include "skriptedemeldinger.h"

#include "knappesett.h"

int SkriptedeMeldinger::visMelding(const Melding &melding)
{
    m_viste.append(melding);
    const Knappesett sett = Knappesett::lag(melding.knapper, melding.standardKnapp);
    if (m_svar.isEmpty()) {
        ++m_ubesvarte;
        return sett.tryggSvar;
    }
    const int kode = m_svar.dequeue();
    if (!sett.harSvar(kode)) {
        ++m_ugyldige;
        return sett.tryggSvar;
    }
    return kode;
}
