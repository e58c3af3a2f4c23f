/*
 * Keeps one slot per trimmed, lower-cased screen name, holding its creator and the screen it made.
 * hent creates the screen on first request and keeps it; finnes only looks.
 */
#include "skjermfabrikk.h"

bool SkjermFabrikk::registrer(const QString &skjemaNavn, Lager lager)
{
    const QString n = nokkel(skjemaNavn);
    // An empty name, an empty creator or a name already taken is refused, so the first creator
    // stays.
    if (n.isEmpty() || !lager || m_plasser.count(n) > 0)
        return false;
    m_plasser.emplace(n, Plass {std::move(lager), nullptr});
    return true;
}

bool SkjermFabrikk::kjenner(const QString &skjemaNavn) const
{
    return m_plasser.count(nokkel(skjemaNavn)) > 0;
}

Skjerm *SkjermFabrikk::hent(const QString &skjemaNavn, bool *nyLaget)
{
    if (nyLaget)
        *nyLaget = false;
    const auto it = m_plasser.find(nokkel(skjemaNavn));
    if (it == m_plasser.end())
        return nullptr;
    Plass &plass = it->second;
    if (!plass.skjerm) {
        // A creator may return null; the slot then stays empty and the next hent calls it again.
        plass.skjerm = plass.lager();
        if (plass.skjerm && nyLaget)
            *nyLaget = true;
    }
    return plass.skjerm.get();
}

Skjerm *SkjermFabrikk::finnes(const QString &skjemaNavn) const
{
    const auto it = m_plasser.find(nokkel(skjemaNavn));
    return it == m_plasser.end() ? nullptr : it->second.skjerm.get();
}
