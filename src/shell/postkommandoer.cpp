/*
 * Keeps three lookups by hint: one command each for "new" and "delete", and an ordered list of
 * named "new" kinds. The registrer methods fill them and the kjor methods run them. Registration
 * refuses an empty hint, an empty function or a duplicate, so each run finds at most one command
 * to call.
 */
#include "postkommandoer.h"

bool Postkommandoer::registrer(std::map<QString, Kommando> &tabell, const QString &hint, Kommando kommando)
{
    // Running an empty std::function would throw std::bad_function_call, so one is refused here.
    if (hint.isEmpty() || !kommando || tabell.count(hint) > 0)
        return false;
    tabell.emplace(hint, std::move(kommando));
    return true;
}

bool Postkommandoer::kjor(const std::map<QString, Kommando> &tabell, const QString &hint)
{
    const auto it = tabell.find(hint);
    if (it == tabell.end())
        return false;
    // A copy: the command may register or replace screens while it runs.
    const Kommando kommando = it->second;
    kommando();
    return true;
}

bool Postkommandoer::registrerNy(const QString &hint, Kommando kommando)
{
    return registrer(m_ny, hint, std::move(kommando));
}

bool Postkommandoer::registrerSlett(const QString &hint, Kommando kommando)
{
    return registrer(m_slett, hint, std::move(kommando));
}

bool Postkommandoer::kjorNy(const QString &hint) const
{
    return kjor(m_ny, hint);
}

bool Postkommandoer::kjorSlett(const QString &hint) const
{
    return kjor(m_slett, hint);
}

bool Postkommandoer::registrerNyValg(const QString &hint, const QString &navn, Kommando kommando)
{
    if (hint.isEmpty() || navn.isEmpty() || !kommando || nyValg(hint).contains(navn))
        return false;
    // operator[] creates the hint's list when its first kind is registered.
    m_nyValg[hint].append({navn, std::move(kommando)});
    return true;
}

QStringList Postkommandoer::nyValg(const QString &hint) const
{
    QStringList navn;
    const auto it = m_nyValg.find(hint);
    if (it != m_nyValg.end()) {
        for (const NyValg &v : it->second)
            navn << v.navn;
    }
    return navn;
}

bool Postkommandoer::kjorNyValg(const QString &hint, const QString &navn) const
{
    const auto it = m_nyValg.find(hint);
    if (it == m_nyValg.end())
        return false;
    // Registration keeps names unique per hint, so the first match is the only one.
    for (const NyValg &v : it->second) {
        if (v.navn == navn) {
            // A copy, as above.
            const Kommando kommando = v.kommando;
            kommando();
            return true;
        }
    }
    return false;
}
