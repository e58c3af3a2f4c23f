#pragma once

#include "staveordbok.h"

#include <functional>
#include <memory>

class MeldingsTjeneste;

// The dictionary of a session, loaded the first time a document is checked
// and shared by every editor after. When the Norwegian dictionary is missing
// the user is told once, and checking stays off for the session.
class Stavetjeneste
{
public:
    static inline const QString ManglerOrdbok =
        QStringLiteral("Finner ikke den norske ordlisten (pakken hunspell-no).");

    Stavetjeneste(Staveordbok::Oppsett oppsett, MeldingsTjeneste &meldinger)
        : m_oppsett(std::move(oppsett)), m_meldinger(meldinger)
    {
    }

    // The dictionary, or nullptr when it is missing (checking off).
    Staveordbok *ordbok();

private:
    Staveordbok::Oppsett m_oppsett;
    MeldingsTjeneste &m_meldinger;
    std::unique_ptr<Staveordbok> m_ordbok;
    bool m_forsokt = false;
};
