#pragma once

#include <QString>

// How agreements in a scheme typically look: how often people are placed
// there, how long an agreement runs, how many have no end date, what it is
// for. Known by the scheme's code; other codes get a middle profile.
struct DemoSchemeProfile
{
    const char *kode;
    int vekt;
    int minDager;
    int maxDager;
    int apenProsent;
    // The participant works at an ordinary firm, which may assist.
    bool ordinaerArbeidsplass;
    const char *formal;

    static const DemoSchemeProfile &forKode(const QString &kode);
};
