#pragma once

#include <QString>

// How a screen is asked to refresh.
enum class Oppdatering {
    // Re-read and return to the current record ("a"/"b").
    LesIgjen,
    // Re-read with reload, as when the screen has just been shown ("a+"/"b+").
    LastPaNytt,
};

// For a screen that keeps its refresh request as the text of a hidden
// control, whose change handler does the work: the next text, alternating so
// that the text always changes ("a" <-> "b", "a+" <-> "b+").
inline QString nesteOppdaterTekst(const QString &naa, Oppdatering hva)
{
    if (hva == Oppdatering::LastPaNytt)
        return naa == QLatin1String("a+") ? QStringLiteral("b+") : QStringLiteral("a+");
    return naa == QLatin1String("a") ? QStringLiteral("b") : QStringLiteral("a");
}
