#pragma once

#include <QList>
#include <QString>

// The paper sizes the page setup offers, upright, in twips.
struct Papirformat
{
    QString navn;
    int bredde = 0;
    int hoyde = 0;

    static QList<Papirformat> alle();
    // The size with these measures (a twip or two either way), or nullopt.
    static std::optional<Papirformat> med(int bredde, int hoyde);
};

// Twips to and from millimetres for the dialogs.
namespace Twips {
inline double tilMm(int twips) { return twips * 25.4 / 1440.0; }
inline int fraMm(double mm) { return int(mm * 1440.0 / 25.4 + (mm < 0 ? -0.5 : 0.5)); }
}
