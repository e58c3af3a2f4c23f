/*
 * Slows logins by counting failures in a row against a clock chosen at construction. From the
 * fifth failure on, each failure starts a new five-second wait, and a success clears only the
 * count.
 */
#include "innloggingsforsok.h"

#include <algorithm>

InnloggingsForsok::InnloggingsForsok(Klokke klokke)
    : m_klokke(klokke ? std::move(klokke) : Klokke([] { return std::chrono::steady_clock::now(); }))
{
}

std::chrono::milliseconds InnloggingsForsok::gjenstaendeVentetid() const
{
    if (m_feil < FeilForVenting)
        return std::chrono::milliseconds{0};
    const auto gatt = std::chrono::duration_cast<std::chrono::milliseconds>(m_klokke() - m_sisteFeil);
    // For example, asked 1200 ms after the fifth failure the answer is 3800 ms; asked after 6000
    // ms it is clamped to 0.
    return std::max(std::chrono::milliseconds{0}, Ventetid - gatt);
}

void InnloggingsForsok::registrerFeil()
{
    ++m_feil;
    m_sisteFeil = m_klokke();
}

void InnloggingsForsok::registrerSuksess()
{
    m_feil = 0;
}
