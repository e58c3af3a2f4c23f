/*
 * Keeps a row's values under lowered names so lookups ignore case.
 */
#include "fletterad.h"

Fletterad::Fletterad(const QStringList &navn, const QStringList &verdier) : m_harRad(true)
{
    // Pairing stops at the shorter list; extra names or values are dropped.
    for (qsizetype i = 0; i < navn.size() && i < verdier.size(); ++i) {
        const QString noekkel = navn.at(i).toLower();
        // insert would replace, so this check keeps the first of names equal apart from case.
        if (!m_verdier.contains(noekkel))
            m_verdier.insert(noekkel, verdier.at(i));
    }
}

std::optional<QString> Fletterad::verdi(const QString &navn) const
{
    const auto it = m_verdier.constFind(navn.toLower());
    if (it == m_verdier.cend())
        return std::nullopt;
    return *it;
}
