#pragma once

// The rights of the screen being shown: what the screen and the main
// window's commands obey. All false until a lookup applies a rule.
struct AktivTilgang
{
    bool Vis = false;
    bool Ny = false;
    bool Slett = false;
    bool Rediger = false;
    bool Logg = false;
    bool Tiltak = false;
    bool Bakgrunn = false;
    bool Diagnose = false;
    bool Fraver = false;

    bool operator==(const AktivTilgang &) const = default;
};
