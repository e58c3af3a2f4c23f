#pragma once

#include <QString>

#include <functional>
#include <map>

// The main window's "new" and "delete" buttons run the command whose hint is
// the shown screen's NyTekst or SlettTekst ("Ny gruppe", "Slett gruppe").
// The screens' catalogue registers the commands that exist; a hint without
// a command leaves its button disabled, so nothing pretends to work.
class Postkommandoer
{
public:
    using Kommando = std::function<void()>;

    // A hint registered twice is refused (false); the first command stays.
    bool registrerNy(const QString &hint, Kommando kommando);
    bool registrerSlett(const QString &hint, Kommando kommando);

    bool harNy(const QString &hint) const { return m_ny.count(hint) > 0; }
    bool harSlett(const QString &hint) const { return m_slett.count(hint) > 0; }

    // Runs the command; false when none has this hint.
    bool kjorNy(const QString &hint) const;
    bool kjorSlett(const QString &hint) const;

private:
    static bool registrer(std::map<QString, Kommando> &tabell, const QString &hint, Kommando kommando);
    static bool kjor(const std::map<QString, Kommando> &tabell, const QString &hint);

    std::map<QString, Kommando> m_ny;
    std::map<QString, Kommando> m_slett;
};
