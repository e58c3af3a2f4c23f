/*
 * Keeps one factory per normalised code; every call trims and upper-cases the code, so " r001 "
 * and "R001" reach the same entry.
 */
#include "rapportkatalog.h"

bool Rapportkatalog::registrer(const QString &kode, Lager lager)
{
    return m_lagere.emplace(kode.trimmed().toUpper(), std::move(lager)).second;
}

bool Rapportkatalog::kjenner(const QString &kode) const
{
    return m_lagere.count(kode.trimmed().toUpper()) > 0;
}

std::unique_ptr<Rapportlayout> Rapportkatalog::lag(const QString &kode) const
{
    const auto it = m_lagere.find(kode.trimmed().toUpper());
    // A registered but empty factory is treated like an unknown code.
    return it == m_lagere.end() || !it->second ? nullptr : it->second();
}
