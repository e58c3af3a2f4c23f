#pragma once

#include "rapportlayout.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>

// The built-in report layouts by registry code ("R001"); codes are compared
// without regard to case. The program's one list fills it
// (registrerRapportlayouter in the catalog folder).
class Rapportkatalog
{
public:
    using Lager = std::function<std::unique_ptr<Rapportlayout>()>;

    // A code registered twice is refused (false); the first stays.
    bool registrer(const QString &kode, Lager lager);
    bool kjenner(const QString &kode) const;
    // A new layout for one run; nullptr for an unknown code.
    std::unique_ptr<Rapportlayout> lag(const QString &kode) const;

private:
    std::map<QString, Lager> m_lagere;
};
