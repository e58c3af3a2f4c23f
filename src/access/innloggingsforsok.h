#pragma once

#include <chrono>
#include <functional>

// Counts failed logins in a row. After a run of failures every further try
// must wait a few seconds, which makes guessing by hand slow without ever
// locking anyone out. A successful login starts the count again.
class InnloggingsForsok
{
public:
    using Klokke = std::function<std::chrono::steady_clock::time_point()>;

    static constexpr int FeilForVenting = 5;
    static constexpr std::chrono::milliseconds Ventetid{5000};

    // The clock is the steady clock unless a test gives another.
    explicit InnloggingsForsok(Klokke klokke = {});

    // How long the next try must still wait; zero when it may go ahead.
    std::chrono::milliseconds gjenstaendeVentetid() const;
    void registrerFeil();
    void registrerSuksess();
    int feilPaRad() const { return m_feil; }

private:
    Klokke m_klokke;
    int m_feil = 0;
    std::chrono::steady_clock::time_point m_sisteFeil{};
};
