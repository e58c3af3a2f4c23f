#pragma once

#include <QString>

class Redigeringsokt;

// Saves the pending edit every minute. A failure is logged and shown, and
// the edit is kept for the user to correct; the same failure is shown once,
// not every minute, until a save succeeds.
class AutoLagring
{
public:
    static constexpr int IntervallSekunder = 60;

    enum class Utfall { IngenEndring, Lagret, Feilet };

    explicit AutoLagring(Redigeringsokt &okt) : m_okt(okt) {}

    Utfall kjor();

private:
    Redigeringsokt &m_okt;
    QString m_visteFeil;
};
