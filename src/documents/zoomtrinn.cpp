/*
 * Turns a zoom slider position into a scale, a view mode and a label.
 */
#include "zoomtrinn.h"

#include <QtGlobal>

Zoomtrinn Zoomtrinn::trinn(int posisjon)
{
    static constexpr int Prosent[] = {25, 50, 75, 100, 125, 150, 175, 200, 300};
    posisjon = qBound(Forste, posisjon, Siste);
    // Positions 9 and 10 return here, before the table lookup, which covers only positions 0 to 8.
    // Position 4, for example, gives 1.25 and "125%".
    if (posisjon == 9)
        return {1.0, Visning::HelSide, QStringLiteral("Side")};
    if (posisjon == 10)
        return {1.0, Visning::Side, QStringLiteral("Full")};
    const int prosent = Prosent[posisjon];
    return {prosent / 100.0, Visning::Normal, QString::number(prosent) + QLatin1Char('%')};
}
