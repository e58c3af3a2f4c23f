/*
 * Keeps the 50-entry ring of visited screens in m_rader with two cursors, m_pos and m_siste.
 * Adding moves both cursors, while settPos moves only m_pos. The back and forward lists walk the
 * ring with forrige and neste until they meet an empty entry or a cursor.
 */
#include "navigasjonshistorikk.h"

const THistorikkRec &Navigasjonshistorikk::rad(int posisjon) const
{
    // A shared empty entry, so a position out of range, and position 0, still return a reference.
    static const THistorikkRec tom;
    if (posisjon < 1 || posisjon > Storrelse)
        return tom;
    return m_rader[size_t(posisjon - 1)];
}

bool Navigasjonshistorikk::leggTil(const THistorikkRec &ny)
{
    if (ny.tom() || ny.Kode == rad(m_pos).Kode)
        return false;
    // The first record goes to 1 (neste(0)); after 50 it wraps to 1 and overwrites the oldest
    // entry.
    m_pos = neste(m_pos);
    m_rader[size_t(m_pos - 1)] = ny;
    m_siste = m_pos;
    return true;
}

bool Navigasjonshistorikk::kanGaTilbake() const
{
    if (m_pos == 0)
        return false;
    // When pos is just after siste, the entry before it is the newest, so stepping back would wrap
    // all the way round.
    return !rad(forrige(m_pos)).tom() && neste(m_siste) != m_pos;
}

bool Navigasjonshistorikk::kanGaFrem() const
{
    if (m_pos == 0)
        return false;
    return !rad(neste(m_pos)).tom() && m_pos != m_siste;
}

QList<int> Navigasjonshistorikk::tilbakeListe() const
{
    QList<int> liste;
    if (m_pos == 0)
        return liste;
    for (int p = forrige(m_pos); p != m_siste && p != m_pos && !rad(p).tom() && liste.size() < MaksIListe;
         p = forrige(p))
        liste.append(p);
    return liste;
}

QList<int> Navigasjonshistorikk::fremListe() const
{
    QList<int> liste;
    if (m_pos == 0 || m_pos == m_siste)
        return liste;
    for (int p = neste(m_pos); !rad(p).tom() && liste.size() < MaksIListe; p = neste(p)) {
        liste.append(p);
        if (p == m_siste)
            break;
    }
    return liste;
}

void Navigasjonshistorikk::settPos(int posisjon)
{
    if (posisjon >= 1 && posisjon <= Storrelse && !rad(posisjon).tom())
        m_pos = posisjon;
}

void Navigasjonshistorikk::markerRetur(int posisjon)
{
    if (posisjon >= 1 && posisjon <= Storrelse && !m_rader[size_t(posisjon - 1)].tom())
        m_rader[size_t(posisjon - 1)].Retur = true;
}
