#pragma once

#include <QString>

// The zoom slider of the page view: positions 0 to 8 show the pages at
// 25 % to 300 % as they run, 9 and 10 at 100 % as whole pages.
struct Zoomtrinn
{
    enum class Visning { Normal, HelSide, Side };

    double skala = 1.0;
    Visning visning = Visning::Normal;
    QString etikett;

    static constexpr int Forste = 0;
    static constexpr int Siste = 10;
    static constexpr int Standard = 3;

    // The step for a slider position; positions outside the slider give the nearest end.
    static Zoomtrinn trinn(int posisjon);
};
