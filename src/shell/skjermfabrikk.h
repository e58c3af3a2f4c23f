#pragma once

#include "skjerm.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>

// The catalogue of screens: one creator per screen name ("skjDeltaker"),
// registered by one function in the program that lists them all. A screen is
// created the first time it is asked for and kept until the catalogue goes.
//
// Screens that are widgets are also children of a window pane: destroy the
// catalogue before that window so each screen is deleted once.
class SkjermFabrikk
{
public:
    using Lager = std::function<std::unique_ptr<Skjerm>()>;

    SkjermFabrikk() = default;
    SkjermFabrikk(const SkjermFabrikk &) = delete;
    SkjermFabrikk &operator=(const SkjermFabrikk &) = delete;

    // Names are compared without regard to case; a name registered twice is
    // refused (false), the first creator stays.
    bool registrer(const QString &skjemaNavn, Lager lager);
    bool kjenner(const QString &skjemaNavn) const;

    // The screen, created now when it does not exist yet (*nyLaget tells);
    // nullptr for an unknown name or a creator that gave nothing.
    Skjerm *hent(const QString &skjemaNavn, bool *nyLaget = nullptr);
    // The screen when it has been created, else nullptr; never creates.
    Skjerm *finnes(const QString &skjemaNavn) const;

private:
    struct Plass
    {
        Lager lager;
        std::unique_ptr<Skjerm> skjerm;
    };
    static QString nokkel(const QString &skjemaNavn) { return skjemaNavn.trimmed().toLower(); }

    std::map<QString, Plass> m_plasser;
};
