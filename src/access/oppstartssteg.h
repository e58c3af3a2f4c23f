#pragma once

#include <QString>

#include <functional>

// The six steps the login window shows while the program starts, in order.
enum class OppstartsSteg {
    StarterOpp,
    SjekkerTilkobling,
    SjekkerOppdateringer,
    Innlogging,
    KontrollererDatabase,
    LasterInn,
};

inline constexpr int AntallOppstartsSteg = 6;

// The text the window shows for a step ("Starter opp" ...).
QString oppstartsStegTekst(OppstartsSteg steg);

// Told when a step becomes the current one, so a window can mark it.
using StegMelder = std::function<void(OppstartsSteg)>;
