#pragma once

#include <QString>

// One loaded access rule of the user's group. Avdeling and Eier keep the
// values of the table: -1 all, -2 the user's own, or a real id.
struct TTilgang
{
    QString Modul;
    int Avdeling = -1;
    int Eier = -1;
    bool Vis = false;
    bool Ny = false;
    bool Slett = false;
    bool Rediger = false;
    bool Logg = true;
    bool Tiltak = true;
    bool Bakgrunn = true;
    bool Diagnose = true;
    bool Fraver = true;

    bool operator==(const TTilgang &) const = default;
};
