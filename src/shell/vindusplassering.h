#pragma once

#include <QRect>

#include <optional>

class QSettings;

// Where the main window was when it closed, kept under the user's settings
// ("VEKRA", "Tiltak") with the values VinduMaksimert ("1" or "0") and, when
// not maximised, VinduTopp, VinduVenstre, VinduBredde, VinduHoyde.
struct Vindusplassering
{
    bool maksimert = false;
    // The normal frame; empty when maximised or never stored.
    QRect ramme;

    // The stored placement; nullopt when nothing is stored. A frame with a
    // missing or unreadable value, or a size below the smallest usable one,
    // is left out (the window then opens at its standard size).
    static std::optional<Vindusplassering> les(const QSettings &innstillinger);
    // Errors while storing are ignored: the next close tries again.
    void skriv(QSettings &innstillinger) const;

    // The frame moved into the available area (its size kept where it fits),
    // so a window closed on a screen that is gone opens where it can be seen.
    static QRect innenfor(const QRect &ramme, const QRect &tilgjengelig);

    // The frame of a window with no stored placement (a first start): most
    // of the available area (nine tenths each way), centred, never smaller
    // than the standard 1024 x 768 where the screen has room for that. An
    // unknown area gives the standard size.
    static QRect forsteStart(const QRect &tilgjengelig);

    static constexpr int StandardBredde = 1024;
    static constexpr int StandardHoyde = 768;
    static constexpr int MinsteBredde = 400;
    static constexpr int MinsteHoyde = 300;
};
