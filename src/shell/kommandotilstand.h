#pragma once

#include <QString>

// The main window's commands that follow the screen shown: enabled or not,
// and the hint of new, delete and video help.
struct Kommandotilstand
{
    bool tilbake = false;
    bool frem = false;
    bool ny = false;
    QString nyTekst;
    bool slett = false;
    QString slettTekst;
    bool video = false;
    QString videoTekst;
    bool skrivUt = false;

    bool operator==(const Kommandotilstand &) const = default;
};
