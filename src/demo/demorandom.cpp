/*
 * Implements the xoshiro256** generator and the draws built on it; every helper takes its values
 * from next, so the order of calls fixes the sequence.
 */
#include "demorandom.h"

namespace {

quint64 splitmix64(quint64 &x)
{
    quint64 z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

constexpr quint64 rotl(quint64 x, int k)
{
    return (x << k) | (x >> (64 - k));
}

} // namespace

DemoRandom::DemoRandom(quint64 seed)
{
    // Each of the four state words takes the next splitmix64 output of the seed.
    for (quint64 &s : m_state)
        s = splitmix64(seed);
}

quint64 DemoRandom::next()
{
    const quint64 result = rotl(m_state[1] * 5, 7) * 9;
    const quint64 t = m_state[1] << 17;
    m_state[2] ^= m_state[0];
    m_state[3] ^= m_state[1];
    m_state[1] ^= m_state[2];
    m_state[0] ^= m_state[3];
    m_state[2] ^= t;
    m_state[3] = rotl(m_state[3], 45);
    return result;
}

int DemoRandom::below(int n)
{
    if (n <= 0)
        return 0;
    // Rejection keeps every value equally likely.
    const quint64 range = quint64(n);
    // The largest multiple of n that fits; draws at or above it are redrawn, so each remainder has
    // the same count of sources.
    const quint64 limit = (~quint64(0) / range) * range;
    quint64 x = next();
    while (x >= limit)
        x = next();
    return int(x % range);
}

int DemoRandom::between(int low, int high)
{
    // No draw is made when high <= low, so such calls leave the sequence unchanged.
    return high <= low ? low : low + below(high - low + 1);
}

bool DemoRandom::percent(int chance)
{
    return below(100) < chance;
}

double DemoRandom::unit()
{
    return double(next() >> 11) * 0x1.0p-53;
}

int DemoRandom::skewed(int n)
{
    if (n <= 0)
        return 0;
    const double u = unit();
    // Squaring u skews low: with n = 100, u below 0.5 gives an index below 25, so half the draws
    // land in the first quarter.
    return qMin(n - 1, int(double(n) * u * u));
}

QDate DemoRandom::day(const QDate &first, const QDate &last)
{
    const qint64 span = first.daysTo(last);
    return span <= 0 ? first : first.addDays(below(int(span) + 1));
}

int DemoRandom::weighted(const QList<int> &weights)
{
    int total = 0;
    for (int w : weights)
        total += w;
    int x = below(total);
    for (int i = 0; i < weights.size(); ++i) {
        if (x < weights.at(i))
            return i;
        x -= weights.at(i);
    }
    return int(weights.size()) - 1;
}
