/*
 * Loads the dictionary on the first call and remembers the attempt. A missing dictionary is
 * therefore logged and shown to the user once, and each later call returns nullptr without trying
 * again.
 */
#include "stavetjeneste.h"

#include "foundation/logfile.h"
#include "foundation/meldingstjeneste.h"

Staveordbok *Stavetjeneste::ordbok()
{
    if (m_forsokt)
        return m_ordbok.get();
    m_forsokt = true;
    auto ordbok = std::make_unique<Staveordbok>(m_oppsett);
    if (!ordbok->tilgjengelig()) {
        SkrivLogg(QStringLiteral("!MELDING! - Stavekontrollen er slått av: finner ikke ") + m_oppsett.dicFil, 2);
        m_meldinger.visFeil(ManglerOrdbok);
        return nullptr;
    }
    // An unreadable word list is only logged; the dictionary is still kept and used.
    if (!ordbok->ordlistefeil().isEmpty())
        SkrivLogg(QStringLiteral("!LESE-/SKRIVEFEIL! - ") + ordbok->ordlistefeil(), 2);
    m_ordbok = std::move(ordbok);
    return m_ordbok.get();
}
