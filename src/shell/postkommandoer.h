#pragma once

#include <QList>
#include <QString>
#include <QStringList>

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

    // The named kinds of "new" a hint offers beside its own command, in the
    // order registered ("Ny kontakt": "Ny person", "Nytt firma"); the main
    // window lists them under its "new" button. A name registered twice for
    // one hint is refused (false).
    bool registrerNyValg(const QString &hint, const QString &navn, Kommando kommando);
    QStringList nyValg(const QString &hint) const;
    // Runs the named kind; false when the hint offers none of that name.
    bool kjorNyValg(const QString &hint, const QString &navn) const;

private:
    static bool registrer(std::map<QString, Kommando> &tabell, const QString &hint, Kommando kommando);
    static bool kjor(const std::map<QString, Kommando> &tabell, const QString &hint);

    struct NyValg
    {
        QString navn;
        Kommando kommando;
    };

    std::map<QString, Kommando> m_ny;
    std::map<QString, QList<NyValg>> m_nyValg;
    std::map<QString, Kommando> m_slett;
};
