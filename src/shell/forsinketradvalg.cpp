/*
 * Keeps one pending row with its deadline and the row opened last, so a resting cursor opens its
 * row once.
 */
#include "forsinketradvalg.h"

void ForsinketRadvalg::flyttet(int id, qint64 naaMs)
{
    m_venter = id;
    m_frist = naaMs + m_ventetid;
}

std::optional<int> ForsinketRadvalg::klar(qint64 naaMs)
{
    if (!m_venter || naaMs < m_frist)
        return std::nullopt;
    const int id = *m_venter;
    m_venter.reset();
    if (m_sistApnet == id)
        return std::nullopt;
    m_sistApnet = id;
    return id;
}

void ForsinketRadvalg::apnet(int id)
{
    m_venter.reset();
    m_sistApnet = id;
}
